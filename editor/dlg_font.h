// The font dialog of the texts: the built-in stroke font or one of the TrueType faces
// fontconfig knows, with its weight; the choice is written into the caller's font.
#pragma once

#include "platform/font_list.h"
#include "shell/widgets/base_dialog.h"

#include <vector>

class CFontAttr;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;

constexpr UINT IDD_ENG_FONT = 151;
constexpr UINT IDC_FONT_TRUETYPE = 1020;
constexpr UINT IDC_FONT_STROKE = 1021;
constexpr UINT IDC_FONT_FACES = 1022;
constexpr UINT IDC_FONT_STYLES = 1023;
constexpr UINT IDC_FONT_SAMPLE = 1024;
constexpr UINT IDC_FONT_STROKE_NAMES = 1025;
constexpr UINT IDC_FONT_STROKE_STYLES = 1026;

class CEngFontDialog : public CBaseDialog {
public:
    enum { MODE_TRUETYPE = 0, MODE_STROKE = 1 };
    // font is not owned; it is changed only on OK.
    explicit CEngFontDialog(CFontAttr* font);
    // The font's face (without regard to case) and the style nearest its weight are
    // selected; a face fontconfig does not know selects the first one, without a message.
    BOOL OnInitDialog() override;
    // Stroke mode: the stroke font "Default", weight 4; TrueType mode: the chosen face
    // with the chosen weight in hundreds.
    void OnOK() override;
    int GetMode() const { return m_nMode; }

protected:
    void CreateControls(QDialog& window) override;

private:
    void ShowMode(int mode);
    void FillStyles(int weight);
    void UpdateSample();

    CFontAttr* m_pFont;
    int m_nMode;
    std::vector<FontFamilyEntry> m_families;
    QRadioButton* m_pTrueType = nullptr;
    QRadioButton* m_pStroke = nullptr;
    QListWidget* m_pFaces = nullptr;
    QListWidget* m_pStyles = nullptr;
    QGroupBox* m_pSampleGroup = nullptr;
    QLabel* m_pSample = nullptr;
    QComboBox* m_pStrokeNames = nullptr;
    QComboBox* m_pStrokeStyles = nullptr;
};
