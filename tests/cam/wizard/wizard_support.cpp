#include "tests/cam/wizard/wizard_support.h"

#include "editor/view_hooks.h"
#include "model/db_item.h"
#include "model/text_render.h"
#include "tests/cam/cam_support.h"
#include "platform/resource_ids.h"
#include "platform/wnd_input.h"
#include "tests/platform/harness_support.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

std::string SamplePath(const std::string& name)
{
    return std::string(ETCH_SOURCE_DIR) + "/resources/install/Documents/Samples/" + name;
}

// The renderer that texts measure and draw with, as the program's start-up makes it.
WizardRun::WizardRun()
{
    InitTextRenderer();
}

WizardRun::~WizardRun()
{
    if (Sheet())
        Sheet()->PressCancel();
    WaitClosed();
    CamUiInstallWizardFlags(nullptr);
}

bool WizardRun::Open(const std::string& path)
{
    const BOOL opened = h.Doc().OnOpenDocument(path.c_str());
    h.View().OnUpdate(nullptr, 0, nullptr);
    h.pump();
    // Back to the harness's 100 pixels a unit, so that clicks land on world points.
    const GeoBox world{0, 0, 8, 6};
    h.View().GetViewRecord()->SetWindows(world, world);
    h.RepaintAll();
    h.pump();
    return opened != FALSE;
}

namespace {

// The main frame's wizard flags, as the program keeps them.
int g_wizardOpen = 0;
int g_wizardSelecting = 0;

}  // namespace

CEngravingPropSheet* WizardRun::Engrave()
{
    CamUiInstallWizardFlags([](int open, int selecting) {
        g_wizardOpen = open;
        g_wizardSelecting = selecting;
    });
    // The program's own hooks: Engrave on the view opens the wizard once the libraries are
    // there; the commands ask for its state; a drawing going closes it.
    ViewAppHooks hooks = EditorViewHooks();
    hooks.wizardOpen = [] { return g_wizardOpen; };
    hooks.wizardSelecting = [] { return g_wizardSelecting; };
    hooks.openEngravingWizard = [](CWnd* view) { OpenEngraveWizard(dynamic_cast<CEtchelView*>(view)); };
    hooks.closeEngravingWizard = [] {
        if (CEngravingPropSheet* sheet = CEngravingPropSheet::Current())
            sheet->CloseNow();
    };
    EditorInstallViewHooks(&hooks);
    h.cmd(ID_ENGRAVE);
    h.pump();
    CEngravingPropSheet* sheet = Sheet();
    EXPECT_TRUE(sheet) << "no wizard";
    return sheet;
}

namespace {

QWidget* Find(const CEngravingPropSheet* sheet, UINT id)
{
    if (!sheet)
        return nullptr;
    if (CTPPropertyPage* page = sheet->GetActivePage())
        if (QWidget* w = page->GetDlgItem(id))
            return w;
    return sheet->GetButton(id);
}

}  // namespace

bool WizardRun::Click(UINT id)
{
    auto* button = qobject_cast<QAbstractButton*>(Find(Sheet(), id));
    if (!button || !button->isEnabled())
        return false;
    button->click();
    h.pump();
    return true;
}

bool WizardRun::Enabled(UINT id) const
{
    QWidget* w = Find(Sheet(), id);
    return w && w->isEnabled() && w->isVisible();
}

void WizardRun::Check(UINT id, bool on)
{
    auto* button = qobject_cast<QAbstractButton*>(Find(Sheet(), id));
    ASSERT_TRUE(button) << id;
    if (button->isChecked() != on)
        button->click();
    h.pump();
}

void WizardRun::SetText(UINT id, const std::string& text)
{
    QWidget* w = Find(Sheet(), id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(QString::fromStdString(text));
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(QString::fromStdString(text));
    else
        ADD_FAILURE() << "no edit " << id;
}

std::string WizardRun::Text(UINT id) const
{
    QWidget* w = Find(Sheet(), id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText().toStdString();
    return std::string();
}

void WizardRun::ChooseToolpathRow(int row)
{
    auto* list = qobject_cast<QListWidget*>(Find(Sheet(), 1052));
    ASSERT_TRUE(list);
    list->setCurrentRow(row);
    h.pump();
}

bool WizardRun::SheetVisible() const
{
    return Sheet() && Sheet()->GetWindow()->isVisible();
}

bool WizardRun::ChooseTool(int number)
{
    auto* combo = qobject_cast<QComboBox*>(Find(Sheet(), 1037));
    if (!combo)
        return false;
    const QString prefix = QString("#%1 ").arg(number);
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(prefix)) {
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            h.pump();
            return true;
        }
    return false;
}

void WizardRun::PickWithMouse(const std::vector<std::tuple<double, double, UINT>>& clicks)
{
    Check(1003);
    ASSERT_TRUE(Click(1014));
    EXPECT_FALSE(SheetVisible()) << "the sheet makes way for the view";
    for (const auto& [x, y, mods] : clicks)
        h.click(x, y, mods);
    h.type("\r");
    h.pump();
}

bool WizardRun::WaitClosed()
{
    for (int i = 0; i < 20 && Sheet(); ++i)
        h.pump();
    return Sheet() == nullptr;
}

bool WizardRun::FinishAccepted(const std::string& name, std::string* diagnostics)
{
    while (Sheet() && Sheet()->GetActiveIndex() < CEngravingPropSheet::PAGE_GENERATE)
        if (!Click(ID_WIZNEXT))
            return false;
    const std::string nc = h.File(name);
    h.Ui().ChooseNextFile(nc);
    if (!Click(ID_WIZFINISH) || !WaitClosed())
        return false;
    std::string canon;
    return Rs274Accepts(nc, &canon, diagnostics);
}

std::vector<CDBItem*> WizardRun::Entities() const
{
    return h.Live();
}

int WizardRun::MarkedEntities() const
{
    int marked = 0;
    for (CDBItem* e : h.Live())
        if (e->IsSelected() || e->IsHighlighted() || (e->GetFlags() & DB_FLAG_TOOLPATH))
            ++marked;
    return marked;
}
