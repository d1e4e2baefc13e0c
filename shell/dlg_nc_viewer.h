// "NC File Viewer": the NC program last written, read-only, scrolled to its end. Files
// longer than the viewer's limit are shown cut.
#pragma once
#include "platform/modal_dialog.h"

#include <QPlainTextEdit>

#include <cstddef>
#include <string>

constexpr UINT IDD_NC_FILE_VIEWER = 163;
constexpr UINT IDC_NC_TEXT = 1001;

// A read-only multi-line text that lets every click in the text through to its parent,
// so nothing can be selected or get a caret with the mouse; its scroll bars still work.
class CStaticEdit : public QPlainTextEdit {
public:
    explicit CStaticEdit(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

class CNCFileViewer : public CModalDialog {
public:
    static constexpr size_t kMaxBytes = 65000;

    CNCFileViewer();

    // The file to show (UTF-8 path); set before the dialog runs.
    void SetFileName(const std::string& path) { m_strPath = path; }
    const std::string& GetFileName() const { return m_strPath; }
    // 1 the whole file is shown, -1 only its first kMaxBytes bytes, 0 it could not be
    // opened as a file (the text is emptied).
    int LoadFile(const std::string& path);
    // Reads the file again, caret to the end and in view, the path as the title.
    void Refresh();
    // The shown bytes (Windows-1252), also when no window runs.
    const std::string& GetText() const { return m_strText; }

    BOOL OnInitDialog() override;
    void OnShowWindow(BOOL bShow) override;
    // The window was resized: the file is read again.
    void OnSize();

protected:
    void CreateControls(QDialog& window) override;

private:
    void ShowEnd();

    std::string m_strPath;
    CStaticEdit* m_pEdit = nullptr;  // lives with the window
    std::string m_strText;
};
