#include "tests/dxf/adapter/adapter_support.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_helpers.h"
#include "model/ent_pline.h"
#include "model/ent_point.h"
#include "model/ent_text.h"
#include "model/layer.h"

namespace {

std::string Num(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.5f", v);
    return std::string(text) == "-0.00000" ? "0.00000" : text;
}

std::string Pt(double x, double y) { return "(" + Num(x) + "," + Num(y) + ")"; }

std::string CurveText(const GeoCurve* c)
{
    GeoPt2 s, e;
    CrvStartPoint(c, &s);
    CrvEndPoint(c, &e);
    if (c->type == CRV_LINE)
        return "LINE " + Pt(s.x, s.y) + " " + Pt(e.x, e.y);
    GeoPt2 centre;
    double r = 0;
    CrvArcData(c, &centre, &r, nullptr, nullptr, nullptr);
    if (CrvIsClosed(c))
        return "CIRCLE " + Pt(centre.x, centre.y) + " " + Num(r);
    CPt2 mid;
    CurveMidPoint(c, mid);
    std::vector<std::string> ends = {Pt(s.x, s.y), Pt(e.x, e.y)};
    std::sort(ends.begin(), ends.end());
    return "ARC " + Pt(centre.x, centre.y) + " " + Num(r) + " " + ends[0] + " " + ends[1] + " mid " + Pt(mid.x, mid.y);
}

void List(const CDBItem* item, const std::string& indent, std::string& out)
{
    const CDBEntity* entity = DbAsEntity(item);
    std::string line = indent + (entity && entity->GetLayer() ? entity->GetLayer()->GetName() : "-") + ": ";
    switch (item->GetType()) {
    case DB_ITEM_CURVE:
        out += line + CurveText(static_cast<const CCurve*>(item)->GetCurve()) + "\n";
        return;
    case DB_ITEM_POINT: {
        CPt2 p = *const_cast<CDBPoint*>(static_cast<const CDBPoint*>(item))->GetPoint();
        out += line + "POINT " + Pt(p.x, p.y) + "\n";
        return;
    }
    case DB_ITEM_TEXT: {
        CText* t = const_cast<CText*>(static_cast<const CText*>(item));
        CPt2 at;
        double h = 0, a = 0;
        int m = 0;
        t->GetProperties(nullptr, &at, &h, &a, &m);
        std::string font;
        t->GetFont()->Format(font);
        out += line + "TEXT " + Pt(at.x, at.y) + " h " + Num(h) + " a " + Num(a) + " m " + std::to_string(m) + " [" +
               t->GetText() + "] font [" + font + "]\n";
        return;
    }
    case DB_ITEM_PLINE:
    case DB_ITEM_GROUP: {
        const CGroup* g = static_cast<const CGroup*>(item);
        out += line + (item->GetType() == DB_ITEM_GROUP ? "GROUP" : "POLYLINE closed " +
                       std::to_string(static_cast<const CPline*>(item)->IsClosed())) + "\n";
        for (GeoListNode* n = LstHead(g->GetMembers()); n; n = LstTail(n))
            List(static_cast<const CDBItem*>(LstData(n)), indent + "  ", out);
        return;
    }
    default:
        out += line + "type " + std::to_string(item->GetType()) + "\n";
    }
}

bool Listed(const CDBItem* item)
{
    return !item->GetGroupId() && !item->IsDeleted() && !item->TestFlags(DB_FLAG_DISPLAY_ONLY);
}

}  // namespace

std::string AdapterListing(const CDatabase& db)
{
    std::string out;
    for (GeoListNode* n = LstHead(db.GetItems()); n; n = LstTail(n))
        if (Listed(static_cast<const CDBItem*>(LstData(n))))
            List(static_cast<const CDBItem*>(LstData(n)), "", out);
    return out;
}

std::map<std::string, int> AdapterCounts(const CDatabase& db)
{
    std::map<std::string, int> counts;
    for (GeoListNode* n = LstHead(db.GetItems()); n; n = LstTail(n)) {
        const CDBItem* item = static_cast<const CDBItem*>(LstData(n));
        if (!Listed(item))
            continue;
        switch (item->GetType()) {
        case DB_ITEM_CURVE: {
            int kind = static_cast<const CCurve*>(item)->GetCurveType();
            counts[kind == CURVE_LINE ? "LINE" : kind == CURVE_ARC ? "ARC" : "CIRCLE"]++;
            break;
        }
        case DB_ITEM_POINT:
            counts["POINT"]++;
            break;
        case DB_ITEM_TEXT:
            counts["TEXT"]++;
            break;
        case DB_ITEM_PLINE:
            counts["POLYLINE"]++;
            break;
        case DB_ITEM_GROUP:
            counts["INSERT"]++;
            break;
        }
    }
    return counts;
}

int AdapterWithFileSizeLimit(long bytes, const std::function<int()>& fn)
{
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    small.rlim_cur = (rlim_t)bytes;
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    int result = fn();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    return result;
}
