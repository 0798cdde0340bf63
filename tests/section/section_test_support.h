// Test support for the section computation: a state whose only section is section 1 of a
// given type, current, in a given unit system.
#pragma once

#include "core/engine_state.h"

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

}  // namespace vgo::testing
