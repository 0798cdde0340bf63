// Cubic fits of Reese's chart of A_s and A_c, held at their plateau beyond the chart.
#include "soil/stiff_clay_coefficients.h"

#include <algorithm>

namespace vgo {

double Stiff_Clay_As(double r) {
  if (r > 3.3) return 0.6;
  return std::min(0.6, 0.2345 + 0.2958796 * r - 0.0786111 * r * r + 0.0068981 * r * r * r);
}

double Stiff_Clay_Ac(double r) {
  if (r > 1.5) return 0.3;
  return std::min(0.3, 0.2 + 0.153333 * r - 0.075 * r * r + 0.011667 * r * r * r);
}

}  // namespace vgo
