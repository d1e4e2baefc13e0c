// The highlight box of Query: a rectangle in XOR just outside the box of the entity it
// refers to. It is a display-only item of the drawing while it is shown, so that every
// repaint draws it again; it is never drawn on paper.
#pragma once

#include "model/db_entity.h"

class CEntBox : public CDBEntity {
public:
    CEntBox();

    // Not owned; null shows nothing.
    void SetEntity(CDBEntity* entity) { m_entity = entity; }
    CDBEntity* GetEntity() const { return m_entity; }
    // Erasing invalidates every pixel the outline may cover.
    void Draw(CViewport* vp, int mode) override;

private:
    // The outline in pixels; false when there is nothing to draw it around.
    bool Outline(CViewport* vp, RECT& r) const;

    CDBEntity* m_entity = nullptr;
};
