#include "cam/ui/wiz_job_summary.h"

#include "platform/qt_text.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdio>

namespace {

enum : UINT {
    IDD_SUMMARY = 141,
    IDS_PICK_TO_DELETE = 85,
    IDS_PICK_TO_EDIT = 86,
};

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

CWizPgEngraveJobSummary::CWizPgEngraveJobSummary() : CTPPropertyPage(IDD_SUMMARY, "Engraving Job Summary") {}

void CWizPgEngraveJobSummary::CreateControls(QWidget& page)
{
    auto* grid = new QGridLayout(&page);
    auto* list = new QListWidget;
    list->setObjectName(QString::number(IDC_TOOLPATHS));
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int) { OnSelChange(); });
    grid->addWidget(list, 0, 0, 1, 2);
    auto* attributes = new QTreeWidget;
    attributes->setObjectName(QString::number(IDC_ATTRIBUTES));
    attributes->setRootIsDecorated(false);
    attributes->setHeaderLabels({AfxQStringFrom1252(LoadString(3049)), AfxQStringFrom1252(LoadString(3050))});
    attributes->setMinimumSize(360, 250);
    attributes->setColumnWidth(0, 360 * 3 / 7);
    grid->addWidget(attributes, 0, 2, 2, 1);
    auto* add = new QPushButton("N&ew");
    add->setObjectName(QString::number(IDC_NEW));
    add->setAutoDefault(false);
    QObject::connect(add, &QPushButton::clicked, add, [this] { OnNew(); });
    grid->addWidget(add, 1, 0);
    auto* remove = new QPushButton("&Delete");
    remove->setObjectName(QString::number(IDC_DELETE));
    remove->setAutoDefault(false);
    QObject::connect(remove, &QPushButton::clicked, remove, [this] { OnDelete(); });
    grid->addWidget(remove, 1, 1);
}

std::vector<std::pair<std::string, std::string>> CWizPgEngraveJobSummary::Attributes(const CEngravingInfo& t)
{
    const std::string yes = LoadString(3055), no = LoadString(3056), on = LoadString(3063), off = LoadString(3064);
    char spindle[32];
    std::snprintf(spindle, sizeof spindle, "%d", t.m_spindleSpeed);
    return {
        {LoadString(67), t.m_name},
        {LoadString(3048), t.m_toolDesc},
        {LoadString(3051), Format("%f", t.m_finalDepth)},
        {LoadString(3060), Format("%f", t.m_depthIncrement)},
        {LoadString(3052), Format("%f", t.m_rapidHeight)},
        {LoadString(3053), Format("%f", t.m_topOfStock)},
        {LoadString(3054), t.m_finishPass ? yes : no},
        {LoadString(3057), Format("%f", t.m_finishAmount)},
        {LoadString(3058), t.m_autoFeeds ? yes : no},
        {LoadString(3059), Format("%g", t.m_feed)},
        {LoadString(3061), spindle},
        {LoadString(3066), Format("%g", t.m_plungeFeed)},
        {LoadString(3062), t.m_aux1 ? on : off},
        {LoadString(3065), t.m_aux2 ? on : off},
    };
}

void CWizPgEngraveJobSummary::ShowAttributes(const CEngravingInfo* toolpath)
{
    auto* view = Item<QTreeWidget>(IDC_ATTRIBUTES);
    if (!view)
        return;
    view->clear();
    if (!toolpath)
        return;
    for (const auto& [label, value] : Attributes(*toolpath))
        view->addTopLevelItem(new QTreeWidgetItem({AfxQStringFrom1252(label), AfxQStringFrom1252(value)}));
}

CEngravingInfo* CWizPgEngraveJobSummary::SelectedToolpath() const
{
    auto* list = Item<QListWidget>(IDC_TOOLPATHS);
    const int row = list ? list->currentRow() : -1;
    const CEngravingInfoList& toolpaths = GetSheet()->GetToolpaths();
    return row >= 0 && row < int(toolpaths.size()) ? toolpaths[size_t(row)].get() : nullptr;
}

BOOL CWizPgEngraveJobSummary::OnSetActive()
{
    CEngravingPropSheet* sheet = GetSheet();
    sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    auto* list = Item<QListWidget>(IDC_TOOLPATHS);
    if (!list)
        return TRUE;
    const QSignalBlocker quiet(list);
    list->clear();
    for (const auto& toolpath : sheet->GetToolpaths())
        list->addItem(AfxQStringFrom1252(toolpath->m_name));
    list->setCurrentRow(sheet->IndexOf(sheet->GetCurrentToolpath()));
    ShowAttributes(sheet->GetCurrentToolpath());
    if (QWidget* remove = GetDlgItem(IDC_DELETE))
        remove->setEnabled(list->count() > 0);
    return TRUE;
}

void CWizPgEngraveJobSummary::OnSelChange()
{
    if (CEngravingInfo* toolpath = SelectedToolpath()) {
        GetSheet()->SetCurrentToolpath(toolpath);
        ShowAttributes(toolpath);
    }
}

void CWizPgEngraveJobSummary::OnNew()
{
    GetSheet()->AddToolpath(SelectedToolpath());
    GetSheet()->SetActivePage(CEngravingPropSheet::PAGE_SELECT_GEOMETRY);
}

void CWizPgEngraveJobSummary::OnDelete()
{
    auto* list = Item<QListWidget>(IDC_TOOLPATHS);
    const int row = list ? list->currentRow() : -1;
    if (!list || row < 0) {
        AfxMessageBox(IDS_PICK_TO_DELETE);
        return;
    }
    CEngravingPropSheet* sheet = GetSheet();
    sheet->RemoveToolpath(row);
    {
        const QSignalBlocker quiet(list);
        delete list->takeItem(row);
        list->setCurrentRow(list->count() ? std::min(row, list->count() - 1) : -1);
    }
    ShowAttributes(sheet->GetCurrentToolpath());
    if (list->count() == 0) {
        sheet->SetWizardButtons(0);
        if (QWidget* remove = GetDlgItem(IDC_DELETE))
            remove->setEnabled(false);
    }
}

int CWizPgEngraveJobSummary::OnWizardBack()
{
    CEngravingInfo* toolpath = SelectedToolpath();
    if (!toolpath) {
        AfxMessageBox(IDS_PICK_TO_EDIT);
        return -1;
    }
    GetSheet()->SetCurrentToolpath(toolpath);
    return 0;
}
