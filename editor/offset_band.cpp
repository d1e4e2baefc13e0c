#include "editor/offset_band.h"

#include "editor/edit_values.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_offset.h"
#include "model/curve_edit.h"
#include "model/db_item.h"
#include "model/db_view.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"

COffsetBkProc::~COffsetBkProc()
{
    FreePreviews();
    FreeSource();
}

void COffsetBkProc::FreePreviews()
{
    LstDestroyWith(m_previews, CrvFreeItem);
    m_previews = nullptr;
}

void COffsetBkProc::FreeSource()
{
    if (!m_plainCurve)
        CrvFree(m_curve);
    m_curve = nullptr;
    m_source = nullptr;
}

int COffsetBkProc::SetSource(CDBEntity* source)
{
    FreePreviews();
    FreeSource();
    m_side = 0;
    if (!source)
        return 1;
    m_plainCurve = source->GetType() == DB_ITEM_CURVE;
    if (m_plainCurve)
        m_curve = static_cast<CCurve*>(source)->GetCurve();
    else if (source->GetType() == DB_ITEM_PLINE)
        m_curve = static_cast<CPline*>(source)->BuildKernelCurve();
    if (!m_curve)
        return 0;
    m_source = source;
    return 1;
}

int OffsetSideAt(const CDBEntity* source, const GeoCurve* curve, const CPt2& p)
{
    const GeoCurve* against = curve;
    if (source->GetType() == DB_ITEM_PLINE)
        if (auto* member = dynamic_cast<CCurve*>(static_cast<const CPline*>(source)->FindNearestMember(p)))
            against = member->GetCurve();
    return CurveOffsetSide(p, against, 1);
}

void COffsetBkProc::Draw(CSelState* task, BOOL erase)
{
    if (m_source && task->m_finalDevChanged && task->m_pView) {
        if (!erase) {
            const int side = OffsetSideAt(m_source, m_curve, task->m_drawnFinal);
            if (side != m_side) {
                FreePreviews();
                m_previews = LstCreate();
                CrvOffset(m_curve, side * GetOffsetDistance(), m_previews);
                m_side = side;
                ++m_computations;
            }
        }
        for (GeoListNode* n = LstHead(m_previews); n; n = LstTail(n))
            task->m_pView->DrawCurve(static_cast<const GeoCurve*>(LstData(n)));
    }
    DrawNext(task, erase);
}
