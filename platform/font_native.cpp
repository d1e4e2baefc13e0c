#include "platform/font_native.h"

#include "platform/font_outline.h"

#include <cstring>

namespace {

struct Fixed16 {
    int32_t x;
    int32_t y;
};

bool To16Dot16(int64_t v26, int32_t* out)
{
    int64_t v = v26 * 1024;
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    *out = int32_t(v);
    return true;
}

bool PointAt(const FT_Outline& o, int i, Fixed16* p)
{
    return To16Dot16(o.points[i].x, &p->x) && To16Dot16(o.points[i].y, &p->y);
}

void Put(std::vector<unsigned char>* out, const void* data, size_t n)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + n);
}

void PutU32(std::vector<unsigned char>* out, size_t at, uint32_t v)
{
    std::memcpy(out->data() + at, &v, sizeof v);
}

void PutPoint(std::vector<unsigned char>* out, Fixed16 p)
{
    Put(out, &p.x, 4);
    Put(out, &p.y, 4);
}

// Starts a curve record; its point count is filled in by EndRecord.
size_t BeginRecord(std::vector<unsigned char>* out, WORD type)
{
    size_t at = out->size();
    WORD head[2] = {type, 0};
    Put(out, head, sizeof head);
    return at;
}

void EndRecord(std::vector<unsigned char>* out, size_t at)
{
    WORD count = WORD((out->size() - at - 4) / 8);
    std::memcpy(out->data() + at + 2, &count, sizeof count);
}

int Tag(const FT_Outline& o, int i)
{
    return FT_CURVE_TAG(o.tags[i]);
}

// One contour, points first..last, as one polygon.
bool PutContour(const FT_Outline& o, int first, int last, std::vector<unsigned char>* out)
{
    Fixed16 start;
    int from = first, to = last;
    if (Tag(o, first) == FT_CURVE_TAG_ON) {
        if (!PointAt(o, first, &start))
            return false;
        from = first + 1;
    } else if (Tag(o, last) == FT_CURVE_TAG_ON) {
        if (!PointAt(o, last, &start))
            return false;
        to = last - 1;
    } else {
        // Exact in 16.16: the 26.6 sum times 512.
        int64_t x = (int64_t(o.points[first].x) + o.points[last].x) * 512;
        int64_t y = (int64_t(o.points[first].y) + o.points[last].y) * 512;
        if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX)
            return false;
        start = {int32_t(x), int32_t(y)};
    }

    size_t headerAt = out->size();
    DWORD header[2] = {0, TT_POLYGON_TYPE};
    Put(out, header, sizeof header);
    PutPoint(out, start);

    int i = from;
    while (i <= to) {
        int tag = Tag(o, i);
        size_t rec = BeginRecord(out, tag == FT_CURVE_TAG_ON    ? TT_PRIM_LINE
                                      : tag == FT_CURVE_TAG_CONIC ? TT_PRIM_QSPLINE
                                                                  : TT_PRIM_CSPLINE);
        for (; i <= to && Tag(o, i) == tag; i++) {
            Fixed16 p;
            if (!PointAt(o, i, &p))
                return false;
            PutPoint(out, p);
        }
        if (tag != FT_CURVE_TAG_ON) {
            if (i > to) {
                PutPoint(out, start);  // the spline closes on the contour's start
            } else if (Tag(o, i) == FT_CURVE_TAG_ON) {
                Fixed16 p;
                if (!PointAt(o, i, &p))
                    return false;
                PutPoint(out, p);
                i++;
            } else {
                return false;  // a quadratic run meeting a cubic one
            }
        }
        if (out->size() - rec > 4 + 8 * size_t(0xFFFF))
            return false;
        EndRecord(out, rec);
    }
    PutU32(out, headerAt, uint32_t(out->size() - headerAt));
    return true;
}

}  // namespace

bool FontOutlineToNative(const FT_Outline& outline, std::vector<unsigned char>* out)
{
    int first = 0;
    for (int c = 0; c < outline.n_contours; c++) {
        int last = outline.contours[c];
        if (last < first || last >= outline.n_points)
            return false;
        if (last > first && !PutContour(outline, first, last, out))
            return false;
        first = last + 1;
    }
    return true;
}
