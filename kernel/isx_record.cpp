// Intersection records: appending with the merge rule, parameter swaps, end-hit removal.
#include "kernel/isx_internal.h"

#include "kernel/geo_mem.h"
#include "kernel/geo_tol.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

GeoIsx* IsxOf(const GeoListNode* node)
{
    return static_cast<GeoIsx*>(LstData(node));
}

// Merge tolerance for the larger of two kinds: a double root is only known to the
// square root of the zero tolerance.
double IsxMergeTol(int k)
{
    const double z = g_geoZeroTol;
    if (k <= 1)
        return z;
    if (k == 2)
        return std::sqrt(z);
    return std::pow(z, 1.0 / k);
}

}  // namespace

GeoIsx* IsxAppend(GeoList* list, const GeoParam* p1, const GeoParam* p2, const GeoPt2* point,
                  int kind, int flag)
{
    GeoIsx* rec = static_cast<GeoIsx*>(MemAlloc(sizeof(GeoIsx)));
    if (!rec)
        return nullptr;
    rec->point = *point;
    rec->gap = 0.0;
    rec->param1 = *p1;
    rec->param2 = *p2;
    rec->kind = kind;
    rec->nearTangent = flag;
    if (!LstAppend(list, rec)) {
        MemFree(rec);
        return nullptr;
    }
    return rec;
}

void IsxRemove(GeoList* list, GeoListNode* node)
{
    MemFree(LstData(node));
    LstRemoveNode(list, node);
}

int IsxAdd(GeoList* list, int n, const GeoParam* p1, const GeoParam* p2, const GeoPt2* point,
           double gap, int kind, int flag)
{
    GeoListNode* node = LstTail(list);
    for (int i = 0; node && i < n; ++i, node = LstHead(node)) {
        GeoIsx* rec = IsxOf(node);
        const double tol = IsxMergeTol(std::max(rec->kind, kind));
        if (std::fabs(p1->t - rec->param1.t) > tol || std::fabs(p2->t - rec->param2.t) > tol)
            continue;
        if ((kind < 0 && rec->kind >= 1) || gap < rec->gap) {
            rec->param1 = *p1;
            rec->param2 = *p2;
            rec->point = *point;
            rec->kind = kind;
            rec->gap = gap;
        }
        return 0;
    }
    GeoIsx* rec = IsxAppend(list, p1, p2, point, kind, flag);
    if (!rec)
        return 0;
    rec->gap = gap;
    return 1;
}

void IsxSwapParams(GeoList* list, int n)
{
    GeoListNode* node = LstTail(list);
    for (int i = 0; node && i < n; ++i, node = LstHead(node)) {
        GeoIsx* rec = IsxOf(node);
        std::swap(rec->param1, rec->param2);
    }
}

int IsxRemoveEndHits(int which, int n, const GeoParam* end, GeoList* list)
{
    int removed = 0;
    GeoListNode* node = LstTail(list);
    for (int i = 0; node && i < n; ++i) {
        GeoListNode* prev = LstHead(node);
        const GeoIsx* rec = IsxOf(node);
        const GeoParam& p = which == 1 ? rec->param1 : rec->param2;
        if (p.span == end->span && rec->kind > 0 && std::fabs(p.t - end->t) <= g_geoZeroTol) {
            IsxRemove(list, node);
            ++removed;
        }
        node = prev;
    }
    return removed;
}

int IsxSortByParam(double* t1s, double* t2s, GeoPt2* points, int* kinds, int n)
{
    for (int pass = 0; pass + 1 < n; ++pass) {
        for (int i = 0; i + 1 < n - pass; ++i) {
            if (t1s[i] <= t1s[i + 1])
                continue;
            std::swap(t1s[i], t1s[i + 1]);
            std::swap(t2s[i], t2s[i + 1]);
            std::swap(points[i], points[i + 1]);
            std::swap(kinds[i], kinds[i + 1]);
        }
    }
    return n;
}

int IsxIsNewEndHit(int n, const double* t2s, const double* t1s, int kind)
{
    if (kind != -1)
        return 1;
    const double z = g_geoZeroTol;
    auto same = [z](double a, double b) {
        const double d = std::fabs(a - b);
        return d <= z || std::fabs(d - 2) <= z;
    };
    for (int i = 0; i < n; ++i) {
        if (same(t1s[i], t1s[n]) && same(t2s[i], t2s[n]))
            return 0;
    }
    return 1;
}
