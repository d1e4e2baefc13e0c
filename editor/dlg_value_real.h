// The number dialogs of the commands: one value (a radius, an angle, a factor, a height, a
// distance) or two (a rectangle's width and height), each with its label and, when given,
// the range it must lie in; the window title names what is asked for.
#pragma once

#include "shell/widgets/base_dialog.h"

#include <string>

class CSelTask;
class QLineEdit;

constexpr UINT IDD_ENTER_ONE_REAL = 140;
constexpr UINT IDD_ENTER_TWO_REALS = 141;
constexpr UINT IDC_REAL_FIRST = 1000;
constexpr UINT IDC_REAL_SECOND = 1001;
constexpr UINT IDC_REAL_FIRST_LABEL = 1005;
constexpr UINT IDC_REAL_SECOND_LABEL = 1006;

// A closed range a value must lie in.
struct ValueLimits {
    double minimum;
    double maximum;
};

// The fields both dialogs are made of: the first seeded with the typed character, a comma
// in it moving on to the second.
class CDlgRealValues : public CBaseDialog {
public:
    BOOL OnInitDialog() override;
    // Every value read and within its range, else the dialog stays open with a message.
    void OnOK() override;

    double GetValue(int n) const { return m_values[n]; }
    void SetValue(int n, double value) { m_values[n] = value; }
    UINT GetTypedChar() const { return m_nTypedChar; }
    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetLabel(int n) const { return m_labels[n]; }
    BOOL HasLimits(int n) const { return m_hasLimits[n]; }

protected:
    CDlgRealValues(UINT nIDTemplate, int count);
    void CreateControls(QDialog& window) override;
    void SetLimits(int n, const ValueLimits* limits);

    int m_nCount;
    double m_values[2] = {0, 0};
    ValueLimits m_limits[2] = {{0, 0}, {0, 0}};
    BOOL m_hasLimits[2] = {FALSE, FALSE};
    UINT m_nTypedChar = 0;
    std::string m_labels[2];
    std::string m_strTitle;

private:
    QLineEdit* m_pEdits[2] = {nullptr, nullptr};
};

class CDlg1Real : public CDlgRealValues {
public:
    CDlg1Real();
    // Title and label from the string table; the character through KeypadChar.
    void Setup(UINT titleId, UINT labelId, double value, UINT typedChar, const ValueLimits* limits);
    double GetValue() const { return m_values[0]; }
};

class CDlg2Real : public CDlgRealValues {
public:
    CDlg2Real();
    // The texts as given; the character unchanged.
    void Setup(const char* title, const char* firstLabel, const char* secondLabel, double first, double second,
               UINT typedChar, const ValueLimits* firstLimits, const ValueLimits* secondLimits);
};

// The one-number dialog a command asks while it runs, offering *value and seeded with the
// typed character, the task deactivated meanwhile; 1 with *value set on OK. Without
// limits any number is taken.
int AskTaskValue(CSelTask& task, UINT titleId, UINT labelId, UINT ch, const ValueLimits* limits, double* value);
