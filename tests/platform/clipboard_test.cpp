// The clipboard: open/empty/set/close as the framework has it, the in-memory store and the
// Qt store (offscreen).
#include "platform/clipboard.h"
#include "platform/qt_clipboard.h"

#include "harness_support.h"

#include <gtest/gtest.h>

namespace {

// Contains zero bytes, one of them last, so the comparison fails if the length is taken from a
// terminator.
const std::vector<unsigned char> kBlock = {28, 0, 0, 0, 0xFF, 0x80, 0};

// Puts blocks on the clipboard as a Copy command does.
bool Put(UINT format, const std::vector<unsigned char>& data)
{
    if (!OpenClipboard(nullptr))
        return false;
    // Setting comes only after a successful emptying. The close below runs even when either fails,
    // or every later open would be refused.
    const bool ok = EmptyClipboard() && SetClipboardData(format, data);
    CloseClipboard();
    return ok;
}

// An empty result stands for a clipboard that could not be opened as well as for a missing format.
std::vector<unsigned char> Take(UINT format)
{
    std::vector<unsigned char> out;
    if (OpenClipboard(nullptr)) {
        GetClipboardData(format, out);
        CloseClipboard();
    }
    return out;
}

TEST(Clipboard, FormatsByName)
{
    // The same name must give the same number, which is how two programs agree on a format. The
    // MIME name is built from the registered name in lower case with a dash for the space; an
    // unknown number gives an empty one.
    const UINT a = RegisterClipboardFormat("DVMCLIP");
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("DVMCLIP"), a);
    EXPECT_NE(RegisterClipboardFormat("Other Format"), a);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);
    EXPECT_EQ(ClipboardFormatMime(a), "application/x-etchelworks-dvmclip");
    EXPECT_EQ(ClipboardFormatMime(RegisterClipboardFormat("Other Format")), "application/x-etchelworks-other-format");
    EXPECT_EQ(ClipboardFormatMime(CF_METAFILEPICT), "image/svg+xml");
    EXPECT_EQ(ClipboardFormatMime(0xFFFF), "");
}

TEST(Clipboard, OpenEmptySetClose)
{
    const UINT format = RegisterClipboardFormat("DVMCLIP");
    ASSERT_TRUE(Put(format, kBlock));
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    EXPECT_EQ(Take(format), kBlock);

    // One owner at a time; nothing is set without emptying first or while closed.
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Even the same caller cannot open twice, and the second close fails because the first already
    // ended the session.
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_FALSE(SetClipboardData(format, {1}));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(SetClipboardData(format, {1}));
    std::vector<unsigned char> out;
    EXPECT_FALSE(GetClipboardData(format, out));  // closed
    // The refused calls above left the stored block untouched.
    EXPECT_EQ(Take(format), kBlock);

    // Emptying and closing without data clears every format.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    // 0x1234 was never registered, so the store refuses it.
    EXPECT_FALSE(Put(0x1234, kBlock));
}

TEST(Clipboard, QtStoreKeepsBytesExactly)
{
    EnsureQtApplication();
    CQtClipboardStore qt;
    // The store is a local object, so the previous one is put back at the end; otherwise later
    // tests would use a dead pointer.
    IClipboardStore* previous = AfxSetClipboardStore(&qt);
    const UINT format = RegisterClipboardFormat("DVMCLIP");
    std::vector<unsigned char> all(256);
    for (int i = 0; i < 256; ++i)
        all[size_t(i)] = (unsigned char)i;
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(format, all);
    // A second format joins the first within one session, and both must still be available after
    // closing.
    SetClipboardData(CF_METAFILEPICT, {'<', 's', 'v', 'g', '/', '>'});
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    EXPECT_EQ(Take(format), all);
    EXPECT_EQ(AfxSetClipboardStore(previous), &qt);
}

}  // namespace
