// "About": the program's title and notice lines, a small animation playing by itself and
// the version of the program file.
#pragma once
#include "platform/modal_dialog.h"

#include <QWidget>

#include <string>

constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDC_ABOUT_ANIMATION = 107;
constexpr UINT IDC_ABOUT_ANIMATION_FRAME = 1072;
constexpr UINT IDC_ABOUT_VERSION = 1073;

// A cutter engraving a small spiral, one step per tick, running from the moment it shows.
class CAboutAnimation : public QWidget {
public:
    explicit CAboutAnimation(QWidget* parent);
    int GetFrame() const { return m_frame; }

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_frame = 0;
};

class CAboutDlg : public CModalDialog {
public:
    CAboutDlg();

    // "Version " and the program file's version, or "Unknown Version!".
    BOOL OnInitDialog() override;
    const std::string& GetVersionLine() const { return m_strVersionLine; }
    // The line for a version text (empty: unknown).
    static std::string VersionLine(const std::string& version);

protected:
    void CreateControls(QDialog& window) override;

private:
    std::string m_strVersionLine;
};
