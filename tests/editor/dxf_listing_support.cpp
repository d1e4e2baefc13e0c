#include "tests/editor/dxf_listing_support.h"
#include "tests/editor/command_output_support.h"

#include <fstream>

namespace {

// One line per entity, as ezdxf reads it, in file order.
const char* const kReader = R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
if doc.audit().has_errors:
    print("audit errors"); sys.exit()
for e in doc.modelspace():
    t = e.dxftype()
    if t == "LINE":
        print("LINE %.4f %.4f %.4f %.4f" % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))
    elif t == "ARC":
        # DXF arcs run counter-clockwise from start to end angle.
        print("ARC %.4f %.4f r%.4f %.1f %.1f" % (e.dxf.center.x, e.dxf.center.y, e.dxf.radius,
              e.dxf.start_angle % 360, e.dxf.end_angle % 360))
    elif t == "CIRCLE":
        print("CIRCLE %.4f %.4f r%.4f" % (e.dxf.center.x, e.dxf.center.y, e.dxf.radius))
    elif t == "POINT":
        print("POINT %.4f %.4f" % (e.dxf.location.x, e.dxf.location.y))
    elif t in ("POLYLINE", "LWPOLYLINE"):
        pts = [v.dxf.location for v in e.vertices] if t == "POLYLINE" else [(p[0], p[1]) for p in e.get_points()]
        print("PLINE closed=%d " % e.is_closed + " ".join("%.4f,%.4f" % (p[0], p[1]) for p in pts))
    elif t == "TEXT":
        print("TEXT %s h%.4f %.4f %.4f%s" % (e.dxf.text, e.dxf.height, e.dxf.insert.x, e.dxf.insert.y,
              " mirrored" if e.dxf.text_generation_flag & 2 else ""))
    else:
        print(t)
)PY";

}  // namespace

std::string EzdxfListing(const std::string& dxfPath)
{
    {
        std::ofstream(dxfPath + ".py") << kReader;
    }
    return CommandOutput("/usr/bin/python3 '" + dxfPath + ".py' '" + dxfPath + "' 2>&1");
}
