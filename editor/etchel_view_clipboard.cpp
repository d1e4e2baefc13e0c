// Copy to Clipboard (a picture of the entities and the private block), Paste from the
// private block, and Import of a drawing file, each one undo record.
#include "editor/etchel_view.h"

#include "editor/etchel_doc.h"
#include "editor/view_hooks.h"
#include "editor/view_strings.h"
#include "kernel/geo_list.h"
#include "kernel/geo_tol.h"
#include "model/clip_block_io.h"
#include "dxf/adapter/db_file.h"
#include "model/db_item.h"
#include "model/db_merge.h"
#include "model/ent_list_utils.h"
#include "platform/clipboard.h"
#include "platform/cmdui.h"
#include "platform/dc_metafile.h"
#include "platform/resource_ids.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"
#include "platform/wnd_input.h"

#include <algorithm>

namespace {

UINT PrivateFormat()
{
    return RegisterClipboardFormat(kClipboardFormatName);
}

}  // namespace

int ClipboardPictureScale(double largestSide)
{
    int n = 10000;
    while (!(n / largestSide < 32767)) {
        n /= 2;
        if (n <= 100)
            break;
    }
    // A drawing larger than 10000 units still gets a picture of at least its own size.
    return std::max(1, int(n / largestSide));
}

BOOL CEtchelView::CopyToClipboard(const GeoList* entities)
{
    EtchelDoc* doc = GetDocument();
    if (!doc || !LstHead(entities))
        return FALSE;
    CMetaFileDC picture;
    if (!picture.Create())
        return FALSE;
    GeoBox box;
    DbListExtents(entities, box);
    if (box.xmax - box.xmin <= GeoZeroTol() || box.ymax - box.ymin <= GeoZeroTol())
        box = GeoBox{box.xmin - 0.1, box.ymin - 0.1, box.xmax + 0.1, box.ymax + 0.1};
    CDBView record;
    record.Attach(this, box, 7);
    record.ZoomWindow(box, 1.0);
    const double w = box.xmax - box.xmin, h = box.ymax - box.ymin;
    const int scale = ClipboardPictureScale(std::max(w, h));
    const RECT rect{0, 0, int(w * scale), int(h * scale)};
    record.OnSize(&rect);
    record.ZoomWindow(box, 1.05);
    if (record.BeginDrawDC(&picture)) {
        picture.SetMapMode(MM_ANISOTROPIC);
        picture.SetWindowExt(rect.right, rect.bottom);
        picture.SetWindowOrg(0, 0);
        for (GeoListNode* n = LstHead(entities); n; n = LstTail(n))
            static_cast<CDBItem*>(LstData(n))->Draw(&record, 1);
        record.EndDrawDC();
    }
    HMETAFILE mf = picture.Close();
    std::vector<unsigned char> native = DbWriteClipboard(doc, entities);
    if (native.empty())
        AfxMessageBox(IDS_CLIP_NATIVE_FAILED);
    BOOL done = FALSE;
    if (OpenClipboard(this)) {
        EmptyClipboard();
        if (mf)
            SetClipboardData(CF_METAFILEPICT, std::vector<unsigned char>(mf->svg.begin(), mf->svg.end()));
        if (!native.empty())
            SetClipboardData(PrivateFormat(), std::move(native));
        CloseClipboard();
        done = TRUE;
    }
    DeleteMetaFile(mf);
    return done;
}

// Pasting and importing only add entities, so the engraving wizard's toolpaths stay
// whole; they wait while it selects geometry, as the draw commands do.
void CEtchelView::OnEditPaste()
{
    if (ViewWizardSelecting())
        return;
    PopTask(TASK_CANCELLED);
    EtchelDoc* doc = GetDocument();
    BOOL pasted = FALSE;
    if (doc && OpenClipboard(this)) {
        const HCURSOR previous = SetCursor(LoadStandardCursor(IDC_WAIT));
        std::vector<unsigned char> block;
        if (GetClipboardData(PrivateFormat(), block) && !block.empty() &&
            DbPasteClipboard(block.data(), block.size(), doc, &m_viewRecord)) {
            pasted = TRUE;
            Invalidate(FALSE);
        }
        CloseClipboard();
        SetCursor(previous);
    }
    if (!pasted)
        AfxMessageBox(IDS_PASTE_FAILED);
}

void CEtchelView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsClipboardFormatAvailable(PrivateFormat()) && !ViewWizardSelecting());
}

void CEtchelView::OnFileImport()
{
    if (ViewWizardSelecting())
        return;
    FilePrompt prompt;
    prompt.open = true;
    prompt.title = LoadString(IDS_IMPORT_TITLE);
    prompt.filter = LoadString(AFX_IDS_ALLFILTER) + "|*.*||";
    prompt.flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    if (!AfxGetUiServices().PromptForFile(prompt))
        return;
    PopTask(TASK_CANCELLED);
    EtchelDoc* doc = GetDocument();
    CDatabase drawing;
    if (doc && DbReadFile(&drawing, prompt.fileName.c_str()) &&
        DbMergeWithUndo(doc, &drawing, IDS_UNDO_IMPORT, &m_viewRecord))
        Invalidate(FALSE);
    else
        AfxMessageBox(IDS_IMPORT_FAILED);
}

void CEtchelView::OnUpdateFileImport(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!ViewWizardSelecting());
}
