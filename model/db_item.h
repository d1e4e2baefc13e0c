// Everything a drawing database holds. A plain item (grid, stock outline, display-only
// read-outs) has states, marks, flags and an id; CDBEntity adds colour and layer.
// Operations that differ by kind of item are virtual; the base does nothing and returns
// 0 or null unless its comment says otherwise. A null viewport is always allowed: nothing
// is drawn then.
#pragma once

#include "kernel/geo_types.h"
#include "model/pt2.h"
#include "model/word_array.h"
#include "platform/cmdtarget.h"

#include <string>

class CDatabase;
class CPickRegion;
class CViewport;

// Type codes of GetType.
enum { DB_ITEM_PLAIN = 0, DB_ITEM_CURVE = 1, DB_ITEM_TEXT = 2, DB_ITEM_POINT = 3, DB_ITEM_GROUP = 6, DB_ITEM_PLINE = 7 };

// Bits of the flags byte.
enum { DB_FLAG_SEGMENT = 0x01, DB_FLAG_DISPLAY_ONLY = 0x02, DB_FLAG_TOOLPATH = 0x04 };

// Mark bits of ToggleMarks and the database's mark operations.
enum { DB_MARK_SELECTED = 1, DB_MARK_HIGHLIGHTED = 2 };

class CDBItem : public CObject {
    DECLARE_DYNAMIC(CDBItem)
public:
    CDBItem() = default;
    ~CDBItem() override;
    CDBItem(const CDBItem&) = delete;
    CDBItem& operator=(const CDBItem&) = delete;

    // mode 1 draws, mode 0 erases (in the background colour or by invalidating).
    virtual void Draw(CViewport* vp, int mode);
    virtual int IsInRegion(const CPickRegion* region) const;
    // *dist holds the largest distance that still counts; when the item is nearer it is
    // lowered to the item's distance and the result is 1.
    virtual int HitTest(const CPt2& pick, double* dist) const;
    virtual const GeoBox* GetExtentsBox() const;
    // Unites box with GetExtentsBox; 0 when the item has none.
    virtual int AddExtents(GeoBox& box) const;
    virtual void SetSelected(int selected);
    virtual int IsSelected() const;
    virtual void SetHighlighted(int highlighted);
    virtual int IsHighlighted() const;
    virtual int IsMarked() const;  // selected or highlighted
    // Mask bit 1 toggles selected, bit 2 highlighted. When the marked state changes and
    // the item is visible, it is first erased through vp so that it is redrawn in its new
    // style.
    virtual void ToggleMarks(CViewport* vp, int mask);
    // Sets the visible flag; draws or erases the item when that changed it and it is not
    // deleted.
    virtual void Show(CViewport* vp, int show);
    virtual void SetVisibleFlag(int visible);
    virtual void Hide(CViewport* vp, int hide);
    virtual int SetHiddenFlag(int hidden);  // returns the new visible flag
    virtual int GetVisibleFlag() const;
    virtual int IsVisible() const;
    virtual int IsDeleted() const;
    virtual void SetDeleted(int deleted);

    // Object snaps: 1 with out set when the item offers that kind of point.
    virtual int SnapEndPoint(const CPt2& pick, CPt2& out) const;
    virtual int SnapMidPoint(const CPt2& pick, CPt2& out) const;
    virtual int SnapQuadrant(const CPt2& pick, CPt2& out) const;
    virtual int SnapCenter(const CPt2& pick, CPt2& out) const;
    virtual int SnapNear(const CPt2& pick, CPt2& out) const;
    virtual int SnapPerpendicular(const CPt2& pick, const CPt2& from, CPt2& out) const;
    virtual int SnapPoint(const CPt2& pick, CPt2& out) const;
    virtual int SnapTangent(const CPt2& pick, const CPt2& from, CPt2& out) const;

    // Appends the context-menu command ids that apply; 1 when it added any.
    virtual int AddContextCommands(CWordArray& ids) const;
    // The Query text; kind 0 or 1.
    virtual int GetInfoText(int kind, std::string& text) const;

    // Soft deletion: the item stays in its database so that undo can bring it back.
    virtual int Delete(CViewport* vp);  // erases, sets deleted, clears both marks
    virtual int Undelete(CViewport* vp);
    virtual int OnAddedToDatabase(CDatabase* db, int id);  // stores the id
    virtual int OnRemovedFromDatabase(CDatabase* db);
    virtual void SetFlags(int mask, int on);
    virtual void SetId(int id);
    virtual int GetType() const;
    virtual void SetExportMark(int mark);  // only entities store it

    int TestFlags(int mask) const { return (m_flags & mask) ? 1 : 0; }
    // Invalidates the screen rectangle of the item's box (the usual erase of entities).
    void InvalidateExtents(CViewport* vp) const;
    int GetFlags() const { return m_flags; }
    int GetId() const { return m_id; }
    int GetGroupId() const { return m_groupId; }
    int GetExportMark() const { return m_exportMark; }

protected:
    // Draws (show 1) or erases (show 0) when the flag changes; draw says whether the
    // item may reach the screen at all.
    void ShowIf(CViewport* vp, int show, bool draw);
    void StoreExportMark(int mark) { m_exportMark = mark ? 1 : 0; }
    void SetGroupId(int groupId) { m_groupId = groupId; }

private:
    int m_deleted = 0;
    int m_selected = 0;
    int m_highlighted = 0;
    int m_visible = 1;
    int m_exportMark = 0;
    unsigned char m_flags = 0;
    int m_id = 0;
    int m_groupId = 0;
};

// The item as a CDBEntity, or null when it is a plain item.
class CDBEntity;
CDBEntity* DbAsEntity(CDBItem* item);
const CDBEntity* DbAsEntity(const CDBItem* item);
