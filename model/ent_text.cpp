#include "model/ent_text.h"

#include "kernel/geo_box.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"
#include "model/clip_block.h"
#include "model/ent_helpers.h"
#include "model/palette.h"
#include "model/pick_region.h"
#include "model/text_draw.h"
#include "model/text_layout.h"
#include "model/viewport.h"
#include "platform/dc.h"
#include "platform/gdi.h"
#include "platform/resource_ids.h"
#include "platform/string_table.h"
#include "shell/settings/number_format.h"

#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <strings.h>

IMPLEMENT_DYNAMIC(CText, CDBEntity)

namespace {

constexpr unsigned IDS_INFO_TEXT = 2307;
constexpr int kClipText = 4;
constexpr int kClipTextFixed = 56;  // the text block before its two strings
constexpr size_t kInfoChars = 200;
constexpr double kRadiansPerDegree = 0.0174532925199433;

}  // namespace

CText::CText() : m_font(new CFontAttr()) {}

CText::CText(const CPt2& insertion, double height, double angle, int mirror, const char* text, const CFontAttr& font)
    : m_hasText(text != nullptr), m_insertion(insertion), m_height(height), m_angle(angle),
      m_mirror(mirror ? 1 : 0), m_font(new CFontAttr(font))
{
    if (text)
        m_text = text;
    Recalc();
}

CText::~CText()
{
    CrvFree(m_outline);
}

int CText::SetText(const char* text)
{
    try {
        m_text = text ? text : "";
    } catch (const std::bad_alloc&) {
        return 0;
    }
    m_hasText = text != nullptr;
    Recalc();
    return 1;
}

const char* CText::GetText() const
{
    return m_hasText ? m_text.c_str() : nullptr;
}

void CText::GetTextString(std::string& out) const
{
    out = m_text;
}

int CText::GetProperties(std::string* text, CPt2* insertion, double* height, double* angle, int* mirror) const
{
    if (text)
        *text = m_text;
    if (insertion)
        *insertion = m_insertion;
    if (height)
        *height = m_height;
    if (angle)
        *angle = m_angle;
    if (mirror)
        *mirror = m_mirror;
    return 1;
}

GeoList* CText::BuildStrokeCurves() const
{
    GeoList* curves = LstCreate();
    TextToCurves(m_font.get(), 1, m_height, m_angle, m_mirror, m_insertion, GetText(), nullptr, curves);
    return curves;
}

void CText::SetFont(const CFontAttr& font)
{
    m_font->Assign(font);
    Recalc();
}

void CText::Recalc()
{
    TextComputeExtents(m_font.get(), 1, m_height, 0, m_mirror, m_insertion, GetText(), nullptr, m_box);
    RebuildOutline();
}

void CText::RebuildOutline()
{
    CrvFree(m_outline);
    const double c = std::cos(m_angle), s = std::sin(m_angle);
    const GeoPt2 corners[4] = {{m_box.xmin, m_box.ymin}, {m_box.xmax, m_box.ymin},
                               {m_box.xmax, m_box.ymax}, {m_box.xmin, m_box.ymax}};
    GeoPt2 turned[5];
    for (int k = 0; k < 4; ++k)
        GeoRotatePtCS(&corners[k], &m_insertion, c, s, &turned[k]);
    turned[4] = turned[0];
    m_outline = CrvNewPlinePts(turned, 5);
}

CPt2 CText::ToTextFrame(const CPt2& p) const
{
    GeoPt2 q;
    GeoRotatePtCS(&p, &m_insertion, std::cos(m_angle), -std::sin(m_angle), &q);
    return q;
}

void CText::Draw(CViewport* vp, int mode)
{
    if (!vp)
        return;
    if (mode == VP_ERASE) {
        InvalidateExtents(vp);
        return;
    }
    CDC* dc = vp->BeginDraw();
    if (!dc)
        return;
    const int dotted = vp->SetDottedPen(IsMarked());
    const int color = vp->SetPenFor(GetColor(), mode);
    // Used by a toolpath: a solid pen two pixels wide for this call.
    std::optional<CPen> wide;
    CPen* previous = nullptr;
    if (TestFlags(DB_FLAG_TOOLPATH)) {
        wide.emplace(PS_SOLID, 2, PaletteColor(vp->GetDrawColor(GetColor(), mode)));
        previous = dc->SelectObject(&*wide);
    }
    TextDraw(m_font.get(), 1, m_height, m_angle, m_mirror, m_insertion, GetText(), vp);
    if (wide)
        dc->SelectObject(previous);
    vp->SetPenColor(color);
    vp->SetDottedPen(dotted);
    vp->EndDraw();
}

int CText::HitTest(const CPt2& pick, double* dist) const
{
    const double d = BoxPointDistance(ToTextFrame(pick), m_box);
    if (!dist || !(d < *dist))
        return 0;
    *dist = d;
    return 1;
}

int CText::IsInRegion(const CPickRegion* region) const
{
    if (!region || !region->polygon)
        return 0;
    const GeoBox& r = region->polygon->box;
    const CPt2 corners[4] = {CPt2(r.xmin, r.ymin), CPt2(r.xmax, r.ymin), CPt2(r.xmax, r.ymax), CPt2(r.xmin, r.ymax)};
    bool inside = true;
    for (const CPt2& corner : corners)
        inside = inside && BoxContainsPoint(ToTextFrame(corner), m_box);
    if (inside)
        return 1;
    return m_outline ? CurveInRegion(m_outline, region) : 0;
}

const GeoBox* CText::GetExtentsBox() const
{
    return m_outline ? &m_outline->box : &m_box;
}

int CText::SnapPoint(const CPt2&, CPt2& out) const
{
    out = m_insertion;
    return 1;
}

int CText::AddContextCommands(CWordArray& ids) const
{
    const WORD commands[] = {WORD(ID_MODIFY_EXPLODE), WORD(ID_MODIFY_TEXT)};
    WordArrayAppend(ids, commands, 2);
    CDBEntity::AddContextCommands(ids);
    return 1;
}

int CText::GetInfoText(int kind, std::string& text) const
{
    if (kind != 0 && kind != 1)
        return 0;
    double degrees = m_angle / kRadiansPerDegree + 0.5;
    if (!(std::fabs(degrees) < 2e9))
        degrees = 0;  // an angle no drawing holds; keeps the conversion defined
    char buf[kInfoChars + 1];
    FormatPrecision(buf, sizeof buf, LoadString(IDS_INFO_TEXT).c_str(), m_insertion.x, m_insertion.y, m_height,
                    int(degrees), m_font ? m_font->GetName() : "???");
    text = buf;
    return 1;
}

int CText::Move(const CPt2& delta)
{
    m_insertion = CPt2(m_insertion.x + delta.x, m_insertion.y + delta.y);
    m_box = GeoBox{m_box.xmin + delta.x, m_box.ymin + delta.y, m_box.xmax + delta.x, m_box.ymax + delta.y};
    if (m_outline)
        CrvTranslate(m_outline, &delta);
    return 1;
}

int CText::Scale(const CPt2& centre, double factor)
{
    m_insertion = CPt2(centre.x + (m_insertion.x - centre.x) * factor, centre.y + (m_insertion.y - centre.y) * factor);
    m_height *= factor;
    Recalc();
    return 1;
}

int CText::Rotate(const CPt2& centre, double angle)
{
    if (!GeoPtEqual(&centre, &m_insertion)) {
        GeoPt2 turned;
        GeoRotatePt(&m_insertion, &centre, angle, &turned);
        m_insertion = turned;
    }
    m_angle += angle;
    Recalc();
    return 1;
}

int CText::Mirror(const CPt2 line[2])
{
    GeoPt2 along, normal;
    GeoSub(&line[1], &line[0], &along);
    if (GeoLen(&along) <= g_geoPointTol)
        return 0;
    const GeoPt2 turned{along.y, -along.x};
    GeoUnit(&turned, &normal);
    GeoPt2 p;
    GeoMirrorPt(&m_insertion, &line[0], &normal, &p);
    m_insertion = p;
    const GeoPt2 dir = {std::cos(m_angle), std::sin(m_angle)};
    GeoPt2 mirrored;
    GeoMirrorVec(&dir, &normal, &mirrored);
    m_mirror = m_mirror ? 0 : 1;
    // The glyphs now run, mirrored, against the mirrored direction.
    m_angle = GeoAngle(mirrored.y, mirrored.x) + 3.14159265358979323846;
    Recalc();
    return 1;
}

CDBEntity* CText::Clone(CDBEntity* into) const
{
    if (!into)
        into = new (std::nothrow) CText();
    if (!into)
        return nullptr;
    if (into->IsKindOf(RUNTIME_CLASS(CText))) {
        CText* t = static_cast<CText*>(into);
        t->m_insertion = m_insertion;
        t->m_height = m_height;
        t->m_angle = m_angle;
        t->m_mirror = m_mirror;
        t->m_text = m_text;
        t->m_hasText = m_hasText;
        t->SetFont(*m_font);
    }
    return CDBEntity::Clone(into);
}

int CText::GetDirection(CPt2& dir) const
{
    dir = CPt2(std::cos(m_angle), std::sin(m_angle));
    return 1;
}

int CText::WriteClipRecord(void* buf) const
{
    const char* name = m_font ? m_font->GetName() : nullptr;
    const size_t textBytes = m_text.size() + 1;
    const size_t nameBytes = name ? std::strlen(name) + 1 : 0;
    if (textBytes > 255 || nameBytes > 255)
        return 0;  // the length bytes cannot hold it: no record rather than a corrupt one
    const int size = kClipTextFixed + int(textBytes + nameBytes);
    if (!buf)
        return DB_CLIP_HEADER_SIZE + size;
    CDBEntity::WriteClipRecord(buf);
    unsigned char* block = static_cast<unsigned char*>(buf) + DB_CLIP_HEADER_SIZE;
    ClipPutTypeBlock(block, kClipText, size);
    std::memcpy(block + 8, "EXTT", 4);
    ClipPutDouble(block + 12, m_insertion.x);
    ClipPutDouble(block + 20, m_insertion.y);
    ClipPutDouble(block + 28, m_height);
    ClipPutDouble(block + 36, m_angle);
    LePutI32(block + 44, m_mirror);
    block[48] = (unsigned char)textBytes;
    block[49] = (unsigned char)nameBytes;
    LePutI32(block + 52, m_font ? int32_t(m_font->GetAttr()) : 0);
    std::memcpy(block + kClipTextFixed, m_text.c_str(), textBytes);
    if (name)
        std::memcpy(block + kClipTextFixed + textBytes, name, nameBytes);
    return DB_CLIP_HEADER_SIZE + size;
}

int CText::IsDuplicateOf(const CDBEntity* other) const
{
    if (!CDBEntity::IsDuplicateOf(other) || !other->IsKindOf(RUNTIME_CLASS(CText)))
        return 0;
    const CText* t = static_cast<const CText*>(other);
    if (m_hasText != t->m_hasText || m_text != t->m_text || !GeoPtEqual(&m_insertion, &t->m_insertion) ||
        !(std::fabs(m_height - t->m_height) <= g_geoZeroTol) || !(std::fabs(m_angle - t->m_angle) <= g_geoZeroTol))
        return 0;
    if (!m_font || !t->m_font)
        return !m_font && !t->m_font ? 1 : 0;
    return strcasecmp(m_font->GetName(), t->m_font->GetName()) == 0 && m_font->GetAttr() == t->m_font->GetAttr()
               ? 1
               : 0;
}
