#include "cam/ui/wiz_select_geometry.h"

#include "cam/ui/engrave_entities.h"
#include "cam/ui/engrave_marks.h"
#include "editor/etchel_doc.h"
#include "editor/etchel_view.h"
#include "kernel/geo_list.h"
#include "platform/qt_text.h"
#include "platform/ui_services.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

enum : UINT {
    IDD_SELECT_GEOMETRY = 130,
};

const UINT kMethods[] = {CWizPgSelectGeometry::IDC_METHOD_MOUSE, CWizPgSelectGeometry::IDC_METHOD_ALL,
                         CWizPgSelectGeometry::IDC_METHOD_REMAINING};

void ReplaceList(GeoList*& list, const GeoList* with)
{
    LstClear(list);
    if (with)
        for (GeoListNode* n = LstHead(with); n; n = LstTail(n))
            LstAppend(list, LstData(n));
}

}  // namespace

CWizPgSelectGeometry::CWizPgSelectGeometry() : CTPPropertyPage(IDD_SELECT_GEOMETRY, "Select Geometry"), m_selection(LstCreate())
{
}

CWizPgSelectGeometry::~CWizPgSelectGeometry()
{
    OnDestroyWindow();
    LstDestroy(m_selection);
}

void CWizPgSelectGeometry::CreateControls(QWidget& page)
{
    auto* grid = new QGridLayout(&page);
    auto* label = new QLabel("Toolpath &name:");
    grid->addWidget(label, 0, 0);
    auto* name = new QLineEdit;
    name->setObjectName(QString::number(IDC_TOOLPATH_NAME));
    // The mnemonic goes to the edit (a label without one shows its "&").
    label->setBuddy(name);
    grid->addWidget(name, 0, 1, 1, 2);
    const char* texts[] = {"Use the &mouse to Select ", "Select &all Geometry and Text",
                           "Select &remaining Geometry and Text"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(texts[i]);
        radio->setObjectName(QString::number(kMethods[i]));
        grid->addWidget(radio, 1 + i, 0, 1, 3);
    }
    auto* doSelection = new QPushButton("Do &Selection");
    doSelection->setObjectName(QString::number(IDC_DO_SELECTION));
    doSelection->setAutoDefault(false);
    QObject::connect(doSelection, &QPushButton::clicked, doSelection, [this] {
        ReadValues();
        OnDoSelection();
    });
    grid->addWidget(doSelection, 4, 0);
    grid->addWidget(new QLabel("Entities selected:"), 5, 0);
    auto* count = new QLineEdit;
    count->setObjectName(QString::number(IDC_ENTITY_COUNT));
    count->setReadOnly(true);
    grid->addWidget(count, 5, 1);
    grid->setRowStretch(6, 1);
}

void CWizPgSelectGeometry::ShowValues()
{
    if (auto* name = Item<QLineEdit>(IDC_TOOLPATH_NAME))
        name->setText(AfxQStringFrom1252(m_name));
    for (int i = 0; i < 3; ++i)
        if (auto* radio = Item<QRadioButton>(kMethods[i]))
            radio->setChecked(i == m_selectionMethod);
    if (auto* count = Item<QLineEdit>(IDC_ENTITY_COUNT))
        count->setText(QString::number(m_entityCount));
}

void CWizPgSelectGeometry::ReadValues()
{
    if (auto* name = Item<QLineEdit>(IDC_TOOLPATH_NAME))
        m_name = Afx1252FromQString(name->text());
    for (int i = 0; i < 3; ++i)
        if (auto* radio = Item<QRadioButton>(kMethods[i]); radio && radio->isChecked())
            m_selectionMethod = i;
}

void CWizPgSelectGeometry::Load()
{
    CEngravingInfo* toolpath = GetSheet()->GetCurrentToolpath();
    if (!toolpath)
        return;
    m_name = toolpath->m_name;
    m_selectionMethod = toolpath->m_selectionMethod;
    m_entityCount = toolpath->m_entityCount;
    ReplaceList(m_selection, toolpath->GetSelection());
    ShowValues();
}

void CWizPgSelectGeometry::Store()
{
    ReadValues();
    CEngravingInfo* toolpath = GetSheet()->GetCurrentToolpath();
    if (!toolpath)
        return;
    toolpath->m_name = m_name;
    toolpath->m_selectionMethod = m_selectionMethod;
    toolpath->m_entityCount = m_entityCount;
    toolpath->SetSelection(m_selection);
}

void CWizPgSelectGeometry::EnableNext()
{
    const bool next = m_entityCount != 0 || GetSheet()->GetToolpathCount() > 1;
    GetSheet()->SetWizardButtons(next ? PSWIZB_NEXT : 0);
}

BOOL CWizPgSelectGeometry::OnSetActive()
{
    Load();
    EnableNext();
    CEtchelView* view = GetSheet()->GetView();
    UnhighlightEntities(view, nullptr, ENGRAVE_MARK_SELECTED | ENGRAVE_MARK_HIGHLIGHTED);
    HighlightEntities(view, m_selection, ENGRAVE_MARK_SELECTED | ENGRAVE_MARK_HIGHLIGHTED);
    return TRUE;
}

BOOL CWizPgSelectGeometry::OnKillActive()
{
    if (m_selecting)
        return FALSE;
    Store();
    if (CEtchelView* view = GetSheet()->GetView())
        view->Invalidate();
    return TRUE;
}

int CWizPgSelectGeometry::OnWizardNext()
{
    if (m_entityCount != 0)
        return 0;
    AfxMessageBox("No geometry was selected.");
    return GetSheet()->GetToolpathCount() > 1 ? 0 : -1;
}

void CWizPgSelectGeometry::OnDoSelection()
{
    CEngravingPropSheet* sheet = GetSheet();
    CEtchelView* view = sheet->GetView();
    if (!view)
        return;
    if (!m_selecting) {
        sheet->EnableWizardButtons(false);
        CEngravingPropSheet::SetSelecting(1);
        m_task = nullptr;
        m_cancelled = 0;
        MarkEntitiesUsed(m_selection, 0);
        UnhighlightEntities(view, nullptr, ENGRAVE_MARK_HIGHLIGHTED);
        m_task = new CEngraveEntities(m_selection, this, m_selectionMethod);
        if (m_selectionMethod == SELECT_WITH_MOUSE)
            sheet->ShowSheet(false);
        view->SetTask(m_task);
        view->Invalidate();
        view->UpdateWindow();
        m_selecting = 1;
        if (m_selectionMethod == SELECT_WITH_MOUSE)
            return;
    }
    sheet->ShowSheet(true);
    if (m_cancelled) {
        // The stack is ending the task already. The old selection stays this toolpath's.
        m_task = nullptr;
        m_cancelled = 0;
        m_selecting = 0;
        MarkEntitiesUsed(m_selection, 1);
        HighlightEntities(view, m_selection, ENGRAVE_MARK_SELECTED | ENGRAVE_MARK_HIGHLIGHTED);
        EnableNext();
        CEngravingPropSheet::SetSelecting(0);
        return;
    }
    const GeoList* chosen = m_task ? m_task->GetSelection() : nullptr;
    ReplaceList(m_selection, chosen);
    m_entityCount = m_selection->count;
    MarkEntitiesUsed(m_selection, 1);
    if (EtchelDoc* doc = view->GetDocument())
        doc->SelectionToHighlight(0);
    if (m_task)
        m_task->EndTask();
    m_task = nullptr;
    m_selecting = 0;
    ShowValues();
    Store();
    EnableNext();
    CEngravingPropSheet::SetSelecting(0);
    view->Invalidate();
}

void CWizPgSelectGeometry::OnDestroyWindow()
{
    if (m_task)
        m_task->DetachPage();
    m_task = nullptr;
}
