#include "platform/raster.h"

#include <algorithm>

uint32_t RasterColorFromRef(uint32_t ref)
{
    return ((ref & 0xFF) << 16) | (ref & 0xFF00) | ((ref >> 16) & 0xFF);
}

uint32_t RasterRefFromColor(uint32_t pixel)
{
    return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

uint32_t RasterRop2(int rop2, uint32_t p, uint32_t d)
{
    switch (rop2) {
    case 13: return p;        // R2_COPYPEN
    case 7: return p ^ d;     // R2_XORPEN
    case 6: return ~d & 0xFFFFFF;  // R2_NOT
    default: break;
    }
    const unsigned t = unsigned(rop2 - 1) & 15;
    uint32_t r = 0;
    if (t & 1) r |= ~p & ~d;
    if (t & 2) r |= ~p & d;
    if (t & 4) r |= p & ~d;
    if (t & 8) r |= p & d;
    return r & 0xFFFFFF;
}

uint32_t RasterRop3(uint32_t rop3, uint32_t p, uint32_t s, uint32_t d)
{
    const unsigned t = (rop3 >> 16) & 0xFF;
    switch (t) {
    case 0xCC: return s;
    case 0x66: return s ^ d;
    case 0x5A: return p ^ d;
    case 0x55: return ~d & 0xFFFFFF;
    case 0xF0: return p;
    default: break;
    }
    uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(t & (1u << i)))
            continue;
        const uint32_t pp = (i & 4) ? p : ~p;
        const uint32_t ss = (i & 2) ? s : ~s;
        const uint32_t dd = (i & 1) ? d : ~d;
        r |= pp & ss & dd;
    }
    return r & 0xFFFFFF;
}

void RasterFillRect(const RasterImage& img, const RasterClip& clip, const RasterRect& r,
                    uint32_t color, int rop2)
{
    color &= 0xFFFFFF;
    for (int c = 0; c < clip.count; ++c) {
        const RasterRect& k = clip.rects[c];
        const int l = std::max(k.left, r.left), rr = std::min(k.right, r.right);
        const int t = std::max(k.top, r.top), b = std::min(k.bottom, r.bottom);
        for (int y = t; y < b; ++y) {
            uint32_t* row = img.bits + int64_t(y) * img.stride;
            if (rop2 == 13) {
                std::fill(row + l, row + std::max(l, rr), 0xFF000000u | color);
                continue;
            }
            for (int x = l; x < rr; ++x)
                row[x] = 0xFF000000u | RasterRop2(rop2, color, row[x] & 0xFFFFFF);
        }
    }
}

// Source position for destination offset i of n, scaled from m source pixels.
static int64_t ScaledOffset(int64_t i, int64_t n, int64_t m)
{
    return n == m ? i : int64_t((__int128)i * m / n);
}

void RasterBlit(const RasterImage& dst, const RasterClip& clip, int64_t dx, int64_t dy, int64_t dw,
                int64_t dh, const RasterImage* src, int64_t sx, int64_t sy, int64_t sw, int64_t sh,
                uint32_t rop3, uint32_t pattern)
{
    if (dw <= 0 || dh <= 0 || (src && (sw <= 0 || sh <= 0)))
        return;
    pattern &= 0xFFFFFF;
    for (int c = 0; c < clip.count; ++c) {
        const RasterRect& k = clip.rects[c];
        const int64_t l = std::max<int64_t>(k.left, dx), r = std::min<int64_t>(k.right, dx + dw);
        const int64_t t = std::max<int64_t>(k.top, dy), b = std::min<int64_t>(k.bottom, dy + dh);
        for (int64_t y = t; y < b; ++y) {
            uint32_t* row = dst.bits + y * dst.stride;
            const uint32_t* srow = nullptr;
            if (src) {
                const int64_t syy = sy + ScaledOffset(y - dy, dh, sh);
                if (syy < 0 || syy >= src->height)
                    continue;
                srow = src->bits + syy * src->stride;
            }
            int64_t x0 = l, x1 = r;
            if (srow && dw == sw) {
                // Unscaled: the source columns inside src bound the destination run.
                x0 = std::max(x0, dx - sx);
                x1 = std::min(x1, dx - sx + src->width);
                const uint32_t* sp = srow + sx - dx;
                const unsigned t = (rop3 >> 16) & 0xFF;
                if (t == 0xCC || t == 0x66) {
                    for (int64_t x = x0; x < x1; ++x)
                        row[x] = t == 0xCC ? 0xFF000000u | sp[x] : row[x] ^ (sp[x] & 0xFFFFFF);
                    continue;
                }
                for (int64_t x = x0; x < x1; ++x)
                    row[x] = 0xFF000000u | RasterRop3(rop3, pattern, sp[x] & 0xFFFFFF, row[x] & 0xFFFFFF);
                continue;
            }
            for (int64_t x = x0; x < x1; ++x) {
                uint32_t s = 0;
                if (srow) {
                    const int64_t sxx = sx + ScaledOffset(x - dx, dw, sw);
                    if (sxx < 0 || sxx >= src->width)
                        continue;
                    s = srow[sxx] & 0xFFFFFF;
                }
                row[x] = 0xFF000000u | RasterRop3(rop3, pattern, s, row[x] & 0xFFFFFF);
            }
        }
    }
}
