// The Engrave wizard: a modeless sheet of four pages walked through once per toolpath and
// once more to write the NC program. It owns the toolpaths, knows the one the pages edit,
// numbers new ones, tells the main frame it is open, and on closing releases every mark
// it put on the drawing.
#pragma once

#include "cam/engraving_info.h"
#include "platform/cmdtarget.h"
#include "platform/windef.h"

#include <memory>
#include <string>
#include <vector>

class CEngravingPropSheet;
class CEtchelView;
class QDialog;
class QPushButton;
class QStackedWidget;
class QWidget;

constexpr UINT ID_WIZBACK = 12323;
constexpr UINT ID_WIZNEXT = 12324;
constexpr UINT ID_WIZFINISH = 12325;
// Wizard button bits.
enum { PSWIZB_BACK = 1, PSWIZB_NEXT = 2, PSWIZB_FINISH = 4 };

// A page of the wizard: its controls, each named by its id, made when first shown.
class CTPPropertyPage {
public:
    CTPPropertyPage(UINT nIDTemplate, const char* caption) : m_templateId(nIDTemplate), m_caption(caption) {}
    virtual ~CTPPropertyPage() = default;
    CTPPropertyPage(const CTPPropertyPage&) = delete;
    CTPPropertyPage& operator=(const CTPPropertyPage&) = delete;

    UINT GetTemplateId() const { return m_templateId; }
    const char* GetCaption() const { return m_caption; }
    CEngravingPropSheet* GetSheet() const { return m_sheet; }
    QWidget* GetWindow() const { return m_window; }
    QWidget* GetDlgItem(UINT id) const;
    template <class W>
    W* Item(UINT id) const { return dynamic_cast<W*>(GetDlgItem(id)); }

    virtual BOOL OnSetActive() { return TRUE; }
    // FALSE keeps the page.
    virtual BOOL OnKillActive() { return TRUE; }
    // -1 keeps the page; 0 goes to the next (previous) one.
    virtual int OnWizardNext() { return 0; }
    virtual int OnWizardBack() { return 0; }
    virtual void OnWizardFinish() {}
    // The page's window goes with the sheet's.
    virtual void OnDestroyWindow() {}

protected:
    virtual void CreateControls(QWidget& page) = 0;
    virtual void OnInitDialog() {}

private:
    friend class CEngravingPropSheet;
    UINT m_templateId;
    const char* m_caption;
    CEngravingPropSheet* m_sheet = nullptr;
    QWidget* m_window = nullptr;
};

class CWizPgSelectGeometry;
class CWizPgSelectCutParams;
class CWizPgEngraveJobSummary;
class CWizPgGenerateNCFile;

typedef std::vector<std::unique_ptr<CEngravingInfo>> CEngravingInfoList;

class CEngravingPropSheet : public CCmdTarget {
public:
    enum { PAGE_SELECT_GEOMETRY, PAGE_CUT_PARAMS, PAGE_SUMMARY, PAGE_GENERATE };

    CEngravingPropSheet(UINT nIDCaption, CEtchelView* view, UINT iSelectPage = 0);
    ~CEngravingPropSheet() override;
    CEngravingPropSheet(const CEngravingPropSheet&) = delete;
    CEngravingPropSheet& operator=(const CEngravingPropSheet&) = delete;

    // The window, shown without waiting; 0 when the job record cannot be had (the sheet
    // then deletes nothing: the caller still owns it).
    int Create();
    // The wizard open now, or null.
    static CEngravingPropSheet* Current();

    CEngravingInfo* AddToolpath(const CEngravingInfo* source);
    int SetCurrentToolpath(CEngravingInfo* toolpath);
    CEngravingInfo* GetCurrentToolpath() const { return m_current; }
    int GetToolpathCount() const { return int(m_toolpaths.size()); }
    int GetToolpathCounter() const { return m_counter; }
    void IncrementToolpathCounter() { ++m_counter; }
    // 0 when there is no such toolpath. The one now at that place (else the last) becomes
    // current, none when the list is empty.
    int RemoveToolpath(int index);
    const CEngravingInfoList& GetToolpaths() const { return m_toolpaths; }
    int IndexOf(const CEngravingInfo* toolpath) const;

    CEtchelView* GetView() const { return m_view; }
    QDialog* GetWindow() const { return m_window; }
    CTPPropertyPage* GetPage(int index) const;
    CTPPropertyPage* GetActivePage() const { return GetPage(m_active); }
    int GetActiveIndex() const { return m_active; }
    CWizPgSelectGeometry& SelectGeometryPage() { return *m_selectGeometry; }
    CWizPgSelectCutParams& CutParamsPage() { return *m_cutParams; }
    CWizPgEngraveJobSummary& SummaryPage() { return *m_summary; }
    CWizPgGenerateNCFile& GeneratePage() { return *m_generate; }

    void SetWizardButtons(int flags);
    // Back, Next and Finish disabled or back to their wizard state; Cancel stays.
    void EnableWizardButtons(bool enable);
    QPushButton* GetButton(UINT id) const;
    // Leaves the shown page (it may refuse) and shows another.
    BOOL SetActivePage(int index);
    void PressBack();
    void PressNext();
    void PressFinish();
    void PressCancel();
    void ShowSheet(bool show);
    // The sheet closes once the current message is done.
    void PostClose();
    // The sheet closes now: the drawing's entities are about to go.
    void CloseNow();

    // The main frame's wizard flags: open, and selecting geometry.
    static void SetSelecting(int selecting);

protected:
    // The cancel command posted by PostClose ends the sheet.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void CreatePage(CTPPropertyPage* page);
    // The window is gone: marks released, the frame told, the sheet deleted.
    void PostNcDestroy();

    std::unique_ptr<CWizPgSelectGeometry> m_selectGeometry;
    std::unique_ptr<CWizPgSelectCutParams> m_cutParams;
    std::unique_ptr<CWizPgEngraveJobSummary> m_summary;
    std::unique_ptr<CWizPgGenerateNCFile> m_generate;
    int m_counter = 1;
    CEngravingInfo* m_current = nullptr;
    CEngravingInfoList m_toolpaths;

    std::string m_caption;
    CEtchelView* m_view;
    UINT m_firstPage;
    QDialog* m_window = nullptr;
    QStackedWidget* m_stack = nullptr;
    int m_active = -1;
    int m_buttons = 0;
    bool m_closing = false;
};

// The main frame's wizard flags: the shell hands the wizard a function that sets them.
void CamUiInstallWizardFlags(void (*set)(int open, int selecting));

// Engrave, after the view found both libraries: the wizard over the view; null when none
// opened (one is open already, or its window could not be made).
CEngravingPropSheet* OpenEngraveWizard(CEtchelView* view);
