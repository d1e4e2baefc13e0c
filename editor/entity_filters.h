// The entity filters the commands hand to selections and picks: each takes an item and
// returns 1 to accept it. Where a call takes no filter, everything is accepted.
#pragma once

class CDBItem;

int FilterIsText(CDBItem* item);
int FilterIsPoint(CDBItem* item);
int FilterIsGroup(CDBItem* item);
// Lines, arcs and circles of any derived class.
int FilterIsCurveKind(CDBItem* item);
int FilterIsTextKind(CDBItem* item);
int FilterIsSelected(CDBItem* item);
int FilterIsTextOrPolyline(CDBItem* item);
// A line, arc or circle outside any group, or a polyline's segment.
int FilterIsFreeCurve(CDBItem* item);
// Curves and polylines (a plain group is neither).
int FilterIsCurveOrPolylineKind(CDBItem* item);
int FilterIsEditableFreeCurve(CDBItem* item);
int FilterNotUsedByToolpath(CDBItem* item);
