// Results kept across load cases: the signed maxima per section and case.
#pragma once

#include <array>

#include "core/tables/loads.h"
#include "core/tables/sections.h"

namespace vgo {

struct Section_Case_Maxima {
  // [section 1..10][case 1..100]
  std::array<std::array<double, kMaxLoadCases + 1>, kMaxSections + 1> rd_SectionMaxMoment{};
  std::array<std::array<double, kMaxLoadCases + 1>, kMaxSections + 1> rd_SectionMaxShear{};
};

}  // namespace vgo
