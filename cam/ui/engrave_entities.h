// The selection task of the engraving wizard: picks the entities of one toolpath with the
// mouse (starting from the toolpath's earlier choice), takes all of them, or takes those
// no other toolpath uses. Used entities are refused in mouse and remaining modes, and a
// click on one neither selects it nor opens a window.
#pragma once

#include "editor/rubber_band_figures.h"
#include "editor/sel_point_task.h"

class CWizPgSelectGeometry;
struct GeoList;

class CEngraveEntities : public CSelPointTask {
public:
    // initial: the toolpath's earlier entities (not owned); page: told of the outcome.
    CEngraveEntities(const GeoList* initial, CWizPgSelectGeometry* page, int mode);
    ~CEngraveEntities() override;

    void Start(CTaskView& host) override;
    // RETURN accepts the selection.
    BOOL OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnLButtonUp(UINT flags, int x, int y) override;
    BOOL OnNotify(int code, GeoList* list) override;
    void Stop(int code) override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    void BeginStep2() override;
    BOOL Execute() override;

    // The accepted entities; without any, those selected in the drawing (null: none). The
    // task keeps the list.
    GeoList* GetSelection();
    void DetachPage() { m_page = nullptr; }
    // Detaches the page and has the view end the task once the current message is done.
    void EndTask();
    int GetMode() const { return m_mode; }

private:
    // The accepted entities become the kept selection, then the page takes them.
    void ProcessSelection(GeoList* list);
    DbItemFilter Filter() const;

    GeoList* m_kept = nullptr;
    const GeoList* m_initial;
    int m_mode;
    CWizPgSelectGeometry* m_page;
    CSelBkProcRect m_box;
};
