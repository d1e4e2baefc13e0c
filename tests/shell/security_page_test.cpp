// The Security page and the password dialogs as real offscreen Qt dialogs, on a rights table
// standing in for the main frame's and the administrator password in a real "Etchel.ini".
#include "shell/security/admin_password.h"
#include "shell/security/dlg_password.h"
#include "shell/security/dlg_pref_security.h"
#include "shell/security/password_hash.h"
#include "shell/security/security_hooks.h"

#include "platform/gdi.h"
#include "platform/owner_draw_item.h"
#include "platform/winapp.h"
#include "tests/platform/harness_support.h"
#include "tests/shell/real_dialog_support.h"
#include "tests/shell/shell_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char kWrongPassword[] = "You entered an Incorrect Password!";
const char kWrongCurrent[] = "You entered an incorrect 'Current Password'.";
const char kDiffer[] = "You must enter the same password in the 'New Password' and the 'Verify Password' boxes.";
const char kUserModeLock[] = "You cannot modify security settings while in User Mode.";
const char kSaveFailed[] = "Error Saving Security Information";
const char kAdminText[] = "(Current Mode: Administrator)";
const char kUserText[] = "(Current Mode: User)";

// Every modal dialog shows for real; the ids of those shown are kept.
class RecordingRealUi : public RealDialogUi {
public:
    int DoModal(CModalDialogHost& dialog) override
    {
        shown.push_back(dialog.GetDialogId());
        return dialog.RunModal();
    }
    std::vector<UINT> shown;
};

// A bare sheet with the Security page alone.
class SecuritySheet : public CPropertySheet {
public:
    SecuritySheet() : CPropertySheet(0, "Security") { AddPage(&page); }
    CDlgPrefSecurity page;
};

void TypeKeys(QWidget* w, const std::string& text)
{
    for (char c : text) {
        const QString s(QChar::fromLatin1(c));
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, s);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, s);
        QApplication::sendEvent(w, &release);
    }
}

void DoubleClickRow(QListWidget* list, int row)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QWidget* vp = list->viewport();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), vp->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &event);
    }
}

// The password dialog that opens next: text typed into an entry, then OK (or Cancel).
void AnswerPasswordDialog(std::vector<std::pair<UINT, std::string>> entries, bool ok = true)
{
    RunWhenModalShown([entries, ok](QDialog& w) {
        for (const auto& [id, text] : entries)
            TypeKeys(Control<QLineEdit>(w, id), text);
        Control<QPushButton>(w, ok ? IDOK : IDCANCEL)->click();
    });
}

QString ModeText(QDialog& w)
{
    return Control<QLabel>(w, IDC_SECURITY_MODE_TEXT)->text();
}

bool AdminControlsEnabled(QDialog& w)
{
    bool all = true, none = true;
    for (UINT id : {IDC_SECURITY_USER, IDC_SECURITY_ADMIN, IDC_SECURITY_PASSWORD, IDC_SECURITY_NOTE}) {
        const bool on = Control<QWidget>(w, id)->isEnabled();
        all = all && on;
        none = none && !on;
    }
    EXPECT_TRUE(all || none) << "the Administrator's controls go together";
    return all;
}

// A row as painted, its check box and its text area apart.
struct RowLook {
    bool boxCrossed;  // the box's inside holds black
    int darkestText;  // the smallest channel sum among the text pixels
};

RowLook LookAtRow(const CListFns& list, int row)
{
    const int h = 16, w = 200;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CDC dc;
        dc.AttachImage(&image);
        const RECT rc = {0, 0, w, h};
        list.DrawItem(&dc, rc, row, ODA_DRAWENTIRE, 0);
    }
    RowLook look{false, 3 * 255};
    for (int y = 3; y < h - 3; ++y)
        for (int x = 4; x < 3 + h - 4 - 1; ++x)
            look.boxCrossed = look.boxCrossed || (image.pixel(x, y) & 0xFFFFFF) == 0;
    for (int y = 0; y < h; ++y)
        for (int x = 3 + (h - 4) + 7; x < w; ++x) {
            const QRgb p = image.pixel(x, y);
            look.darkestText = std::min(look.darkestText, qRed(p) + qGreen(p) + qBlue(p));
        }
    return look;
}

class SecurityPageTest : public QtWidgetsTest {
protected:
    void SetUp() override
    {
        app.SetProfileName(ini.c_str());
        frameTable.Init(g_defaultLockableCommands, kDefaultLockableCount);
        frameTable.SetAll(1);
        frameTable.SetAllowed(32826, 0);  // Edit Tool Library refused in User mode
        frameTable.SetMode(0);
        hooks = {[] { return s_table; }, [] { return *s_mode; }, [](int mode) { *s_mode = mode; }};
        s_table = &frameTable;
        s_mode = &defaultMode;
        SecurityInstallHooks(&hooks);
    }
    void TearDown() override { SecurityInstallHooks(nullptr); }

    std::string StoredPwd() const { return app.GetProfileString("Security", "Pwd"); }

    // Runs one sheet over the frame's table; act gets the sheet's window and its page.
    int RunSheet(const std::function<void(QDialog&, CDlgPrefSecurity&)>& act)
    {
        SecuritySheet sheet;
        RunWhenModalShown([&](QDialog& w) { act(w, sheet.page); });
        return sheet.DoModal();
    }

    static CSecurityTable* s_table;
    static int* s_mode;
    TempDir dir;
    std::string ini = dir / "Etchel.ini";
    CWinApp app{"Orvelle Engraver"};
    CSecurityTable frameTable;
    int defaultMode = 0;
    SecurityHooks hooks{};
    RecordingRealUi ui;
};

CSecurityTable* SecurityPageTest::s_table = nullptr;
int* SecurityPageTest::s_mode = nullptr;

TEST_F(SecurityPageTest, WithoutAPasswordTheEmptyEntryUnlocksAndSwitchingBackOnThePageAsksNoMore)
{
    ASSERT_EQ(StoredPwd(), "");
    QString before, unlocked, relocked, again;
    bool enabledBefore = true, enabledUnlocked = false, enabledRelocked = true;
    std::vector<UINT> dialogsAfterUnlock;
    const int result = RunSheet([&](QDialog& w, CDlgPrefSecurity&) {
        before = ModeText(w);
        enabledBefore = AdminControlsEnabled(w);
        AnswerPasswordDialog({});
        Control<QPushButton>(w, IDC_SECURITY_CHANGE_MODE)->click();
        unlocked = ModeText(w);
        enabledUnlocked = AdminControlsEnabled(w);
        dialogsAfterUnlock = ui.shown;
        Control<QPushButton>(w, IDC_SECURITY_CHANGE_MODE)->click();
        relocked = ModeText(w);
        enabledRelocked = AdminControlsEnabled(w);
        Control<QPushButton>(w, IDC_SECURITY_CHANGE_MODE)->click();  // no dialog this time
        again = ModeText(w);
        Control<QPushButton>(w, IDOK)->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(before, kUserText);
    EXPECT_FALSE(enabledBefore);
    EXPECT_EQ(unlocked, kAdminText);
    EXPECT_TRUE(enabledUnlocked);
    EXPECT_EQ(dialogsAfterUnlock, (std::vector<UINT>{0, IDD_ENTER_PASSWORD}));
    EXPECT_EQ(relocked, kUserText);
    EXPECT_FALSE(enabledRelocked);
    EXPECT_EQ(again, kAdminText);
    EXPECT_EQ(ui.shown, (std::vector<UINT>{0, IDD_ENTER_PASSWORD}));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(frameTable.GetMode(), 1);  // OK hands the mode to the frame's table

    // A new sheet asks again.
    frameTable.SetMode(0);
    ui.shown.clear();
    RunSheet([&](QDialog& w, CDlgPrefSecurity&) {
        AnswerPasswordDialog({}, false);
        Control<QPushButton>(w, IDC_SECURITY_CHANGE_MODE)->click();
        again = ModeText(w);
        Control<QPushButton>(w, IDOK)->click();
    });
    EXPECT_EQ(ui.shown, (std::vector<UINT>{0, IDD_ENTER_PASSWORD}));
    EXPECT_EQ(again, kUserText);  // Cancel of the password dialog changes nothing
    EXPECT_EQ(frameTable.GetMode(), 0);
}

TEST_F(SecurityPageTest, WrongEmptyAndOverLongPasswordsNeverUnlock)
{
    ASSERT_TRUE(StoreAdminPassword("Engr@ver 42", 1000));
    const std::string stored = StoredPwd();
    const std::string full32 = "0123456789abcdefghijklmnopqrstuv";
    struct Case {
        std::string typed;
        bool unlocks;
    };
    const std::vector<Case> cases = {{"engr@ver 42", false}, {"", false}, {"Engr@ver 4", false},
                                     {"Engr@ver 42 ", false}, {"Engr@ver 42", true}};
    for (const Case& c : cases) {
        const size_t messagesBefore = ui.MessageTexts().size();
        QString mode;
        RunSheet([&](QDialog& w, CDlgPrefSecurity&) {
            AnswerPasswordDialog({{IDC_PASSWORD_ENTER, c.typed}});
            Control<QPushButton>(w, IDC_SECURITY_CHANGE_MODE)->click();
            mode = ModeText(w);
            Control<QPushButton>(w, IDCANCEL)->click();
        });
        EXPECT_EQ(mode, c.unlocks ? kAdminText : kUserText) << c.typed;
        const std::vector<std::string> texts = ui.MessageTexts();
        EXPECT_EQ(texts.size() - messagesBefore, c.unlocks ? 0u : 1u) << c.typed;
        if (!c.unlocks && !texts.empty()) {
            EXPECT_EQ(texts.back(), kWrongPassword);
        }
    }
    EXPECT_EQ(StoredPwd(), stored);

    // At most 32 characters can be typed, and a longer text never matches even when its
    // first 32 characters are the password.
    ASSERT_TRUE(StoreAdminPassword(full32, 1000));
    int typedLength = 0;
    RunSheet([&](QDialog& w, CDlgPrefSecurity&) {
        RunWhenModalShown([&](QDialog& p) {
            QLineEdit* edit = Control<QLineEdit>(p, IDC_PASSWORD_ENTER);
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
            TypeKeys(edit, full32 + "w");
            typedLength = int(edit->text().size());
            Control<QPushButton>(p, IDOK)->click();
        });
        Control<QPushButton>(w, IDC_SECURITY_CHANGE_MODE)->click();
        EXPECT_EQ(ModeText(w), kAdminText);  // the 33rd character was never taken
        Control<QPushButton>(w, IDCANCEL)->click();
    });
    EXPECT_EQ(typedLength, 32);
    CScriptedUi scripted;
    scripted.OnDialog(IDD_ENTER_PASSWORD, [&](CModalDialogHost& host) {
        static_cast<CDlgEnterPassword&>(host).m_strPassword = full32 + "w";
        return IDOK;
    });
    EXPECT_EQ(VerifyAdminPassword(), 0);
    EXPECT_EQ(scripted.MessageTexts(), std::vector<std::string>{kWrongPassword});
}

TEST_F(SecurityPageTest, ATamperedStoreNeverUnlocksAndALegacyClearPasswordIsHashedAtItsFirstUnlock)
{
    // Tampered hashes, and a rights file whose bytes were changed: User mode stays locked.
    const std::string good = HashPassword("secret", 1000);
    std::string flipped = good;
    flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == 'A' ? 'B' : 'A';
    WriteFileBytes(dir / "Security.dat", std::string("DVMSECv2\0\x05garbage", 16));
    ASSERT_EQ(frameTable.ReadOrDefault((dir / "Security.dat").c_str()), 0);
    frameTable.SetMode(0);
    for (const std::string& pwd : {flipped, good.substr(0, good.size() - 1), "$pbkdf2-sha256$i=0$$" + std::string(40, 'x'),
                                   "$argon2id$v=19$m=65536,t=3,p=4$c2FsdHNhbHQ$" + std::string(43, 'h')}) {
        WriteFileBytes(ini, "[Security]\r\nPwd=" + pwd + "\r\n");
        for (const std::string typed : {"secret", "", pwd.c_str()}) {
            QString mode;
            RunSheet([&](QDialog& w, CDlgPrefSecurity&) {
                AnswerPasswordDialog({{IDC_PASSWORD_ENTER, typed.substr(0, 32)}});
                Control<QPushButton>(w, IDC_SECURITY_CHANGE_MODE)->click();
                mode = ModeText(w);
                Control<QPushButton>(w, IDCANCEL)->click();
            });
            EXPECT_EQ(mode, kUserText) << pwd << " / " << typed;
        }
        EXPECT_EQ(StoredPwd(), pwd);
    }

    // A password an earlier version kept in the clear unlocks when typed exactly and is
    // then stored hashed.
    WriteFileBytes(ini, "[Security]\r\nPwd=Plate 1.5in\r\n");
    QString mode;
    RunSheet([&](QDialog& w, CDlgPrefSecurity&) {
        AnswerPasswordDialog({{IDC_PASSWORD_ENTER, "plate 1.5in"}});
        Control<QPushButton>(w, IDC_SECURITY_CHANGE_MODE)->click();
        EXPECT_EQ(ModeText(w), kUserText);
        EXPECT_EQ(StoredPwd(), "Plate 1.5in");
        AnswerPasswordDialog({{IDC_PASSWORD_ENTER, "Plate 1.5in"}});
        Control<QPushButton>(w, IDC_SECURITY_CHANGE_MODE)->click();
        mode = ModeText(w);
        Control<QPushButton>(w, IDOK)->click();
    });
    EXPECT_EQ(mode, kAdminText);
    const std::string rewritten = StoredPwd();
    EXPECT_EQ(rewritten.rfind("$pbkdf2-sha256$", 0), 0u) << rewritten;
    EXPECT_EQ(ReadFileBytes(ini).find("Plate 1.5in"), std::string::npos);
    EXPECT_TRUE(VerifyPasswordHash(rewritten, "Plate 1.5in"));
}

TEST_F(SecurityPageTest, ChangePasswordChecksTheCurrentOneAndTheRepeatAndStoresOnlyAHash)
{
    WriteFileBytes(ini, "[Security]\r\nPwd=old one\r\n");
    struct Case {
        std::string current, fresh, verify;
        const char* message;  // null: stored
    };
    const std::vector<Case> cases = {
        {"Old one", "new", "new", kWrongCurrent},
        {"old one", "new", "New", kDiffer},
        {"old one", "new", "", kDiffer},
        {"old one", "Ø new pässword", "Ø new pässword", nullptr},
        {"Ø new pässword", "", "", nullptr},  // the empty password may be set on purpose
    };
    std::string expected = "old one";
    for (const Case& c : cases) {
        const size_t messagesBefore = ui.MessageTexts().size();
        const std::string before = StoredPwd();
        int result = -1;
        RunSheet([&](QDialog& w, CDlgPrefSecurity& page) {
            page.m_nCurrentMode = 1;  // as after a mode change
            RunWhenModalShown([&](QDialog& p) {
                Control<QLineEdit>(p, IDC_PASSWORD_CURRENT)->setText(QString::fromStdString(c.current));
                Control<QLineEdit>(p, IDC_PASSWORD_ENTER)->setText(QString::fromStdString(c.fresh));
                Control<QLineEdit>(p, IDC_PASSWORD_VERIFY)->setText(QString::fromStdString(c.verify));
                for (UINT id : {IDC_PASSWORD_CURRENT, IDC_PASSWORD_ENTER, IDC_PASSWORD_VERIFY}) {
                    EXPECT_EQ(Control<QLineEdit>(p, id)->echoMode(), QLineEdit::Password);
                    EXPECT_EQ(Control<QLineEdit>(p, id)->maxLength(), 32);
                }
                Control<QPushButton>(p, IDOK)->click();
            });
            result = ChangeAdminPassword();
            Control<QPushButton>(w, IDCANCEL)->click();
        });
        const std::vector<std::string> texts = ui.MessageTexts();
        if (c.message) {
            EXPECT_EQ(result, 0) << c.current;
            ASSERT_EQ(texts.size(), messagesBefore + 1) << c.current;
            EXPECT_EQ(texts.back(), c.message);
            // A refused change leaves the stored value, though a clear one that passed the
            // check is stored hashed by then.
            if (c.message == kWrongCurrent) {
                EXPECT_EQ(StoredPwd(), before);
            }
            EXPECT_TRUE(StoredPwd() == before || VerifyPasswordHash(StoredPwd(), expected));
        } else {
            EXPECT_EQ(result, 1) << c.fresh;
            EXPECT_EQ(texts.size(), messagesBefore);
            expected = c.fresh;
            const std::string stored = StoredPwd();
            EXPECT_GT(stored.size(), 32u);
            EXPECT_TRUE(VerifyPasswordHash(stored, c.fresh));
            EXPECT_EQ(ReadFileBytes(ini).find("new p"), std::string::npos);
        }
    }
}

TEST_F(SecurityPageTest, AFailedPasswordWriteIsSaidAndChangesNothing)
{
    ASSERT_TRUE(StoreAdminPassword("keep me", 1000));
    const std::string before = ReadFileBytes(ini);
    ASSERT_EQ(chmod(ini.c_str(), 0444), 0);
    CScriptedUi scripted;
    scripted.OnDialog(IDD_SET_PASSWORD, [](CModalDialogHost& host) {
        auto& dlg = static_cast<CDlgSetPassword&>(host);
        dlg.m_strCurrent = "keep me";
        dlg.m_strNew = dlg.m_strVerify = "lost";
        return IDOK;
    });
    EXPECT_EQ(ChangeAdminPassword(), 0);
    EXPECT_EQ(scripted.MessageTexts(), std::vector<std::string>{kSaveFailed});
    chmod(ini.c_str(), 0644);
    EXPECT_EQ(ReadFileBytes(ini), before);
    EXPECT_TRUE(CheckAdminPassword("keep me"));
    EXPECT_FALSE(CheckAdminPassword("lost"));
}

TEST_F(SecurityPageTest, UserModeLocksTheListWithOneMessageThenBeeps)
{
    std::vector<RowLook> userRows, adminRows;
    std::vector<std::string> rowTexts;
    QString description;
    RunSheet([&](QDialog& w, CDlgPrefSecurity& page) {
        QListWidget* list = Control<QListWidget>(w, IDC_SECURITY_COMMANDS);
        ASSERT_EQ(list->count(), 5);
        EXPECT_EQ(list->currentRow(), 0);
        for (int i = 0; i < page.m_listFns.GetCount(); ++i) {
            rowTexts.push_back(page.m_listFns.GetText(i));
            userRows.push_back(LookAtRow(page.m_listFns, i));
        }
        description = Control<QLabel>(w, IDC_SECURITY_DESCRIPTION)->text();
        DoubleClickRow(list, 1);
        DoubleClickRow(list, 2);
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(list, &space);
        page.m_nCurrentMode = 1;  // what a mode change leaves, without the dialog
        page.m_editTable.SetMode(1);
        for (int i = 0; i < page.m_listFns.GetCount(); ++i)
            adminRows.push_back(LookAtRow(page.m_listFns, i));
        Control<QPushButton>(w, IDOK)->click();
    });
    // Sorted by the tool-tip text, described by the prompt.
    EXPECT_EQ(rowTexts, (std::vector<std::string>{"Edit Material Library", "Edit Tool Library", "Select Material Library",
                                                   "Select Post Processor File", "Select Tool Library"}));
    EXPECT_EQ(description, "Add, change and remove the materials of the material library");
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kUserModeLock});
    EXPECT_EQ(ui.Beeps(), 2);
    EXPECT_EQ(frameTable.IsAllowedIn(32826, 0), 0);  // nothing changed
    EXPECT_EQ(frameTable.IsAllowedIn(32827, 0), 1);
    // Edit Tool Library (row 1): empty box, grey in User mode and black in Administrator mode.
    const int grey = qRed(GetSysColor(COLOR_GRAYTEXT)) * 3;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(userRows[size_t(i)].boxCrossed, i != 1) << i;
        EXPECT_EQ(adminRows[size_t(i)].boxCrossed, i != 1) << i;
        EXPECT_LT(adminRows[size_t(i)].darkestText, 60) << i;
    }
    EXPECT_GE(userRows[1].darkestText, grey - 30);
    EXPECT_LT(userRows[0].darkestText, 60);
}

TEST_F(SecurityPageTest, AdministratorChangesReachTheFrameOnOkAndCancelPutsTheOldTableBack)
{
    frameTable.SetMode(1);
    defaultMode = 1;
    // Cancel after double clicks: the frame's table as before, flags and dirtiness alike.
    CSecurityTable before;
    before.Assign(frameTable);
    RunSheet([&](QDialog& w, CDlgPrefSecurity& page) {
        EXPECT_TRUE(AdminControlsEnabled(w));
        QListWidget* list = Control<QListWidget>(w, IDC_SECURITY_COMMANDS);
        DoubleClickRow(list, 0);
        DoubleClickRow(list, 1);
        EXPECT_EQ(page.m_editTable.IsAllowedIn(32827, 0), 0);
        EXPECT_EQ(page.m_editTable.IsAllowedIn(32826, 0), 1);
        EXPECT_EQ(frameTable.IsAllowedIn(32827, 0), 1);  // only the copy so far
        Control<QRadioButton>(w, IDC_SECURITY_USER)->click();
        Control<QPushButton>(w, IDCANCEL)->click();
    });
    for (uint16_t id : g_defaultLockableCommands)
        EXPECT_EQ(frameTable.IsAllowedIn(id, 0), before.IsAllowedIn(id, 0)) << id;
    EXPECT_EQ(frameTable.IsDirty(), before.IsDirty());
    EXPECT_EQ(defaultMode, 1);
    EXPECT_TRUE(ui.MessageTexts().empty());

    // OK: the toggled flag, the User-mode switch and the default mode reach the frame.
    RunSheet([&](QDialog& w, CDlgPrefSecurity&) {
        DoubleClickRow(Control<QListWidget>(w, IDC_SECURITY_COMMANDS), 0);
        Control<QRadioButton>(w, IDC_SECURITY_USER)->click();
        Control<QPushButton>(w, IDC_SECURITY_CHANGE_MODE)->click();
        Control<QPushButton>(w, IDOK)->click();
    });
    EXPECT_EQ(frameTable.IsAllowedIn(32827, 0), 0);
    EXPECT_EQ(frameTable.IsDirty(), 1);
    EXPECT_EQ(frameTable.GetMode(), 0);
    EXPECT_EQ(defaultMode, 0);
    EXPECT_EQ(frameTable.Write((dir / "Security.dat").c_str()), 1);
    CSecurityTable reread;
    ASSERT_EQ(reread.Read((dir / "Security.dat").c_str()), 1);
    reread.SetMode(0);
    EXPECT_EQ(reread.IsAllowed(32827), 0);
    EXPECT_EQ(reread.IsAllowed(32829), 1);
}

}  // namespace
