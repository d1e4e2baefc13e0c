// The curve entities: each wraps one kernel curve record that it owns. CLine holds a
// line, CArc an arc and CCircle a full circle; CCurve does drawing, picking, snaps,
// transforms and cloning on the kernel curve, CArc adds what needs a centre and radius.
#pragma once

#include "model/db_entity.h"

struct GeoCurve;

// Curve types of GetCurveType.
enum { CURVE_LINE = 0, CURVE_ARC = 1, CURVE_CIRCLE = 2, CURVE_PLAIN = 5 };

// Half-size in pixels of the end markers of curves and polylines.
constexpr int END_MARKER_HALF = 3;

class CCurve : public CDBEntity {
    DECLARE_DYNAMIC(CCurve)
public:
    CCurve() = default;
    explicit CCurve(GeoCurve* curve) : m_curve(curve) {}
    ~CCurve() override;

    virtual int GetCurveType() const;
    virtual int GetStartPoint(CPt2& out) const;
    virtual int GetEndPoint(CPt2& out) const;
    // A new entity for the kernel curve (taken over) with this entity's flags, colour and
    // layer: a line, a circle or an arc, or a polyline; null for other types.
    virtual CDBEntity* CreateFromKernel(GeoCurve* c) const;

    int GetType() const override { return DB_ITEM_CURVE; }
    void Draw(CViewport* vp, int mode) override;
    int IsInRegion(const CPickRegion* region) const override;
    int HitTest(const CPt2& pick, double* dist) const override;
    const GeoBox* GetExtentsBox() const override;
    int SnapEndPoint(const CPt2& pick, CPt2& out) const override;
    int SnapMidPoint(const CPt2& pick, CPt2& out) const override;
    int SnapNear(const CPt2& pick, CPt2& out) const override;
    int SnapPerpendicular(const CPt2& pick, const CPt2& from, CPt2& out) const override;
    int AddContextCommands(CWordArray& ids) const override;
    int Move(const CPt2& delta) override;
    int Scale(const CPt2& centre, double factor) override;
    int Rotate(const CPt2& centre, double angle) override;
    int Mirror(const CPt2 line[2]) override;
    CDBEntity* Clone(CDBEntity* into) const override;
    CDBEntity* CreateNew() const override { return new CCurve; }
    int GetDirection(CPt2& dir) const override;
    int IsDuplicateOf(const CDBEntity* other) const override;

    GeoCurve* GetCurve() const { return m_curve; }
    // Exchanges the kernel curve; the caller owns the one handed back.
    GeoCurve* SwapCurve(GeoCurve* curve);

protected:
    // Clone into a new object of the caller's class (destroyed when the copy fails).
    CDBEntity* CloneFresh(CCurve* fresh) const;

    GeoCurve* m_curve = nullptr;  // owned
};

class CLine : public CCurve {
    DECLARE_DYNAMIC(CLine)
public:
    CLine(const CPt2& start, const CPt2& end);
    CLine(double x1, double y1, double x2, double y2);
    explicit CLine(GeoCurve* line) : CCurve(line) {}

    int GetCurveType() const override { return CURVE_LINE; }
    int GetInfoText(int kind, std::string& text) const override;
    CDBEntity* Clone(CDBEntity* into) const override;
    int WriteClipRecord(void* buf) const override;
};

class CArc : public CCurve {
    DECLARE_DYNAMIC(CArc)
public:
    explicit CArc(GeoCurve* arc) : CCurve(arc) {}

    virtual int GetCenter(CPt2& out) const;
    virtual int GetRadius(double* out) const;

    int GetCurveType() const override { return CURVE_ARC; }
    int SnapQuadrant(const CPt2& pick, CPt2& out) const override;
    int SnapCenter(const CPt2& pick, CPt2& out) const override;
    int SnapTangent(const CPt2& pick, const CPt2& from, CPt2& out) const override;
    int GetInfoText(int kind, std::string& text) const override;
    int Scale(const CPt2& centre, double factor) override;
    CDBEntity* Clone(CDBEntity* into) const override;
    int WriteClipRecord(void* buf) const override;
    int IsDuplicateOf(const CDBEntity* other) const override;

protected:
    int InfoText(unsigned id, int kind, std::string& text) const;
};

// A full circle. Its reference point (set by nothing in the program) would give it a
// start, end and mid point; while unset it has none.
class CCircle : public CArc {
    DECLARE_DYNAMIC(CCircle)
public:
    explicit CCircle(GeoCurve* circle) : CArc(circle) {}
    CCircle(const CPt2& centre, double radius);

    virtual void SetReferencePoint(const CPt2& p);
    virtual void ClearReferencePoint();

    int GetCurveType() const override { return CURVE_CIRCLE; }
    int GetStartPoint(CPt2& out) const override;
    int GetEndPoint(CPt2& out) const override;
    int SnapMidPoint(const CPt2& pick, CPt2& out) const override;
    int GetInfoText(int kind, std::string& text) const override;
    CDBEntity* Clone(CDBEntity* into) const override;
    int WriteClipRecord(void* buf) const override;
    int IsDuplicateOf(const CDBEntity* other) const override;

private:
    CPt2 m_reference;
    int m_referenceSet = 0;
};

// Red end markers at s and e when vp is a view record showing end points.
void DrawEndMarkers(CViewport* vp, const CPt2& s, const CPt2& e, int mode);

// The entity of a kernel curve without attributes: CLine, CCircle, CArc or CPline.
CDBEntity* NewCurveEntity(GeoCurve* c);
