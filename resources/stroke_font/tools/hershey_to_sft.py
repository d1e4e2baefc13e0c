#!/usr/bin/env python3
"""Convert a Hershey font (.jhf) into the readable stroke-font source (default_font.txt).

A one-time tool: its output is committed and compiled at build time, so the build never
needs the Hershey package. Regenerate with

    hershey_to_sft.py /usr/share/hershey-fonts/futural.jhf > default_font.txt

What it does to the Hershey Simplex data:
  * takes the glyphs of codes 32 to 126 (the file holds them in code order from 32);
  * turns Hershey's y-down grid into cap-height units, base line at 0 (cap 21 units high,
    so the descender at 7 units below becomes -0.3333);
  * compresses x so the capital A is 0.609 wide, the proportions our A must have;
  * fits circular arcs where a stroke follows a circle, then splits every arc at its
    leftmost and rightmost points, so a glyph's horizontal extent is always one of its
    instruction points (the layout measures a glyph by its points only);
  * shifts each glyph so that its leftmost point is at x = 0;
  * ends every stroke that is closed in the Hershey data and ends in an arc with a line
    back to its first point: the engine truncates an arc's end to the grid, which may leave
    it a grid step short of the start (an open contour when engraved); when the arc does
    close, the engine drops the line as a line to where it already is;
  * places the A's apex at x = 0.305 (Hershey's A is symmetric at 0.3045).
"""

import math
import struct
import sys

FIRST_CODE = 32
LAST_CODE = 126

HERSHEY_BASE = 9       # y of the base line in the Hershey grid (y grows downwards)
HERSHEY_CAP = 21       # from the cap line (-12) to the base line
X_SCALE = 0.609 / 16   # Hershey's A is 16 units wide; ours is 0.609
Y_SCALE = 1.0 / HERSHEY_CAP

# Hershey digitised its curves as points on the curve joined by coarse chords, so a fitted
# arc must pass close to the points; the chords may stray further (they cut the curve).
FIT_TOL = 0.012        # largest distance between a Hershey point and its fitted arc
CHORD_TOL = 0.024      # largest bulge of a fitted arc over one short Hershey chord
LONG_CHORD = 0.2       # a chord this long was drawn straight: it keeps to LONG_TOL
LONG_TOL = 0.006
MAX_TURN = math.radians(95)      # sharper corners are corners, not curves
MAX_FIT_SWEEP = math.radians(300)
OVERSHOOT = 0.01       # how far an arc may leave its glyph's vertex box (round letters overshoot)
DESCENDER = (HERSHEY_BASE - 16) * (1.0 / HERSHEY_CAP)  # the font's lowest line; nothing goes below
GRID = 1e-4            # the engine reads points in 1/10000 cap heights
# A flatter arc (splitting leaves slivers) is a line: on the grid its mid point would fall
# onto its chord, and an arc through three points in a row is no arc.
MIN_BULGE = 5 * GRID

# Points moved after the conversion, per code: (where the conversion puts it, where it goes).
POINT_OVERRIDES = {ord('A'): [((0.3045, 1.0), (0.305, 1.0))]}  # the apex


# ---------------------------------------------------------------- reading .jhf

def read_jhf(path):
    """Return the glyph records (vertex strings without the margin pair), in file order."""
    with open(path, encoding='ascii') as f:
        lines = f.read().split('\n')
    glyphs = []
    i = 0
    while i < len(lines):
        line = lines[i].rstrip('\r')
        i += 1
        if not line.strip():
            continue
        count = int(line[5:8])
        data = line[8:]
        while len(data) < 2 * count and i < len(lines):  # wrapped records
            data += lines[i].rstrip('\r')
            i += 1
        if len(data) < 2 * count:
            raise ValueError('truncated glyph record near line %d' % i)
        glyphs.append(data[2:2 * count])
    return glyphs


def strokes_of(record):
    """Split a vertex string into strokes of font-unit points (y up, x compressed)."""
    strokes = [[]]
    for k in range(0, len(record), 2):
        pair = record[k:k + 2]
        if pair == ' R':
            strokes.append([])
            continue
        hx = ord(pair[0]) - ord('R')
        hy = ord(pair[1]) - ord('R')
        p = (hx * X_SCALE, (HERSHEY_BASE - hy) * Y_SCALE)
        if not strokes[-1] or strokes[-1][-1] != p:
            strokes[-1].append(p)
    return [s for s in strokes if s]


# ---------------------------------------------------------------- geometry

def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def cross(a, b):
    return a[0] * b[1] - a[1] * b[0]


def angle_of(v):
    a = math.atan2(v[1], v[0])
    return a + 2 * math.pi if a < 0 else a


def ccw_from(a0, a1):
    """Counter-clockwise angle from a0 to a1, in [0, 2 pi)."""
    d = (a1 - a0) % (2 * math.pi)
    return 0.0 if d >= 2 * math.pi else d


def circle_through_chord(p, q, s):
    """Centre of the circle through p and q whose arc bulges s to the left of p->q."""
    h = dist(p, q) / 2
    m = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
    n = ((p[1] - q[1]) / (2 * h), (q[0] - p[0]) / (2 * h))  # left normal
    d = (h * h - s * s) / (2 * s)  # signed distance from the chord's mid point to the centre
    return (m[0] - n[0] * d, m[1] - n[1] * d)


def sagitta_through(p, q, v):
    """Bulge of the circle through p, v and q, measured at the mid point of p->q."""
    h = dist(p, q) / 2
    m = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
    n = ((p[1] - q[1]) / (2 * h), (q[0] - p[0]) / (2 * h))
    # Circle through p, q with centre m - n d: |v - c|^2 = h^2 + d^2, solved for d.
    w = sub(v, m)
    wn = w[0] * n[0] + w[1] * n[1]
    if abs(wn) < 1e-12:
        return None
    d = (w[0] * w[0] + w[1] * w[1] - h * h) / (-2 * wn)
    # s is the root of s^2 + 2 d s - h^2 = 0 on v's side of the chord.
    s = -d + math.copysign(math.hypot(d, h), wn)
    return s


class Arc:
    def __init__(self, start, centre, sweep):
        self.start = start
        self.centre = centre
        self.sweep = sweep  # radians, positive counter-clockwise
        self.radius = dist(start, centre)
        self.a0 = angle_of(sub(start, centre))

    def point_at(self, a):
        return (self.centre[0] + self.radius * math.cos(a),
                self.centre[1] + self.radius * math.sin(a))

    @property
    def end(self):
        return self.point_at(self.a0 + self.sweep)

    def axis_angles_inside(self):
        """Multiples of 90 degrees strictly inside the arc, in the arc's direction."""
        out = []
        lo, hi = sorted((self.a0, self.a0 + self.sweep))
        k = math.floor(lo / (math.pi / 2)) + 1
        while k * math.pi / 2 < hi - 1e-9:
            if k * math.pi / 2 > lo + 1e-9:
                out.append(k * math.pi / 2)
            k += 1
        return out if self.sweep > 0 else out[::-1]

    def extremes(self):
        return [self.start, self.end] + [self.point_at(a) for a in self.axis_angles_inside()]


def fit_arc(pts, box):
    """Best arc from pts[0] to pts[-1] following pts, or None when they do not follow a circle."""
    p, q = pts[0], pts[-1]
    if dist(p, q) < 1e-9:
        return None
    turns = []
    for k in range(1, len(pts) - 1):
        t = cross(sub(pts[k], pts[k - 1]), sub(pts[k + 1], pts[k]))
        a = math.atan2(t, (pts[k][0] - pts[k - 1][0]) * (pts[k + 1][0] - pts[k][0]) +
                       (pts[k][1] - pts[k - 1][1]) * (pts[k + 1][1] - pts[k][1]))
        turns.append(a)
    if not turns or abs(max(turns, key=abs)) > MAX_TURN:
        return None
    if not (all(t > 1e-9 for t in turns) or all(t < -1e-9 for t in turns)):
        return None
    candidates = [s for s in (sagitta_through(p, q, v) for v in pts[1:-1]) if s is not None]
    if not candidates:
        return None
    lo, hi = min(candidates), max(candidates)
    if lo * hi <= 0:
        return None

    def error(s):
        c = circle_through_chord(p, q, s)
        r = dist(p, c)
        return max(abs(dist(v, c) - r) for v in pts[1:-1])

    for _ in range(100):  # the error is quasi-convex in the bulge: ternary search
        m1, m2 = lo + (hi - lo) / 3, hi - (hi - lo) / 3
        if error(m1) <= error(m2):
            hi = m2
        else:
            lo = m1
    s = (lo + hi) / 2
    if error(s) > FIT_TOL:
        return None
    c = circle_through_chord(p, q, s)
    r = dist(p, c)
    for a, b in zip(pts, pts[1:]):
        tol = LONG_TOL if dist(a, b) > LONG_CHORD else CHORD_TOL
        if abs(dist(((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), c) - r) > tol:
            return None
    a0, a1 = angle_of(sub(p, c)), angle_of(sub(q, c))
    # A bulge to the right of p->q (s < 0) is a counter-clockwise turn about the centre.
    sweep = ccw_from(a0, a1) if s < 0 else -ccw_from(a1, a0)
    if abs(sweep) > MAX_FIT_SWEEP:
        return None
    arc = Arc(p, c, sweep)
    arc.error = error(s)
    for e in arc.extremes():
        if not (box[0] <= e[0] <= box[2] and box[1] <= e[1] <= box[3]):
            return None
    return arc


def fit_stroke(pts, box):
    """A stroke as ('L', point) and ('A', Arc, end) elements after its first point.

    Chooses the partition into lines and arcs with the fewest elements, then the closest fit.
    """
    best = [None] * len(pts)  # best[j] = ((elements, error), previous index, arc or None)
    best[0] = ((0, 0.0), None, None)
    for j in range(1, len(pts)):
        (n, err), _, _ = best[j - 1]
        best[j] = ((n + 1, err), j - 1, None)
        for i in range(j - 1):
            arc = fit_arc(pts[i:j + 1], box)
            if arc is not None:
                (n, err), _, _ = best[i]
                cost = (n + 1, err + arc.error)
                if cost < best[j][0]:
                    best[j] = (cost, i, arc)
    out = []
    j = len(pts) - 1
    while j > 0:
        _, i, arc = best[j]
        out.append(('L', pts[j]) if arc is None else ('A', arc, pts[j]))
        j = i
    return out[::-1]


def split_at_x_extremes(arc, end):
    """The arc in pieces that end wherever it passes its leftmost or rightmost point."""
    pieces = []  # (sweep, end)
    start_angle = arc.a0
    for a in arc.axis_angles_inside():
        if abs(math.cos(a)) < 0.5:
            continue  # 90 and 270 degrees: not an x extreme
        pieces.append((a - start_angle, arc.point_at(a)))
        start_angle = a
    pieces.append((arc.a0 + arc.sweep - start_angle, end))
    return pieces


# ---------------------------------------------------------------- quantising and writing

def grid(v):
    return round(v / GRID) * GRID


def qpt(p):
    return (grid(p[0]), grid(p[1]))


def glyph_instructions(code, record):
    strokes = strokes_of(record)
    if not strokes:
        return []
    xs = [p[0] for s in strokes for p in s]
    ys = [p[1] for s in strokes for p in s]
    box = (min(xs) - OVERSHOOT, max(min(ys) - OVERSHOOT, DESCENDER - 1e-9),
           max(xs) + OVERSHOOT, max(ys) + OVERSHOOT)
    elements = []  # ('M', p) / ('L', p) / ('A', centre, sweep, end)
    for stroke in strokes:
        elements.append(('M', stroke[0]))
        closes = len(stroke) > 2 and stroke[-1] == stroke[0]
        for el in fit_stroke(stroke, box):
            if el[0] == 'L':
                elements.append(el)
                continue
            arc, end = el[1], el[2]
            for sweep, piece_end in split_at_x_extremes(arc, end):
                if arc.radius * (1 - math.cos(sweep / 2)) < MIN_BULGE:
                    elements.append(('L', piece_end))
                else:
                    elements.append(('A', arc.centre, sweep, piece_end))
        if closes and elements[-1][0] == 'A':
            elements.append(('L', stroke[0]))
    # Arcs were split at their x extremes, so the leftmost ink is an instruction point.
    left = min(e[-1][0] for e in elements)

    def place(p):
        q = (p[0] - left, p[1])
        for was, becomes in POINT_OVERRIDES.get(code, []):
            if dist(q, was) < 1e-6:
                q = becomes
        return qpt(q)

    out = []
    cur = (0, 0)  # the engine's current point, in glyph units
    for e in elements:
        if e[0] != 'A':
            p = place(e[1])
            out.append((e[0], p))
            cur = (round(p[0] / GRID), round(p[1] / GRID))
            continue
        # The engine starts an arc at its current point, which after an earlier arc is off
        # the grid point by the truncation; aim from there at the intended end.
        start, end = (cur[0] * GRID, cur[1] * GRID), place(e[3])
        centre = (e[1][0] - left, e[1][1])
        if dist(start, end) > 1e-9:  # centre onto the bisector, so the arc meets the end
            m = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
            d = sub(end, start)
            n = (-d[1] / math.hypot(*d), d[0] / math.hypot(*d))
            t = (centre[0] - m[0]) * n[0] + (centre[1] - m[1]) * n[1]
            centre = (m[0] + n[0] * t, m[1] + n[1] * t)
        centre = qpt(centre)
        a0, a1 = angle_of(sub(start, centre)), angle_of(sub(end, centre))
        sweep = ccw_from(a0, a1) if e[2] > 0 else -ccw_from(a1, a0)
        sweep = round(math.degrees(sweep), 4)
        out.append(('A', centre, sweep))
        cur = engine_arc_end(cur, centre, sweep)
    return out


def f32(v):
    return struct.unpack('<f', struct.pack('<f', v))[0]


def engine_arc_end(cur, centre, sweep_degrees):
    """The end point the engine computes for an arc, in glyph units (truncated)."""
    c = (f32(centre[0]), f32(centre[1]))
    p = (cur[0] * GRID, cur[1] * GRID)
    r = dist(p, c)
    a = angle_of(sub(p, c)) + f32(math.radians(sweep_degrees))
    return (int((c[0] + r * math.cos(a)) / GRID), int((c[1] + r * math.sin(a)) / GRID))


def fmt(v):
    s = '%.4f' % v
    return '0.0000' if s == '-0.0000' else s


def write_source(glyphs, out):
    out.write('# Etchelworks built-in stroke font "Default", compiled into the resource StrokeFont 161.\n')
    out.write('# Converted from the Hershey Simplex font (futural.jhf) by tools/hershey_to_sft.py;\n')
    out.write('# see HERSHEY_NOTICE.txt. The build compiles this file. Change it through the converter and\n')
    out.write('# regenerate (hershey_to_sft.py futural.jhf > default_font.txt): a test checks the two agree.\n')
    out.write('#\n')
    out.write('# Units are cap heights: the capital A is 1.0 high, the base line is y = 0 and\n')
    out.write('# descenders reach -0.3333; x = 0 is the glyph\'s left end. Points lie on a 0.0001 grid.\n')
    out.write('#   M x y           move (starts a stroke)\n')
    out.write('#   L x y           line\n')
    out.write('#   A cx cy sweep   arc from the current point about (cx, cy), sweep in degrees,\n')
    out.write('#                   counter-clockwise positive\n')
    out.write('# Each glyph runs from "glyph <code>" to "end"; "#" starts a comment.\n\n')
    out.write('face Default\n')
    out.write('space_ratio 0.25\n')
    out.write('char_spacing 0.1\n')
    out.write('unused 0.1\n')
    for code, ins in glyphs:
        shown = chr(code) if code != 32 else 'space'
        out.write('\nglyph %d  # %s\n' % (code, shown))
        for op in ins:
            if op[0] == 'A':
                out.write('  A %s %s %.4f\n' % (fmt(op[1][0]), fmt(op[1][1]), op[2]))
            else:
                out.write('  %s %s %s\n' % (op[0], fmt(op[1][0]), fmt(op[1][1])))
        out.write('end\n')


def main(argv):
    if len(argv) != 2:
        sys.stderr.write('usage: hershey_to_sft.py <font.jhf>\n')
        return 2
    records = read_jhf(argv[1])
    count = LAST_CODE - FIRST_CODE + 1
    if len(records) < count:
        sys.stderr.write('%s holds %d glyphs, %d needed\n' % (argv[1], len(records), count))
        return 1
    glyphs = [(FIRST_CODE + k, glyph_instructions(FIRST_CODE + k, records[k])) for k in range(count)]
    write_source(glyphs, sys.stdout)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
