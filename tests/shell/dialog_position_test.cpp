#include "shell/widgets/dialog_position.h"

#include "platform/winapp.h"
#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace {

CWinApp g_app("Orvelle Engraver");

class DialogPosition : public ::testing::Test {
protected:
    void SetUp() override { m_previous = g_app.SetProfileName((dir / "Etchel.ini").c_str()); }
    void TearDown() override { g_app.SetProfileName(m_previous.c_str()); }
    TempDir dir;
    std::string m_previous;
};

} // namespace

TEST_F(DialogPosition, KeptUnderTheTemplateIdAsTwoNumbers)
{
    WriteDialogPos("176", POINT{-12, 345});
    EXPECT_EQ(g_app.GetProfileString("DLGPOS", "176"), "-12 345");
    POINT p{0, 0};
    ASSERT_TRUE(ReadDialogPos("176", &p));
    EXPECT_EQ(p.x, -12);
    EXPECT_EQ(p.y, 345);
    EXPECT_FALSE(ReadDialogPos("177", &p));

    const char* unreadable[] = {"", "12", "a b", "12 b", "99999999999 1", "1 -99999999999"};
    for (const char* value : unreadable) {
        g_app.WriteProfileString("DLGPOS", "190", value);
        p = POINT{7, 7};
        EXPECT_FALSE(ReadDialogPos("190", &p)) << value;
        EXPECT_EQ(p.x, 7) << value;
    }
    g_app.WriteProfileString("DLGPOS", "190", "  30   40 trailing");
    ASSERT_TRUE(ReadDialogPos("190", &p));
    EXPECT_EQ(p.y, 40);
}

class ScreenClamp : public QtWidgetsTest {};

TEST_F(ScreenClamp, BringsAPlaceOffEveryScreenBack)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    RECT on = {screen.left() + 10, screen.top() + 10, screen.left() + 210, screen.top() + 110};
    const RECT before = on;
    ClampToScreens(on);
    EXPECT_EQ(on.left, before.left);
    EXPECT_EQ(on.top, before.top);

    for (QPoint far : {QPoint(50000, 50000), QPoint(-50000, 10), QPoint(10, -50000)}) {
        RECT rc = {far.x(), far.y(), far.x() + 200, far.y() + 100};
        ClampToScreens(rc);
        EXPECT_EQ(rc.right - rc.left, 200);
        EXPECT_TRUE(screen.intersects(QRect(rc.left, rc.top, 200, 100))) << far.x() << "," << far.y();
        EXPECT_GE(rc.top, screen.top()); // the title bar can be reached
    }
}
