// An item of the drawing proper: it has a colour (a palette index, 255 = by layer) and a
// layer, and the editing commands move, scale, rotate, mirror, clone and copy it.
#pragma once

#include "model/db_item.h"

class CLayer;

constexpr int DB_COLOR_BYLAYER = 255;
constexpr int DB_CLIP_HEADER_SIZE = 40;  // the record header of the private clipboard block

class CDBEntity : public CDBItem {
    DECLARE_DYNAMIC(CDBEntity)
public:
    CDBEntity() = default;

    // As the item's, but drawing happens only when the entity has no layer or it is on.
    void Show(CViewport* vp, int show) override;
    // The visible flag, and 0 while the entity's layer is off.
    int IsVisible() const override;
    // Delete, Move, Copy and Group; classes with their own commands put them first.
    int AddContextCommands(CWordArray& ids) const override;
    void SetExportMark(int mark) override;

    virtual int Move(const CPt2& delta);
    virtual int Scale(const CPt2& centre, double factor);
    virtual int Rotate(const CPt2& centre, double angle);  // radians, counter-clockwise
    virtual int Mirror(const CPt2 line[2]);                // in the line through both points
    // Copies flags, the colour as stored and the layer into into (a new object of this
    // class when null, by CreateNew) and returns it; the clone has no id, no group, no
    // marks, is not deleted and is visible. Classes copy their geometry after the base.
    virtual CDBEntity* Clone(CDBEntity* into) const;
    virtual int IsNonCurve() const;
    virtual CDBEntity* CreateNew() const;  // a new empty object of the same class
    // The colour; 255 resolves to the layer's colour (255 stays while there is no layer).
    virtual int GetColor() const;
    virtual void SetColor(int index);
    virtual int GetDirection(CPt2& dir) const;
    virtual void SetGroup(const CDBItem* group);  // group id := the group's id
    virtual void ClearGroup();
    virtual void SetLayer(CLayer* layer);
    // The entity's record of the private clipboard block written into buf (only measured
    // when buf is null); returns its size. The base writes the 40-byte record header.
    virtual int WriteClipRecord(void* buf) const;
    // The base: same type code and layer names equal without regard to case.
    virtual int IsDuplicateOf(const CDBEntity* other) const;

    int MirrorAbout(const CPt2& p1, const CPt2& p2);
    CLayer* GetLayer() const { return m_layer; }
    int GetStoredColor() const { return m_color; }

private:
    int m_color = DB_COLOR_BYLAYER;
    CLayer* m_layer = nullptr;  // not owned
};
