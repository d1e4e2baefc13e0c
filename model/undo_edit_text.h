// The undo record of a text edit, made just before the edit is applied; its Redo applies
// the edit, the first time too. An empty new text means the edit deletes the entity.
// When the font changes as well, the record keeps both fonts. The boxes of the groups
// that hold the text follow its new shape.
//
// A deleted text that belonged to a group leaves the group as part of the same change (and
// a group it leaves empty is deleted with it), so that the record never destroys an entity
// that a group still holds; Undo puts the text back in its place among the members.
#pragma once

#include "model/group_seat.h"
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
    // Takes the entity's present text and font as the old ones; keeps the fonts only when
    // newFont is given and differs from the present one.
    CUndoEditText(UINT descriptionId, CText* text, CDatabase* db, CViewport* view, const char* newText,
                  const CFontAttr* newFont);
    // Destroys the entity (and a group it left empty) while its deletion by the edit stands.
    ~CUndoEditText() override;

    int Undo() override;
    int Redo() override;

private:
    // Puts value (and font, when the fonts are kept) into the entity and has the changed
    // text repainted.
    void Apply(const std::string& value, const CFontAttr* font);
    void Delete();
    void Undelete();

    CDatabase* m_db;  // not owned
    CViewport* m_view;
    CText* m_text;
    std::string m_oldText;
    std::string m_newText;
    std::unique_ptr<CFontAttr> m_oldFont;  // both null when the font does not change
    std::unique_ptr<CFontAttr> m_newFont;
    CGroupSeat m_seat;                     // the place in its group that a deleted text leaves
};
