// The steps that turn the raw run-by-run offset of a polyline into simple curves
// (internal): cut the raw runs where they cross, drop the pieces that come nearer to the
// source than the distance, join what is left.
#pragma once

#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_types.h"

#include <stddef.h>

// An array that grows by doubling as items are appended; the owner frees items.
template <class T>
struct OffArray {
    T* items = nullptr;
    int count = 0;
    int capacity = 0;

    bool Add(const T& item)  // false when memory is exhausted (the array as it was)
    {
        if (count == capacity) {
            const int grown = capacity ? 2 * capacity : 16;
            void* p = MemRealloc(items, static_cast<size_t>(grown) * sizeof(T));
            if (!p)
                return false;
            items = static_cast<T*>(p);
            capacity = grown;
        }
        items[count++] = item;
        return true;
    }
};

// The raw offset as one array of segments, run after run.
struct OffRawSeg {
    double seg[5];
    GeoBox box;
    int run;
};
struct OffRaw {
    OffRawSeg* segs;
    int count;
};

// A place where the raw offset crosses or touches itself: segment and parameter on it.
struct OffCut {
    int seg;
    double t;
};

// The crossings of every pair of raw segments (the vertex two neighbours share left out),
// sorted by segment and parameter, into a new array; its size, or -1 when memory is
// exhausted.
int OffFindCuts(const OffRaw* raw, OffCut** cuts);

// The source segments in a grid, for asking whether a point keeps its distance.
struct OffSourceIndex;
// Null when memory is exhausted; reach is the distance that will be asked about.
OffSourceIndex* OffIndexSource(const double* v, int n, double reach);
void OffIndexFree(OffSourceIndex* index);
// 1 when no source segment comes nearer to q than reach less the tolerance.
int OffKeepsDistance(const OffSourceIndex* index, const GeoPt2* q);

// Replaces the raw runs (GeoPline records) of the offset of the n source vertices v at d
// by the pieces that keep their distance, joined end to end; closed loops come out closed.
// Returns the number of runs, or -1 (the list emptied) when memory is exhausted.
int OffSliceRuns(const double* v, int n, double d, GeoList* runs);
