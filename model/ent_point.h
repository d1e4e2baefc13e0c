// The drawing's point entity, shown as a plus sign of 5 pixels each way.
#pragma once

#include "model/db_entity.h"

constexpr int POINT_MARKER_HALF = 5;

class CDBPoint : public CDBEntity {
    DECLARE_DYNAMIC(CDBPoint)
public:
    explicit CDBPoint(const CPt2& p);

    virtual CPt2* GetPoint() { return &m_point; }
    const CPt2& Point() const { return m_point; }

    int GetType() const override { return DB_ITEM_POINT; }
    void Draw(CViewport* vp, int mode) override;
    int HitTest(const CPt2& pick, double* dist) const override;
    // The point inside the region's box, edges included, whatever the inside-only flag.
    int IsInRegion(const CPickRegion* region) const override;
    const GeoBox* GetExtentsBox() const override;
    int SnapPoint(const CPt2& pick, CPt2& out) const override;
    int Move(const CPt2& delta) override;
    int Scale(const CPt2& centre, double factor) override;
    int Rotate(const CPt2& centre, double angle) override;
    int Mirror(const CPt2 line[2]) override;  // 0 for a line of two equal points
    CDBEntity* Clone(CDBEntity* into) const override;
    CDBEntity* CreateNew() const override { return new CDBPoint(CPt2()); }
    int WriteClipRecord(void* buf) const override;
    int IsDuplicateOf(const CDBEntity* other) const override;
    int GetInfoText(int kind, std::string& text) const override;
    int IsNonCurve() const override { return 1; }

private:
    CPt2 m_point;
    mutable GeoBox m_box{0, 0, 0, 0};
};
