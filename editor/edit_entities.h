// What the curve-editing commands share: an entity's highlight changed on the screen, the
// entity and kernel curve a pick is edited as, and their new entities added and drawn.
#pragma once

#include "model/database.h"
#include "platform/windef.h"

class CDBEntity;
class CViewport;
struct GeoCurve;
struct GeoList;

// Through the view, which draws the entity again with its new mark.
void SetEntityHighlight(CDBEntity* entity, CViewport* vp, int highlighted);
// The entity a pick is edited as: a segment's polyline, else the entity itself.
CDBEntity* EditedEntity(CDatabase* db, CDBEntity* picked);
// The kernel curve of a curve entity (its own: *built 0) or of a polyline (built from its
// members: *built 1, the caller frees it); null for other entities.
GeoCurve* EditedCurve(const CDBEntity* entity, int* built);

// The entities an edit adds, each added to the database with a new id on its own layer,
// drawn and listed; the list goes to the undo record the command sends.
class CEditResults {
public:
    CEditResults(CDatabase* db, CViewport* vp);
    ~CEditResults();
    CEditResults(const CEditResults&) = delete;
    CEditResults& operator=(const CEditResults&) = delete;

    // Null is skipped.
    void Add(CDBEntity* entity);
    // The entity is deleted softly (erased) and listed as replaced.
    void Replace(CDBEntity* old);
    bool Empty() const;
    // The replaced and the added entities under one record; nothing when none was added.
    void SendReplace(UINT descriptionId);
    // The added entities under one record of added entities.
    void SendAdded(UINT descriptionId);

private:
    CDatabase* m_db;
    CViewport* m_vp;
    GeoList* m_olds;
    GeoList* m_news;
};
