// Test support for the p-y criteria: a small pile in one or more soil layers, its nodes with
// chosen deflections, and the calls of a criterion in computation or print mode, with what it
// left behind (moduli, node loads, integrated resistance, error number, the texts written).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/engine_state.h"

namespace vgo::testing {

// Soil values at a profile point.
struct Soil_Values {
  double c = 0.0;
  double eps50 = 0.0;
  double phi = 0.0;
  double rqd = 0.0;
  double gamma = 0.0;  // effective unit weight
};

// A value line's label padded so that its "= " stands at column 56.
std::string At_Column_56(const std::string& label);

// The y and p of every "Line 8" record among plot lines, in order.
std::vector<std::pair<double, double>> Plotted_PY_Points(const std::vector<std::string>& plot);

class PY_Harness {
 public:
  // A vertical pile of the given length cut into `increments` equal increments (nodes at
  // (i - 1) h, depth = position), of width 1 unless set, ground surface at the head, no
  // deflection, starting moduli 50000; unit labels of `iunits`.
  explicit PY_Harness(double pile_length = 100.0, int increments = 10, int iunits = 1);

  Engine_State& state() { return *state_; }

  // A layer of model `code` from top to bottom, its profile and unit-weight points at its top
  // and bottom, the way the keyword format stores them (a boundary is a depth given twice).
  PY_Harness& layer(int code, double top, double bottom, const Soil_Values& at_top, const Soil_Values& at_bottom);
  PY_Harness& pile_width(double b);
  PY_Harness& ground_surface(double depth);
  PY_Harness& deflection(int node, double y);
  PY_Harness& all_deflections(double y);
  // The same p- and y-multiplier along the whole pile.
  PY_Harness& multipliers(double pm, double ym);
  // User p-y curve j (2L - 1 at the top of user layer L, 2L at its bottom): its depth and its
  // points (y, p).
  PY_Harness& user_curve(int j, double depth, std::initializer_list<std::pair<double, double>> points);

  // Maps the nodes (or printed depths) to the layers: a node belongs to the last layer whose
  // top is at or above it and whose bottom is at or below it, so a node on a boundary belongs
  // to the lower layer.
  void map_nodes_to_layers();

  // Calls the criterion for layer L in computation mode, the node range from the layer map.
  void compute(PY_Criterion criterion, int L);
  // Calls the criterion for layer L in print mode at the printed depths (positions along the
  // pile), the range from the printed depths that lie in the layer.
  void print(PY_Criterion criterion, int L, std::initializer_list<double> depths);

  double modulus(int node) const { return state_->pile_nodes.rd_SoilModulus[node]; }
  double node_load(int node) const { return state_->pile_nodes.rd_NodeLoad[node]; }
  double resistance(int L) const { return state_->soil_layers.rd_LayerUltimateResistance[L]; }
  int error() const { return state_->run.i_ErrorNumber; }
  std::vector<std::string> report() const;
  std::vector<std::string> runtime() const;
  std::vector<std::string> plot() const;

 private:
  std::unique_ptr<Engine_State> state_;
};

}  // namespace vgo::testing
