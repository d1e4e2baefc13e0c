// One drawing: its ordered items, its layers, the current layer and a modified flag, with
// the walks that the editor runs over all items (extents, box selection, pick cycling,
// marks, deletion, moving the selection to a layer) and the merge of one database into
// another that paste and import use.
//
// Ownership: the database owns its items and layers. Group members are items of the list
// too, but their group owns them (the database destroys only items of group id 0), and a
// group moves its members in and out of a database itself, through its add and remove
// hooks, testing membership with HasItem.
// Selection rules: a group member counts as "top-level" for a mark when its group id is
// 0 or its group does not carry that mark.
#pragma once

#include "kernel/geo_types.h"
#include "model/item_index.h"
#include "model/pt2.h"

class CDBItem;
class CLayer;
class CLayerUIF;
class CPickRegion;
class CViewport;
struct GeoList;

// An item filter: 1 accepts the item. Null accepts every item.
typedef int (*DbItemFilter)(CDBItem* item);

class CDatabase {
public:
    CDatabase();
    // Destroys every item of group id 0 (groups destroy their members), then the layers.
    virtual ~CDatabase();
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    virtual int IsModified() const;
    virtual void SetModified(int modified);

    // The editor's flag for moving the selection from the layer bar; never read here.
    int GetLayerMoveFlag() const { return m_layerMove; }
    void SetLayerMoveFlag(int on) { m_layerMove = on ? 1 : 0; }

    // Items.
    const GeoList* GetItems() const { return m_items; }
    int GetItemCount() const;
    // layer null means the current layer. Id 0: a new id, and an entity without a layer is
    // put on the layer; a given id is kept with the item's layer. Appends the item, sets
    // modified (adding, removing or deleting a display-only item does not) and calls the
    // item's add hook. Returns the id (0 when out of memory; the caller keeps the item then).
    int AddEntity(CDBItem* item, int id, CLayer* layer);
    // Unlinks the item (not destroyed; the caller owns it again); 0 when it is not here.
    int RemoveEntity(CDBItem* item);
    // RemoveEntity, then erased through vp and destroyed.
    int DeleteEntity(CDBItem* item, CViewport* vp);
    int HasItem(const CDBItem* item) const;  // by pointer
    int NextId();  // from the one process-wide counter: ids are never reused
    CDBItem* FindById(int id) const;  // the first item with that id; null for 0
    // Box of the visible, live, top-level items the filter accepts; 0 (box left empty,
    // (1e99, 1e99)-(-1e99, -1e99)) when none has one.
    int GetExtents(GeoBox& box, DbItemFilter filter) const;
    // Show(vp, show) on every item the filter accepts; deleted items get show 0.
    void ShowAll(CViewport* vp, int show, DbItemFilter filter);
    // Before a drawing file is written: display-only items are marked, all others not.
    void PrepareExportMarks();
    int IsLayerUsed(const CLayer* layer) const;  // a live item is on it

    // Selection.
    int IsGroupMarked(int groupId, int mask) const;
    int SelectInRegion(const CPickRegion* region, DbItemFilter filter, GeoList* found);
    int CyclePick(const CPickRegion* region, DbItemFilter filter);
    int SetSelectionAll(CViewport* vp, DbItemFilter filter, int select);
    void ClearMarks(CViewport* vp, int mask);
    void SelectionToHighlight(int flags);
    void HighlightToSelection(int flags);
    int GetSelection(GeoList* list) const;  // appends the selected top-level items
    CDBItem* PickSelected(const CPt2& pick) const;
    CDBItem* PopSelected(CViewport* vp);
    int DeleteSelected();
    int MoveSelectedToLayer(CLayer* layer, CViewport* vp, GeoList* pairs);
    void UpdateLayerUI();

    // Layers.
    GeoList* GetLayers() const { return m_layers; }
    CLayer* GetCurrentLayer() const { return m_current; }
    CLayer* FindLayer(const char* name) const;  // without regard to case
    int AddLayer(CLayer* layer);
    int RemoveLayer(CLayer* layer);
    int ReplaceLayers(GeoList* layers, CLayer* current);
    int SetCurrentLayer(CLayer* layer, int notify);
    int SetLayerUI(CLayerUIF* ui);
    CLayerUIF* GetLayerUI() const { return m_ui; }

    // Moves every live item of source here, with the layers they need (renamed "%s_%d"
    // when renameLayers is 1); deleted items are destroyed, never moved. 0 when memory
    // ran out (what was not moved stays in the source).
    int MergeFrom(CDatabase* source, int renameLayers, GeoList* newLayers);

private:
    // Sets the modified flag unless the item is display-only.
    void MarkChangedBy(const CDBItem* item);
    int GroupMarksOf(const CDBItem* item) const;
    bool IsTopLevel(const CDBItem* item, int mask) const;
    bool IsCandidate(CDBItem* item, const CPickRegion* region, DbItemFilter filter) const;
    void TransferMarks(int from, int to, int flags);
    // Makes candidate current after the current layer went away, always telling the observer.
    void ReplaceCurrentLayer(CLayer* candidate);
    void DestroyOwnLayers();
    int TakeLayerOver(CDatabase* source, CLayer* layer, GeoList* newLayers);
    int MergeLayersOf(CDatabase* source, int renameLayers, GeoList* newLayers);

    int m_layerMove = 0;
    GeoList* m_items;   // owned, with the items
    CItemIndex m_nodes;  // each item's node in m_items
    int m_modified = 0;
    GeoList* m_layers;  // owned, with the layers
    CLayer* m_current = nullptr;
    CLayerUIF* m_ui = nullptr;  // not owned
    // The last item FindById found: members ask for their group one after the other, so
    // selection walks over large groups stay linear. Items leave the list only through
    // RemoveEntity, which forgets it; a changed id makes it miss.
    mutable CDBItem* m_lastFound = nullptr;
};
