/*
 * Writes clipboard records into one growing byte vector and makes finished blocks from it. The
 * shape methods turn their arguments into data bytes and pass them to Raw, which alone adds to
 * m_records, so the record layout is set in one place. Calls chain, and their order is the order
 * in the block, which decides what a group contains. Block copies the records behind a header and
 * leaves the builder unchanged.
 */
#include "clip_bytes_support.h"

#include <cstring>

namespace {

void AppendI32(std::vector<unsigned char>& b, int32_t v)
{
    b.resize(b.size() + 4);
    PutI32(b, b.size() - 4, v);
}

void AppendF64(std::vector<unsigned char>& b, double v)
{
    b.resize(b.size() + 8);
    PutF64(b, b.size() - 8, v);
}

std::vector<unsigned char> Doubles(std::initializer_list<double> values)
{
    std::vector<unsigned char> d;
    for (double v : values)
        AppendF64(d, v);
    return d;
}

}  // namespace

// Low byte first on any machine: -5 becomes FB FF FF FF. The four bytes must already exist.
void PutI32(std::vector<unsigned char>& b, size_t at, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (unsigned char)((uint32_t(v) >> (8 * i)) & 0xFF);
}

void PutF64(std::vector<unsigned char>& b, size_t at, double v)
{
    uint64_t bits;
    // Copying the bits lets NaN and infinity through for the tests that need them.
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i)
        b[at + i] = (unsigned char)((bits >> (8 * i)) & 0xFF);
}

ClipBytes& ClipBytes::Raw(int kind, const std::vector<unsigned char>& data, const std::string& layer, int color)
{
    std::vector<unsigned char>& b = m_records;
    const size_t at = b.size();
    // The zero fill also ends the layer name: at most 31 characters are copied from byte 6, so
    // byte 37 of the record stays 0.
    b.resize(at + 40 + 8, 0);
    PutI32(b, at, 40);
    b[at + 4] = (unsigned char)(color & 0xFF);
    b[at + 5] = (unsigned char)(color >> 8);
    std::memcpy(&b[at + 6], layer.data(), layer.size() < 31 ? layer.size() : 31);
    b[at + 40] = (unsigned char)(kind & 0xFF);
    b[at + 41] = (unsigned char)((kind >> 8) & 0xFF);
    // The size includes the type block's own first 8 bytes, so a line with 32 bytes of data stores
    // 40.
    PutI32(b, at + 44, int32_t(8 + data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return *this;
}

ClipBytes& ClipBytes::Line(double x0, double y0, double x1, double y1, const std::string& layer, int color)
{
    return Raw(1, Doubles({x0, y0, x1, y1}), layer, color);
}

ClipBytes& ClipBytes::Arc(double cx, double cy, double r, double a0, double sweep, int dir, const std::string& layer,
                          int color)
{
    std::vector<unsigned char> d = Doubles({cx, cy, r, a0, sweep});
    AppendI32(d, dir);
    return Raw(2, d, layer, color);
}

ClipBytes& ClipBytes::Circle(double cx, double cy, double r, const std::string& layer, int color)
{
    return Raw(3, Doubles({cx, cy, r}), layer, color);
}

ClipBytes& ClipBytes::Point(double x, double y, const std::string& layer, int color)
{
    return Raw(5, Doubles({x, y}), layer, color);
}

ClipBytes& ClipBytes::Text(const std::string& text, const std::string& font, uint32_t fontAttr, double x, double y,
                           double height, double angle, int mirror, const std::string& layer, int color)
{
    std::vector<unsigned char> d = {'E', 'X', 'T', 'T'};
    for (double v : {x, y, height, angle})
        AppendF64(d, v);
    AppendI32(d, mirror);
    // Both lengths count the NUL, 4 for "abc" and 6 for "Arial", so one byte allows 254
    // characters.
    d.push_back((unsigned char)(text.size() + 1));
    d.push_back((unsigned char)(font.empty() ? 0 : font.size() + 1));
    d.push_back(0);
    d.push_back(0);
    AppendI32(d, font.empty() ? 0 : int32_t(fontAttr));
    d.insert(d.end(), text.begin(), text.end());
    d.push_back(0);
    if (!font.empty()) {
        d.insert(d.end(), font.begin(), font.end());
        d.push_back(0);
    }
    return Raw(4, d, layer, color);
}

ClipBytes& ClipBytes::OldText(const std::string& text, double x, double y, double height, double angle,
                              const std::string& layer, int color)
{
    std::vector<unsigned char> d = Doubles({x, y, height, angle});
    // No lengths are stored here: the text starts at byte 41 of the type block and only its NUL
    // ends it.
    d.push_back(0);
    d.insert(d.end(), text.begin(), text.end());
    d.push_back(0);
    return Raw(4, d, layer, color);
}

ClipBytes& ClipBytes::Group(int kind, int count, const std::string& layer, int color)
{
    return Raw(kind, {(unsigned char)(count & 0xFF), (unsigned char)(count >> 8)}, layer, color);
}

std::vector<unsigned char> ClipBytes::Block() const
{
    std::vector<unsigned char> b(28, 0);
    b.insert(b.end(), m_records.begin(), m_records.end());
    // Set once the records are in, so the total covers them too: 28 + 80 = 108 for one line.
    PutI32(b, 0, int32_t(b.size()));
    PutI32(b, 4, 28);
    PutI32(b, 8, 100);
    return b;
}
