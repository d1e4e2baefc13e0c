#include "editor/kept_marks.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_item.h"

void CKeptMarks::Keep(const CDatabase* db)
{
    m_marks.clear();
    for (GeoListNode* n = db ? LstHead(db->GetItems()) : nullptr; n; n = LstTail(n)) {
        auto* item = static_cast<CDBItem*>(LstData(n));
        const int marks = (item->IsSelected() ? DB_MARK_SELECTED : 0) | (item->IsHighlighted() ? DB_MARK_HIGHLIGHTED : 0);
        if (marks && !item->TestFlags(DB_FLAG_DISPLAY_ONLY))
            m_marks.emplace_back(item, marks);
    }
}

void CKeptMarks::Restore(CViewport* vp)
{
    // Absolute setters: a group hands its marks on to its members, which are kept as well.
    for (const auto& [item, marks] : m_marks) {
        item->SetSelected(marks & DB_MARK_SELECTED);
        item->SetHighlighted(marks & DB_MARK_HIGHLIGHTED);
        if (vp)
            item->InvalidateExtents(vp);
    }
    m_marks.clear();
}
