#include "model/undo_edit_text.h"

#include "model/database.h"
#include "model/ent_text.h"
#include "model/font_attr.h"
#include "model/undo_entities.h"

IMPLEMENT_DYNAMIC(CUndoEditText, CUndo)

CUndoEditText::CUndoEditText(UINT descriptionId, CText* text, CDatabase* db, CViewport* view, const char* newText,
                             const CFontAttr* newFont)
    : CUndo(descriptionId), m_db(db), m_view(view), m_text(text), m_newText(newText ? newText : "")
{
    text->GetTextString(m_oldText);
    if (newFont && !newFont->IsEqual(*text->GetFont()))
        m_font = std::make_unique<CFontAttr>(*text->GetFont());
}

CUndoEditText::~CUndoEditText()
{
    if (!IsUndone() && m_newText.empty() && m_db)
        m_db->DeleteEntity(m_text, nullptr);
}

void CUndoEditText::Apply(const std::string& value)
{
    UndoRedraw(m_text, m_view, 0);
    m_text->SetText(value.c_str());
    if (m_font) {
        auto had = std::make_unique<CFontAttr>(*m_text->GetFont());
        m_text->SetFont(*m_font);
        m_font = std::move(had);
    }
    if (m_view)
        m_text->InvalidateExtents(m_view);
}

int CUndoEditText::Undo()
{
    if (m_newText.empty())
        return m_text->Undelete(m_view);
    Apply(m_oldText);
    return 1;
}

int CUndoEditText::Redo()
{
    if (m_newText.empty())
        return m_text->Delete(m_view);
    Apply(m_newText);
    return 1;
}
