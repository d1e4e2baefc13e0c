// The object-snap search over one entity, in the modes of the running snaps.
#pragma once

#include "shell/settings/snap_settings.h"

class CPt2;
struct GeoList;

// The snap point nearest pick that the list's first entity offers in the enabled modes of
// snaps; the other entities of the list are its intersection partners. Perpendicular and
// tangent need the reference point.
BOOL FindSnapPoint(const CSnap& snaps, const CPt2& pick, const CPt2* reference, CPt2* out, const GeoList* entities);
