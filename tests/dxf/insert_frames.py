# Drawings that ezdxf (an independent DXF implementation) writes with random inserts: turned,
# scaled, mirrored, in arrays, under extrusions, nested; and entities with extrusions of their
# own. For each file, ezdxf's own explosion of every insert (Insert.multi_insert and
# virtual_entities, nested inserts exploded again) and every other entity, in world
# coordinates, one line each in the form of our record listing.
# Usage: insert_frames.py <folder>; writes <folder>/frames-<n>.dxf and frames-<n>.dxf.txt.
import os
import random
import runpy
import sys

import ezdxf
from ezdxf.math import Vec3


# The listing of one entity, shared with the interop samples.
show = runpy.run_path(os.path.join(os.path.dirname(__file__), 'ezdxf_samples.py'))['show']


def explode(insert, out):
    for cell in insert.multi_insert():
        for v in cell.virtual_entities():
            if v.dxftype() == 'INSERT':
                explode(v, out)
            else:
                out.append(show(v))


def unit(rng):
    v = Vec3(rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1))
    return v.normalize() if v.magnitude > 0.1 else Vec3(0, 0, 1)


def blocks(doc, rng):
    # LINES holds world points only; CURVES lies in its plane (arcs, circles, bulges); NEST
    # inserts both, turned, scaled and mirrored.
    lines = doc.blocks.new('LINES', base_point=(rng.uniform(-2, 2), rng.uniform(-2, 2)))
    for _ in range(3):
        lines.add_line((rng.uniform(-5, 5), rng.uniform(-5, 5), rng.uniform(-1, 1)),
                       (rng.uniform(-5, 5), rng.uniform(-5, 5), rng.uniform(-1, 1)))
    lines.add_point((rng.uniform(-5, 5), rng.uniform(-5, 5), 0.5))
    curves = doc.blocks.new('CURVES', base_point=(rng.uniform(-2, 2), rng.uniform(-2, 2)))
    curves.add_circle((rng.uniform(-5, 5), rng.uniform(-5, 5)), rng.uniform(0.5, 3))
    for _ in range(2):
        a = rng.uniform(0, 360)
        curves.add_arc((rng.uniform(-5, 5), rng.uniform(-5, 5)), rng.uniform(0.5, 3), a, a + rng.uniform(10, 340))
    curves.add_arc((1, 2), 1.5, 30, 80, dxfattribs={'extrusion': (0, 0, -1)})
    curves.add_lwpolyline([(0, 0, 0, 0, 0.5), (3, 1, 0, 0, -1.25), (4, -2, 0, 0, 0)], dxfattribs={'closed': True})
    nest = doc.blocks.new('NEST')
    for name in ('LINES', 'CURVES'):
        s = rng.choice([1, 0.5, 2])
        nest.add_blockref(name, (rng.uniform(-9, 9), rng.uniform(-9, 9)), dxfattribs={
            'rotation': rng.uniform(0, 360), 'xscale': s * rng.choice([1, -1]), 'yscale': s * rng.choice([1, -1]),
            'zscale': s, 'extrusion': rng.choice([(0, 0, 1), (0, 0, -1)])})


def fill(doc, rng, count):
    msp = doc.modelspace()
    blocks(doc, rng)
    for _ in range(count):
        name = rng.choice(['LINES', 'CURVES', 'NEST'])
        s = rng.uniform(0.3, 3)
        if name == 'LINES':
            scales = (s * rng.choice([1, -1]), rng.uniform(0.3, 3) * rng.choice([1, -1]), rng.uniform(0.3, 3))
            extrusion = rng.choice([(0, 0, 1), (0, 0, -1), tuple(unit(rng))])
        else:
            scales = (s * rng.choice([1, -1]), s * rng.choice([1, -1]), s)
            extrusion = rng.choice([(0, 0, 1), (0, 0, -1)])
        attrs = {'rotation': rng.uniform(0, 360), 'xscale': scales[0], 'yscale': scales[1], 'zscale': scales[2],
                 'extrusion': extrusion}
        if rng.random() < 0.5:
            attrs.update({'column_count': rng.randint(1, 3), 'row_count': rng.randint(1, 3),
                          'column_spacing': rng.uniform(-20, 20), 'row_spacing': rng.uniform(-20, 20)})
        msp.add_blockref(name, (rng.uniform(-50, 50), rng.uniform(-50, 50), rng.uniform(-5, 5)), dxfattribs=attrs)
    # Entities with a flipped extrusion of their own, as mirrored geometry is often written.
    flipped = {'extrusion': (0, 0, -1)}
    msp.add_arc((10, 20), 5, 0, 90, dxfattribs=flipped)
    msp.add_circle((-3, 4), 2, dxfattribs=flipped)
    msp.add_lwpolyline([(0, 0, 0, 0, 1), (2, 0), (2, 3)], dxfattribs=flipped)
    msp.add_line((1, 2, 3), (4, 5, 6), dxfattribs=flipped)


def listing(doc):
    out = []
    for e in doc.modelspace():
        if e.dxftype() == 'INSERT':
            explode(e, out)
        else:
            out.append(show(e))
    return out


def main(folder):
    rng = random.Random(2026)
    for n in range(4):
        doc = ezdxf.new('R2000')
        fill(doc, rng, 60)
        name = '%s/frames-%d.dxf' % (folder, n)
        doc.saveas(name)
        with open(name + '.txt', 'w') as out:
            out.write('\n'.join(listing(ezdxf.readfile(name))) + '\n')


main(sys.argv[1])
