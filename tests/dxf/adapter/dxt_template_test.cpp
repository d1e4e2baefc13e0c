// The template items of the header: the description after "$TMPLDESC" and "$GRIDUNIT".
#include <string>

#include <gtest/gtest.h>

#include "dxf/adapter/dxf_adapter.h"
#include "dxf/adapter/dxf_adapter_steps.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_writer.h"
#include "tests/dxf/dxf_support.h"

namespace {

std::string WriteTemplateHeader(const char* name, const char* description, double grid)
{
    std::string path = DxfTestOutput(name);
    DxfFile* f = DxfOpen(path.c_str(), DXF_WRITE | DXF_ASCII);
    EXPECT_TRUE(DxfBeginHeader(f));
    EXPECT_TRUE(DxtWriteDescription(f, description));
    EXPECT_TRUE(DxtWriteGridUnit(f, grid));
    EXPECT_TRUE(DxfClose(f));
    return path;
}

TEST(DxtTemplate, HeaderLinesAsWritten)
{
    std::string path = WriteTemplateHeader("lines.dxt", "Metric plate", 0.25);
    EXPECT_EQ(DxfTestSlurp(path).substr(0, 106),
              "  0\r\nSECTION\r\n  2\r\nHEADER\r\n999\r\n$TMPLDESC\r\n999\r\nMetric plate\r\n"
              "9\r\n$GRIDUNIT\r\n 10\r\n0.250000\r\n 20\r\n0.250000\r\n");
}

struct DescriptionCase {
    std::string written;
    std::string read;
};

// Descriptions up to the dialog's 128 characters and beyond come back whole up to 255; line
// breaks and carets travel in caret form.
TEST(DxtTemplate, DescriptionRoundTrip)
{
    const DescriptionCase cases[] = {
        {"", ""},
        {"Plate 100 x 50 mm", "Plate 100 x 50 mm"},
        {std::string(128, 'd'), std::string(128, 'd')},
        {std::string(300, 'x'), std::string(255, 'x')},
        {"two\r\nlines ^ caret", "two\r\nlines ^ caret"},
    };
    int i = 0;
    for (const DescriptionCase& c : cases) {
        std::string path = WriteTemplateHeader(("desc" + std::to_string(i++) + ".dxt").c_str(), c.written.c_str(), 1);
        std::string read = "untouched";
        EXPECT_TRUE(DxtReadDescription(path.c_str(), read));
        EXPECT_EQ(read, c.read);
    }
}

TEST(DxtTemplate, GridUnitRoundTrip)
{
    double spacing = 7;
    EXPECT_TRUE(DxtReadGridUnit(WriteTemplateHeader("grid.dxt", "g", 0.25).c_str(), &spacing));
    EXPECT_EQ(spacing, 0.25);
    spacing = 7;
    EXPECT_FALSE(DxtReadGridUnit(WriteTemplateHeader("grid0.dxt", "g", 0).c_str(), &spacing));
    EXPECT_FALSE(DxtReadGridUnit(WriteTemplateHeader("gridneg.dxt", "g", -2).c_str(), &spacing));
    EXPECT_FALSE(DxtReadGridUnit(WriteTemplateHeader("gridtiny.dxt", "g", 1e-7).c_str(), &spacing));
    EXPECT_EQ(spacing, 7);
}

// Plain DXF files: no description; any file's own "$GRIDUNIT" counts (ours or not).
TEST(DxtTemplate, FilesWithoutTemplateItems)
{
    std::string plain = DxfTestWrite("plain.dxt",
                                     "  0\nSECTION\n  2\nHEADER\n  9\n$GRIDUNIT\n 10\n0.5\n 20\n0.75\n"
                                     "999\nnot the description\n  0\nENDSEC\n  0\nEOF\n");
    std::string description = "kept";
    EXPECT_FALSE(DxtReadDescription(plain.c_str(), description));
    EXPECT_EQ(description, "kept");
    double spacing = 0;
    EXPECT_TRUE(DxtReadGridUnit(plain.c_str(), &spacing));
    EXPECT_EQ(spacing, 0.5);

    std::string missing = DxfTestPath("no such file.dxt");
    EXPECT_FALSE(DxtReadDescription(missing.c_str(), description));
    EXPECT_FALSE(DxtReadGridUnit(missing.c_str(), &spacing));

    // A "$TMPLDESC" with nothing after it before the next variable: an empty description.
    std::string bare = DxfTestWrite("bare.dxt", "  0\nSECTION\n  2\nHEADER\n999\n$TMPLDESC\n  9\n$CLAYER\n  8\n0\n"
                                                "  0\nENDSEC\n  0\nEOF\n");
    EXPECT_TRUE(DxtReadDescription(bare.c_str(), description));
    EXPECT_EQ(description, "");
    EXPECT_FALSE(DxtReadDescription(DxfTestWrite("cut.dxt", "999\n$TMPLDESC\n999\n").c_str(), description) &&
                 description != "");
}

}  // namespace
