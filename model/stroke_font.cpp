/*
 * Checks a font image, keeps a private copy and turns character codes into outline events. Loading
 * verifies the header, index and glyph area before the copy replaces the current font, so the
 * lookups index m_data with no size checks of their own. Rendering goes from the bit map to a
 * binary search of the index, then interprets the glyph's instructions until the end mark, a stop
 * by the sink or data it cannot run.
 */
#include "model/stroke_font.h"

#include "glyfex/glyph_emit.h"
#include "platform/resource.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr unsigned kHeaderSize = 101;  // up to the glyph index
constexpr unsigned kMinSize = 104;     // a font must be larger than this
constexpr size_t kMapOffset = 62;
constexpr size_t kCountOffset = 94;
constexpr size_t kAreaSizeOffset = 99;
constexpr size_t kSpaceRatioOffset = 50;
constexpr size_t kSpacingOffset = 54;
constexpr double kUnitsPerCap = 10000.0;
constexpr double kTwoPi = 6.283185307179586;

enum { OP_END = 1, OP_MOVE = 2, OP_LINE = 3, OP_ARC = 4 };

unsigned ReadU16(const unsigned char* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

// Builds the bits low byte first and moves them with memcpy, so p need not be aligned.
double ReadF32(const unsigned char* p)
{
    const uint32_t bits = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Glyph units, truncated towards zero; values no font holds are pinned so the cast is defined.
int32_t ToUnits(double v)
{
    const double u = v * kUnitsPerCap;
    // The negated test also catches NaN, which fails both comparisons below and becomes 0. An
    // ordinary 0.75 gives 7500.
    if (!(u > -2e9 && u < 2e9))
        return u > 0 ? 2000000000 : (u < 0 ? -2000000000 : 0);
    return int32_t(u);
}

}  // namespace

int CStrokeFontEngine::LoadFromResource(UINT id, const char* type)
{
    HRSRC res = FindResource(id, type);
    if (!res)
        return 0;
    return LoadFromMemory(LockResource(res), SizeofResource(res));
}

int CStrokeFontEngine::LoadFromMemory(const void* data, unsigned size)
{
    if (!data || size <= kMinSize)
        return 0;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // Eight bytes include the literal's closing zero, so a longer name with the same beginning is
    // refused.
    if (std::memcmp(bytes, "DVMFONT", 8) != 0 || bytes[9] != 1)
        return 0;
    const size_t count = bytes[kCountOffset];
    // An index entry is three bytes: the code, then a 16-bit offset into the glyph area. With two
    // glyphs the area starts at 101 + 6 = 107.
    const size_t areaBase = kHeaderSize + 3 * count;
    const size_t areaSize = ReadU16(bytes + kAreaSizeOffset);
    if (areaBase + areaSize > size)
        return 0;
    // Only the start of each program is checked here; RenderGlyph checks its length while running
    // it.
    for (size_t k = 0; k < count; ++k)
        if (ReadU16(bytes + kHeaderSize + 3 * k + 1) >= areaSize)
            return 0;
    std::vector<unsigned char> copy;
    try {
        copy.assign(bytes, bytes + size);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Swapped in only after the copy succeeded, so running out of memory leaves the current font
    // usable.
    m_data.swap(copy);
    m_areaBase = areaBase;
    m_areaEnd = areaBase + areaSize;
    return 1;
}

double CStrokeFontEngine::GetSpaceRatio() const
{
    return IsLoaded() ? ReadF32(&m_data[kSpaceRatioOffset]) : 0.25;
}

double CStrokeFontEngine::GetCharSpacing() const
{
    return IsLoaded() ? ReadF32(&m_data[kSpacingOffset]) : 0.1;
}

int CStrokeFontEngine::HasGlyph(int code) const
{
    if (!IsLoaded())
        return 0;
    const unsigned c = unsigned(code) & 0xFF;
    // One bit per code, in eight 4-byte words stored low byte first. Code 65 is word 2, bit 1,
    // hence byte 62 + 8 = 70, bit 1.
    const size_t word = kMapOffset + 4 * (c / 32);
    const unsigned bit = c % 32;
    return (m_data[word + bit / 8] >> (bit % 8)) & 1;
}

const unsigned char* CStrokeFontEngine::FindGlyph(int code) const
{
    if (!HasGlyph(code))
        return nullptr;
    const int c = code & 0xFF;
    const int count = m_data[kCountOffset];
    int lo = 0, hi = count - 1;
    // The halving relies on entries in ascending code order. A code marked in the bit map but not
    // found in the index ends as null.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const unsigned char* entry = &m_data[kHeaderSize + 3 * size_t(mid)];
        if (entry[0] == c)
            return &m_data[m_areaBase + ReadU16(entry + 1)];
        if (entry[0] < c)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return nullptr;
}

int CStrokeFontEngine::RenderGlyph(HDC, int code, GlyphSink* sink) const
{
    const unsigned char* at = FindGlyph(code);
    if (!at)
        return 1;
    if (!sink || !sink->callback)
        return 0;
    GlyphPath path;
    std::memset(&path, 0, sizeof path);
    path.user = sink->user;
    const unsigned char* end = m_data.data() + m_areaEnd;
    int32_t px = 0, py = 0;  // the last point, as the program gave it (before any negation)
    int result = 2;
    while (at < end) {
        const int op = *at;
        if (op == OP_END) {
            result = 0;
            break;
        }
        if (op == OP_MOVE || op == OP_LINE) {
            // An opcode byte and two 4-byte floats; if fewer bytes remain, the result stays 2.
            if (end - at < 9)
                break;
            px = ToUnits(ReadF32(at + 1));
            py = ToUnits(ReadF32(at + 5));
            at += 9;
            if (!GlyphEmit(sink, &path, op == OP_MOVE ? GLYPH_EV_MOVE : GLYPH_EV_LINE, px, py)) {
                result = 0;
                break;
            }
        } else if (op == OP_ARC) {
            if (end - at < 13)
                break;
            const double cx = ReadF32(at + 1), cy = ReadF32(at + 5), sweep = ReadF32(at + 9);
            at += 13;
            // The program stores only centre and signed sweep; radius and start angle come from
            // the last point. From (1, 0) about (0, 0) with a quarter turn, the mid point is
            // (7071, 7071) and the end about (0, 10000).
            const double dx = px / kUnitsPerCap - cx, dy = py / kUnitsPerCap - cy;
            const double r = std::hypot(dx, dy);
            double a0 = std::atan2(dy, dx);
            if (a0 < 0)
                a0 += kTwoPi;
            path.ctrlX = ToUnits(cx + r * std::cos(a0 + sweep / 2));
            path.ctrlY = ToUnits(cy + r * std::sin(a0 + sweep / 2));
            px = ToUnits(cx + r * std::cos(a0 + sweep));
            py = ToUnits(cy + r * std::sin(a0 + sweep));
            if (!GlyphEmit(sink, &path, GLYPH_EV_ARC, px, py)) {
                result = 0;
                break;
            }
        } else {
            break;
        }
    }
    // Every way out of the loop leads here, which is why the branches break instead of returning.
    GlyphFreePoints(&path);
    return result;
}
