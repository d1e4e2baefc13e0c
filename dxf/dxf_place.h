// Placing entity records in world coordinates: the object coordinate system that an entity's
// extrusion direction gives (the format's arbitrary-axis rule), followed by an affine placement
// such as one cell of an INSERT. A placed record lies in the world XY plane without an
// extrusion of its own.
#pragma once

struct DxfEntity;

// world = linear part (columns 0 to 2) times the point, plus column 3.
struct DxfMatrix {
    double m[3][4];
};

void DxfMatrixIdentity(DxfMatrix* out);
// out = a after b (b applied first); out may be a or b.
void DxfMatrixMultiply(const DxfMatrix* a, const DxfMatrix* b, DxfMatrix* out);
void DxfMatrixApply(const DxfMatrix* m, const double p[3], double out[3]);
void DxfMatrixApplyLinear(const DxfMatrix* m, const double v[3], double out[3]);

// X and Y axes of the object coordinate system of extrusion n; a zero n means (0, 0, 1).
void DxfArbitraryAxis(const double n[3], double x[3], double y[3]);
// The object coordinate system of n as a matrix: columns X, Y and n made a unit vector.
void DxfObjectFrame(const double n[3], DxfMatrix* out);

// 1 when the record's coordinates are not yet world XY ones: an entity of a kind that lies in
// its own object coordinate system, with an extrusion other than (0, 0, 1).
int DxfHasOwnFrame(const DxfEntity* entity);
// A new record: entity placed by placement (null for none) after its own object coordinate
// system, with its VERTEX and ATTRIB runs; null when memory runs out. A nested INSERT is given
// the insertion parameters that make its block land where the placement puts it.
DxfEntity* DxfPlaceEntity(const DxfMatrix* placement, const DxfEntity* entity);
