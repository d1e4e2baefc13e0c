// The Query window: a small modeless window beside the drawing that shows one entity of a
// list at a time (its layer and its own description), selects it and boxes it, and steps
// through the list with "<<" and ">>". Done and closing the window call the owner's end,
// which deletes this object. It never takes the keyboard from the view.
#pragma once

#include "editor/ent_box.h"
#include "platform/windef.h"

#include <functional>
#include <string>

class CDatabase;
class CDBView;
class CWnd;
class QLabel;
class QPushButton;
class QWidget;
struct GeoList;
struct GeoListNode;

// Control ids, also the object names of the controls.
constexpr UINT IDC_QUERY_DONE = 1;
constexpr UINT IDC_QUERY_PREVIOUS = 1201;
constexpr UINT IDC_QUERY_NEXT = 1202;
constexpr UINT IDC_QUERY_DESCRIPTION = 1203;

class CQueryDlg {
public:
    // Takes the entries of entities over (that list is left empty); the first is current.
    // The highlight box enters the database. The window is made hidden, over the window
    // of parent (the view it goes beside); Done calls done.
    CQueryDlg(CDBView* view, CDatabase* db, GeoList* entities, CWnd* parent, std::function<void()> done);
    // The box and every mark go; the window goes once Qt is back in its loop, since this
    // may run inside one of the window's own handlers.
    ~CQueryDlg();
    CQueryDlg(const CQueryDlg&) = delete;
    CQueryDlg& operator=(const CQueryDlg&) = delete;

    // Shows the window at the view's top right without activating it, then the current entity.
    void Show();
    // Empties the list, takes the entries of entities over and shows the first.
    void SetList(GeoList* entities);
    // ">>" and "<<": the next or the previous entity, when there is one.
    void ShowNext();
    void ShowPrevious();
    // Done, and the window closed.
    void OnDone();

    QWidget* GetWindow() const;
    QPushButton* GetButton(UINT id) const;
    CDBEntity* GetShownEntity() const { return m_box.GetEntity(); }
    // "Layer:\t<name>\n" and the entity's description, in Windows-1252.
    const std::string& GetDescription() const { return m_description; }

private:
    class CWindow;
    void ShowEntity(CDBEntity* entity);
    void UpdateButtons(GeoListNode* node);
    void SetDescriptionRows();

    CDBView* m_view;
    CDatabase* m_db;
    CWnd* m_parent;
    std::function<void()> m_done;
    GeoList* m_list;  // owned, the entities not
    GeoListNode* m_node = nullptr;
    CEntBox m_box;
    bool m_boxInDb = false;
    std::string m_description;
    CWindow* m_window = nullptr;
    QWidget* m_rows = nullptr;
};
