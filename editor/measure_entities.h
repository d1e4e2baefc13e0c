// The display-only read-outs that a measure command puts into the drawing while they are
// shown, so that a repaint draws them: a distance and an angle. Not on any layer, in the
// status-text colour, never written to a file.
#pragma once

#include "model/db_entity.h"

#include <string>

struct GeoCurve;

// What both read-outs are: display only, shown or not, and the label they last drew.
class CDispReadout : public CDBEntity {
public:
    CDispReadout();
    using CDBItem::Hide;
    // Erased when shown.
    void Hide(CViewport* vp);
    bool IsShown() const { return m_shown; }
    const std::string& GetText() const { return m_text; }

protected:
    std::string m_text;
    bool m_shown = false;
};

class CDispDistEntity : public CDispReadout {
public:
    void Draw(CViewport* vp, int mode) override;
    // The shown read-out erased, then the one of a to b shown.
    void SetPoints(CViewport* vp, const CPt2& a, const CPt2& b);

private:
    CPt2 m_start, m_end, m_at;
};

class CDispAngleEntity : public CDispReadout {
public:
    ~CDispAngleEntity() override;
    void Draw(CViewport* vp, int mode) override;
    // As for the distance; nothing is shown when a side point lies on the vertex.
    void SetPoints(CViewport* vp, const CPt2& o, const CPt2& a, const CPt2& b);

private:
    void FreeArc();

    GeoCurve* m_arc = nullptr;  // made by the first drawing of these points
    CPt2 m_vertex, m_first, m_second, m_at;
};

// Puts the read-out into the database once (display only, no layer, the status-text
// colour) and takes it out again when the command goes.
class CReadoutInDb {
public:
    explicit CReadoutInDb(CDBEntity& entity) : m_entity(entity) {}
    void Enter(CDatabase* db);
    void Leave(CDatabase* db);

private:
    CDBEntity& m_entity;
    bool m_in = false;
};
