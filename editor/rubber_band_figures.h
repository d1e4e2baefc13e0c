// The figure procedures of the rubber bands: lines, boxes, circles and arcs from anchors
// to the cursor, size labels, and the moving images of entities.
#pragma once

#include "editor/rubber_band.h"

struct GeoList;

// A procedure drawn from one fixed point (an anchor or a centre).
class CSelBkProcAnchored : public CSelBkProc {
public:
    void SetAnchor(const CPt2& p) { m_anchor = p; }
    const CPt2& GetAnchor() const { return m_anchor; }

protected:
    // A line from the anchor to the final device point.
    void DrawLine(CSelState* task);

    CPt2 m_anchor;
};

// A procedure drawn from two fixed points.
class CSelBkProcAnchors : public CSelBkProc {
public:
    void SetAnchors(const CPt2& first, const CPt2& second)
    {
        m_first = first;
        m_second = second;
    }

protected:
    CPt2 m_first;
    CPt2 m_second;
};

class CSelBkProcLine : public CSelBkProcAnchored {
public:
    void Draw(CSelState* task, BOOL erase) override;
};

// The line with a label of its length.
class CSelBkProcLineLen : public CSelBkProcLine {
public:
    void Draw(CSelState* task, BOOL erase) override;
};

// The axis-parallel box with the anchor and the drawn final point as corners.
class CSelBkProcRect : public CSelBkProcAnchored {
public:
    void Draw(CSelState* task, BOOL erase) override;
};

// A label "w x h" of the box from the anchor to the drawn final point.
class CSelRectTrackProc : public CSelBkProcAnchored {
public:
    void Draw(CSelState* task, BOOL erase) override;
};

// The circle about the centre (the anchor) through the drawn final point, with its
// radius label.
class CSelBkProcCircle : public CSelBkProcAnchored {
public:
    void Draw(CSelState* task, BOOL erase) override;
};

// The arc from the first anchor through the second to the drawn final point; on the
// first anchor, the circle whose diameter the anchors are.
class CSelBkProcArc3 : public CSelBkProcAnchors {
public:
    void Draw(CSelState* task, BOOL erase) override;
};

// The arc between two anchors through the drawn final point or, once a radius is set,
// through the middle point of the arc of that radius nearest to it.
class CSelBkProcArcRad : public CSelBkProcAnchors {
public:
    // The four middle points (minor and major arc about each of the two centres) of the
    // arcs of radius r from p1 to p2. A radius below half the chord is taken as half the
    // chord (both centres at the chord's middle); one that is not a finite number of at
    // least 0 is refused (0) and the band stays as it was.
    int SetRadius(const CPt2& p1, const CPt2& p2, double r);
    // Back to the arc through the drawn final point.
    void ClearRadius() { m_radiusSet = 0; }
    // The candidate nearest cursor, a later one winning a tie; 0 while no radius is set.
    int PickCandidate(const CPt2& cursor, CPt2* out) const;
    void Draw(CSelState* task, BOOL erase) override;

private:
    CPt2 m_candidates[4];
    int m_radiusSet = 0;
};

// The entities of a list (not owned) drawn moved, rotated or scaled with the cursor, and
// a line from the anchor or centre to the final device point.
// The anchor is the centre of rotation and scaling.
class CSelBkProcEntities : public CSelBkProcAnchored {
public:
    void SetEntities(const GeoList* list) { m_entities = list; }

protected:
    // Each entity drawn through the view's mapping composed with xf.
    void DrawImages(CSelState* task, const double xf[6]);

    const GeoList* m_entities = nullptr;
};

// Translated by (drawn final point - anchor).
class CSelBkProcMove : public CSelBkProcEntities {
public:
    void Draw(CSelState* task, BOOL erase) override;
};

// Rotated about the centre by the angle of the drawn final point; the status text shows
// the angle of the final point, "%.1lf deg".
class CSelBkProcRotate : public CSelBkProcEntities {
public:
    void Draw(CSelState* task, BOOL erase) override;
};

// Reflected in the line through the anchor and the drawn final point, which is drawn too;
// with the two on one spot the images stand unreflected.
class CSelBkProcMirror : public CSelBkProcEntities {
public:
    void Draw(CSelState* task, BOOL erase) override;
};

// Scaled about the centre by the cursor's distance over the reference length; the status
// text shows the factor. Without a positive reference length only the line is drawn.
class CSelBkProcScale : public CSelBkProcEntities {
public:
    void SetReferenceLength(double length) { m_reference = length; }
    void Draw(CSelState* task, BOOL erase) override;

private:
    double m_reference = 0;
};
