// The preview panel of the drawing file prompts: a picture of the file the user points at
// and its statistics (file size, width, height, layers, entities). Only drawings and
// templates are read; any other file, one that does not read, or one too large to read
// quickly shows its size alone.
#pragma once
#include "model/db_view.h"
#include "platform/ui_services.h"
#include "platform/wnd.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

class CDatabase;
class QLabel;

constexpr UINT IDD_FILE_PREVIEW = 176;
constexpr UINT IDC_PREVIEW_PICTURE = 101;
constexpr UINT IDC_PREVIEW_SIZE = 155;
constexpr UINT IDC_PREVIEW_WIDTH = 156;
constexpr UINT IDC_PREVIEW_HEIGHT = 157;
constexpr UINT IDC_PREVIEW_LAYERS = 158;
constexpr UINT IDC_PREVIEW_ENTITIES = 159;

// Files above this size are not read for the preview.
constexpr long long kMaxPreviewBytes = 16 * 1024 * 1024;

// The picture: a drawing read into a database of its own and drawn into an image.
class CPictButton : public QWidget {
public:
    CPictButton(QWidget* parent, QSize size);
    ~CPictButton() override;

    // White with a sunken frame.
    void Clear();
    // Reads the drawing and draws it zoomed to its extents; the loaded flag (1 read).
    int LoadPreview(const std::string& path);
    const QImage& Picture() const { return m_picture; }

    int m_bLoaded = 0;
    double m_height = 0, m_width = 0;
    int m_nLayers = 0;
    long m_nEntities = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    CWnd m_window;  // the window the view record maps onto: the picture's size
    CDBView m_view;
    bool m_bAttached = false;
};

class CFilePreview : public IFilePreview {
public:
    QWidget* CreatePanel(QWidget* parent) override;
    void OnFileNameChange(const std::string& path) override;
    // The statistics: size, and when the file was read, width, height, layers, entities.
    void UpdatePreview();
    std::string GetStatistic(UINT nID) const;
    CPictButton* Picture() const { return m_pPicture; }
    const std::string& GetPath() const { return m_strPath; }

private:
    void SetStatistic(UINT nID, const std::string& text);

    // Both live with the prompt's dialog.
    QPointer<CPictButton> m_pPicture;
    QPointer<QWidget> m_pPanel;
    std::string m_strPath;
};
