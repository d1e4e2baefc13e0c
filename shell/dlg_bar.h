// The dialog bar under the tool bars: the coordinate-mode button (Abs, Rel, Polar), the
// cursor's coordinate read-out, the "Type:" and "Layers:" buttons and the current-layer
// combo box that follows the drawing's layers.
#pragma once
#include "shell/widgets/layer_combo.h"
#include "model/pt2.h"
#include "platform/cmdtarget.h"
#include "shell/widgets/bar_dialog.h"
#include "shell/widgets/small_fixed_font.h"

#include <QAbstractButton>
#include <string>

class CDC;
class CFilter;
class CFrameWnd;
class CLayer;

constexpr UINT IDD_DIALOG_BAR = 102;
constexpr UINT IDC_COORD_READOUT = 108;
constexpr UINT IDC_LAYER_COMBO = 131;
constexpr UINT IDC_COORD_MODE = 151;
constexpr UINT IDC_LAYERS_BUTTON = 152;
constexpr UINT IDC_TYPE_BUTTON = 153;

// The read-out's two texts for a point in a coordinate mode (0 absolute, 1 relative,
// 2 polar): relative and polar are measured from the filter's reference point when it
// has one, else they show the absolute values under their "r(" or "p(" prefix. Each text
// holds at most 23 characters.
void FormatCoordinates(int mode, const CPt2& point, const CFilter& filter, std::string* left, std::string* right);

// An owner-drawn caption button: face, sunken frame, the caption centred in the small font.
class CCustomBtn : public QAbstractButton {
public:
    CCustomBtn(const std::string& caption, QWidget* parent);
    const std::string& Caption() const { return m_strCaption; }
    void DrawButton(CDC* pDC, const RECT& rcItem, bool pressed);

protected:
    void paintEvent(QPaintEvent* event) override;
    std::string m_strCaption;

private:
    CSmallFixedFont m_font;
};

// The coordinate-mode button.
class CCoordType : public CCustomBtn {
public:
    explicit CCoordType(QWidget* parent);
    int GetMode() const { return m_nMode; }
    // A different mode becomes the application's coordinate-entry mode and the caption.
    void SetMode(int mode);

private:
    int m_nMode = 0;
};

// The read-out: the left text right-aligned up to the middle, the right text after it.
class CCoordBtn : public QAbstractButton {
public:
    explicit CCoordBtn(QWidget* parent);
    void SetText(const std::string& left, const std::string& right);
    // Forget the texts (the bar formats them again at the next paint) and repaint.
    void InvalidateText();
    bool NeedsText() const { return m_nLeftLength == 0; }
    const std::string& LeftText() const { return m_strLeft; }
    const std::string& RightText() const { return m_strRight; }
    void DrawItem(CDC* pDC, const RECT& rcItem);

    std::function<void()> m_formatText;  // fills the texts when they were forgotten

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_strLeft, m_strRight;
    int m_nLeftLength = 0, m_nRightLength = 0;
    CSmallFixedFont m_font;
};

class CDlgBar : public CBarDialog, public CCmdTarget {
public:
    CDlgBar();
    // Builds the bar docked at the top of the frame, the last point at (0, 0).
    BOOL Create(CFrameWnd* pParentFrame);

    void SetCoordinates(const CPt2& point);
    void SetCoordMode(int mode);
    int GetCoordMode() const { return m_pModeBtn ? m_pModeBtn->GetMode() : 0; }
    CLayerCombo& GetLayerCombo() { return m_layerCombo; }
    CCoordBtn* GetReadout() const { return m_pReadout; }
    CCoordType* GetModeButton() const { return m_pModeBtn; }
    QAbstractButton* GetTypeButton() const { return m_pTypeBtn; }
    QAbstractButton* GetLayersButton() const { return m_pLayersBtn; }

    // WM_LAYER_NOTIFY: operations 0 to 5 on the combo's layer interface; 4 gives the
    // combo's selected layer, everything else 0.
    LRESULT OnLayerUINotify(WPARAM wParam, LPARAM lParam);
    // The combo's accepted choice: the view moves the selection there, or, when it moved
    // nothing, the layer becomes the drawing's current layer.
    void OnLayerChosen();
    void OnModeClicked();

protected:
    void CreateControls(QWidget& window) override;
    // The bar stays: Enter and Esc do nothing.
    void OnCancel() override {}

private:
    void FormatText();
    // The keyboard goes back to the frame's view, so typing reaches the current task.
    void FocusToFrame();
    void PostToView(UINT nCommand);

    CFrameWnd* m_pFrame = nullptr;
    CCustomBtn* m_pTypeBtn = nullptr;
    CCustomBtn* m_pLayersBtn = nullptr;
    CCoordBtn* m_pReadout = nullptr;
    CCoordType* m_pModeBtn = nullptr;
    CLayerCombo m_layerCombo;
    CPt2 m_lastPoint;

    DECLARE_MESSAGE_MAP()
};
