// Printing and print preview of the drawing: black on white under a header with the
// document's title, the stock outline when it is shown, no grid and no display-only
// read-outs; the screen keeps its window.
#include "editor/etchel_view.h"

#include "editor/etchel_doc.h"
#include "editor/view_hooks.h"
#include "model/db_item.h"
#include "model/vw_mapping.h"
#include "platform/dc_printer.h"
#include "platform/font.h"
#include "platform/resource_ids.h"
#include "platform/ui_services.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// Paper shows the drawing, not what the screen shows about it.
int PrintFilter(CDBView* view, CDBItem* item)
{
    return !item->TestFlags(DB_FLAG_DISPLAY_ONLY) && CDBView::DefaultFilter(view, item);
}

// The print dialog and the preview as modal dialogs the UI services run (tests script
// them by the command's id).
class CPrintJob : public CModalDialogHost {
public:
    CPrintJob(CEtchelView& view, BOOL preview) : m_view(view), m_preview(preview)
    {
        m_printer.setFullPage(false);
    }
    UINT GetDialogId() const override { return m_preview ? ID_FILE_PRINT_PREVIEW : ID_FILE_PRINT; }
    int RunModal() override
    {
        if (m_preview) {
            QPrintPreviewDialog dialog(&m_printer);
            QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                             [this](QPrinter* printer) { m_view.PrintOn(*printer); });
            return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
        }
        QPrintDialog dialog(&m_printer);
        dialog.setMinMax(1, 1);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    }
    QPrinter& Printer() { return m_printer; }

private:
    CEtchelView& m_view;
    BOOL m_preview;
    QPrinter m_printer;
};

}  // namespace

void CEtchelView::BeginPrinting()
{
    if (EditorViewHooks().showDialogBar)
        EditorViewHooks().showDialogBar(0);
    if (CSelTask* task = GetCurrentTask())
        task->Deactivate();
    m_printing = 1;
}

void CEtchelView::EndPrinting()
{
    m_printing = 0;
    if (EditorViewHooks().showDialogBar)
        EditorViewHooks().showDialogBar(1);
}

void CEtchelView::OnFilePrint()
{
    CPrintJob job(*this, FALSE);
    BeginPrinting();
    if (AfxGetUiServices().DoModal(job) == IDOK)
        PrintOn(job.Printer());
    EndPrinting();
}

void CEtchelView::OnFilePrintPreview()
{
    CPrintJob job(*this, TRUE);
    BeginPrinting();
    AfxGetUiServices().DoModal(job);
    EndPrinting();
}

BOOL CEtchelView::PrintOn(QPrinter& printer)
{
    CPrinterDC dc(&printer);
    EtchelDoc* doc = GetDocument();
    const std::string title = doc ? doc->GetTitle() : std::string();
    if (dc.StartDoc(title.c_str()) <= 0 || dc.StartPage() <= 0)
        return FALSE;
    const int width = dc.GetDeviceCaps(HORZRES), height = dc.GetDeviceCaps(VERTRES);
    TEXTMETRIC tm;
    const int text = dc.GetTextMetrics(&tm) ? int(tm.tmHeight) : 0;
    dc.TextOut(0, text, title.c_str());
    dc.MoveTo(0, 2 * text);
    dc.LineTo(width, 2 * text);
    const int top = 2 * text + 25;
    PrintDrawing(dc, RECT{0, top, width, height});
    dc.EndPage();
    return dc.EndDoc() > 0 ? TRUE : FALSE;
}

void CEtchelView::PrintDrawing(CDC& dc, const RECT& area)
{
    VwMapping* mapping = m_viewRecord.GetMapping();
    if (!mapping || !m_viewReady || area.right - area.left < 2 || area.bottom - area.top < 2)
        return;
    // The page's mapping is the screen's refitted; the screen gets its own back whole.
    const VwMapping screen = *mapping;
    GeoBox shown;
    m_viewRecord.GetWindow(shown);
    const int w = area.right - area.left, h = area.bottom - area.top;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(w, h);
    dc.SetViewportExt(w, h);
    dc.SetViewportOrg(area.left, area.top);
    const RECT page{0, 0, w, h};
    m_viewRecord.SetPrinting(1);
    m_viewRecord.OnSize(&page);
    m_viewRecord.SetWindow(shown);
    m_viewRecord.SetFilter(PrintFilter);
    if (m_viewRecord.BeginDrawDC(&dc)) {
        DrawAll(nullptr, TRUE);
        m_viewRecord.EndDrawDC();
    }
    m_viewRecord.SetFilter(nullptr);
    m_viewRecord.SetPrinting(0);
    *mapping = screen;
}
