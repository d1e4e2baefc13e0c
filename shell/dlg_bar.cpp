#include "shell/dlg_bar.h"

#include "model/database.h"
#include "model/layer.h"
#include "model/picture_helpers.h"
#include "platform/frame.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/string_table.h"
#include "shell/etchel_app.h"
#include "shell/settings/number_format.h"
#include "platform/owner_draw_combo.h"
#include "platform/owner_draw_item.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

constexpr UINT IDS_MODE_ABS = 2514;  // + mode: "Abs", "Rel", "Polar"
constexpr UINT IDS_LAYERS = 2517;
constexpr UINT IDS_TYPE = 2518;
constexpr int kTextMax = 23;
constexpr double kRadiansPerDegree = 0.0174532925199433;

// The bar's controls in pixels, from their places in dialog units at one and a half
// pixels per unit.
QRect Place(int x, int y, int w, int h)
{
    return QRect(x * 3 / 2, y * 3 / 2, w * 3 / 2, h * 3 / 2);
}

std::string Cut(const char* text)
{
    std::string s(text);
    return s.size() > size_t(kTextMax) ? s.substr(0, kTextMax) : s;
}

// Paints a control's whole item through a device context over an image.
template <class Draw>
void PaintThroughDC(QWidget& widget, Draw draw)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CDC dc;
        dc.AttachImage(&image);
        const RECT rc = {0, 0, widget.width(), widget.height()};
        draw(&dc, rc);
    }
    QPainter(&widget).drawImage(0, 0, image);
}

// The top edge of a text centred in the rectangle in the context's font.
int TextTop(CDC* pDC, const RECT& rc)
{
    TEXTMETRIC tm {};
    pDC->GetTextMetrics(&tm);
    return (rc.bottom - tm.tmAscent - rc.top) / 2 + 1;
}

// The popup list of a combo closing: the keyboard goes back.
class CCloseUpFilter : public QObject {
public:
    CCloseUpFilter(std::function<void()> onClose, QObject* parent) : QObject(parent), m_onClose(std::move(onClose)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_onClose();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClose;
};

}  // namespace

void FormatCoordinates(int mode, const CPt2& point, const CFilter& filter, std::string* left, std::string* right)
{
    double x = point.x, y = point.y;
    CPt2 reference;
    if (mode != 0 && filter.GetReferencePoint(&reference)) {
        x -= reference.x;
        y -= reference.y;
    }
    char a[128], b[128];
    switch (mode) {
    case 1:
        FormatPrecision(a, sizeof a, "r(%.^lf,", x);
        FormatPrecision(b, sizeof b, "%.^lf)", y);
        break;
    case 2: {
        double angle = std::atan2(y, x) / kRadiansPerDegree;
        if (angle < 0)
            angle += 360;
        FormatPrecision(a, sizeof a, "p(%.^lf,", std::sqrt(x * x + y * y));
        FormatPrecision(b, sizeof b, "%.^lf)", angle);
        break;
    }
    default:
        FormatPrecision(a, sizeof a, "%.^lf,", x);
        FormatPrecision(b, sizeof b, "%.^lf", y);
        break;
    }
    *left = Cut(a);
    *right = Cut(b);
}

// ---------------------------------------------------------------------------------------

CCustomBtn::CCustomBtn(const std::string& caption, QWidget* parent) : QAbstractButton(parent), m_strCaption(caption)
{
    setFocusPolicy(Qt::TabFocus);
}

void CCustomBtn::paintEvent(QPaintEvent*)
{
    PaintThroughDC(*this, [this](CDC* pDC, const RECT& rc) { DrawButton(pDC, rc, isDown()); });
}

void CCustomBtn::DrawButton(CDC* pDC, const RECT& rcItem, bool pressed)
{
    RECT rc = rcItem;
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    if (pressed) {
        rc.left += 1;
        rc.top += 1;
    }
    DrawSunkenFrame(pDC, rc);
    rc = InsetRect(rc, 2, 2);
    CFont* previous = pDC->SelectObject(&m_font);
    const int top = TextTop(pDC, rc) + (pressed ? 1 : 0);
    const SIZE extent = pDC->GetTextExtent(m_strCaption.c_str());
    const int x = rc.left + (rc.right - rc.left - extent.cx) / 2;
    pDC->SetBkColor(GetSysColor(COLOR_BTNFACE));
    pDC->ExtTextOut(x, top, ETO_CLIPPED, &rc, m_strCaption.c_str());
    pDC->SelectObject(previous);
}

CCoordType::CCoordType(QWidget* parent) : CCustomBtn(LoadString(IDS_MODE_ABS), parent) {}

void CCoordType::SetMode(int mode)
{
    if (mode == m_nMode || mode < 0 || mode > 2)
        return;
    if (CEtchelApp* app = GetEtchelApp())
        app->m_nCoordMode = mode;
    m_nMode = mode;
    m_strCaption = LoadString(IDS_MODE_ABS + UINT(mode));
    update();
}

CCoordBtn::CCoordBtn(QWidget* parent) : QAbstractButton(parent)
{
    // A read-out, not a button: clicks do nothing.
    setEnabled(false);
}

void CCoordBtn::SetText(const std::string& left, const std::string& right)
{
    m_strLeft = left;
    m_strRight = right;
    m_nLeftLength = int(left.size());
    m_nRightLength = int(right.size());
}

void CCoordBtn::InvalidateText()
{
    m_nLeftLength = m_nRightLength = 0;
    update(rect().adjusted(2, 2, -2, -2));
}

void CCoordBtn::paintEvent(QPaintEvent*)
{
    PaintThroughDC(*this, [this](CDC* pDC, const RECT& rc) { DrawItem(pDC, rc); });
}

void CCoordBtn::DrawItem(CDC* pDC, const RECT& rcItem)
{
    if (NeedsText() && m_formatText)
        m_formatText();
    pDC->FillSolidRect(&rcItem, GetSysColor(COLOR_BTNFACE));
    DrawSunkenFrame(pDC, rcItem);
    const RECT rc = InsetRect(rcItem, 2, 2);
    CFont* previous = pDC->SelectObject(&m_font);
    const int mid = (rc.left + rc.right) / 2;
    const int top = TextTop(pDC, rc);
    pDC->SetBkColor(GetSysColor(COLOR_BTNFACE));
    const RECT leftPart = {rc.left, rc.top, mid + 6, rc.bottom};
    const RECT rightPart = {mid + 7, rc.top, rc.right, rc.bottom};
    const UINT align = pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->ExtTextOut(mid + 6, top, ETO_CLIPPED | ETO_OPAQUE, &leftPart, m_strLeft.c_str(), m_nLeftLength);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->ExtTextOut(mid + 7, top, ETO_CLIPPED, &rightPart, m_strRight.c_str(), m_nRightLength);
    pDC->SetTextAlign(align);
    pDC->SelectObject(previous);
}

// ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDlgBar, CCmdTarget)
    ON_MESSAGE(WM_LAYER_NOTIFY, OnLayerUINotify)
END_MESSAGE_MAP()

CDlgBar::CDlgBar() = default;

BOOL CDlgBar::Create(CFrameWnd* pParentFrame)
{
    m_pFrame = pParentFrame;
    m_lastPoint = CPt2(0, 0);
    return CBarDialog::Create(IDD_DIALOG_BAR, pParentFrame, kBarTop);
}

void CDlgBar::CreateControls(QWidget& window)
{
    // The strip spans the frame; the controls keep their places at its left.
    window.setMinimumWidth(Place(0, 0, 376, 22).width());
    window.setFixedHeight(Place(0, 0, 376, 22).height());
    m_pModeBtn = new CCoordType(&window);
    m_pModeBtn->setObjectName(QString::number(IDC_COORD_MODE));
    m_pModeBtn->setGeometry(Place(6, 2, 31, 17));
    m_pReadout = new CCoordBtn(&window);
    m_pReadout->setObjectName(QString::number(IDC_COORD_READOUT));
    m_pReadout->setGeometry(Place(36, 2, 129, 17));
    m_pReadout->m_formatText = [this] { FormatText(); };
    m_pTypeBtn = new CCustomBtn(LoadString(IDS_TYPE), &window);
    m_pTypeBtn->setObjectName(QString::number(IDC_TYPE_BUTTON));
    m_pTypeBtn->setGeometry(Place(185, 2, 30, 17));
    m_pLayersBtn = new CCustomBtn(LoadString(IDS_LAYERS), &window);
    m_pLayersBtn->setObjectName(QString::number(IDC_LAYERS_BUTTON));
    m_pLayersBtn->setGeometry(Place(235, 2, 38, 17));
    QComboBox* combo = m_layerCombo.Create(&window, IDC_LAYER_COMBO);
    const QRect comboPlace = Place(274, 2, 86, 70);
    combo->setGeometry(comboPlace.x(), comboPlace.y(), comboPlace.width(), m_pLayersBtn->height() - 6);
    static_cast<COwnerDrawCombo*>(combo)->SetFieldHeight(m_pLayersBtn->height() - 6);
    m_layerCombo.Fill();

    QObject::connect(m_pModeBtn, &QAbstractButton::clicked, m_pModeBtn, [this] { OnModeClicked(); });
    QObject::connect(m_pTypeBtn, &QAbstractButton::clicked, m_pTypeBtn, [this] {
        PostToView(ID_TOOLS_TYPE);
        FocusToFrame();
    });
    QObject::connect(m_pLayersBtn, &QAbstractButton::clicked, m_pLayersBtn, [this] { PostToView(ID_EDIT_LAYERS); });
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo, [this](int) { OnLayerChosen(); });
    if (QWidget* popup = combo->view() ? combo->view()->window() : nullptr)
        popup->installEventFilter(new CCloseUpFilter([this] { FocusToFrame(); }, combo));
}

void CDlgBar::SetCoordinates(const CPt2& point)
{
    m_lastPoint = point;
    if (m_pReadout)
        m_pReadout->InvalidateText();
}

void CDlgBar::SetCoordMode(int mode)
{
    if (!m_pModeBtn || mode == m_pModeBtn->GetMode())
        return;
    m_pModeBtn->SetMode(mode);
    m_pReadout->InvalidateText();
}

void CDlgBar::OnModeClicked()
{
    SetCoordMode((GetCoordMode() + 1) % 3);
    FocusToFrame();
}

void CDlgBar::FormatText()
{
    CEtchelApp* app = GetEtchelApp();
    if (!app || !m_pReadout)
        return;
    std::string left, right;
    FormatCoordinates(GetCoordMode(), m_lastPoint, app->m_filter, &left, &right);
    m_pReadout->SetText(left, right);
}

LRESULT CDlgBar::OnLayerUINotify(WPARAM wParam, LPARAM lParam)
{
    auto* layer = reinterpret_cast<CLayer*>(lParam);
    switch (wParam) {
    case 0: m_layerCombo.SetLayers(reinterpret_cast<GeoList*>(lParam)); break;
    case 1: m_layerCombo.LayerChanged(layer); break;
    case 2: m_layerCombo.LayerAdded(layer); break;
    case 3: m_layerCombo.LayerRemoved(layer); break;
    case 4: return reinterpret_cast<LRESULT>(m_layerCombo.GetSelectedLayer());
    case 5: m_layerCombo.SelectLayer(layer); break;
    default: break;
    }
    return 0;
}

void CDlgBar::OnLayerChosen()
{
    CLayer* layer = m_layerCombo.GetSelectedLayer();
    if (!layer)
        return;
    FocusToFrame();
    CView* view = m_pFrame ? m_pFrame->GetActiveView() : nullptr;
    const LRESULT moved = view ? ::SendMessage(view, WM_LAYER_NOTIFY, 5, reinterpret_cast<LPARAM>(layer)) : 0;
    if (!moved)
        m_layerCombo.OnLayerChosen(layer);
}

void CDlgBar::FocusToFrame()
{
    CView* view = m_pFrame ? m_pFrame->GetActiveView() : nullptr;
    if (!view)
        return;
    view->SetFocus();
    if (QWidget* widget = view->GetWidget())
        widget->setFocus();
}

void CDlgBar::PostToView(UINT nCommand)
{
    if (CView* view = m_pFrame ? m_pFrame->GetActiveView() : nullptr)
        ::PostMessage(view, WM_COMMAND, MAKEWPARAM(WORD(nCommand), 0), 0);
}
