#include "kernel/geo_curve.h"
#include "kernel/geo_pt.h"
#include "model/clip_block.h"
#include "model/ent_curve.h"
#include "platform/string_table.h"
#include "shell/settings/number_format.h"

IMPLEMENT_DYNAMIC(CLine, CCurve)

namespace {
constexpr unsigned IDS_INFO_LINE = 2300;
constexpr int kClipLine = 1;
}  // namespace

CLine::CLine(const CPt2& start, const CPt2& end) : CCurve(CrvNewLine(&start, &end)) {}

CLine::CLine(double x1, double y1, double x2, double y2) : CLine(CPt2(x1, y1), CPt2(x2, y2)) {}

int CLine::GetInfoText(int kind, std::string& text) const
{
    CPt2 s, e;
    if ((kind != 0 && kind != 1) || !GetStartPoint(s) || !GetEndPoint(e))
        return 0;
    char buf[512];
    FormatPrecision(buf, sizeof buf, LoadString(IDS_INFO_LINE).c_str(), s.x, s.y, e.x, e.y, GeoDist(&s, &e));
    text = buf;
    return 1;
}

CDBEntity* CLine::Clone(CDBEntity* into) const
{
    return into ? CCurve::Clone(into) : CloneFresh(new CLine(nullptr));
}

int CLine::WriteClipRecord(void* buf) const
{
    CPt2 s, e;
    GetStartPoint(s);
    GetEndPoint(e);
    const double values[4] = {s.x, s.y, e.x, e.y};
    return ClipWriteEntityRecord(*this, buf, kClipLine, values, 4, nullptr);
}
