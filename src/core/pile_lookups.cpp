// Pile properties and distributed load at a position along the pile.
#include "core/pile_lookups.h"

#include <algorithm>

namespace vgo {

void Interpolate_Pile_Properties(Engine_State& state, double x) {
  const auto& rows = state.section_properties;
  auto& at = state.pile_properties;
  const int n = std::min(rows.i_Number_of_Property_Points, kMaxPropertyRows);
  if (n < 1) return;
  auto take_row = [&](int k) {
    at.rd_WidthAtDepth = rows.rd_Prop_Width[k];
    at.rd_InertiaAtDepth = rows.rd_Prop_Inertia[k];
    at.rd_AreaAtDepth = rows.rd_Prop_Area[k];
    at.rd_EIAtDepth = rows.rd_Prop_Modulus[k] * rows.rd_Prop_Inertia[k];
  };
  int k = 2;
  while (k <= n && x > rows.rd_Prop_Depth[k]) ++k;
  if (k > n || x == rows.rd_Prop_Depth[n]) {
    take_row(n);
    return;
  }
  if (x == rows.rd_Prop_Depth[k]) {
    // At a section boundary the two rows share the depth: the lower section's top row holds.
    take_row(k < n && rows.rd_Prop_Depth[k + 1] == rows.rd_Prop_Depth[k] ? k + 1 : k);
    return;
  }
  const double span = rows.rd_Prop_Depth[k] - rows.rd_Prop_Depth[k - 1];
  if (span <= 0.0) {
    // Only a position above a first row of zero length gets here; no slope exists to follow.
    take_row(k);
    return;
  }
  const double t = (x - rows.rd_Prop_Depth[k - 1]) / span;
  auto linear = [&](const Section_Property_Table::Row_Array& v) { return v[k - 1] + t * (v[k] - v[k - 1]); };
  at.rd_WidthAtDepth = linear(rows.rd_Prop_Width);
  at.rd_PoleWidthAtDepth = linear(rows.rd_Prop_Pole_Width);
  at.rd_InertiaAtDepth = linear(rows.rd_Prop_Inertia);
  at.rd_AreaAtDepth = linear(rows.rd_Prop_Area);
  const double ei_upper = rows.rd_Prop_Modulus[k - 1] * rows.rd_Prop_Inertia[k - 1];
  const double ei_lower = rows.rd_Prop_Modulus[k] * rows.rd_Prop_Inertia[k];
  at.rd_EIAtDepth = ei_upper + t * (ei_lower - ei_upper);
}

double Average_Distributed_Load(const Engine_State& state, double x) {
  const auto& profile = state.dist_loads;
  const double h = state.pile_nodes.rd_IncrementLength;
  const int n = std::min(profile.i_Number_of_Dist_Load_Points, kMaxDistLoadPoints);
  const auto& D = profile.rd_DistLoadDepth;
  const auto& W = profile.rd_DistLoad;
  double a = x - h / 2.0;
  double b = x + h / 2.0;
  if (n <= 0 || h <= 0.0 || b <= D[1] || a > D[n]) return 0.0;

  // Lower end: the load just below a (below a step when a sits on one).
  int i = 1;
  while (i < n && a > D[i]) ++i;
  double wa = W[i];
  if (a != D[i] && i > 1) wa = W[i - 1] + (a - D[i - 1]) * (W[i] - W[i - 1]) / (D[i] - D[i - 1]);
  if (a < D[1]) {
    a = D[1];
    wa = W[1];
  }
  if (i < n && a == D[i] && D[i + 1] == D[i]) {
    ++i;
    wa = W[i];
  }

  // Upper end: the load just above b (above a step when b sits on one).
  int j = 1;
  while (j < n && b > D[j]) ++j;
  double wb = W[j];
  if (b > D[n]) {
    j = n;
    wb = W[n];
    b = D[n];
  } else if (b != D[j] && j > 1 && D[j - 1] < b) {
    wb = W[j - 1] + (b - D[j - 1]) * (W[j] - W[j - 1]) / (D[j] - D[j - 1]);
  }

  double integral = 0.0;
  if (i >= j) {
    integral = (b - a) * (wa + wb) / 2.0;
  } else if (j == i + 1) {
    integral = ((D[i] - a) * (wa + W[i]) + (b - D[i]) * (wb + W[i])) / 2.0;
  } else {
    integral = (D[i] - a) * (wa + W[i]) / 2.0;
    for (int k = i + 1; k <= j; ++k) integral += (D[k] - D[k - 1]) * (W[k] + W[k - 1]) / 2.0;
    integral += (b - D[j]) * (wb + W[j]) / 2.0;
  }
  return integral / h;
}

}  // namespace vgo
