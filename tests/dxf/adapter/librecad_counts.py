# The library and pattern drawings of a public CAD package, counted by ezdxf (an independent DXF
# implementation): per file, the model-space entities of each kind our reader makes something
# of, in the kinds of our database. Reads the file names, one a line, from argv[1]; prints
# "<file>\tLINE n ARC n ..." lines.
import math
import sys
from multiprocessing import Pool

import ezdxf
from ezdxf import recover

# Our kind for each of theirs: solids, traces, faces and both polylines become polylines.
OURS = {'LINE': 'LINE', 'ARC': 'ARC', 'CIRCLE': 'CIRCLE', 'POINT': 'POINT', 'INSERT': 'INSERT',
        'POLYLINE': 'POLYLINE', 'LWPOLYLINE': 'POLYLINE', 'SOLID': 'POLYLINE', 'TRACE': 'POLYLINE',
        '3DFACE': 'POLYLINE', 'TEXT': 'TEXT'}
KINDS = ('LINE', 'ARC', 'CIRCLE', 'POINT', 'INSERT', 'POLYLINE', 'TEXT')


def count(path):
    try:
        doc = ezdxf.readfile(path)
    except ezdxf.DXFStructureError:
        doc, _ = recover.readfile(path)
    n = dict.fromkeys(KINDS, 0)
    for e in doc.modelspace():
        kind = OURS.get(e.dxftype())
        # An arc that misses the full turn by no more than the zero tolerance is a circle to us.
        if kind == 'ARC' and 2 * math.pi - math.radians((e.dxf.end_angle - e.dxf.start_angle) % 360) <= 1e-6:
            kind = 'CIRCLE'
        # An empty text draws nothing and is not kept.
        if kind and not (kind == 'TEXT' and not e.dxf.text):
            n[kind] += 1
    return '%s\t%s' % (path, ' '.join('%s %d' % (k, n[k]) for k in KINDS))


def main():
    with open(sys.argv[1]) as f:
        files = [line.rstrip('\n') for line in f if line.strip()]
    with Pool(8) as pool:
        for line in pool.map(count, files, chunksize=8):
            print(line)


if __name__ == '__main__':
    main()
