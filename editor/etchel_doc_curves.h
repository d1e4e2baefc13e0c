// The drawing's entities as kernel curves, for the CAM side (which knows no entity class):
// the document installs this conversion when it is created.
#pragma once

class CDBItem;
struct GeoList;

// Appends new kernel curves for the entity by its type: a curve's copy, the strokes of a
// text, a zero-length line at a point, a group's or polyline's members in order. 1 when
// the entity is of a kind that counts, 0 for any other (nothing appended).
int EtchelDocEntityCurves(const CDBItem* entity, GeoList* out);
