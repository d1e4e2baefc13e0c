# Drawings as other programs write them, made by ezdxf (an independent DXF implementation):
# releases 12, 2000, 2007 and 2018, ASCII and binary, and the fast release-12 stream writer.
# For each file, ezdxf's own count of the model-space entities that become database entities.
# Usage: adapter_foreign.py <folder> <ezdxf_samples.py>; prints "<file> LINE n ARC n CIRCLE n POINT n INSERT n".
import math
import os
import random
import runpy
import sys

import ezdxf
from ezdxf.addons import r12writer

KINDS = ('LINE', 'ARC', 'CIRCLE', 'POINT', 'INSERT')


def arc_angles(rng):
    start = rng.uniform(0, 360)
    return start, (start + rng.uniform(5, 350)) % 360


def sample_builder(path):
    # The drawing of every entity kind that the library's own interop test makes.
    return runpy.run_path(path)['build']


def fill(doc, rng, count):
    msp = doc.modelspace()
    doc.layers.add('Off layer', color=5).off()
    doc.layers.add('white', color=7)
    holder = doc.blocks.new('HOLDER')
    holder.add_blockref('OUTER', (10, 0), dxfattribs={'rotation': 45, 'layer': 'WALLS'})
    holder.add_line((0, 0), (0, 5), dxfattribs={'layer': 'NOT IN TABLE'})
    doc.blocks.new('ONLY ATTDEF').add_attdef('X', (0, 0))
    for i in range(count):
        kind = rng.randrange(6)
        p = (rng.uniform(-100, 100), rng.uniform(-100, 100))
        layer = rng.choice(['0', 'WALLS', 'Off layer', 'white', 'Entity only %d' % (i % 3)])
        attrs = {'layer': layer}
        if rng.random() < 0.3:
            attrs['color'] = rng.randrange(1, 256)
        if kind == 0:
            msp.add_line(p, (p[0] + rng.uniform(-5, 5), p[1] + rng.uniform(-5, 5)), dxfattribs=attrs)
        elif kind == 1:
            a0, a1 = arc_angles(rng)
            msp.add_arc(p, rng.uniform(0.1, 10), a0, a1, dxfattribs=attrs)
        elif kind == 2:
            msp.add_circle(p, rng.uniform(0.1, 10), dxfattribs=attrs)
        elif kind == 3:
            msp.add_point(p, dxfattribs=attrs)
        elif kind == 4:
            attrs.update({'xscale': rng.choice([1, -1, 2]), 'rotation': rng.uniform(0, 360)})
            msp.add_blockref(rng.choice(['PART', 'HOLDER', 'ONLY ATTDEF']), p, dxfattribs=attrs)
        else:
            msp.add_text('text %d' % i, dxfattribs={'insert': p, 'height': 1.5, 'layer': layer})
    msp.add_text('', dxfattribs={'insert': (0, 0)})  # an empty text
    msp.add_blockref('PART', (0, 40)).add_attrib('EMPTY', '', (0, 41))
    mesh = msp.add_polyface()
    mesh.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 1)])
    msp.add_polyline2d([(math.cos(t / 100), math.sin(t / 200)) for t in range(2500)])


def counts(path):
    doc = ezdxf.readfile(path)
    n = {k: 0 for k in KINDS}
    for e in doc.modelspace():
        if e.dxftype() in n:
            n[e.dxftype()] += 1
    return ' '.join('%s %d' % (k, n[k]) for k in KINDS)


def stream(path, rng):
    with r12writer(path) as w:
        for i in range(500):
            p = (rng.uniform(-10, 10), rng.uniform(-10, 10))
            w.add_line(p, (p[0] + 1, p[1] + 2), layer='STREAM')
            w.add_circle(p, 0.5 + i % 3)
            a0, a1 = arc_angles(rng)
            w.add_arc(p, 2, a0, a1)
            w.add_point(p)
            w.add_polyline([(0, 0), (1, i), (2, 0)])
            w.add_text('t%d' % i, p, height=0.5)


def main():
    folder = sys.argv[1]
    rng = random.Random(12)
    build = sample_builder(sys.argv[2])
    files = []
    for version in ('R12', 'R2000', 'R2007', 'R2018'):
        doc = build(version)
        fill(doc, rng, 400)
        for fmt in ('asc', 'bin'):
            name = os.path.join(folder, 'foreign-%s-%s.dxf' % (version, fmt))
            doc.saveas(name, fmt=fmt)
            files.append(name)
    name = os.path.join(folder, 'foreign-stream.dxf')
    stream(name, rng)
    files.append(name)
    for f in files:
        print(os.path.basename(f), counts(f))


main()
