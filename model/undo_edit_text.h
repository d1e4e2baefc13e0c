// The undo record of a text edit, made just before the edit is applied. An empty new text
// means the edit deleted the entity. When the font changes too, the record keeps the
// other font and exchanges it with the entity's on every Undo and Redo.
#pragma once

#include "model/undo.h"

#include <memory>
#include <string>

class CDatabase;
class CFontAttr;
class CText;
class CViewport;

class CUndoEditText : public CUndo {
    DECLARE_DYNAMIC(CUndoEditText)
public:
    // Takes the entity's present text as the old one; keeps a copy of its present font
    // when newFont is given and differs from it.
    CUndoEditText(UINT descriptionId, CText* text, CDatabase* db, CViewport* view, const char* newText,
                  const CFontAttr* newFont);
    // Destroys the entity while its deletion by the edit stands.
    ~CUndoEditText() override;

    int Undo() override;
    int Redo() override;

private:
    // Puts value into the entity, exchanges the fonts when one is kept, and has the
    // changed text repainted.
    void Apply(const std::string& value);

    CDatabase* m_db;  // not owned
    CViewport* m_view;
    CText* m_text;
    std::string m_oldText;
    std::string m_newText;
    std::unique_ptr<CFontAttr> m_font;  // null when the font does not change
};
