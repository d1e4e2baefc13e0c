#include "editor/measure_entities.h"

#include "editor/measure_readout.h"
#include "kernel/geo_curve.h"
#include "model/database.h"
#include "model/viewport.h"
#include "shell/settings/cad_settings.h"

namespace {

// Draws in the entity's colour or erases, through the read-out's own two operations.
template <class DrawFn, class EraseFn>
void DrawOrErase(CDBEntity& entity, CViewport* vp, int mode, DrawFn draw, EraseFn erase)
{
    if (mode == VP_ERASE) {
        erase();
        return;
    }
    if (!vp->BeginDraw())
        return;
    const int color = vp->SetPenFor(entity.GetColor(), mode);
    draw();
    vp->SetPenColor(color);
    vp->EndDraw();
}

}  // namespace

CDispReadout::CDispReadout()
{
    SetFlags(DB_FLAG_DISPLAY_ONLY, 1);
}

void CDispReadout::Hide(CViewport* vp)
{
    if (m_shown)
        Draw(vp, VP_ERASE);
    m_shown = false;
}

void CDispDistEntity::Draw(CViewport* vp, int mode)
{
    if (!vp || !m_shown)
        return;
    MeasFormatDistance(vp, m_start, m_end, true, m_text, m_at);
    DrawOrErase(
        *this, vp, mode, [&] { MeasDrawDistance(vp, m_start, m_end, m_at, m_text); },
        [&] { MeasEraseDistance(vp, m_start, m_end, m_at, m_text); });
}

void CDispDistEntity::SetPoints(CViewport* vp, const CPt2& a, const CPt2& b)
{
    Hide(vp);
    m_start = a;
    m_end = b;
    m_shown = true;
}

CDispAngleEntity::~CDispAngleEntity()
{
    FreeArc();
}

void CDispAngleEntity::FreeArc()
{
    CrvFree(m_arc);
    m_arc = nullptr;
}

void CDispAngleEntity::Draw(CViewport* vp, int mode)
{
    if (!vp || !m_shown)
        return;
    MeasFormatAngle(vp, m_vertex, m_first, m_second, m_text, m_at, &m_arc);
    DrawOrErase(
        *this, vp, mode, [&] { MeasDrawAngle(vp, m_vertex, m_first, m_second, true, m_arc, m_at, m_text); },
        [&] { MeasEraseAngle(vp, m_vertex, m_first, m_second, m_arc, m_at, m_text); });
}

void CDispAngleEntity::SetPoints(CViewport* vp, const CPt2& o, const CPt2& a, const CPt2& b)
{
    Hide(vp);
    FreeArc();
    std::string text;
    CPt2 at;
    m_shown = vp && MeasFormatAngle(vp, o, a, b, text, at, nullptr);
    if (m_shown) {
        m_vertex = o;
        m_first = a;
        m_second = b;
    }
}

void CReadoutInDb::Enter(CDatabase* db)
{
    if (m_in || !db || !db->AddEntity(&m_entity, 0, nullptr))
        return;
    m_entity.SetLayer(nullptr);
    m_entity.SetColor(GetCadSettings().statusTextColor);
    m_in = true;
}

void CReadoutInDb::Leave(CDatabase* db)
{
    if (m_in && db)
        db->RemoveEntity(&m_entity);
    m_in = false;
}
