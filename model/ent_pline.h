// A polyline: a group of line and arc segments (flag 0x01), in order along the polyline,
// with a closed flag.
#pragma once

#include "model/ent_group.h"

struct GeoCurve;

class CPline : public CGroup {
    DECLARE_DYNAMIC(CPline)
public:
    // The kernel polyline (taken over and freed) split into one entity per segment; null
    // gives an empty open polyline.
    explicit CPline(GeoCurve* pline);

    virtual int IsClosed() const { return m_closed; }
    // A new kernel polyline through the members (arcs through their mid points); members
    // that are neither lines nor arcs are left out with message 2402.
    virtual GeoCurve* BuildKernelCurve() const;
    // 0 when closed or empty.
    virtual int GetStartPoint(CPt2& out) const;
    virtual int GetEndPoint(CPt2& out) const;

    int GetType() const override { return DB_ITEM_PLINE; }
    // The segment flag belongs to the members: the polyline neither takes it nor passes a
    // change of it on, so copying another entity's flags keeps its members segments.
    void SetFlags(int mask, int on) override;
    void Draw(CViewport* vp, int mode) override;
    void SetExportMark(int mark) override;
    int AddContextCommands(CWordArray& ids) const override;
    int WriteClipRecord(void* buf) const override;
    CDBEntity* Clone(CDBEntity* into) const override;
    int GetInfoText(int kind, std::string& text) const override;

    // The member nearest to p (the first on a tie), or null when there is none.
    CDBEntity* FindNearestMember(const CPt2& p) const;

private:
    int m_closed = 0;
};

// The signed area under the segment from p to q (the integral of y dx).
double SignedAreaUnderSegment(const CPt2& p, const CPt2& q);
// The area enclosed by a closed run of line and arc entities.
double PolylineArea(const GeoList* members);
