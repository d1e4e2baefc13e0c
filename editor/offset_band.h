// The live preview of Offset: the offsets of the source entity on the side of the cursor
// at the current offset distance. They are computed again only when the cursor crosses to
// the other side (or the distance changed), and drawn in XOR like every band.
#pragma once

#include "editor/rubber_band.h"

class CDBEntity;
struct GeoCurve;
struct GeoList;

// The side of p to offset source to: against a curve entity's own curve, or against the
// member of a polyline nearest to p (+1 on the curve itself).
int OffsetSideAt(const CDBEntity* source, const GeoCurve* curve, const CPt2& p);

class COffsetBkProc : public CSelBkProc {
public:
    COffsetBkProc() = default;
    ~COffsetBkProc() override;

    // Null stops the preview (1). A polyline's curve is built from its members; 0 when that
    // fails (no source then).
    int SetSource(CDBEntity* source);
    // The distance changed: the next drawing computes the preview again.
    void ResetSide() { m_side = 0; }
    int GetSide() const { return m_side; }
    // How many times the preview has been computed.
    int GetComputations() const { return m_computations; }

    // The previews as last drawn are erased; drawing first follows the cursor's side.
    void Draw(CSelState* task, BOOL erase) override;

private:
    void FreePreviews();
    void FreeSource();

    CDBEntity* m_source = nullptr;  // not owned
    GeoCurve* m_curve = nullptr;    // the entity's own, or built for a polyline (owned)
    int m_plainCurve = 0;
    GeoList* m_previews = nullptr;  // owned, with the curves
    int m_side = 0;                 // +1, -1, or 0 for none yet
    int m_computations = 0;
};
