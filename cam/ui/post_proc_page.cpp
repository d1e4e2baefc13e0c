#include "cam/ui/post_proc_page.h"

#include "cam/ui/eng_setup.h"
#include "cam/ui/page_layout.h"
#include "cam/ui/setup_rights.h"
#include "cam/ui/sorted_list.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QGridLayout>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>

#include <cstring>

namespace {

// Shows a line's text after its tab as a second column, lined up past the widest first part.
class TabColumnsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        const int tab = int(text.indexOf('\t'));
        if (tab < 0)
            return QStyledItemDelegate::paint(painter, option, index);
        opt.text = text.left(tab);
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        QRect second = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        second.setLeft(option.rect.left() + Column(option, index.model()));
        painter->save();
        painter->setPen(opt.palette.color(QPalette::Normal, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                                 : QPalette::Text));
        painter->drawText(second, Qt::AlignLeft | Qt::AlignVCenter, text.mid(tab + 1));
        painter->restore();
    }

private:
    static int Column(const QStyleOptionViewItem& option, const QAbstractItemModel* model)
    {
        int widest = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString line = model->index(row, 0).data().toString();
            widest = std::max(widest, option.fontMetrics.horizontalAdvance(line.left(int(line.indexOf('\t')))));
        }
        return widest + 3 * option.fontMetrics.averageCharWidth();
    }
};

}  // namespace

CPostProcPage::CPostProcPage() : CPropertyPage(IDD_POST_PROCESSOR, "Post Processor") {}

void CPostProcPage::CreateControls(QWidget& page)
{
    QGridLayout* grid = new QGridLayout(&page);
    QLineEdit* file = NewEdit(page, IDC_POST_FILE);
    QLineEdit* folder = NewEdit(page, IDC_POST_FOLDER);
    grid->addWidget(NewLabel(page, 0, "Post Processor &File:", file), 0, 0);
    grid->addWidget(file, 0, 1);
    grid->addWidget(NewLabel(page, 0, "&Directory:", folder), 1, 0);
    grid->addWidget(folder, 1, 1);
    QListWidget* list = NewList(page, IDC_POST_LIST);
    list->setMinimumSize(420, 220);
    list->setItemDelegate(new TabColumnsDelegate(list));
    grid->addWidget(list, 2, 0, 1, 2);
    QObject::connect(list, &QListWidget::currentRowChanged, &page, [this] { OnSelChangeList(); });
}

QListWidget* CPostProcPage::List() const
{
    return qobject_cast<QListWidget*>(GetDlgItem(IDC_POST_LIST));
}

void CPostProcPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_POST_FILE, m_postFile);
    DDX_Text(pDX, IDC_POST_FOLDER, m_folder);
}

BOOL CPostProcPage::OnInitDialog()
{
    CCamInfo* cam = GetSheetCamInfo(this);
    m_postFile = cam->m_currentPostFile;
    m_folder = cam->m_postFolder;
    FillList();
    return CPropertyPage::OnInitDialog();
}

BOOL CPostProcPage::OnSetActive()
{
    FillList();
    static const UINT kControls[] = {IDC_POST_LIST, IDC_POST_FILE, IDC_POST_FOLDER};
    EnableControls(kControls, 3, CamSetupIsAllowed(ID_RIGHT_SELECT_POST) != 0);
    m_folder = GetSheetCamInfo(this)->m_postFolder;
    return CPropertyPage::OnSetActive();
}

void CPostProcPage::FillList()
{
    CCamInfo* cam = GetSheetCamInfo(this);
    cam->ScanPostFolder(cam->m_postFolder, nullptr);
    QListWidget* list = List();
    if (!list)
        return;
    const QSignalBlocker block(list);
    list->clear();
    for (int i = 0; i < cam->m_postFileCount; ++i) {
        CamMachineRec header = {};
        PostReadHeader(cam->m_postFolder, cam->m_postFiles[i], &header);
        InsertSorted(list, AfxQStringFrom1252(std::string(cam->m_postFiles[i]) + "\t" + header.description));
    }
}

void CPostProcPage::OnSelChangeList()
{
    QListWidget* list = List();
    if (!list || !list->currentItem())
        return;
    const std::string line = Afx1252FromQString(list->currentItem()->text());
    const size_t tab = line.find('\t');
    m_postFile = tab == std::string::npos ? std::string() : line.substr(0, tab);
    UpdateData(FALSE);
}

void CPostProcPage::OnOK()
{
    CCamInfo* cam = GetSheetCamInfo(this);
    std::strncpy(cam->m_currentPostFile, m_postFile.c_str(), CAM_PATH_SIZE - 1);
    cam->m_currentPostFile[CAM_PATH_SIZE - 1] = '\0';
    cam->LoadPostFile();
    GetEngSetup(this)->ApplyChanges();
}
