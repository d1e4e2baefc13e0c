// The main frame's coordinate read-out, as the rubber bands reach it: the main window
// implements it, and the read-out follows the cursor's final point.
#pragma once

class CPt2;

class CCoordinateReadout {
public:
    virtual void SetCoordinates(const CPt2& point) = 0;

protected:
    ~CCoordinateReadout() = default;
};

// The main window's read-out, or null when the main window has none.
CCoordinateReadout* GetCoordinateReadout();
