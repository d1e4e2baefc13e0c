#include "outline_support.h"

#include <cmath>
#include <cstring>
#include <sstream>

Fx Px(double x, double y)
{
    return {int32_t(std::lround(x * 65536.0)), int32_t(std::lround(y * 65536.0))};
}

namespace {

void Append(std::vector<unsigned char>& bytes, const void* data, size_t n)
{
    const unsigned char* p = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), p, p + n);
}

}  // namespace

void NativeBuilder::Seal()
{
    if (m_polygon != SIZE_MAX && !m_fixedBytes) {
        uint32_t cb = uint32_t(m_bytes.size() - m_polygon);
        std::memcpy(m_bytes.data() + m_polygon, &cb, 4);
    }
}

NativeBuilder& NativeBuilder::Polygon(Fx start, uint32_t type)
{
    Seal();
    m_polygon = m_bytes.size();
    m_fixedBytes = false;
    uint32_t head[2] = {0, type};
    Append(m_bytes, head, sizeof head);
    Append(m_bytes, &start, sizeof start);
    Seal();
    return *this;
}

NativeBuilder& NativeBuilder::Record(uint16_t type, const std::vector<Fx>& points)
{
    m_record = m_bytes.size();
    uint16_t head[2] = {type, uint16_t(points.size())};
    Append(m_bytes, head, sizeof head);
    for (const Fx& p : points)
        Append(m_bytes, &p, sizeof p);
    Seal();
    return *this;
}

NativeBuilder& NativeBuilder::SetPolygonBytes(uint32_t cb)
{
    std::memcpy(m_bytes.data() + m_polygon, &cb, 4);
    m_fixedBytes = true;
    return *this;
}

NativeBuilder& NativeBuilder::SetRecordCount(uint16_t cpfx)
{
    std::memcpy(m_bytes.data() + m_record + 2, &cpfx, 2);
    return *this;
}

std::vector<unsigned char> NativeBuilder::Bytes() const
{
    return m_bytes;
}

bool Event::operator==(const Event& o) const
{
    return event == o.event && x == o.x && y == o.y && ctrlX == o.ctrlX && ctrlY == o.ctrlY &&
           startX == o.startX && startY == o.startY && closed == o.closed && points == o.points;
}

std::string ToString(const std::vector<Event>& events)
{
    std::ostringstream s;
    for (const Event& e : events) {
        s << e.event << "(" << e.x << "," << e.y << ")";
        if (e.event == GLYPH_EV_QUAD)
            s << "c(" << e.ctrlX << "," << e.ctrlY << ")";
        if (!e.points.empty()) {
            s << "[";
            for (size_t i = 0; i + 1 < e.points.size(); i += 2)
                s << e.points[i] << "," << e.points[i + 1] << ";";
            s << "]";
        }
        s << " ";
    }
    return s.str();
}

void PrintTo(const Event& e, std::ostream* os)
{
    *os << ToString({e});
}

namespace {

int RecordEvent(GlyphPath* path)
{
    Recorder* r = static_cast<Recorder*>(path->user);
    Event e{path->event, path->curX, path->curY, path->ctrlX, path->ctrlY, path->startX, path->startY,
            path->closed, {}};
    if (path->event == GLYPH_EV_CLOSE_POINTS)
        e.points.assign(path->points, path->points + 2 * path->count);
    r->events.push_back(e);
    return r->stopAt != 0 && int(r->events.size()) >= r->stopAt ? 0 : 1;
}

}  // namespace

Recorder::Recorder(int flags, int stopAt_) : sink{flags, RecordEvent, this}, stopAt(stopAt_) {}

Event Ev(int event, int x, int y)
{
    return Event{event, x, y, 0, 0, 0, 0, 0, {}};
}

Event Quad(int ctrlX, int ctrlY, int x, int y)
{
    return Event{GLYPH_EV_QUAD, x, y, ctrlX, ctrlY, 0, 0, 0, {}};
}

std::vector<Event> Plain(const std::vector<Event>& events)
{
    std::vector<Event> out;
    for (const Event& e : events) {
        Event p = e.event == GLYPH_EV_QUAD ? Quad(e.ctrlX, e.ctrlY, e.x, e.y) : Ev(e.event, e.x, e.y);
        p.points = e.points;
        out.push_back(p);
    }
    return out;
}
