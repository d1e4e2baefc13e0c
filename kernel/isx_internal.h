// Shared steps of the intersection code (internal).
#pragma once

#include "kernel/geo_isx.h"

// Allocates and appends a record with gap 0; null (list unchanged) when out of memory.
GeoIsx* IsxAppend(GeoList* list, const GeoParam* p1, const GeoParam* p2, const GeoPt2* point,
                  int kind, int flag);
// Frees and unlinks a record's node.
void IsxRemove(GeoList* list, GeoListNode* node);
// 1 when q lies within the point tolerance of the segment (a zero chord: of its start),
// with its parameter there.
int IsxPointOnSeg(const GeoPt2* q, const double* seg, double* t);
// 1 when the chord of the segment has no length (point tolerance per coordinate).
int IsxSegIsPoint(const double* seg);
