#include "platform/qt_cmdui.h"

#include "platform/messages.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace {
const char* const kCommandIdProperty = "etchCommandId";
}

CActionCmdUI::CActionCmdUI(QAction* pAction, UINT nID) : CCmdUI(nID), m_pAction(pAction) {}

void CActionCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    m_pAction->setEnabled(bOn != FALSE);
}

void CActionCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    m_pAction->setCheckable(true);
    m_pAction->setChecked(nCheck != 0);
}

void CActionCmdUI::SetText(LPCTSTR lpszText)
{
    CCmdUI::SetText(lpszText);
    m_pAction->setText(AfxQStringFrom1252(m_strText));
}

CCommandActions::CCommandActions(CCmdTarget* pTarget) : m_pTarget(pTarget)
{
    AfxRegisterCmdUIUpdater(this);
}

CCommandActions::~CCommandActions()
{
    AfxUnregisterCmdUIUpdater(this);
}

UINT CCommandActions::CommandId(const QAction* pAction)
{
    return pAction ? pAction->property(kCommandIdProperty).toUInt() : 0;
}

QAction* CCommandActions::Add(QAction* pAction, UINT nID)
{
    if (!pAction)
        return nullptr;
    pAction->setProperty(kCommandIdProperty, nID);
    m_actions.emplace_back(pAction);
    CCmdTarget* target = m_pTarget;
    QObject::connect(pAction, &QAction::triggered, pAction, [target, nID] {
        AfxDispatchInput(target, WM_COMMAND, MAKEWPARAM(WORD(nID), 0), 0);
    });
    return pAction;
}

QAction* CCommandActions::Find(UINT nID) const
{
    for (const QPointer<QAction>& a : m_actions)
        if (a && CommandId(a) == nID)
            return a;
    return nullptr;
}

void CCommandActions::WatchMenu(QMenu* pMenu)
{
    if (!pMenu)
        return;
    QObject::connect(pMenu, &QMenu::aboutToShow, pMenu, [this, pMenu] {
        for (QAction* a : pMenu->actions())
            if (CommandId(a))
                Update(a);
    });
}

void CCommandActions::Update(QAction* pAction)
{
    CActionCmdUI ui(pAction, CommandId(pAction));
    ui.DoUpdate(m_pTarget, TRUE);
}

void CCommandActions::UpdateCmdUI()
{
    // Drop the actions that were deleted elsewhere, then update the rest.
    m_actions.erase(std::remove_if(m_actions.begin(), m_actions.end(),
                                   [](const QPointer<QAction>& a) { return a.isNull(); }),
                    m_actions.end());
    const std::vector<QPointer<QAction>> actions = m_actions;
    for (const QPointer<QAction>& a : actions)
        if (a)
            Update(a);
}
