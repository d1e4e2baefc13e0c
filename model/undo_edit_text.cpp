#include "model/undo_edit_text.h"

#include "model/database.h"
#include "model/ent_text.h"
#include "model/font_attr.h"
#include "model/undo_entities.h"

IMPLEMENT_DYNAMIC(CUndoEditText, CUndo)

CUndoEditText::CUndoEditText(UINT descriptionId, CText* text, CDatabase* db, CViewport* view, const char* newText,
                             const CFontAttr* newFont)
    : CUndo(descriptionId), m_db(db), m_view(view), m_text(text), m_newText(newText ? newText : ""),
      m_seat(m_newText.empty() ? db : nullptr, text)
{
    text->GetTextString(m_oldText);
    if (newFont && !newFont->IsEqual(*text->GetFont())) {
        m_oldFont = std::make_unique<CFontAttr>(*text->GetFont());
        m_newFont = std::make_unique<CFontAttr>(*newFont);
    }
}

CUndoEditText::~CUndoEditText()
{
    if (IsUndone() || !m_newText.empty() || !m_db)
        return;
    m_db->DeleteEntity(m_text, nullptr);
    m_seat.DestroyEmptied();
}

void CUndoEditText::Apply(const std::string& value, const CFontAttr* font)
{
    UndoRedraw(m_text, m_view, 0);
    m_text->SetText(value.c_str());
    if (font)
        m_text->SetFont(*font);
    UndoRefreshGroups(m_db, m_text);
    if (m_view)
        m_text->InvalidateExtents(m_view);
}

void CUndoEditText::Delete()
{
    m_text->Delete(m_view);
    m_seat.Leave(m_view);
}

void CUndoEditText::Undelete()
{
    m_seat.Retake();
    m_text->Undelete(m_view);
    UndoRefreshGroups(m_db, m_text);
}

int CUndoEditText::Undo()
{
    if (m_newText.empty())
        Undelete();
    else
        Apply(m_oldText, m_oldFont.get());
    return 1;
}

int CUndoEditText::Redo()
{
    if (m_newText.empty())
        Delete();
    else
        Apply(m_newText, m_newFont.get());
    return 1;
}
