// Values the editing commands keep for the life of the program (never saved): the fillet
// radius and the offset distance, each 0.5 at first.
#pragma once

double GetFilletRadius();
// Taken when it is 0 or more, else ignored.
void SetFilletRadius(double radius);
double GetOffsetDistance();
// Taken when it is 0.0001 or more, else ignored.
void SetOffsetDistance(double distance);
