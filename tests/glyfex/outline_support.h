// Helpers of the glyph outline tests: hand-made native outlines and an event recorder.
#pragma once
#include "glyfex/glyph_sink.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// A point of a native outline, in 16.16 fixed point.
struct Fx {
    int32_t x;
    int32_t y;
};
Fx Px(double x, double y);  // from pixels

// Builds native outline bytes: polygon headers and curve records.
class NativeBuilder {
public:
    NativeBuilder& Polygon(Fx start, uint32_t type = 24);
    NativeBuilder& Record(uint16_t type, const std::vector<Fx>& points);
    NativeBuilder& Lines(const std::vector<Fx>& points) { return Record(1, points); }
    NativeBuilder& Quads(const std::vector<Fx>& points) { return Record(2, points); }
    // Overwrites the current polygon's byte count or the last record's point count.
    NativeBuilder& SetPolygonBytes(uint32_t cb);
    NativeBuilder& SetRecordCount(uint16_t cpfx);
    std::vector<unsigned char> Bytes() const;

private:
    void Seal();
    std::vector<unsigned char> m_bytes;
    size_t m_polygon = SIZE_MAX;
    size_t m_record = SIZE_MAX;
    bool m_fixedBytes = false;
};

// One callback as the sink saw it.
struct Event {
    int event;
    int x, y;
    int ctrlX, ctrlY;
    int startX, startY;
    int closed;
    std::vector<int> points;  // collect mode: x, y pairs
    bool operator==(const Event& o) const;
};
std::string ToString(const std::vector<Event>& events);
void PrintTo(const Event& e, std::ostream* os);

// A sink that records every callback; it stops the walk at callback number stopAt (1-based).
struct Recorder {
    explicit Recorder(int flags, int stopAt = 0);
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    GlyphSink sink;
    std::vector<Event> events;
    int stopAt;
};

// Only the point events: (event, x, y), and for event 4 also the control point.
Event Ev(int event, int x, int y);
Event Quad(int ctrlX, int ctrlY, int x, int y);
std::vector<Event> Plain(const std::vector<Event>& events);
