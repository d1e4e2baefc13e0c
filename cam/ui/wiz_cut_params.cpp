#include "cam/ui/wiz_cut_params.h"

#include "cam/cam_app_hooks.h"
#include "cam/cam_info.h"
#include "cam/tool_library.h"
#include "platform/property_sheet.h"
#include "platform/qt_text.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"
#include "shell/settings/number_format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {

enum : UINT {
    IDD_CUT_PARAMS = 134,
    IDS_INCHES = 41,
    IDS_MILLIMETERS = 42,
    IDS_SPINDLE_RANGE = 3072,
};

const UINT kFeedEdits[] = {CWizPgSelectCutParams::IDC_FEED, CWizPgSelectCutParams::IDC_PLUNGE,
                           CWizPgSelectCutParams::IDC_SPINDLE};

// A feed is shown with the one decimal the NC program states. Its text left as shown keeps
// the value behind it (a computed feed stays whole); a changed text is read as typed.
void ExchangeFeed(CDataExchange& dx, UINT id, double& value)
{
    const QString shown = QString::fromStdString(FormatNumber(value, 1));
    auto* edit = qobject_cast<QLineEdit*>(dx.Control(id));
    if (!edit)
        return;
    if (!dx.m_bSaveAndValidate)
        edit->setText(shown);
    else if (edit->text().trimmed() != shown)
        DDX_Text(&dx, id, value);
}

}  // namespace

CWizPgSelectCutParams::CWizPgSelectCutParams() : CTPPropertyPage(IDD_CUT_PARAMS, "Select Cutting Parameters") {}

void CWizPgSelectCutParams::CreateControls(QWidget& page)
{
    auto* grid = new QGridLayout(&page);
    auto edit = [&](UINT id, const char* label, int row, int column) {
        grid->addWidget(new QLabel(label), row, column);
        auto* e = new QLineEdit;
        e->setObjectName(QString::number(id));
        grid->addWidget(e, row, column + 1);
    };
    auto check = [&](UINT id, const char* text, int row, int column) {
        auto* c = new QCheckBox(text);
        c->setObjectName(QString::number(id));
        grid->addWidget(c, row, column);
        return c;
    };
    grid->addWidget(new QLabel("Tool:"), 0, 0);
    auto* tools = new QComboBox;
    tools->setObjectName(QString::number(IDC_TOOL));
    QObject::connect(tools, QOverload<int>::of(&QComboBox::activated), tools, [this](int) { OnToolChosen(); });
    grid->addWidget(tools, 0, 1, 1, 3);
    grid->addWidget(new QLabel("Material:"), 1, 0);
    auto* material = new QLabel;
    material->setObjectName(QString::number(IDC_MATERIAL));
    grid->addWidget(material, 1, 1);
    auto* units = new QLabel;
    units->setObjectName(QString::number(IDC_UNITS));
    grid->addWidget(units, 1, 3);
    edit(IDC_TOP_OF_STOCK, "Top of stock Z:", 2, 0);
    edit(IDC_RAPID_HEIGHT, "Rapid height:", 2, 2);
    edit(IDC_FINAL_DEPTH, "Final depth:", 3, 0);
    edit(IDC_DEPTH_INCREMENT, "Depth increment:", 3, 2);
    check(IDC_FINISH_PASS, "Finish pass", 4, 0);
    edit(IDC_FINISH_AMOUNT, "Finish amount:", 4, 2);
    QObject::connect(check(IDC_AUTOMATIC, "Automatic", 5, 0), &QCheckBox::clicked, &page, [this] { OnAutomatic(); });
    auto* defaults = new QPushButton("Defaults");
    defaults->setObjectName(QString::number(IDC_DEFAULTS));
    defaults->setAutoDefault(false);
    QObject::connect(defaults, &QPushButton::clicked, defaults, [this] { OnDefaults(); });
    grid->addWidget(defaults, 5, 1);
    edit(IDC_FEED, "Feed rate:", 6, 0);
    edit(IDC_PLUNGE, "Plunge rate:", 6, 2);
    edit(IDC_SPINDLE, "Spindle speed:", 7, 0);
    check(IDC_AUX1, "Acc#1", 8, 0);
    check(IDC_AUX2, "Acc#2", 8, 1);
    grid->setRowStretch(9, 1);
}

void CWizPgSelectCutParams::FillToolList()
{
    auto* combo = Item<QComboBox>(IDC_TOOL);
    CCamInfo* cam = GetCamInfo();
    if (!combo || !cam)
        return;
    combo->clear();
    const double scale = cam->GetUnits() ? 25.4 : 1.0;
    for (int slot = 1; slot < cam->m_toolLib.GetToolCount(); ++slot) {
        CTool* tool = cam->m_toolLib.GetTool(slot);
        if (!tool || tool->Type == 0)
            continue;
        char text[300];
        std::snprintf(text, sizeof text, "#%d (%.4g)  %s", tool->number, tool->Diam * scale, tool->Desc.c_str());
        combo->addItem(AfxQStringFrom1252(text), QVariant::fromValue(static_cast<void*>(tool)));
    }
}

void CWizPgSelectCutParams::OnInitDialog()
{
    FillToolList();
    CCamInfo* cam = GetCamInfo();
    if (!cam)
        return;
    auto* combo = Item<QComboBox>(IDC_TOOL);
    int index = 0;
    for (int i = 0; combo && i < combo->count(); ++i)
        if (combo->itemData(i).value<void*>() == cam->m_currentTool)
            index = i;
    if (combo && combo->count())
        combo->setCurrentIndex(index);
    m_tool = SelectedTool();
    m_toolNumber = m_tool ? m_tool->number : 0;
    m_materialName = cam->GetCurrentMaterialName();
    m_unitsLabel = LoadString(cam->GetUnits() ? IDS_MILLIMETERS : IDS_INCHES);
    m_minSpindle = int(cam->m_machine.minSpindle);
    m_maxSpindle = int(cam->m_machine.maxSpindle);
}

CTool* CWizPgSelectCutParams::SelectedTool() const
{
    auto* combo = Item<QComboBox>(IDC_TOOL);
    if (!combo || combo->count() == 0)
        return nullptr;
    const int index = combo->currentIndex() < 0 ? 0 : combo->currentIndex();
    return static_cast<CTool*>(combo->itemData(index).value<void*>());
}

BOOL CWizPgSelectCutParams::Exchange(BOOL save)
{
    CDataExchange dx(GetWindow(), save);
    DDX_Text(&dx, IDC_DEPTH_INCREMENT, m_depthIncrement);
    DDX_Text(&dx, IDC_FINAL_DEPTH, m_finalDepth);
    DDX_Text(&dx, IDC_RAPID_HEIGHT, m_rapidHeight);
    DDX_Text(&dx, IDC_TOP_OF_STOCK, m_topOfStock);
    DDX_Text(&dx, IDC_FINISH_AMOUNT, m_finishAmount);
    ExchangeFeed(dx, IDC_FEED, m_feed);
    ExchangeFeed(dx, IDC_PLUNGE, m_plungeFeed);
    DDX_Text(&dx, IDC_SPINDLE, m_spindleSpeed);
    if (dx.Failed())
        return FALSE;
    const std::pair<UINT, int*> checks[] = {
        {IDC_FINISH_PASS, &m_finishPass}, {IDC_AUTOMATIC, &m_autoFeeds}, {IDC_AUX1, &m_aux1}, {IDC_AUX2, &m_aux2}};
    for (const auto& [id, on] : checks)
        if (auto* box = Item<QCheckBox>(id)) {
            if (save)
                *on = box->isChecked() ? 1 : 0;
            else
                box->setChecked(*on != 0);
        }
    if (!save) {
        DDX_Text(&dx, IDC_MATERIAL, m_materialName);
        DDX_Text(&dx, IDC_UNITS, m_unitsLabel);
        EnableFeedEdits();
    }
    return TRUE;
}

void CWizPgSelectCutParams::EnableFeedEdits()
{
    for (UINT id : kFeedEdits)
        if (QWidget* w = GetDlgItem(id))
            w->setEnabled(!m_autoFeeds);
}

void CWizPgSelectCutParams::ComputeFeedsAndSpeeds()
{
    CCamInfo* cam = GetCamInfo();
    CTool* tool = SelectedTool();
    double spindle = m_spindleSpeed, feed = m_feed, plunge = m_plungeFeed;
    if (cam && tool && cam->ComputeSpeedFeedCurrent(tool, &spindle, &feed, &plunge) == 0) {
        m_spindleSpeed = int(spindle);
        m_feed = feed;
        m_plungeFeed = plunge;
    }
    Exchange(FALSE);
}

void CWizPgSelectCutParams::Load()
{
    CEngravingInfo* toolpath = GetSheet()->GetCurrentToolpath();
    CCamInfo* cam = GetCamInfo();
    if (!toolpath)
        return;
    m_toolNumber = toolpath->m_toolId;
    m_finalDepth = toolpath->m_finalDepth;
    m_rapidHeight = toolpath->m_rapidHeight;
    m_topOfStock = toolpath->m_topOfStock;
    m_finishPass = toolpath->m_finishPass;
    m_finishAmount = toolpath->m_finishAmount;
    m_depthIncrement = toolpath->m_depthIncrement;
    m_autoFeeds = toolpath->m_autoFeeds;
    // Feeds come back as they were left, typed or computed; cut to whole numbers, a plunge
    // rate below 1 would come back as 0 and be refused.
    m_feed = toolpath->m_feed;
    m_plungeFeed = toolpath->m_plungeFeed;
    m_spindleSpeed = toolpath->m_spindleSpeed;
    m_aux1 = toolpath->m_aux1;
    m_aux2 = toolpath->m_aux2;
    if (toolpath->m_tool) {
        m_tool = toolpath->m_tool;
        m_toolNumber = m_tool->number;
    }
    if (auto* combo = Item<QComboBox>(IDC_TOOL)) {
        int index = 0;
        for (int i = 0; i < combo->count(); ++i)
            if (static_cast<CTool*>(combo->itemData(i).value<void*>())->number == m_toolNumber) {
                index = i;
                break;
            }
        if (combo->count())
            combo->setCurrentIndex(index);
    }
    if (cam)
        m_materialName = cam->GetCurrentMaterialName();
    Exchange(FALSE);
}

BOOL CWizPgSelectCutParams::CheckValues()
{
    const struct {
        bool bad;
        UINT control;
        const char* text;
    } checks[] = {
        {!(m_depthIncrement > 0), IDC_DEPTH_INCREMENT, "The depth increment must be greater than 0."},
        {!(m_finalDepth < m_topOfStock), IDC_FINAL_DEPTH, "The final depth must lie below the top of stock."},
        {!(m_rapidHeight > m_topOfStock), IDC_RAPID_HEIGHT, "The rapid height must lie above the top of stock."},
        {m_finishPass && !(m_finishAmount >= 0), IDC_FINISH_AMOUNT, "The finish amount must not be negative."},
        {!(m_feed > 0), IDC_FEED, "The feed rate must be greater than 0."},
        {!(m_plungeFeed > 0), IDC_PLUNGE, "The plunge rate must be greater than 0."},
    };
    for (const auto& c : checks)
        if (c.bad) {
            AfxMessageBox(c.text);
            CDataExchange(GetWindow(), TRUE).Fail(c.control);
            return FALSE;
        }
    return TRUE;
}

BOOL CWizPgSelectCutParams::Store()
{
    CEngravingInfo* toolpath = GetSheet()->GetCurrentToolpath();
    CCamInfo* cam = GetCamInfo();
    if (!toolpath)
        return TRUE;
    CTool* tool = SelectedTool();
    if (!tool) {
        AfxMessageBox("Tarnwick Error, Invalid tool!");
        return FALSE;
    }
    toolpath->m_toolId = tool->number;
    toolpath->m_finalDepth = m_finalDepth;
    toolpath->m_rapidHeight = m_rapidHeight;
    toolpath->m_topOfStock = m_topOfStock;
    toolpath->m_finishPass = m_finishPass;
    toolpath->m_finishAmount = m_finishAmount;
    toolpath->m_depthIncrement = m_depthIncrement;
    toolpath->m_autoFeeds = m_autoFeeds;
    toolpath->m_feed = m_feed;
    toolpath->m_plungeFeed = m_plungeFeed;
    toolpath->m_spindleSpeed = m_spindleSpeed;
    toolpath->m_units = cam ? cam->GetUnits() : 0;
    toolpath->m_toolDesc = tool->Desc;
    toolpath->m_toolDiameter = tool->Diam;
    toolpath->m_tool = tool;
    toolpath->m_aux1 = m_aux1;
    toolpath->m_aux2 = m_aux2;
    return TRUE;
}

BOOL CWizPgSelectCutParams::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    Load();
    if (m_autoFeeds)
        ComputeFeedsAndSpeeds();
    return TRUE;
}

BOOL CWizPgSelectCutParams::OnKillActive()
{
    if (!Exchange(TRUE))
        return FALSE;
    if (m_spindleSpeed < m_minSpindle || m_spindleSpeed > m_maxSpindle) {
        char text[200];
        std::snprintf(text, sizeof text, LoadString(IDS_SPINDLE_RANGE).c_str(), m_minSpindle, m_maxSpindle);
        AfxMessageBox(text);
        if (auto* spindle = Item<QLineEdit>(IDC_SPINDLE)) {
            spindle->setFocus();
            spindle->selectAll();
        }
        return FALSE;
    }
    if (!CheckValues())
        return FALSE;
    return Store();
}

void CWizPgSelectCutParams::OnToolChosen()
{
    m_tool = SelectedTool();
    m_toolNumber = m_tool ? m_tool->number : 0;
    if (Exchange(TRUE) && m_autoFeeds)
        ComputeFeedsAndSpeeds();
}

void CWizPgSelectCutParams::OnAutomatic()
{
    if (!Exchange(TRUE))
        return;
    if (m_autoFeeds)
        ComputeFeedsAndSpeeds();
    EnableFeedEdits();
}

void CWizPgSelectCutParams::OnDefaults()
{
    if (Exchange(TRUE))
        ComputeFeedsAndSpeeds();
}
