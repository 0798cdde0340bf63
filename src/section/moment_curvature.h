// The moment-curvature computation of a pile section: for every axial thrust the curvature is
// raised step by step, the neutral axis placed and the moment formed until the section is
// exhausted; the curves, their nominal moment capacities at a compressive strain of 0.003,
// the plot records and the moment-stiffness tables the pile solution reads.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// The whole computation of the current section (option 1, the only one). Failures set
// i_ErrorNumber and return at once.
void Compute_Moment_Curvature_For_Section(Engine_State& state, int option);

// The first curvature step of a section of diameter D (inches in US runs, metres otherwise).
double First_Curvature_Increment(double D, int section_units);

// A nominal moment capacity and the compressive strain at which it developed.
struct Nominal_Capacity {
  double moment = 0.0;
  double strain = 0.0;
};

// The nominal moment capacity of thrust k's concrete curve of n points, interpolated at the
// compressive strain 0.003 between the last point below it and the first at or above it (a
// point exactly on it is the capacity itself, at its own strain). A curve whose first point is
// already at or beyond that strain has that point's moment, at that point's strain. A curve
// that ends below the strain, or has nothing to interpolate with, has the largest moment it
// developed, at the compressive strain of the first point that reached it (0 and 0 when no
// moment is positive).
Nominal_Capacity Concrete_Nominal_Moment(const Moment_Curvature_Work& mc, int k, int n);

// The points of thrust k's curve from the first step `increment` (a steel pipe takes its own
// from its yield strain and the thrust) until the section is exhausted (at the crushing strain,
// at a curvature at which no neutral axis carries the thrust, or, with strands, at a compression
// zone closed to within 0.1 D once the face has reached 0.003) or 150 points are used, its
// point count and its nominal moment capacity; the thrust's marks and the start of its
// neutral-axis search are the caller's. Allocates nothing.
void Compute_Thrust_Curve(Engine_State& state, int k, double increment);

}  // namespace vgo
