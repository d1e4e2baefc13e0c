// The view's resting task while no command runs: it selects like the selection task
// (pick, window and crossing, Shift, CapsLock), turns a press on a selected entity into
// Move (Ctrl: Copy) from that point, repeats the last command on RETURN or SPACE, opens
// the context menu on the right button and keeps the base point that undo and redo set.
#pragma once

#include "editor/rubber_band_figures.h"
#include "editor/sel_point_task.h"

#include <string>

class CMenu;
struct GeoList;

class CIdleTask : public CSelPointTask {
public:
    CIdleTask();
    ~CIdleTask() override;

    // While a box is open the release gives its second corner.
    void OnLButtonUp(UINT flags, int x, int y) override;
    // The context menu at the (filtered) point.
    void OnRButtonDown(UINT flags, const CPt2& world) override;
    BOOL OnChar(UINT ch, UINT repeat, UINT flags) override;
    // Deselects everything and hands the base point back.
    void Stop(int code) override;
    BOOL OnNotify(int code, GeoList* list) override;
    void LoadSettings() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    // The press: a selected entity under the box starts Move or Copy; otherwise the
    // selection changes, or a box opens on empty space.
    void BeginStep2() override;
    // The box's second corner: window to the right, crossing to the left.
    BOOL Execute() override;

    // The context menu at world point p (already filtered): an entity's layer and
    // information with its groups', else the commands.
    void BuildContextMenu(CMenu& menu, const CPt2& p, UINT flags);

    // Each line of text as a disabled item at the end of the menu.
    static void AddTextLines(CMenu& menu, const std::string& text);
    // The text up to its first tab.
    static std::string CutAtTab(const std::string& text);

private:
    void AddCommandItems(CMenu& menu);

    CSelBkProcRect m_box;
    std::string m_idlePrompt;
    GeoList* m_entities;
};
