#include "editor/draw_text.h"

#include "editor/dlg_text.h"
#include "editor/dlg_value_real.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"
#include "model/db_view.h"
#include "model/ent_text.h"
#include "platform/resource_ids.h"
#include "platform/ui_services.h"

#include <cmath>
#include <new>

namespace {

constexpr int kPreviewColor = 12;

}  // namespace

void CSelBkProcText::Draw(CSelState* task, BOOL erase)
{
    if (task->m_finalDevChanged && task->m_pView && m_text && m_font) {
        const double height = GeoDist(&m_anchor, &task->m_drawnFinal);
        CText preview(m_anchor, height, 0, 0, m_text->c_str(), *m_font);
        preview.SetColor(kPreviewColor);
        preview.Draw(task->m_pView, VP_DRAW);
    }
    DrawNext(task, erase);
}

CDrawText::CDrawText(const std::string& text, const CFontAttr& font) : CStandard(2, 0), m_text(text), m_font(font) {}

CDrawText::~CDrawText()
{
    RemoveBkProc(&m_preview);
}

UINT CDrawText::GetCommandId()
{
    return ID_DRAW_TEXT;
}

void CDrawText::GetPrompt(std::string& out)
{
    out = m_step == 2 ? "Select a point to define the text height or type in a value (Hit ESC to Cancel)"
                      : "Select insertion point for text (Hit ESC to Cancel)";
}

void CDrawText::BeginStep1()
{
    BandForStep(*this, m_preview, 1, false);
    CStandard::BeginStep1();
}

void CDrawText::BeginStep2()
{
    m_preview.SetText(&m_text, &m_font);
    BandForStep(*this, m_preview, 2, false);
    CStandard::BeginStep2();
}

BOOL CDrawText::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (m_step != 2)
        return CStandard::OnChar(ch, repeat, flags);
    if (!StartsTypedValue(ch))
        return FALSE;
    const ValueLimits limits {0.0001, 10000};
    double height = 1;
    if (AskTaskValue(*this, IDS_ENTER_TEXT_HEIGHT, IDS_HEIGHT_LABEL, ch, &limits, &height))
        AcceptPoint(CPt2(m_points[0].x + height, m_points[0].y), TRUE);
    return TRUE;
}

BOOL CDrawText::Execute()
{
    const double height = GeoDist(&m_points[0], &m_points[1]);
    if (!(std::fabs(height) > g_geoZeroTol)) {
        AfxMessageBox(IDS_TEXT_ZERO_HEIGHT, MB_OK);
        return TRUE;
    }
    auto* text = new (std::nothrow) CText(m_points[0], height, 0, 0, m_text.c_str(), m_font);
    if (!text || !text->GetText()) {
        delete text;
        AfxMessageBox(IDS_TEXT_FAILED, MB_OK);
        return FALSE;
    }
    AddDrawnEntity(*this, text, IDS_UNDO_DRAW_TEXT, m_basePoint, m_baseValid, CPt2(), 0);
    return FALSE;
}

CSelTask* CreateDrawTextTask()
{
    CTextDlg dialog;
    if (const CFontAttr* font = GetDefaultFont())
        dialog.m_font = *font;
    for (;;) {
        if (dialog.DoModal() != IDOK)
            return nullptr;
        if (!dialog.m_strText.empty())
            return new (std::nothrow) CDrawText(dialog.m_strText, dialog.m_font);
        AfxMessageBox(IDS_EMPTY_TEXT, MB_OK);
    }
}
