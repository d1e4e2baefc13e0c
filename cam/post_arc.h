// Arc and straight moves of the NC writer.
#pragma once

struct G3Vec;
struct PostState;
struct TpArcData;

// G1 to p with the linear feed; -2 when that feed cannot be written.
int PostLinearMove(PostState* state, const G3Vec* p);

// G2 or G3 in the arc's plane (G17, G18 or G19 on a change of plane). An arc that cannot
// be projected, or whose radius is below the output precision, becomes a straight move.
// An arc too short to show at the output precision writes nothing; only a whole (or
// all but whole) turn is written as a full circle.
void PostWriteArc(PostState* state, const TpArcData* arc);
