// Positions of bars and strands that the input gives only as a count and a pattern: bars in
// bundles on a circle, strands on the two square patterns. A facility of core because both the
// section readers and the section computation place them.
#pragma once

#include "core/tables/sections.h"

namespace vgo {

using Position_Array = Bar_Arrays::Bar_Array;

// Bars on the circle through the bar centres of a circular section: n positions, m bars per
// position (a bundle of 1 to 3). D is the outside diameter, cover the concrete cover to the bar
// surface, db the bar diameter; a diameter of magnitude above 100 is taken as 0 and the caller's
// db becomes 0. Fills entries 1..n x m after clearing all entries; m above 3 places no bar.
// False, with nothing placed, when the arguments admit no placement: n below 1, more bars than
// the arrays hold, m below 1, or no positive radius of the bar circle.
bool Place_Bars_On_Circle(Position_Array& x, Position_Array& y, double D, double cover, double& db,
                          int n, int m);

// Strands on the square of half-side a = (W - ds)/2 - cover of a square pile of width W, every
// face symmetric about its centre line; a count of the form 4b + 2 puts its extra pair on the
// faces y = +-a (Y faces) or x = +-a (X faces), an odd count puts its last strand at the
// centre. Fills entries 1..n and touches no other. False, with nothing placed, for counts of 2
// and 3 (no square can take them), counts below 1 or above the arrays, and a square of no
// positive half-side when n is above 1.
bool Autoposition_Strands_Square_Y_Faces(Position_Array& x, Position_Array& y, double W, double cover,
                                         double ds, int n);
bool Autoposition_Strands_Square_X_Faces(Position_Array& x, Position_Array& y, double W, double cover,
                                         double ds, int n);

// Radius of the bar circle that Place_Bars_On_Circle uses, so a reader can refuse a circle
// before placing on it.
double Bar_Circle_Radius(double D, double cover, double db);
// Half-side of the strand square of the two square patterns.
double Strand_Square_Half_Side(double W, double cover, double ds);

}  // namespace vgo
