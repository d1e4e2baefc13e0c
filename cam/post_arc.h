// Arc and straight moves of the NC writer.
#pragma once

struct G3Vec;
struct PostState;
struct TpArcData;

// G1 to p with the linear feed; -2 when that feed cannot be written.
int PostLinearMove(PostState* state, const G3Vec* p);

// G2 or G3 in the arc's plane (G17, G18 or G19 on a change of plane). An arc that cannot
// be projected becomes a straight move. An arc too small for a controller to take from
// words of the output precision (in the job's units) becomes straight moves that keep
// within the output step of it. An arc
// whose ends meet at the output precision writes nothing, unless it is a whole (or all but
// whole) turn, which is written as a full circle.
void PostWriteArc(PostState* state, const TpArcData* arc);
