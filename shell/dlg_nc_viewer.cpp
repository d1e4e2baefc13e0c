#include "shell/dlg_nc_viewer.h"

#include "platform/qt_text.h"

#include <QDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

CStaticEdit::CStaticEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::NoFocus);
}

void CStaticEdit::mousePressEvent(QMouseEvent* event)
{
    event->ignore();
}

void CStaticEdit::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
}

void CStaticEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->ignore();
}

void CStaticEdit::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
}

namespace {

// Resizing the viewer reads its file again.
class CResizeWatch : public QObject {
public:
    CResizeWatch(CNCFileViewer& viewer, QObject* parent) : QObject(parent), m_viewer(viewer) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_viewer.OnSize();
        return QObject::eventFilter(watched, event);
    }

private:
    CNCFileViewer& m_viewer;
};

// At most limit + 1 bytes of a regular file, so that a longer one shows as cut; false when
// it is no regular file or cannot be read. Never waits on a pipe or device.
bool ReadFileStart(const std::string& path, size_t limit, std::string* bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bytes->assign(ok ? limit + 1 : 0, '\0');
    size_t got = 0;
    while (ok && got < bytes->size()) {
        const ssize_t n = ::read(fd, &(*bytes)[got], bytes->size() - got);
        if (n < 0)
            ok = false;
        else if (n == 0)
            break;
        else
            got += size_t(n);
    }
    ::close(fd);
    bytes->resize(ok ? got : 0);
    return ok;
}

// The control shows the bytes as a zero-ended text, so a zero byte ends it.
std::string AsShownText(std::string bytes)
{
    const size_t zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    return bytes;
}

}  // namespace

CNCFileViewer::CNCFileViewer() : CModalDialog(IDD_NC_FILE_VIEWER, "NC File Viewer") {}

void CNCFileViewer::CreateControls(QDialog& window)
{
    window.setSizeGripEnabled(true);
    m_pEdit = new CStaticEdit(&window);
    m_pEdit->setObjectName(QString::number(IDC_NC_TEXT));
    QVBoxLayout* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pEdit);
    // 246 x 154 dialog units of the 8-point dialog font.
    window.resize(369, 250);
    window.installEventFilter(new CResizeWatch(*this, &window));
    QObject::connect(&window, &QObject::destroyed, [this] { m_pEdit = nullptr; });
}

BOOL CNCFileViewer::OnInitDialog()
{
    CModalDialog::OnInitDialog();
    Refresh();
    return TRUE;
}

int CNCFileViewer::LoadFile(const std::string& path)
{
    std::string bytes;
    int result = 0;
    if (ReadFileStart(path, kMaxBytes, &bytes)) {
        result = bytes.size() > kMaxBytes ? -1 : 1;
        if (result < 0)
            bytes.resize(kMaxBytes);
    }
    m_strText = AsShownText(std::move(bytes));
    if (m_pEdit) {
        QString text = AfxQStringFrom1252(m_strText);
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        m_pEdit->setPlainText(text);
    }
    return result;
}

void CNCFileViewer::Refresh()
{
    LoadFile(m_strPath);
    if (QDialog* window = GetWindow())
        window->setWindowTitle(QString::fromStdString(m_strPath));
    ShowEnd();
}

void CNCFileViewer::OnShowWindow(BOOL bShow)
{
    CModalDialog::OnShowWindow(bShow);
    if (bShow)
        ShowEnd();
}

void CNCFileViewer::OnSize()
{
    if (m_pEdit)
        Refresh();
}

void CNCFileViewer::ShowEnd()
{
    if (!m_pEdit)
        return;
    QTextCursor end = m_pEdit->textCursor();
    end.movePosition(QTextCursor::End);
    m_pEdit->setTextCursor(end);
    m_pEdit->ensureCursorVisible();
    m_pEdit->viewport()->update();
}
