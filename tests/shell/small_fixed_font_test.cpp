#include "shell/widgets/small_fixed_font.h"

#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <QFontInfo>

class SmallFixedFont : public QtWidgetsTest {};

TEST_F(SmallFixedFont, IsTheTwelvePixelSwissFace)
{
    CSmallFixedFont font;
    ASSERT_TRUE(font.IsCreated());
    LOGFONT lf;
    ASSERT_GT(font.GetLogFont(&lf), 0);
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, 500);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x22);
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfCharSet, 0);
    // The face is stood in for by a real outline font of this system.
    EXPECT_NE(font.GetFace(), nullptr);
    EXPECT_EQ(QFontInfo(QFontFromCFont(&font)).pixelSize(), 12);
}
