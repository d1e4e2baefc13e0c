// The three factories that wrap geometry into database entities: the DXF reader, the
// polyline entity and the Explode command make their entities through them.
#pragma once

class CDatabase;
class CDBEntity;
class CLayer;
class CPt2;
struct GeoCurve;

// The curve entity of a kernel curve: a line, a circle for a closed arc, an arc, or a
// polyline, which takes the curve over (it is freed when no entity can be made). With a
// database the entity is added to it on the layer (null: the current layer) with a new id;
// without one it is only made. Null for a curve of another type or when memory ran out.
CDBEntity* DbAddCurve(CDatabase* db, GeoCurve* curve, CLayer* layer);
// A text (angle in radians) in the font that the font text names ("name\t[word]" or a bare
// name; null or empty: the default font), added on the layer with a new id.
CDBEntity* DbAddText(CDatabase* db, const char* text, const CPt2& position, double height, double angle, int mirror,
                     CLayer* layer, const char* fontText);
CDBEntity* DbAddPoint(CDatabase* db, const CPt2& position, CLayer* layer);
