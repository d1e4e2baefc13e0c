// The shape the five transform commands share: their texts, the band that shows the
// entities transformed by the cursor from the second step on, and the two ways the
// change lands (the entities changed in place, or changed clones added), each under
// one undo record.
#pragma once

#include "editor/mod_entities.h"
#include "editor/rubber_band_figures.h"

#include <functional>
#include <memory>

class CDBEntity;
class CUndo;

// A number typed at step 2 in place of the second point (Rotate's angle, Scale's factor).
struct TypedTransformValue {
    UINT titleId;
    UINT labelId;
    double offered;
    bool takesMinus;  // "-" may start the number
    // The second point the value stands for.
    CPt2 (*pointFor)(const CPt2& first, double value);
};

struct TransformTexts {
    UINT commandId;
    UINT selectionPromptId;
    const char* firstPrompt;
    const char* secondPrompt;
    const TypedTransformValue* typedValue;  // null: step 2 takes typed points
};

class CTransformEntities : public CModEntities {
public:
    CTransformEntities(GeoList* preSelection, const TransformTexts& texts, std::unique_ptr<CSelBkProcEntities> band);

    void Start(CTaskView& host) override;
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    // The band anchored at point 1 joins once; Copy keeps it while copies are placed.
    void BeginStep2() override;
    // At step 2 with a typed value, a number opens its dialog; OK gives the second point.
    BOOL OnChar(UINT ch, UINT repeat, UINT flags) override;

protected:
    // The record's Redo is the change itself: the entities are changed by it, erased
    // and drawn again, and the record is handed to the view.
    void ChangeInPlace(CUndo* record);
    // A clone of each entity, added on its layer, changed and drawn; the clones are
    // one record of added entities with that description.
    void AddChangedClones(UINT undoId, const std::function<void(CDBEntity&)>& change);

private:
    const TransformTexts& m_texts;
    std::unique_ptr<CSelBkProcEntities> m_band;
};
