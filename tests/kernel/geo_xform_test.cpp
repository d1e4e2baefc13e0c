#include "kernel/geo_pt.h"
#include "kernel/geo_xform.h"
#include "kernel_support.h"

#include <cmath>

namespace {

GeoXform RandomXf(Rng& r)
{
    GeoXform m;
    for (double& v : m.m)
        v = r.Uniform(-3, 3);
    return m;
}

}  // namespace

TEST(Xform, ComposeMatchesApplyingInTurnWhateverAliases)
{
    Rng r(11);
    for (int i = 0; i < 200; ++i) {
        const GeoXform A = RandomXf(r), B = RandomXf(r);
        const GeoPt2 p = r.Pt(10);
        GeoPt2 viaA, expect;
        XfApplyPt(&p, &A, &viaA);
        XfApplyPt(&viaA, &B, &expect);

        GeoXform prod, a1 = A, b1 = B, a2 = A, b2 = B;
        XfMul(&prod, &A, &B);
        XfCompose(&a1, &b1, &a1);  // out = A
        XfCompose(&a2, &b2, &b2);  // out = B
        GeoXform t1 = A, t2 = B;
        XfThenInto1(&t1, &B);
        XfThenInto2(&A, &t2);
        for (const GeoXform* m : {&prod, &a1, &b2, &t1, &t2}) {
            GeoPt2 got;
            XfApplyPt(&p, m, &got);
            EXPECT_NEAR(got.x, expect.x, 1e-9);
            EXPECT_NEAR(got.y, expect.y, 1e-9);
        }
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(a1.m[k], prod.m[k]);
    }
}

TEST(Xform, BuildersMapPointsAsTheirGeometrySays)
{
    const GeoPt2 c = {1, 2};
    GeoXform m;
    GeoPt2 out;
    const GeoPt2 p = {3, 2};

    XfRotate(&c, 3.14159265358979323846 / 2, &m);
    XfApplyPt(&p, &m, &out);
    EXPECT_PT_NEAR(out, (GeoPt2{1, 4}), 1e-12);

    XfScaleXY(&c, 2, -1, &m);
    XfApplyPt(&p, &m, &out);
    EXPECT_PT_NEAR(out, (GeoPt2{5, 2}), 1e-12);

    const GeoPt2 v = {-1, 5};
    XfTranslate(&v, &m);
    XfApplyPt(&p, &m, &out);
    EXPECT_PT_NEAR(out, (GeoPt2{2, 7}), 0);
    XfApplyVec(&p, &m, &out);  // vectors ignore the translation
    EXPECT_PT_NEAR(out, p, 0);

    // Mirror in the diagonal y = x through the line form and the normal form.
    const GeoPt2 o = {0, 0}, d = {2, 2};
    XfMirrorLine(&o, &d, &m);
    XfApplyPt(&p, &m, &out);
    EXPECT_PT_NEAR(out, (GeoPt2{2, 3}), 1e-12);
    const GeoPt2 q = {0, 1}, n = {0, 1};
    XfMirror(&q, &n, &m);
    XfApplyPt(&p, &m, &out);
    EXPECT_PT_NEAR(out, (GeoPt2{3, 0}), 1e-12);

    XfMirrorLine(&c, &c, &m);
    GeoXform id;
    XfIdentity(&id);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(m.m[k], id.m[k]) << "coincident points give the identity";
    GeoXform copy;
    EXPECT_EQ(XfCopy(&m, &copy), &copy);
}
