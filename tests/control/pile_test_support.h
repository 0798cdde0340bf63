// Test support for the pile response: a state holding a uniform pile of one elastic section,
// its node model set up as the set-up of a case leaves it, and deflection lines given by a
// function of the position, so that every finite difference has a closed form to meet.
#pragma once

#include <functional>
#include <memory>

#include "core/engine_state.h"
#include "core/field_writers.h"
#include "support/test_state.h"

namespace vgo::testing {

struct Uniform_Pile {
  int increments = 10;
  double length = 100.0;
  double width = 12.0;
  double inertia = 1000.0;
  double modulus = 3.0E6;
  double area = 100.0;
  int section_type = kRectangularConcrete;
  int iunits = i_USCS;
};

inline std::unique_ptr<Engine_State> Make_Pile_State(const Uniform_Pile& pile) {
  auto state = Make_State();
  auto& nodes = state->pile_nodes;
  auto& rows = state->section_properties;
  state->options.IUNITS = pile.iunits;
  Set_Unit_Labels(state->units, pile.iunits);
  state->geometry.rd_PileLength = pile.length;
  state->solution.i_Number_of_Increments = pile.increments;
  state->solution.i_Print_Increment = 1;
  state->sections.i_Number_of_Sections = 1;
  state->sections.record[1].Section_Type_Code = pile.section_type;
  rows.i_Number_of_Property_Points = 2;
  rows.rd_Prop_Depth[1] = 0.0;
  rows.rd_Prop_Depth[2] = pile.length;
  for (std::size_t k : {1u, 2u}) {
    rows.rd_Prop_Width[k] = pile.width;
    rows.rd_Prop_Inertia[k] = pile.inertia;
    rows.rd_Prop_Modulus[k] = pile.modulus;
    rows.rd_Prop_Area[k] = pile.area;
  }
  nodes.i_Number_of_Nodes = pile.increments + 1;
  nodes.rd_IncrementLength = pile.length / pile.increments;
  for (int i = 1; i <= nodes.i_Number_of_Nodes; ++i) {
    const auto k = static_cast<std::size_t>(i);
    nodes.rd_NodePosition[k] = (i - 1) * nodes.rd_IncrementLength;
    nodes.rd_NodeDepth[k] = nodes.rd_NodePosition[k];
    nodes.rd_NodeEI[k] = pile.modulus * pile.inertia;
    nodes.i_SectionOfNode[k] = 1;
  }
  nodes.rd_NodePosition[static_cast<std::size_t>(nodes.i_Number_of_Nodes)] = pile.length;
  state->load_cases.i_Number_of_Load_Cases = 1;
  state->load_cases.i_LoadType[1] = 1;
  state->head.i_HeadLoadType = 1;
  state->run.i_Load_Case = 1;
  return state;
}

// Y at the nodes 1..N+1 and the fictitious points above the head, from y(x) with x the
// distance below the head.
inline void Set_Deflection_Line(Engine_State& state, const std::function<double(double)>& y) {
  auto& nodes = state.pile_nodes;
  const double h = nodes.rd_IncrementLength;
  for (int i = 1; i <= nodes.i_Number_of_Nodes + 1; ++i) {
    nodes.rd_Deflection[static_cast<std::size_t>(i)] = y((i - 1) * h);
  }
  nodes.rd_Deflection0 = y(-h);
  nodes.rd_DeflectionMinus1 = y(-2.0 * h);
}

}  // namespace vgo::testing
