// The half-sizes in pixels of the squares the editor picks with: the running-snap
// aperture and the selection box. Both come from the settings file, where any number may
// stand; they are used within 0..kMaxPickHalfSize so pixel arithmetic never overflows.
#pragma once

constexpr int kMaxPickHalfSize = 100;

inline int PickHalfSize(int pixels)
{
    return pixels < 0 ? 0 : (pixels > kMaxPickHalfSize ? kMaxPickHalfSize : pixels);
}

// The snap aperture the rubber bands draw (the running snaps' aperture, which the
// application copies here at start-up).
extern int g_snapAperture;

// The selection box ("SelEntBoxSize") and the snap aperture as they are used.
int SelectionBoxHalfSize();
int SnapApertureHalfSize();
