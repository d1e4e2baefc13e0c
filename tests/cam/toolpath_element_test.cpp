// Toolpath elements and the builder: the job start, how the builder follows each element,
// arcs lifted to the cutting height, and freeing (also when memory runs out).
#include "cam/toolpath_element.h"
#include "cam/toolpath_params.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

TpBuilder Builder(int aux1 = 0, int aux2 = 0)
{
    ToolpathParams p;
    InitToolpathParams(&p);
    p.toolId = 3;
    p.aux1 = aux1;
    p.aux2 = aux2;
    TpBuilder b;
    TpInitBuilder(&p, &b);
    return b;
}

void ExpectPoint(const TpElement* e, int code, double x, double y, double z)
{
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->code, code);
    const G3Vec* p = (const G3Vec*)e->data;
    EXPECT_DOUBLE_EQ(p->x, x);
    EXPECT_DOUBLE_EQ(p->y, y);
    EXPECT_DOUBLE_EQ(p->z, z);
}

std::vector<TpElement*> Elements(const GeoList* list)
{
    std::vector<TpElement*> out;
    for (GeoListNode* n = LstHead(list); n; n = LstTail(n))
        out.push_back((TpElement*)LstData(n));
    return out;
}

TEST(Toolpath, JobStart)
{
    TpBuilder b = Builder(1, 0);
    EXPECT_EQ(b.height, 0.5);
    EXPECT_EQ(b.cuttingLevel, -0.1);
    EXPECT_EQ(b.approachClearance, 0.07);
    GeoList* list = TpNewList();
    TpAddJobStart(list, 0.0, 0.0, &b);
    std::vector<TpElement*> e = Elements(list);
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0]->code, TPE_SELECT_TOOL);
    EXPECT_EQ(*(int*)e[0]->data, 3);
    EXPECT_EQ(e[1]->code, TPE_START);
    const TpStartData* s = (const TpStartData*)e[1]->data;
    EXPECT_EQ(s->start.z, 0.5);
    EXPECT_EQ(s->mode, 8);
    EXPECT_EQ(s->tool, 3);
    EXPECT_EQ(s->linearFeed, 10.0);
    EXPECT_EQ(s->plungeFeed, 3.0);
    EXPECT_EQ(s->spindleSpeed, 5.0);
    EXPECT_EQ(s->approachClearance, 0.07);
    EXPECT_EQ(s->aux0, 1);
    EXPECT_EQ(s->aux1, 0);
    EXPECT_EQ(e[2]->code, TPE_SPINDLE);
    EXPECT_EQ(*(int*)e[2]->data, 1);
    EXPECT_EQ(e[3]->code, TPE_AUXILLARY);
    EXPECT_EQ(((TpAuxData*)e[3]->data)->index, 0);
    EXPECT_EQ(((TpAuxData*)e[3]->data)->state, 1);
    EXPECT_EQ(((TpAuxData*)e[4]->data)->index, 1);
    EXPECT_EQ(((TpAuxData*)e[4]->data)->state, 0);
    ExpectPoint(e[5], TPE_RETRACT, 0, 0, 0.5);
    ExpectPoint(e[6], TPE_RAPID, 0, 0, 0.5);
    EXPECT_EQ(b.jobStart.z, 0.5);
    EXPECT_EQ(b.spindle, 1);
    TpFreeElementList(list);
}

TEST(Toolpath, BuilderFollowsEveryMove)
{
    TpBuilder b = Builder();
    GeoList* list = TpNewList();
    TpAppend(list, TpMakeRapid(&b, 1.0, 2.0));
    TpAppend(list, TpMakeRapidPlunge(&b, 0.07));
    TpAppend(list, TpMakePlunge(&b, -0.05));
    TpAppend(list, TpMakeLinear(&b, 3.0, 2.0));
    TpAppend(list, TpMakeRetract(&b));
    G3Vec to = {4, 5, 0.2};
    TpAppend(list, TpMakeRapidTo(&b, &to));
    std::vector<TpElement*> e = Elements(list);
    ExpectPoint(e[0], TPE_RAPID, 1, 2, 0.5);
    ExpectPoint(e[1], TPE_RPLUNGE, 1, 2, 0.07);
    ExpectPoint(e[2], TPE_PLUNGE, 1, 2, -0.05);
    ExpectPoint(e[3], TPE_LINEAR, 3, 2, -0.05);
    ExpectPoint(e[4], TPE_RETRACT, 3, 2, 0.5);
    ExpectPoint(e[5], TPE_RAPID, 4, 5, 0.2);
    EXPECT_EQ(b.height, 0.2);
    TpFreeElementList(list);
}

TEST(Toolpath, ArcsAtTheCuttingHeight)
{
    TpBuilder b = Builder();
    TpFreeElement(TpMakePlunge(&b, -0.05));
    GeoPt2 p0 = {1, 0}, p1 = {-1, 0};
    GeoCurve* half = CrvNewArcBulge(&p0, &p1, 1.0);
    TpElement* e = TpMakeArc(&b, half);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->code, TPE_ARC);
    const TpArcData* d = (const TpArcData*)e->data;
    EXPECT_NEAR(d->centre.x, 0, 1e-12);
    EXPECT_NEAR(d->centre.y, 0, 1e-12);
    EXPECT_EQ(d->centre.z, -0.05);
    EXPECT_NEAR(d->end.x, -1, 1e-12);
    EXPECT_EQ(d->end.z, -0.05);
    EXPECT_NEAR(d->radius, 1, 1e-12);
    G3Vec end;
    ASSERT_TRUE(G3CurveEndPoint(d->curve, &end));
    EXPECT_NEAR(end.x, -1, 1e-12);
    EXPECT_NEAR(end.z, -0.05, 1e-12);
    EXPECT_NEAR(b.position.x, -1, 1e-12);
    TpFreeElement(e);
    CrvFree(half);

    // A straight arc record has no circle: the move becomes a line to its end.
    GeoCurve* straight = CrvNewArcBulge(&p0, &p1, 0.0);
    e = TpMakeArc(&b, straight);
    ExpectPoint(e, TPE_LINEAR, -1, 0, -0.05);
    TpFreeElement(e);
    CrvFree(straight);
}

// Every constructor gives none when an allocation fails and leaves nothing allocated;
// freeing an operation frees its elements, arcs and their 3-D curves.
TEST(Toolpath, OutOfMemoryAndFreeing)
{
    GeoPt2 p0 = {1, 0}, p1 = {-1, 0};
    GeoCurve* half = CrvNewArcBulge(&p0, &p1, 1.0);
    std::vector<std::function<TpElement*(TpBuilder*)>> makers = {
        [](TpBuilder* b) { return TpMakeSelectTool(b); },
        [](TpBuilder* b) { G3Vec p = {0, 0, 1}; return TpMakeStart(b, &p); },
        [](TpBuilder* b) { return TpMakeSpindle(b, 1); },
        [](TpBuilder* b) { return TpMakeAux(b, 1, 1); },
        [](TpBuilder* b) { return TpMakeRetract(b); },
        [](TpBuilder* b) { return TpMakeRapid(b, 1, 1); },
        [](TpBuilder* b) { return TpMakeRapidPlunge(b, 0.1); },
        [](TpBuilder* b) { return TpMakePlunge(b, -0.1); },
        [](TpBuilder* b) { return TpMakeLinear(b, 2, 2); },
        [half](TpBuilder* b) { return TpMakeArc(b, half); },
    };
    for (size_t m = 0; m < makers.size(); ++m) {
        for (long failAt = 1; failAt < 40; ++failAt) {
            TpBuilder b = Builder();
            long live = MemTestLiveBlocks();
            MemTestFailAt(failAt);
            TpElement* e = makers[m](&b);
            MemTestFailAt(0);
            if (!e) {
                EXPECT_EQ(MemTestLiveBlocks(), live) << "maker " << m << " fail at " << failAt;
                continue;
            }
            TpFreeElement(e);
            EXPECT_EQ(MemTestLiveBlocks(), live);
            break;
        }
    }
    long live = MemTestLiveBlocks();
    TpBuilder b = Builder();
    GeoList* list = TpNewList();
    TpAddJobStart(list, 0, 0, &b);
    TpAppend(list, TpMakeArc(&b, half));
    GeoList* lists = LstCreate();
    LstAppend(lists, list);
    ToolpathParams p;
    InitToolpathParams(&p);
    std::snprintf(p.name, sizeof p.name, "%s", "Toolpath #1");
    TpOperation* op = TpNewOperation(&p, lists);
    EXPECT_STREQ(op->name, "Toolpath #1");
    TpFreeOperation(op);
    EXPECT_EQ(MemTestLiveBlocks(), live);
    CrvFree(half);
}

TEST(Toolpath, ValidCodes)
{
    for (int code : {1, 7, 14, 101, 116, 126})
        EXPECT_TRUE(TpIsValidCode(code)) << code;
    for (int code : {0, -1, 15, 100, 127, 1000})
        EXPECT_FALSE(TpIsValidCode(code)) << code;
    EXPECT_EQ(TpNewElement(TPE_LINEAR, nullptr), nullptr);
}

}  // namespace
