#include "cam/ui/wiz_generate_nc.h"

#include "cam/cam_app_hooks.h"
#include "cam/cam_info.h"
#include "cam/nc_job.h"
#include "editor/etchel_doc.h"
#include "editor/etchel_view.h"
#include "model/path_split.h"
#include "platform/qt_text.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <vector>

namespace {

enum : UINT {
    IDD_GENERATE = 139,
    IDC_MACHINE = 1048,
    IDC_DESCRIPTION = 1050,
    IDC_NC_FILE = 1051,
    IDS_SAVE_NC_FILE = 3077,
};

constexpr int kDescriptionLimit = 255;
constexpr int kMachineLimit = 50;

}  // namespace

CWizPgGenerateNCFile::CWizPgGenerateNCFile() : CTPPropertyPage(IDD_GENERATE, "Generate NC File") {}

void CWizPgGenerateNCFile::CreateControls(QWidget& page)
{
    auto* grid = new QGridLayout(&page);
    grid->addWidget(new QLabel("NC file name:"), 0, 0);
    auto* file = new QLineEdit;
    file->setObjectName(QString::number(IDC_NC_FILE));
    grid->addWidget(file, 0, 1);
    grid->addWidget(new QLabel("Machine:"), 1, 0);
    auto* machine = new QLineEdit;
    machine->setObjectName(QString::number(IDC_MACHINE));
    machine->setMaxLength(kMachineLimit);
    grid->addWidget(machine, 1, 1);
    grid->addWidget(new QLabel("Job description:"), 2, 0, Qt::AlignTop);
    auto* description = new QPlainTextEdit;
    description->setObjectName(QString::number(IDC_DESCRIPTION));
    grid->addWidget(description, 2, 1);
}

BOOL CWizPgGenerateNCFile::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    if (CCamInfo* cam = GetCamInfo()) {
        m_ncFileName = cam->m_ncFileName;
        m_machine = cam->m_currentPostFile;
    }
    if (auto* file = Item<QLineEdit>(IDC_NC_FILE))
        file->setText(AfxQStringFrom1252(m_ncFileName));
    if (auto* machine = Item<QLineEdit>(IDC_MACHINE))
        machine->setText(AfxQStringFrom1252(m_machine));
    return TRUE;
}

BOOL CWizPgGenerateNCFile::OnKillActive()
{
    if (auto* file = Item<QLineEdit>(IDC_NC_FILE))
        m_ncFileName = Afx1252FromQString(file->text());
    if (auto* machine = Item<QLineEdit>(IDC_MACHINE))
        m_machine = Afx1252FromQString(machine->text());
    if (auto* description = Item<QPlainTextEdit>(IDC_DESCRIPTION)) {
        // Lines end in CR LF in the record, as the edit control of the program gave them.
        QString text = description->toPlainText().left(kDescriptionLimit);
        text.replace("\n", "\r\n");
        m_description = Afx1252FromQString(text);
    }
    return TRUE;
}

int CWizPgGenerateNCFile::Generate()
{
    CCamInfo* cam = GetCamInfo();
    CEngravingPropSheet* sheet = GetSheet();
    CEtchelView* view = sheet->GetView();
    if (!cam || !view || !view->GetDocument())
        return NCJOB_CANNOT_CREATE;
    FilePrompt prompt;
    prompt.open = false;
    prompt.title = LoadString(IDS_SAVE_NC_FILE);
    prompt.defaultExt = "*.NC";
    prompt.filter = "NC files|*.NC|All Files|*.*||";
    prompt.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    prompt.initialDir = cam->m_ncFolder;
    prompt.fileName = m_ncFileName;
    if (!AfxGetUiServices().PromptForFile(prompt))
        return 0;
    std::string folder, name;
    SplitPath(prompt.fileName.c_str(), folder, &name);
    cam->m_ncFileName = name;
    cam->m_ncFolder = folder;
    m_ncFileName = name;
    if (CEngravingInfo* current = sheet->GetCurrentToolpath())
        current->LoadSaveDefaults(0);
    cam->m_description = m_description;
    std::vector<CEngravingInfo*> toolpaths;
    for (const auto& toolpath : sheet->GetToolpaths())
        toolpaths.push_back(toolpath.get());
    const int result = view->GetDocument()->WriteNCFile(toolpaths.data(), int(toolpaths.size()));
    if (result < 0) {
        const unsigned reason = NcJobMessageId(result);
        AfxMessageBox(reason ? LoadString(reason).c_str() : "Engraving failed, NC file not generated.");
        return result;
    }
    cam->m_ncWritten = 1;
    return 1;
}

void CWizPgGenerateNCFile::OnWizardFinish()
{
    Generate();
    if (CEngravingInfo* current = GetSheet()->GetCurrentToolpath())
        current->LoadSaveDefaults(0);
    GetSheet()->PostClose();
}
