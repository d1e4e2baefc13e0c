#include "shell/file_preview.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "dxf/adapter/db_file.h"
#include "model/picture_helpers.h"
#include "platform/dc.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cstdio>
#include <sys/stat.h>

namespace {
constexpr int kPaletteSilver = 7;
const GeoBox kEmptyWorld = {0, 0, 4, 3};
}  // namespace

CPictButton::CPictButton(QWidget* parent, QSize size) : QWidget(parent)
{
    setObjectName(QString::number(IDC_PREVIEW_PICTURE));
    setFixedSize(size);
    m_picture = QImage(size, QImage::Format_RGB32);
    m_window.Create(nullptr, "preview", 0, RECT{0, 0, size.width(), size.height()}, nullptr, 0);
    Clear();
}

CPictButton::~CPictButton()
{
    m_window.DestroyWindow();
}

void CPictButton::Clear()
{
    m_picture.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&m_picture);
    DrawSunkenFrame(&dc, RECT{0, 0, m_picture.width(), m_picture.height()});
    update();
}

int CPictButton::LoadPreview(const std::string& path)
{
    if (!m_bAttached)
        m_bAttached = m_view.Attach(&m_window, kEmptyWorld, kPaletteSilver) != 0;
    struct stat st {};
    const bool small = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxPreviewBytes;
    // A drawing of its own for every file: nothing of the last one stays.
    auto db = std::make_unique<CDatabase>();
    m_bLoaded = small && DbReadFile(db.get(), path.c_str()) ? 1 : 0;
    if (!m_bLoaded || !m_bAttached)
        return m_bLoaded;
    GeoBox extents {};
    if (db->GetExtents(extents, nullptr)) {
        m_width = extents.xmax - extents.xmin;
        m_height = extents.ymax - extents.ymin;
        m_view.SetWindow(extents);
        double w = 0, h = 0;
        m_view.GetWindowSize(&w, &h);
        if (w * 1.1 > VIEW_MIN_ZOOM_WIDTH)
            m_view.SetWindowSize(w * 1.1, h * 1.1);
    } else {
        m_width = m_height = 0;
        m_view.SetWindow(kEmptyWorld);
    }
    m_nLayers = db->GetLayers() ? db->GetLayers()->count : 0;
    m_nEntities = db->GetItemCount();
    CDC dc;
    dc.AttachImage(&m_picture);
    m_view.BeginDrawDC(&dc);
    m_view.FillRect(nullptr, m_view.GetBackgroundColor());
    m_view.DrawDatabase(db.get(), nullptr);
    m_view.EndDrawDC();
    update();
    return m_bLoaded;
}

void CPictButton::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, m_picture);
}

// ---------------------------------------------------------------------------------------

QWidget* CFilePreview::CreatePanel(QWidget* parent)
{
    m_pPanel = new QWidget(parent);
    m_pPanel->setObjectName(QString::number(IDD_FILE_PREVIEW));
    auto* layout = new QHBoxLayout(m_pPanel);
    auto* pictureGroup = new QGroupBox("File Preview", m_pPanel);
    auto* pictureLayout = new QVBoxLayout(pictureGroup);
    m_pPicture = new CPictButton(pictureGroup, QSize(138, 99));
    pictureLayout->addWidget(m_pPicture);
    auto* stats = new QGroupBox("Statistics", m_pPanel);
    auto* form = new QFormLayout(stats);
    const struct {
        const char* label;
        UINT id;
    } rows[] = {{"Filesize:", IDC_PREVIEW_SIZE},
                {"Width:", IDC_PREVIEW_WIDTH},
                {"Height:", IDC_PREVIEW_HEIGHT},
                {"# Layers:", IDC_PREVIEW_LAYERS},
                {"# Entities:", IDC_PREVIEW_ENTITIES}};
    for (const auto& row : rows) {
        auto* value = new QLabel(stats);
        value->setObjectName(QString::number(row.id));
        value->setMinimumWidth(90);
        form->addRow(row.label, value);
    }
    layout->addWidget(pictureGroup);
    layout->addWidget(stats);
    return m_pPanel;
}

void CFilePreview::OnFileNameChange(const std::string& path)
{
    m_strPath = path;
    if (m_pPicture)
        m_pPicture->Clear();
    UpdatePreview();
}

void CFilePreview::UpdatePreview()
{
    if (!m_pPicture)
        return;
    char text[64];
    struct stat st {};
    if (!m_strPath.empty() && stat(m_strPath.c_str(), &st) == 0) {
        std::snprintf(text, sizeof text, "%ld bytes", long(st.st_size));
        SetStatistic(IDC_PREVIEW_SIZE, text);
    } else {
        SetStatistic(IDC_PREVIEW_SIZE, "");
    }
    if (!m_strPath.empty() && m_pPicture->LoadPreview(m_strPath)) {
        std::snprintf(text, sizeof text, "%.4lf", m_pPicture->m_height);
        SetStatistic(IDC_PREVIEW_HEIGHT, text);
        std::snprintf(text, sizeof text, "%.4lf", m_pPicture->m_width);
        SetStatistic(IDC_PREVIEW_WIDTH, text);
        SetStatistic(IDC_PREVIEW_LAYERS, std::to_string(m_pPicture->m_nLayers));
        SetStatistic(IDC_PREVIEW_ENTITIES, std::to_string(m_pPicture->m_nEntities));
    } else {
        for (UINT id : {IDC_PREVIEW_WIDTH, IDC_PREVIEW_HEIGHT, IDC_PREVIEW_LAYERS, IDC_PREVIEW_ENTITIES})
            SetStatistic(id, "");
    }
    m_pPicture->update();
}

void CFilePreview::SetStatistic(UINT nID, const std::string& text)
{
    if (auto* label = m_pPanel ? m_pPanel->findChild<QLabel*>(QString::number(nID)) : nullptr)
        label->setText(QString::fromStdString(text));
}

std::string CFilePreview::GetStatistic(UINT nID) const
{
    auto* label = m_pPanel ? m_pPanel->findChild<QLabel*>(QString::number(nID)) : nullptr;
    return label ? label->text().toStdString() : std::string();
}
