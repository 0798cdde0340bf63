// The slice model of a cross-section: the section at the current station cut into 100
// horizontal slices, with the area of every material in every slice, and the plane geometry
// (circle segments, polygons clipped at a level) that the areas come from.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Every area array of the current section by its kind, then the two totals.
void Calculate_Slice_Areas(Engine_State& state);
void Calculate_Rebar_Slice_Areas(Engine_State& state);
void Calculate_Casing_Slice_Areas(Engine_State& state);
// Insert p (1-based).
void Calculate_Core_Slice_Areas(Engine_State& state, int p);
void Set_Slice_Centroids(Engine_State& state);

// The slice that holds ordinate y: the first i with SliceY(i-1) >= y > SliceY(i); an ordinate
// at or above the top belongs to slice 1, one at or below the bottom to slice N.
int fn_FindSliceY(const Slice_Model& slices, double y);

// Area of the part of a circle of diameter D within distance h of its top.
double Circle_Segment_Area(double D, double h);
// arccos of u in radians; u a little outside [-1, 1] is taken as -1 or 1 (and so left).
double Safe_Arccos(double& u);

// Area of the part of the polygon (n vertices, counterclockwise) with y at or below y0, and
// between two levels.
double Polygon_Area_Below(const Polygon_Points& polygon, int n, double y0);
double Polygon_Area_Between(const Polygon_Points& polygon, int n, double ylow, double yhigh);
// Shoelace area; 0 for fewer than 3 or more than 100 vertices.
double Polygon_Area(const Polygon_Points& polygon, int n);
// destination = rotation of source by the matrix of the section geometry; both arrays of the
// destination are cleared first.
void Rotate_Polygon(const Section_Geometry& geometry, const Polygon_Points& source, Polygon_Points& destination, int n);
void Polygon_Y_Range(const Polygon_Points& polygon, int n, double& ymin, double& ymax);

}  // namespace vgo
