// Parsing the private clipboard block, bounded by the block's real size.
#include "model/clip_block_parse.h"

#include <cmath>
#include <cstring>

namespace {

constexpr size_t kHeader = 40;  // the record header: type-block offset, colour, layer, zero
// As for drawing files: larger numbers are no drawing, and squaring them would overflow.
constexpr double kMaxValue = 1e12;
constexpr int kFallbackColor = 7;

bool Usable(double v)
{
    return std::fabs(v) <= kMaxValue;  // false for NaN
}

// The block's bytes up to its own total size; every read is checked by the caller with Fits.
class BlockReader {
public:
    BlockReader(const unsigned char* data, size_t total) : m_data(data), m_total(total) {}

    bool Fits(size_t at, size_t n) const { return at <= m_total && n <= m_total - at; }
    size_t Total() const { return m_total; }
    const unsigned char* At(size_t at) const { return m_data + at; }
    uint16_t U16(size_t at) const { return uint16_t(m_data[at] | (m_data[at + 1] << 8)); }
    uint32_t U32(size_t at) const
    {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | m_data[at + i];
        return v;
    }
    int32_t I32(size_t at) const { return int32_t(U32(at)); }
    double F64(size_t at) const
    {
        uint64_t bits = 0;
        for (int i = 7; i >= 0; --i)
            bits = (bits << 8) | m_data[at + i];
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // The NUL-terminated text in [at, at + n); false when there is no NUL.
    bool Text(size_t at, size_t n, std::string& out) const
    {
        const void* nul = std::memchr(m_data + at, 0, n);
        if (!nul)
            return false;
        out.assign(reinterpret_cast<const char*>(m_data + at), static_cast<const unsigned char*>(nul) - (m_data + at));
        return true;
    }

private:
    const unsigned char* m_data;
    size_t m_total;
};

// The doubles at +8 of a type block; false when one is not a usable number.
bool ReadDoubles(const BlockReader& r, size_t block, int n, ClipRecord& out)
{
    for (int i = 0; i < n; ++i) {
        out.v[i] = r.F64(block + CLIP_TYPE_HEADER_SIZE + 8 * i);
        if (!Usable(out.v[i]))
            return false;
    }
    return true;
}

bool ReadText(const BlockReader& r, size_t block, size_t size, ClipRecord& out)
{
    if (size >= CLIP_TEXT_FIXED_SIZE && std::memcmp(r.At(block + 8), "EXTT", 4) == 0) {
        const size_t textLen = *r.At(block + 48), fontLen = *r.At(block + 49);
        if (textLen == 0 || CLIP_TEXT_FIXED_SIZE + textLen + fontLen > size)
            return false;
        out.v[0] = r.F64(block + 12);
        out.v[1] = r.F64(block + 20);
        out.v[2] = r.F64(block + 28);
        out.v[3] = r.F64(block + 36);
        for (int i = 0; i < 4; ++i)
            if (!Usable(out.v[i]))
                return false;
        out.flag = r.I32(block + 44) ? 1 : 0;
        out.fontAttr = fontLen ? r.U32(block + 52) : 0;
        out.hasFont = fontLen != 0;
        return r.Text(block + CLIP_TEXT_FIXED_SIZE, textLen, out.text) &&
               (!fontLen || r.Text(block + CLIP_TEXT_FIXED_SIZE + textLen, fontLen, out.font));
    }
    if (size <= CLIP_OLD_TEXT_OFFSET || !ReadDoubles(r, block, 4, out))
        return false;
    out.oldText = true;
    return r.Text(block + CLIP_OLD_TEXT_OFFSET, size - CLIP_OLD_TEXT_OFFSET, out.text);
}

bool ParseRecord(const BlockReader& r, size_t& cursor, int depth, ClipRecord& out);

bool ReadMembers(const BlockReader& r, size_t& cursor, int depth, int count, ClipRecord& out)
{
    for (int i = 0; i < count; ++i) {
        ClipRecord member;
        if (!ParseRecord(r, cursor, depth + 1, member))
            return false;
        // A polyline is made of line and arc segments only.
        const bool fits = out.kind != CLIP_KIND_PLINE || member.kind == CLIP_KIND_LINE || member.kind == CLIP_KIND_ARC;
        if (member.kind != CLIP_KIND_SKIPPED && fits)
            out.members.push_back(std::move(member));
    }
    return true;
}

// The type-block size each kind needs at least.
size_t NeededSize(int kind)
{
    switch (kind) {
    case CLIP_KIND_LINE: return 40;
    case CLIP_KIND_ARC: return 52;
    case CLIP_KIND_CIRCLE: return 32;
    case CLIP_KIND_POINT: return 24;
    case CLIP_KIND_GROUP:
    case CLIP_KIND_PLINE: return 10;
    default: return CLIP_TYPE_HEADER_SIZE;
    }
}

// Parses the record at cursor and moves cursor past it (members included).
bool ParseRecord(const BlockReader& r, size_t& cursor, int depth, ClipRecord& out)
{
    if (depth > CLIP_MAX_DEPTH || !r.Fits(cursor, kHeader))
        return false;
    const int32_t typeOffset = r.I32(cursor);
    if (typeOffset < int32_t(kHeader) || !r.Fits(cursor, size_t(typeOffset) + CLIP_TYPE_HEADER_SIZE))
        return false;
    // An entity without a layer writes its colour unresolved (255): that is no layer
    // colour, so such a record colours a layer it creates with the usual 7.
    out.color = r.U16(cursor + 4);
    if (out.color > 15)
        out.color = kFallbackColor;
    if (!r.Text(cursor + 6, CLIP_LAYER_FIELD, out.layer))
        return false;

    const size_t block = cursor + size_t(typeOffset);
    const int kind = int16_t(r.U16(block));
    const int32_t size = r.I32(block + 4);
    if (size < CLIP_TYPE_HEADER_SIZE || !r.Fits(block, size_t(size)))
        return false;
    cursor = block + size_t(size);  // a record read no further is skipped as a whole
    out.kind = kind >= CLIP_KIND_LINE && kind <= CLIP_KIND_PLINE ? kind : CLIP_KIND_SKIPPED;
    if (size_t(size) < NeededSize(out.kind))
        return false;
    switch (out.kind) {
    case CLIP_KIND_LINE: return ReadDoubles(r, block, 4, out);
    case CLIP_KIND_ARC: {
        if (!ReadDoubles(r, block, 5, out))
            return false;
        out.flag = r.I32(block + 48);
        if (out.flag != 1 && out.flag != -1)
            return false;
        break;
    }
    case CLIP_KIND_CIRCLE:
        if (!ReadDoubles(r, block, 3, out))
            return false;
        break;
    case CLIP_KIND_TEXT: return ReadText(r, block, size_t(size), out);
    case CLIP_KIND_POINT: return ReadDoubles(r, block, 2, out);
    case CLIP_KIND_GROUP:
    case CLIP_KIND_PLINE: return ReadMembers(r, cursor, depth, r.U16(block + 8), out);
    default: return true;
    }
    // Arcs and circles: a radius that is no length gives no entity.
    if (!(out.v[2] > 0))
        out.kind = CLIP_KIND_SKIPPED;
    return true;
}

}  // namespace

int ClipParseBlock(const unsigned char* data, size_t size, std::vector<ClipRecord>& records)
{
    records.clear();
    if (!data || size < size_t(CLIP_BLOCK_HEADER_SIZE))
        return 0;
    const BlockReader whole(data, size);
    const int32_t total = whole.I32(0), first = whole.I32(4);
    if (total < CLIP_BLOCK_HEADER_SIZE || size_t(total) > size || first < CLIP_BLOCK_HEADER_SIZE || first > total)
        return 0;
    const BlockReader r(data, size_t(total));
    size_t cursor = size_t(first);
    while (cursor < r.Total()) {
        ClipRecord record;
        if (!ParseRecord(r, cursor, 0, record)) {
            records.clear();
            return 0;
        }
        if (record.kind != CLIP_KIND_SKIPPED)
            records.push_back(std::move(record));
    }
    return 1;
}
