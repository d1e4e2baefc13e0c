// The help window: the program's help pages (contents or index) in a window of their own,
// laid over the main window with its left 200 pixels left free.
#pragma once
#include <QDialog>
#include <QPointer>
#include <QRect>
#include <string>

class QWidget;

// The two ways of opening the help.
enum class HelpPage { Contents, Index };

// The page's file under the installation's help folder.
std::string HelpFilePath(const std::string& installationFolder, HelpPage page);
// Where the help window goes over the main window.
QRect HelpWindowRect(const QRect& mainWindow);

class CHelpWindow {
public:
    CHelpWindow() = default;
    ~CHelpWindow();
    CHelpWindow(const CHelpWindow&) = delete;
    CHelpWindow& operator=(const CHelpWindow&) = delete;

    // Shows the page over the main window; a missing file is said in a message box
    // naming it. FALSE then.
    bool Show(const std::string& installationFolder, HelpPage page, QWidget* mainWindow);
    QDialog* Window() const { return m_window; }

private:
    QPointer<QDialog> m_window;
};
