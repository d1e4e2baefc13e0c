// The one Windows-1252 table, both ways, against Python's own cp1252 codec.
#include "platform/windows_1252.h"

#include "platform_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

// "<byte> <code point or ->" a line, from Python's codec.
std::string PythonTable(const ScratchDir& dir)
{
    const std::string script = dir.File("table.py"), out = dir.File("table.txt");
    WriteAll(script,
             "for b in range(256):\n"
             "    try:\n"
             "        print(b, ord(bytes([b]).decode('cp1252')))\n"
             "    except UnicodeDecodeError:\n"
             "        print(b, '-')\n");
    const std::string cmd = "/usr/bin/python3 '" + script + "' > '" + out + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return ReadAll(out);
}

TEST(Windows1252, EveryByteAsPythonsCodecHasItAndBack)
{
    ScratchDir dir;
    std::istringstream table(PythonTable(dir));
    int rows = 0, unassigned = 0;
    unsigned byte = 0;
    std::string code;
    while (table >> byte >> code) {
        SCOPED_TRACE(byte);
        ++rows;
        if (code == "-") {
            ++unassigned;
            EXPECT_EQ(AfxUnicodeFromAnsi((unsigned char)byte), 0u);
            continue;
        }
        const uint32_t u = uint32_t(std::stoul(code));
        EXPECT_EQ(AfxUnicodeFromAnsi((unsigned char)byte), u);
        EXPECT_EQ(AfxAnsiFromUnicode(u), byte);
    }
    EXPECT_EQ(rows, 256);
    EXPECT_EQ(unassigned, 5);
}

TEST(Windows1252, CodePointsWithoutAByte)
{
    // The C1 controls (their bytes stand for other characters), the first code point past
    // Latin-1, a CJK character, the replacement character, and one past the BMP.
    for (uint32_t u : {0x81u, 0x9Fu, 0x100u, 0x4E2Du, 0xFFFDu, 0x1F600u})
        EXPECT_EQ(AfxAnsiFromUnicode(u), 0) << std::hex << u;
    EXPECT_EQ(AfxAnsiFromUnicode(0), 0);
}

}  // namespace
