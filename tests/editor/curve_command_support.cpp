#include "tests/editor/curve_command_support.h"
#include "tests/editor/view_harness_support.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"
#include "platform/resource_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string Num(double v)
{
    char buf[32];
    v = std::round(v * 1e6) / 1e6;
    snprintf(buf, sizeof buf, "%.6g", v == 0 ? 0.0 : v);
    return buf;
}

std::string Pt(const CPt2& p)
{
    return Num(p.x) + "," + Num(p.y);
}

}  // namespace

CPline* NewPolyline(const std::vector<GeoPt2>& pts, bool closed)
{
    GeoCurve* c = CrvNewPlinePts(pts.data(), static_cast<int>(pts.size()));
    return new CPline(closed ? CrvPlineClose(c) : c);
}

std::string ShapeOf(const CDBEntity* entity)
{
    if (auto* pline = dynamic_cast<const CPline*>(entity)) {
        std::string out = pline->IsClosed() ? "pline closed" : "pline open";
        for (GeoListNode* n = LstHead(pline->GetMembers()); n; n = LstTail(n))
            out += " [" + ShapeOf(static_cast<const CDBEntity*>(LstData(n))) + "]";
        return out;
    }
    auto* curve = dynamic_cast<const CCurve*>(entity);
    if (!curve)
        return "other";
    CPt2 s, e, c;
    double r = 0;
    if (auto* circle = dynamic_cast<const CCircle*>(curve)) {
        circle->GetCenter(c);
        circle->GetRadius(&r);
        return "circle c" + Pt(c) + " r" + Num(r);
    }
    curve->GetStartPoint(s);
    curve->GetEndPoint(e);
    if (auto* arc = dynamic_cast<const CArc*>(curve)) {
        arc->GetCenter(c);
        arc->GetRadius(&r);
        return "arc c" + Pt(c) + " r" + Num(r) + " " + Pt(s) + " " + Pt(e);
    }
    return "line " + Pt(s) + " " + Pt(e);
}

std::vector<std::string> Shapes(ViewHarness& h)
{
    std::vector<std::string> out;
    for (CDBItem* item : h.Live())
        if (item->GetGroupId() == 0 && !item->TestFlags(DB_FLAG_DISPLAY_ONLY))
            if (auto* entity = dynamic_cast<CDBEntity*>(item))
                out.push_back(ShapeOf(entity));
    std::sort(out.begin(), out.end());
    return out;
}

void ExpectUndoneAndRedone(ViewHarness& h, const char* description, const std::vector<std::string>& before,
                           const std::vector<std::string>& after)
{
    EXPECT_EQ(h.UndoList(), std::vector<std::string>{description});
    h.tap(VK_ESCAPE);
    h.cmd(ID_EDIT_UNDO);
    EXPECT_EQ(Shapes(h), before);
    h.cmd(ID_EDIT_REDO);
    EXPECT_EQ(Shapes(h), after);
}

bool NothingMarked(ViewHarness& h)
{
    for (CDBItem* item : h.Live())
        if (item->IsMarked())
            return false;
    return true;
}
