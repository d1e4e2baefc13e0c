#include "shell/help_window.h"

#include "platform/ui_services.h"

#include <QDialog>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace {
const char kContentsFile[] = "Help/Etchelworks.html";
const char kIndexFile[] = "Help/Etchelworks-index.html";
const int kLeftFree = 200;
}  // namespace

std::string HelpFilePath(const std::string& installationFolder, HelpPage page)
{
    return installationFolder + (page == HelpPage::Contents ? kContentsFile : kIndexFile);
}

QRect HelpWindowRect(const QRect& mainWindow)
{
    return QRect(mainWindow.left() + kLeftFree, mainWindow.top(), mainWindow.width() - kLeftFree, mainWindow.height());
}

CHelpWindow::~CHelpWindow()
{
    delete m_window;
}

bool CHelpWindow::Show(const std::string& installationFolder, HelpPage page, QWidget* mainWindow)
{
    const std::string path = HelpFilePath(installationFolder, page);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        AfxMessageBox(("Cannot open the help file " + path + ".").c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!m_window) {
        m_window = new QDialog(mainWindow, Qt::Window);
        m_window->setObjectName("help");
        m_window->setWindowTitle("Orvelle Engraver Help");
        auto* browser = new QTextBrowser(m_window);
        browser->setObjectName("help-text");
        browser->setOpenLinks(true);
        auto* layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
    }
    auto* browser = m_window->findChild<QTextBrowser*>("help-text");
    browser->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    if (mainWindow)
        m_window->setGeometry(HelpWindowRect(mainWindow->geometry()));
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return true;
}
