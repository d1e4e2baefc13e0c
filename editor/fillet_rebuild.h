// The polyline of a fillet between two of its own segments: the first segment, everything
// up to the second and the second replaced by the trimmed first segment, the fillet arc
// and the trimmed second segment (those that exist, in that order).
#pragma once

class CDBEntity;
class CPline;
struct GeoCurve;

// A new kernel polyline, walking a closed polyline from the first segment round to it
// again and an open one from its first member to its last; first comes before second
// along it. Curves whose ends meet within 1e-5 are joined; null when memory is exhausted.
GeoCurve* FilletRebuildPolyline(const CPline* pline, const CDBEntity* first, const CDBEntity* second,
                                const GeoCurve* trimmedFirst, const GeoCurve* arc,
                                const GeoCurve* trimmedSecond);
