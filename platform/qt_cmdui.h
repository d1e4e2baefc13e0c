// Menu and tool-bar commands on Qt actions. Each QAction carries its command id; when it
// is triggered, WM_COMMAND with that id reaches the command target as input (after the
// posted messages). The actions' enabled state, check mark and text come from the
// target's update handlers, at idle and just before a watched menu opens.
#pragma once
#include "platform/cmdui.h"
#include "platform/winapp.h"

#include <QPointer>

#include <vector>

class QAction;
class QMenu;

// A CCmdUI that applies what the update handler sets to a QAction.
class CActionCmdUI : public CCmdUI {
public:
    CActionCmdUI(QAction* pAction, UINT nID);
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCTSTR lpszText) override;

private:
    QAction* m_pAction;
};

class CCommandActions : public CCmdUIUpdater {
public:
    // pTarget receives the commands and answers the updates (the main frame, which
    // routes them on to the view, the document and the application).
    explicit CCommandActions(CCmdTarget* pTarget);
    ~CCommandActions();
    CCommandActions(const CCommandActions&) = delete;
    CCommandActions& operator=(const CCommandActions&) = delete;

    // Binds the action to the command id; returns the action.
    QAction* Add(QAction* pAction, UINT nID);
    // The first bound action of the id, or null.
    QAction* Find(UINT nID) const;
    // Brings the menu's actions up to date each time before it opens (this object must
    // outlive the menu).
    void WatchMenu(QMenu* pMenu);

    // Every bound action through the target's update handlers. Commands without an update
    // handler are enabled only while some handler on the route takes them.
    void UpdateCmdUI() override;

    // The command id an action carries (0 for none).
    static UINT CommandId(const QAction* pAction);

private:
    void Update(QAction* pAction);
    CCmdTarget* m_pTarget;
    std::vector<QPointer<QAction>> m_actions;
};
