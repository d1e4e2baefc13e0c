// The running object snaps of a click: the entities under the aperture square around the
// grid point, each examined with the others as its partners, the nearest candidate winning.
#pragma once

#include "model/database.h"
#include "shell/settings/snap_settings.h"

class CPt2;
class CViewport;

// Nothing unless snaps is enabled with a mode set. The square is the aperture in pixels
// of vp each side of grid; group members count themselves; selections are untouched.
// Candidates are compared by their distance to grid; on a tie the earlier entity in the
// database keeps its candidate. TRUE with *out set when an entity offered one.
BOOL SnapFindRunning(const CSnap& snaps, CViewport* vp, CDatabase* db, DbItemFilter filter, const CPt2& grid,
                     const CPt2* reference, CPt2* out);
