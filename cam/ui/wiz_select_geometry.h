// Select Geometry: the name of the current toolpath, how its entities are chosen, and the
// selection itself, made by the selection task on the view.
#pragma once

#include "cam/ui/engraving_prop_sheet.h"

#include <string>

class CEngraveEntities;
struct GeoList;

class CWizPgSelectGeometry : public CTPPropertyPage {
public:
    // The ids of its controls.
    enum : UINT {
        IDC_METHOD_MOUSE = 1003,
        IDC_METHOD_ALL = 1004,
        IDC_METHOD_REMAINING = 1005,
        IDC_ENTITY_COUNT = 1006,
        IDC_TOOLPATH_NAME = 1007,
        IDC_DO_SELECTION = 1014,
    };

    CWizPgSelectGeometry();
    ~CWizPgSelectGeometry() override;

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    int OnWizardNext() override;
    void OnDestroyWindow() override;

    // Do Selection: starts the task, or takes its outcome when the task calls back.
    void OnDoSelection();
    bool IsSelecting() const { return m_selecting != 0; }
    int GetEntityCount() const { return m_entityCount; }
    const GeoList* GetSelection() const { return m_selection; }

    std::string m_name;
    int m_selectionMethod = 0;
    int m_entityCount = 0;
    GeoList* m_selection;  // owned list of the drawing's entities
    int m_cancelled = 0;
    int m_selecting = 0;
    CEngraveEntities* m_task = nullptr;  // the view owns it

protected:
    void CreateControls(QWidget& page) override;

private:
    void Load();
    void Store();
    void ShowValues();
    void ReadValues();
    void EnableNext();
};
