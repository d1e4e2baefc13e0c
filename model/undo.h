// The base of every undo record. A record takes its change back (Undo) and applies it
// again (Redo); on destruction it destroys exactly the entities that are no longer part
// of the drawing at that moment, so entities are only ever deleted softly while a record
// may still bring them back.
#pragma once

#include "platform/cmdtarget.h"

#include <string>

class CUndo : public CObject {
    DECLARE_DYNAMIC(CUndo)
public:
    // The description is the text when one is given, else the string-table entry of the
    // id ("" when it has none).
    explicit CUndo(UINT descriptionId, const char* text = nullptr);
    CUndo(const CUndo&) = delete;
    CUndo& operator=(const CUndo&) = delete;

    // 1 on success, 0 on failure.
    virtual int Undo() = 0;
    virtual int Redo() = 0;

    const std::string& GetDescription() const { return m_description; }
    // The view sets it after a successful Undo and clears it after a successful Redo.
    int IsUndone() const { return m_undone; }
    void SetUndone(int undone) { m_undone = undone ? 1 : 0; }

private:
    std::string m_description;
    int m_undone = 0;
};
