// Test support for the section computation: a state whose only section is section 1 of a
// given type, current, in a given unit system, and that section set up at its station.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "core/engine_state.h"
#include "section/axial_capacity.h"
#include "section/moment_curvature.h"
#include "section/section_driver.h"
#include "section/station_setup.h"

namespace vgo::testing {

inline Pile_Section_Record& Only_Section(Engine_State& s, int type, int iunits) {
  s.options.IUNITS = iunits;
  s.sections.i_Number_of_Sections = 1;
  s.run.i_Current_Section = 1;
  auto& r = s.sections.record[1];
  r.Section_Type_Code = type;
  r.rd_fc = 4000.0;
  return r;
}

// The working set of the record as the driver builds it, cut into slices at its station.
inline void Set_Up_Section_At_Station(Engine_State& s) {
  Prepare_Section_Working_Set(s);
  const auto& m = s.section.materials;
  Initialize_EI_Vars(s, 0.0, 0.0, false, m.i_Concrete_Model_Code, m.i_Core_Concrete_Model_Code);
}

// Section 1 through the driver with its axial capacities and its curves, for the thrusts of a
// run of option icom (2: EI only, 3: with load cases).
template <typename Thrusts>
void Run_Section_Curves(Engine_State& s, int icom, const Thrusts& thrusts) {
  s.options.ICOM = icom;
  int n = 0;
  for (double T : thrusts) s.axial_thrusts.Axial_Thrust[static_cast<std::size_t>(++n)] = T;
  s.axial_thrusts.i_Number_of_Axial_Thrusts = n;
  Section_Analyses analyses;
  analyses.axial_capacities = &Compute_Axial_Capacities;
  analyses.moment_curvature = &Compute_Moment_Curvature_For_Section;
  Compute_Section_Capacity_And_EI(s, analyses);
}

inline void Run_Section_Curves(Engine_State& s, int icom, std::initializer_list<double> thrusts) {
  Run_Section_Curves<std::initializer_list<double>>(s, icom, thrusts);
}

// A US steel pipe of diameter D and wall t, fy 36 ksi and E 29000 ksi as read (psi).
inline void Steel_Pipe_Section(Engine_State& s, double D, double t) {
  auto& r = Only_Section(s, kSteelPipe, i_USCS);
  r.rd_Section_Diameter = D;
  r.rd_Shell_Thickness = t;
  r.rd_Shell_Yield_Stress = 36000.0;
  r.rd_Shell_Modulus = 29000000.0;
}

// Eight single No. 8 bars (1 in, 0.79 in2) on a circle at 3 in cover, fy 60 ksi and E 29000 ksi
// as read (psi).
inline void Eight_Bars_On_A_Circle(Pile_Section_Record& r) {
  r.rd_Rebar_Yield_Stress = 60000.0;
  r.rd_Rebar_Modulus = 29000000.0;
  r.b_Rebar_In_Circle = true;
  r.i_Number_of_Bars = 8;
  r.i_Bars_Per_Bundle = 1;
  r.rd_Circle_Bar_Diameter = 1.0;
  r.rd_Circle_Bar_Area = 0.79;
  r.rd_Rebar_Cover = 3.0;
}

}  // namespace vgo::testing
