// Reese's empirical coefficients A_s (static) and A_c (cyclic) of stiff clay below free water,
// against x/b. The stiff clay criterion and the layering correction both read them.
#pragma once

namespace vgo {

double Stiff_Clay_As(double r);
double Stiff_Clay_Ac(double r);

}  // namespace vgo
