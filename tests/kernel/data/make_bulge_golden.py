#!/usr/bin/python3
"""Writes bulge_golden.csv: random bulge segments with the centre, radius and start/end
angles that ezdxf (an independent DXF implementation) derives from them.
Run with the system python that has python3-ezdxf: /usr/bin/python3 make_bulge_golden.py"""
import random

from ezdxf.math import bulge_to_arc

random.seed(20261219)
with open("bulge_golden.csv", "w", newline="\n") as f:
    f.write("x0,y0,x1,y1,bulge,cx,cy,r,start,end\n")
    for _ in range(200):
        p0 = (random.uniform(-50, 50), random.uniform(-50, 50))
        p1 = (p0[0] + random.uniform(-20, 20), p0[1] + random.uniform(-20, 20))
        b = random.uniform(0.01, 3.0) * random.choice((-1, 1))
        c, start, end, r = bulge_to_arc(p0, p1, b)
        f.write(",".join(repr(v) for v in (*p0, *p1, b, c.x, c.y, r, start, end)) + "\n")
