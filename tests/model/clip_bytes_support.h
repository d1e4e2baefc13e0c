// Private clipboard blocks built byte by byte for the reader's tests, independent of the
// entities' own writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ClipBytes {
public:
    // Records, each appended after the previous one.
    ClipBytes& Line(double x0, double y0, double x1, double y1, const std::string& layer = "0", int color = 7);
    ClipBytes& Arc(double cx, double cy, double r, double a0, double sweep, int dir, const std::string& layer = "0",
                   int color = 7);
    ClipBytes& Circle(double cx, double cy, double r, const std::string& layer = "0", int color = 7);
    ClipBytes& Point(double x, double y, const std::string& layer = "0", int color = 7);
    // fontAttr is written only with a font name.
    ClipBytes& Text(const std::string& text, const std::string& font, uint32_t fontAttr, double x, double y,
                    double height, double angle, int mirror, const std::string& layer = "0", int color = 7);
    ClipBytes& OldText(const std::string& text, double x, double y, double height, double angle,
                       const std::string& layer = "0", int color = 7);
    // A group (6) or polyline (7) header; its count members are the records appended next.
    ClipBytes& Group(int kind, int count, const std::string& layer = "0", int color = 7);
    // A record of any kind with the given data after the type block's first 8 bytes.
    ClipBytes& Raw(int kind, const std::vector<unsigned char>& data, const std::string& layer = "0", int color = 7);

    // The header and the records.
    std::vector<unsigned char> Block() const;

private:
    std::vector<unsigned char> m_records;
};

void PutI32(std::vector<unsigned char>& b, size_t at, int32_t v);
void PutF64(std::vector<unsigned char>& b, size_t at, double v);
