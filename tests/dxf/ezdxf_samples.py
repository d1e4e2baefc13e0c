# Writes drawings of every entity kind our reader handles with ezdxf (an independent DXF
# implementation), in the ASCII and binary forms of releases 12, 2000 and 2018, and
# lists for each file what ezdxf itself reads back: one line per entity, numbers in repr form.
# Usage: ezdxf_samples.py <folder>; the listings go to <folder>/<file>.txt.
import math
import sys

import ezdxf


def build(version):
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    doc.layers.add('WALLS', color=3)
    msp.add_line((1.25, -2.5, 0.5), (1e4 / 3, 7.125), dxfattribs={'layer': 'WALLS'})
    msp.add_point((0.1, 0.2, 0.3))
    msp.add_circle((3.5, 4.25), 1.0 / 7)
    msp.add_arc((-1, 2), 2.5, 350, 10)
    msp.add_trace([(0, 0), (1, 0), (0, 1), (1, 1)])
    msp.add_solid([(0, 0), (2, 0), (0, 2), (2, 2)])
    msp.add_3dface([(0, 0, 0), (1, 0, 1), (1, 1, 2), (1, 1, 2)])
    msp.add_polyline2d([(0, 0, 0, 0, 0.5), (4, 0, 0, 0, 0), (4, 3, 0, 0, -1)], format='xyseb',
                       close=True)
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)])
    msp.add_text('Hello', dxfattribs={'insert': (2, 3), 'height': 0.75, 'rotation': 30})
    blk = doc.blocks.new('PART', base_point=(1, 1))
    blk.add_line((1, 1), (3, 1))
    blk.add_circle((2, 2), 0.5)
    blk.add_arc((1, 1), 1, 0, 90)
    blk.add_point((2, 1))
    blk.add_attdef('TAG', (0, 0))
    outer = doc.blocks.new('OUTER')
    outer.add_blockref('PART', (10, 0), dxfattribs={'rotation': 45})
    outer.add_line((0, 0), (0, 5))
    msp.add_blockref('PART', (5, 5), dxfattribs={'xscale': 2, 'yscale': 2, 'zscale': 2, 'rotation': 30})
    msp.add_blockref('PART', (-5, 0), dxfattribs={'xscale': -1})
    msp.add_blockref('PART', (0, -5), dxfattribs={'yscale': -1.5, 'xscale': 1.5, 'rotation': 15})
    grid = msp.add_blockref('PART', (20, 20), dxfattribs={'column_count': 3, 'row_count': 2,
                                                         'column_spacing': 4, 'row_spacing': 6})
    # The cells of a turned array run along the insert's own axes.
    msp.add_blockref('PART', (-20, 20), dxfattribs={'column_count': 2, 'row_count': 3, 'column_spacing': 5,
                                                     'row_spacing': -4, 'rotation': 120})
    ref = msp.add_blockref('PART', (0, 30))
    ref.add_attrib('TAG', 'value one', (0, 31))
    ref.add_attrib('TAG2', 'value two', (0, 32))
    msp.add_blockref('OUTER', (100, 100), dxfattribs={'rotation': 90})
    msp.add_linear_dim(base=(0, 10), p1=(0, 0), p2=(5, 0)).render()
    if version != 'R12':
        # Entities of later releases: the LWPOLYLINE is read as a POLYLINE, the others passed over.
        msp.add_lwpolyline([(0, 0, 0, 0, 0.25), (1, 1), (2, 0)], dxfattribs={'const_width': 0.1, 'elevation': 1.5})
        msp.add_lwpolyline([(3, 0), (4, 1), (5, 0)], close=True)
        msp.add_mtext('multi\nline')
        msp.add_ellipse((0, 0), major_axis=(2, 0), ratio=0.5)
        msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)])
        hatch = msp.add_hatch(color=2)
        hatch.paths.add_polyline_path([(0, 0), (4, 0), (4, 4)], is_closed=True)
        msp.add_line((7, 7), (8, 8))  # and a LINE after them
    return doc


def f(v):
    return repr(float(v))


def point(p):
    return ' '.join(f(c) for c in (p[0], p[1], p[2] if len(p) > 2 else 0.0))


def show(e):
    t = e.dxftype()
    d = e.dxf
    if t == 'LINE':
        return 'LINE %s %s %s' % (d.layer, point(d.start), point(d.end))
    if t == 'POINT':
        return 'POINT %s' % point(d.location)
    # Circles and arcs in world coordinates: a mirrored copy may come with a flipped extrusion.
    if t == 'CIRCLE':
        return 'CIRCLE %s %s' % (point(e.ocs().to_wcs(d.center)), f(d.radius))
    # An arc as a point set: centre, radius, its two end points in order of x then y, and the
    # point halfway along it.
    if t == 'ARC':
        ocs = e.ocs()
        sweep = (d.end_angle - d.start_angle) % 360
        mid = math.radians(d.start_angle + sweep / 2)
        half = ocs.to_wcs((d.center[0] + d.radius * math.cos(mid), d.center[1] + d.radius * math.sin(mid), d.center[2]))
        ends = sorted([tuple(e.start_point), tuple(e.end_point)], key=lambda p: (round(p[0], 9), round(p[1], 9)))
        return 'ARC %s %s %s %s %s' % (point(ocs.to_wcs(d.center)), f(d.radius), point(ends[0]), point(ends[1]),
                                       point(half))
    if t in ('TRACE', 'SOLID', '3DFACE'):
        return '%s %s' % (t, ' '.join(point(d.get('vtx%d' % i)) for i in range(4)))
    if t in ('LWPOLYLINE', 'POLYLINE'):
        # An LWPOLYLINE reads as the POLYLINE it stands for. World vertices (a 2-D polyline's at
        # its elevation in its own frame), bulges as seen from +Z.
        ocs = e.ocs()
        turn = 1 if ocs.uz.z >= 0 else -1
        if t == 'LWPOLYLINE':
            z = d.get('elevation', 0)
            vs = [(ocs.to_wcs((x, y, z)), b) for x, y, b in e.get_points('xyb')]
            flags = 1 if e.closed else 0
        elif e.is_2d_polyline:
            z = d.get('elevation', (0, 0, 0))[2]
            vs = [(ocs.to_wcs((v.dxf.location[0], v.dxf.location[1], z)), v.dxf.get('bulge', 0)) for v in e.vertices]
            flags = d.get('flags', 0)
        else:
            vs = [(v.dxf.location, v.dxf.get('bulge', 0)) for v in e.vertices]
            flags = d.get('flags', 0)
        return 'POLYLINE %d %d %s' % (flags, len(vs), ' '.join('%s %s' % (point(p), f(b * turn)) for p, b in vs))
    if t == 'TEXT':
        return 'TEXT %s %s %s %s' % (point(d.insert), f(d.height), f(d.get('rotation', 0)), d.text)
    if t == 'INSERT':
        attribs = ' '.join('%s=%s' % (a.dxf.tag, a.dxf.text.replace(' ', '_')) for a in e.attribs)
        return 'INSERT %s %s %s %s %s %s %d %d %s' % (
            d.name, point(d.insert), f(d.get('xscale', 1)), f(d.get('yscale', 1)), f(d.get('zscale', 1)),
            f(d.get('rotation', 0)), d.get('column_count', 1), d.get('row_count', 1), attribs)
    return t


KNOWN = ('LINE', 'POINT', 'CIRCLE', 'ARC', 'TRACE', 'SOLID', '3DFACE', 'POLYLINE', 'LWPOLYLINE', 'TEXT', 'INSERT',
         'DIMENSION')


def listing(doc, out):
    for e in doc.modelspace():
        if e.dxftype() not in KNOWN:
            continue
        out.write(show(e) + '\n')
        if e.dxftype() == 'INSERT' and e.dxf.name in ('PART', 'OUTER'):
            # ezdxf's own explosion of the insert: one insert per array cell (rows, then
            # columns), each exploded into world-coordinate copies of the block's entities.
            columns = e.dxf.get('column_count', 1)
            for k, cell in enumerate(e.multi_insert()):
                for v in cell.virtual_entities():
                    if v.dxftype() != 'ATTDEF':
                        out.write('  %d %d %s\n' % (k % columns, k // columns, show(v)))


def main(folder):
    for version in ('R12', 'R2000', 'R2018'):
        doc = build(version)
        for fmt in ('asc', 'bin'):
            name = '%s/%s-%s.dxf' % (folder, version.lower(), fmt)
            doc.saveas(name, fmt=fmt)
            back = ezdxf.readfile(name)
            errors = len(back.audit().errors)
            with open(name + '.txt', 'w') as out:
                out.write('errors %d\n' % errors)
                listing(back, out)


if __name__ == '__main__':
    main(sys.argv[1])
