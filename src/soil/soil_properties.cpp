// Soil properties at a depth. The strength lookup stands apart from the plain interpolations
// because an interface between two layers has its own rules: the value there depends on the
// classes of the soils on either side.
#include "soil/soil_properties.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/depth_rounding.h"
#include "core/error_catalogue.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "soil/soil_models.h"

namespace vgo {

namespace {

// A profile segment thinner than this has no slope to follow into it.
constexpr double kThinSegment = 1.0E-6;
// Values below this count as not given when two values meet at an interface.
constexpr double kNotGiven = 1.0E-20;

// Who wrote the last words of the address line of the interface dump.
constexpr std::string_view kSupportAddress = "the maintainers of this engine";

int Profile_Count(const Soil_Property_Profile& profile) {
  return Checked_Count(profile.i_Number_of_Profile_Points, kMaxProfilePoints, "soil strength points");
}

int Layer_Count(const Soil_Layer_Table& layers) { return Checked_Count(layers.i_Number_of_Layers, kMaxLayerSlots, "layers"); }

// --- message blocks --------------------------------------------------------------------

enum class Block_Order { Report_First, Runtime_First };

// An input error block under its header to both files in the given order, then the stop.
void Input_Error_Block(Engine_State& state, Run_Error error, Block_Order order, std::initializer_list<std::string_view> lines) {
  auto& files = state.files;
  const bool report_first = order == Block_Order::Report_First;
  for (Text_Channel* channel : {report_first ? &files.report : &files.runtime,
                                report_first ? &files.runtime : &files.report}) {
    channel->line(Error_Head(error));
    Write_Lines(*channel, lines);
  }
  Stop_With_Error(state, error);
}

void Stop_Station_Below_Strength_Data(Engine_State& state, double z, double deepest) {
  const std::string problem = "Problem:  The value for a pile station depth is " + fmt::ES(z, 12, 4);
  const std::string extent = "soil shear strength versus depth at " + F_Or_ES(deepest, 10, 3);
  Input_Error_Block(state, kStationBelowStrengthData, Block_Order::Report_First,
                    {"", "An error was detected that is related to an incompatibility",
                     "between the input data defining pile embedment depth and soil ",
                     "shear strength values versus depth.", "", problem,
                     "This depth is below the deepest extent of the input curve for", extent, "",
                     "Solution:  Please revise the input data by either extending ",
                     "the maximum depth for soil shear strength or shorten the ",
                     "pile to be wholly within the defined soil layers.", ""});
}

void Stop_Strength_Rows_Of_No_Depth_Step(Engine_State& state, double z) {
  const std::string problem = "layer is zero.  The depth of computation is " + F_Or_ES(z, 10, 3);
  Input_Error_Block(state, kStrengthRowsOfNoDepthStep, Block_Order::Report_First,
                    {"", "An error was found in the strength of soil input data when interpolating ",
                     "to obtain values of cohesion or uniaxial compressive strength.", "",
                     "Problem:  The depth increment between the upper and lower soil depths in a ", problem, "",
                     "Solution:  Examine the program output file to find the depth in question",
                     "and correct the soil layer depth values. ", ""});
}

void Stop_Station_Below_Cohesion_Data(Engine_State& state, double z) {
  const std::string depth = "The value for a pile station depth is " + fmt::ES(z, 12, 4);
  Input_Error_Block(state, kStationBelowCohesionData, Block_Order::Runtime_First,
                    {"", "An error was detected that is related to an incompatibility",
                     "between the input data defining the embedment of the pile and",
                     "the maximum depth of the soil shear strength data.", "", depth,
                     "This depth is below the deepest extent of the input data for",
                     "soil shear strength versus depth.", "", "Solution:",
                     "Please revise the input data by either extending the maximum",
                     "depth for soil shear strength or shorten the pile to correct", "this problem.", ""});
}

void Stop_Station_Below_Unit_Weight_Data(Engine_State& state, double z) {
  const std::string depth = "The value for a pile station depth is " + fmt::ES(z, 12, 4);
  Input_Error_Block(state, kStationBelowUnitWeightData, Block_Order::Runtime_First,
                    {"", "An error was detected related to an incompatibility between ",
                     "the data defining pile embedment depth and effective unit ", "weights versus depth.", "",
                     depth, "This depth is below the deepest extent of the input curve for",
                     "effective unit weight versus depth.", "", "Solution:",
                     "Please revise the input data by either extending the maximum",
                     "depth for effective unit weight or shorten the length of pile",
                     "to be within the range of defined soil properties.", ""});
}

void Stop_Station_Below_Friction_Data(Engine_State& state, double z) {
  const std::string problem = "Problem:  The value for a pile station depth is " + fmt::ES(z, 12, 4);
  Input_Error_Block(state, kStationBelowFrictionData, Block_Order::Report_First,
                    {"", "An error was detected that is related to an incompatibility",
                     "between the input data defining the embedment of the pile and",
                     "the maximum depth of the soil shear strength data.", "", problem,
                     "This depth is below the deepest extent of the input data for",
                     "soil friction angle versus depth.", "",
                     "Solution:  Please revise the input data by either extending ",
                     "the maximum depth for soil friction angle or shorten the ",
                     "pile to correct this problem.", ""});
}

void Stop_Station_Below_RQD_Data(Engine_State& state, double z) {
  const std::string problem = "Problem:  The value for a pile station depth is " + fmt::ES(z, 12, 4);
  Input_Error_Block(state, kStationBelowRQDData, Block_Order::Report_First,
                    {"", "An error was detected that is related to an incompatibility",
                     "between the input data defining the embedment of the pile and",
                     "the maximum depth of the soil shear strength data.", "", problem,
                     "This depth is below the deepest extent of the input data for", "RQD versus depth.", "",
                     "Solution:  Revise the input data by either extending the ",
                     "maximum depth for RQD or shorten the pile to correct this ", "problem.", ""});
}

void Stop_RQD_Out_Of_Range(Engine_State& state, double rqd) {
  const std::string value = "The interpolated value of RQD = " + fmt::ES(rqd, 12, 4) + " %";
  Input_Error_Block(state, kRQDOutOfRange, Block_Order::Runtime_First,
                    {"", "Problem:  The interpolated value of RQD used for p-y curves in weak rock ",
                     "was found to be invalid because it was either less than zero or more than ", "100 percent.",
                     "", "Solution:  Check your input data and revise in the data for RQD.", "", value, ""});
}

// The interface dumps are free-format lines: each opens with one blank, a real in the
// scientific form with all its digits, an integer in its fewest columns, a logical as T or F.
std::string Dump_Line(std::string_view text) {
  std::string line = " ";
  line += text.empty() || text.front() != ' ' ? text : text.substr(1);
  return line;
}
std::string Dump_Real(double v) {
  std::string s = fmt::ES(v, 23, 15);
  return s.substr(std::min(s.find_first_not_of(' '), s.size()));
}
std::string Dump_Logical(bool v) { return v ? "T" : "F"; }

void Stop_Interface_Of_No_Soil_Class(Engine_State& state, double z, int above, int below, int jbot, bool at_tip) {
  auto& report = state.files.report;
  const auto& layers = state.soil_layers;
  report.empty_lines(2);
  report.line(Dump_Line(Error_Head_Five(kInterfaceOfNoSoilClass)));
  report.end_line();
  report.line(Dump_Line("Error in f_c, please report by email to " + std::string(kSupportAddress)));
  report.end_line();
  report.line(Dump_Line(" X value for f(c) = " + Dump_Real(z)));
  report.line(Dump_Line(" Soil types: 1 = cohesive, 2 = cohesionless, 3 = rock, 4= user input)"));
  report.line(Dump_Line(" Soil type above        = " + fmt::I0(above)));
  report.line(Dump_Line(" Soil type below        = " + fmt::I0(below)));
  report.line(Dump_Line(" cohesionless           = " + fmt::I0(2)));
  report.line(Dump_Line(" cohesive               = " + fmt::I0(1)));
  report.line(Dump_Line(" JBOT index             = " + fmt::I0(jbot)));
  report.line(Dump_Line(" At tip condition       = " + Dump_Logical(at_tip)));
  report.line(Dump_Line(" KSOIL(jbot/2)          = " + fmt::I0(layers.KSOIL[jbot / 2])));
  report.line(Dump_Line(" KSOIL(JBOT/2+1)        = " + fmt::I0(layers.KSOIL[jbot / 2 + 1])));
  Stop_With_Error(state, kInterfaceOfNoSoilClass);
}

// --- the strength lookup -----------------------------------------------------------------

// The class of the model of layer L at an interface, with c the layer's strength there;
// -1 for a code that names no model.
int Interface_Class_Of(const Engine_State& state, int L, double c) {
  const Soil_Model* model = Soil_Model_Of_Code(state.soil_layers.KSOIL[L]);
  if (model == nullptr) return -1;
  if (model->interface_class == Interface_Class::By_Strength) return c > 0.0 ? 1 : 2;
  return static_cast<int>(model->interface_class);
}

// Linear interpolation of c between points jbot-1 and jbot; a zero depth step stops the run.
double Interpolate_Strength(Engine_State& state, double z, int jbot) {
  const auto& profile = state.soil_profile;
  const auto& d = profile.rd_ProfileDepth;
  const auto& c = profile.rd_Cohesion;
  const double span = d[jbot] - d[jbot - 1];
  if (span <= 0.0) {
    Stop_Strength_Rows_Of_No_Depth_Step(state, z);
    return 0.0;
  }
  return c[jbot - 1] + (z - d[jbot - 1]) * (c[jbot] - c[jbot - 1]) / span;
}

// The layer pair whose boundary lies on z (to within rounding): the upper layer, or 0 when no
// two layers meet there.
int Upper_Layer_Of_Boundary_On(const Engine_State& state, double z) {
  const auto& layers = state.soil_layers;
  const Depth_Rounding depths = Depths_Of(state);
  const int number_of_layers = Layer_Count(layers);
  for (int ktop = 1; ktop + 1 <= number_of_layers; ++ktop) {
    if (depths.on(z, layers.XLayerBottom[ktop]) && depths.on(z, layers.XLayerTop[ktop + 1])) return ktop;
  }
  return 0;
}

// The row that holds on a step of the profile at the depth of point k, a depth given twice (or
// more) where no two layers meet: above it the upper rows hold, below it the lower ones. A
// point on the step takes the rows of the layer's side, as the echo shows a layer's values:
// at the top of a layer the deepest row, elsewhere (within a layer, at its bottom) the
// shallowest. Every column of the profile keeps to this one row.
int Row_At_Step(const Engine_State& state, int k, double z) {
  const auto& profile = state.soil_profile;
  const auto& layers = state.soil_layers;
  const auto& d = profile.rd_ProfileDepth;
  const int n = Profile_Count(profile);
  const Depth_Rounding depths = Depths_Of(state);
  int first = k;
  int last = k;
  while (first > 1 && d[first - 1] == d[k]) --first;
  while (last < n && d[last + 1] == d[k]) ++last;
  bool layer_top = false;
  for (int L = 1; L <= Layer_Count(layers); ++L) {
    if (depths.on(z, layers.XLayerTop[L])) layer_top = true;
  }
  return layer_top ? last : first;
}

// --- the plain point interpolations ------------------------------------------------------

enum class At_Pile_Length { Mean, Upper };

// The value of a profile column at z by the rules shared by friction angle, eps50 and RQD.
// False when z lies below the profile (or the profile has fewer than two points).
bool Interpolate_Column(const Engine_State& state, const Soil_Property_Profile::Point_Array& v, double z,
                        At_Pile_Length at_pile_length, double& result) {
  const auto& profile = state.soil_profile;
  const auto& d = profile.rd_ProfileDepth;
  const int n = Profile_Count(profile);
  const Depth_Rounding depths = Depths_Of(state);
  result = 0.0;
  if (n < 2) return false;
  int k = 2;
  while (k <= n && depths.below(z, d[k])) ++k;
  if (k > n) return false;
  if (depths.on(z, d[n]) || (depths.on(z, d[k]) && d[k + 1] != d[k])) {
    result = v[k];
  } else if (depths.on(z, d[k]) && Upper_Layer_Of_Boundary_On(state, z) == 0) {
    // A step of the profile where no two layers meet.
    result = v[Row_At_Step(state, k, z)];
  } else if (depths.on(z, d[k])) {
    const double a = v[k];
    const double b = v[k + 1];
    if (at_pile_length == At_Pile_Length::Upper && depths.on(z, state.geometry.rd_PileLength)) {
      result = a;
    } else if (a >= kNotGiven && b >= kNotGiven) {
      result = (a + b) / 2.0;
    } else if (a < kNotGiven && b >= kNotGiven) {
      result = b;
    } else {
      result = a;
    }
  } else if (d[k] - d[k - 1] > 0.0) {
    result = v[k - 1] + (z - d[k - 1]) * (v[k] - v[k - 1]) / (d[k] - d[k - 1]);
  } else {
    // Above a first layer of zero thickness there is no slope to follow.
    result = v[k];
  }
  return true;
}

// z, or the profile depth it lies on (to within rounding), so that the sums see a depth on a
// row as that row's depth.
double On_Profile_Depth(const Depth_Rounding& depths, const std::array<double, kMaxProfilePoints + 1>& d, int n,
                        double z) {
  for (int k = 1; k <= n; ++k) {
    if (depths.on(z, d[k])) return d[k];
  }
  return z;
}

// The mean of a column over depth from the ground surface down to z (z below the surface):
// the trapezoids of the segments above z and the part of the segment that holds z.
double Average_From_Surface(const std::array<double, kMaxProfilePoints + 1>& d,
                            const std::array<double, kMaxProfilePoints + 1>& v, int n, double z, double xg) {
  double sum = 0.0;
  for (int k = 2; k <= n; ++k) {
    const double span = d[k] - d[k - 1];
    if (d[k] <= z) {
      sum += (v[k - 1] + v[k]) / 2.0 * span / xg;
      continue;
    }
    if (span >= kThinSegment && z > d[k - 1]) {
      const double slope = (v[k] - v[k - 1]) / span;
      const double dz = z - d[k - 1];
      sum += (2.0 * v[k - 1] + slope * dz) / 2.0 * dz / xg;
    }
    break;
  }
  return sum;
}

}  // namespace

double C(Engine_State& state, double z) {
  const auto& profile = state.soil_profile;
  const auto& layers = state.soil_layers;
  auto& py = state.py;
  const auto& d = profile.rd_ProfileDepth;
  const auto& c = profile.rd_Cohesion;
  const int n = Profile_Count(profile);

  // Depths on a profile row or a layer boundary are told by the one rule of every map by depth,
  // so that a node is at an interface for its strength exactly where the layer map puts it on
  // the boundary, in every unit system.
  const Depth_Rounding depths = Depths_Of(state);
  py.b_AtInterface = false;
  int interface_point = 0;
  for (int k = 2; k <= n - 1; ++k) {
    if (depths.on(z, d[k])) {
      py.b_AtInterface = true;
      if (interface_point == 0) interface_point = k;
    }
  }
  const bool at_tip = depths.on(z, state.geometry.rd_PileLength);

  int jbot = 0;
  for (int k = 2; k <= n; ++k) {
    if (depths.not_below(z, d[k])) {
      jbot = k;
      break;
    }
  }
  if (n < 2 || jbot == 0) {
    Stop_Station_Below_Strength_Data(state, z, d[n]);
    return 0.0;
  }
  if (depths.on(z, d[n])) return c[n];
  if (!py.b_AtInterface) return Interpolate_Strength(state, z, jbot);

  const int ktop = Upper_Layer_Of_Boundary_On(state, z);
  const int kbot = ktop + 1;
  if (ktop == 0) {
    // A profile row that only refines the profile (the older formats give free rows by depth)
    // is no interface: the value there is the plain one. A depth given twice where no two
    // layers meet is a step of the profile.
    const bool twice = d[interface_point + 1] == d[interface_point] || d[interface_point - 1] == d[interface_point];
    if (!twice) return Interpolate_Strength(state, z, jbot);
    return c[Row_At_Step(state, interface_point, z)];
  }

  const double ca = c[jbot];      // the upper layer's value at the interface
  const double cb = c[jbot + 1];  // the lower layer's
  // A tip on the boundary (to within rounding) is the upper layer's last node, as the layer
  // map has it, and takes that layer's value. A tip clearly below it, as the single-precision
  // lengths of the length study often place one, is the lower layer's node and never comes here.
  if (at_tip && depths.not_below(z, layers.XLayerBottom[ktop])) return ca;
  const int above = Interface_Class_Of(state, ktop, ca);
  const int below = Interface_Class_Of(state, kbot, cb);
  if (above < 0 || below < 0) {
    Stop_Interface_Of_No_Soil_Class(state, z, std::max(above, 0), std::max(below, 0), jbot, at_tip);
    return 0.0;
  }
  constexpr int cohesive = 1, cohesionless = 2, rock = 3, user = 4;
  if (above == cohesive) {
    if (below == cohesive) return (ca + cb) / 2.0;
    if (below == rock) return (2.0 * ca + cb) / 2.0;
    if (below == cohesionless || below == user) return ca;
  } else if (above == rock) {
    if (below == cohesive) return (2.0 * cb + ca) / 2.0;
    if (below == rock) return (ca + cb) / 2.0;
    if (below == cohesionless || below == user) return ca;
  } else if (above == cohesionless || above == user) {
    if (below == cohesive || below == rock) return cb;
  }
  // No rule for this pair (a model without a class, or two cohesionless or user layers): the
  // node belongs to the lower layer, whose criterion asks, so its value holds.
  return cb;
}

double Strength_Of_Lower_Layer(Engine_State& state, double z) {
  const auto& profile = state.soil_profile;
  const auto& d = profile.rd_ProfileDepth;
  const int n = Profile_Count(profile);
  const Depth_Rounding depths = Depths_Of(state);
  if (Upper_Layer_Of_Boundary_On(state, z) != 0) {
    for (int k = 2; k < n; ++k) {
      if (depths.on(z, d[k]) && d[k + 1] == d[k]) return profile.rd_Cohesion[k + 1];
    }
  }
  return C(state, z);
}

double Compute_Average_Shear_Strength(Engine_State& state, double z) {
  const auto& profile = state.soil_profile;
  const double ground = state.geometry.rd_GroundSurfaceDepth;
  const int n = Profile_Count(profile);
  const Depth_Rounding depths = Depths_Of(state);
  if (depths.above(z, ground)) return 0.0;
  double result = 0.0;
  if (n >= 2) {
    if (!depths.below(z, ground)) return C(state, z);
    z = On_Profile_Depth(depths, profile.rd_ProfileDepth, n, z);
    const double xg = z - ground;
    result = Average_From_Surface(profile.rd_ProfileDepth, profile.rd_Cohesion, n, z, xg);
  }
  // An empty profile has no depth that lies within it.
  if (n == 0 || depths.below(z, profile.rd_ProfileDepth[n])) Stop_Station_Below_Cohesion_Data(state, z);
  return result;
}

double Compute_Avg_Eff_Unit_Weight(Engine_State& state, double z) {
  const auto& profile = state.unit_weights;
  const double ground = state.geometry.rd_GroundSurfaceDepth;
  const int n = Checked_Count(profile.i_Number_of_Unit_Weight_Points, kMaxProfilePoints, "unit weight points");
  const auto& d = profile.rd_UnitWeightDepth;
  const auto& v = profile.rd_EffUnitWeight;
  const Depth_Rounding depths = Depths_Of(state);
  if (depths.above(z, ground)) return 0.0;
  double result = 0.0;
  if (n >= 2) {
    if (!depths.below(z, ground)) {
      for (int k = 1; k <= n; ++k) {
        if (v[k] > 0.0) return v[k];
      }
      return v[n];
    }
    z = On_Profile_Depth(depths, d, n, z);
    result = Average_From_Surface(d, v, n, z, z - ground);
  }
  if (n == 0 || depths.below(z, d[n])) Stop_Station_Below_Unit_Weight_Data(state, z);
  return result;
}

double Interpolate_Friction_Angle_At_Depth(Engine_State& state, double z) {
  double phi = 0.0;
  if (!Interpolate_Column(state, state.soil_profile.rd_FrictionAngle, z, At_Pile_Length::Upper, phi)) {
    Stop_Station_Below_Friction_Data(state, z);
    return 0.0;
  }
  return phi;
}

double Interpolate_Epsilon50_At_Depth(const Engine_State& state, double z) {
  double eps50 = 0.0;
  Interpolate_Column(state, state.soil_profile.rd_Epsilon50, z, At_Pile_Length::Upper, eps50);
  return eps50;
}

double Interpolate_RQD_At_Depth(Engine_State& state, double z) {
  double rqd = 0.0;
  if (!Interpolate_Column(state, state.soil_profile.rd_RQD, z, At_Pile_Length::Mean, rqd)) {
    Stop_Station_Below_RQD_Data(state, z);
    return 0.0;
  }
  if (rqd < 0.0 || rqd > 100.0) {
    Stop_RQD_Out_Of_Range(state, rqd);
    return 0.0;
  }
  return rqd;
}

double Interpolate_Krm_At_Depth(const Engine_State& state, double z) {
  const auto& profile = state.soil_profile;
  const auto& d = profile.rd_ProfileDepth;
  const auto& v = profile.rd_Epsilon50;
  const int n = Profile_Count(profile);
  const Depth_Rounding depths = Depths_Of(state);
  for (int k = 2; k <= n; ++k) {
    if (!(depths.not_above(z, d[k - 1]) && depths.not_below(z, d[k]))) continue;
    if (depths.on(z, d[k]) && k < n && d[k + 1] == d[k]) {
      if (Upper_Layer_Of_Boundary_On(state, z) == 0) return v[Row_At_Step(state, k, z)];
      if (!depths.on(z, state.geometry.rd_PileLength)) ++k;
    }
    if (depths.on(z, d[n]) || depths.on(z, d[k])) return v[k];
    return v[k - 1] + (z - d[k - 1]) * (v[k] - v[k - 1]) / (d[k] - d[k - 1]);
  }
  return 0.0;
}

namespace {

// The layer's modulus at depth d, linear from its top value to its bottom value; the layer
// has thickness.
double Linear_Over_Layer(const Soil_Layer_Table& layers, int L, double d) {
  const double t = layers.XLayerTop[L];
  return layers.rd_KpyTop[L] + (d - t) * (layers.rd_KpyBottom[L] - layers.rd_KpyTop[L]) / (layers.XLayerBottom[L] - t);
}

}  // namespace

double Interpolate_Weak_Rock_Eir(Engine_State& state, int L, double z) {
  const auto& layers = state.soil_layers;
  Checked_In_Range(L, 1, kMaxLayerSlots, "weak rock layer");
  const double t = layers.XLayerTop[L];
  const double b = layers.XLayerBottom[L];
  if (t == b) {
    Stop_With_Error(state, kRockLayerOfNoThickness);
    Write_Lines(state.files.report,
                {Error_Head(kRockLayerOfNoThickness), "", "Problem:  The top and bottom elevations for weak rock layer are equal.",
                 "Solution: Correct the input data for elevations defining weak rock layer.", ""});
    return 0.0;
  }
  return Linear_Over_Layer(layers, L, z);
}

double Interpolate_Rock_Layer_Property(Engine_State& state, int L, double d) {
  const auto& layers = state.soil_layers;
  Checked_In_Range(L, 1, kMaxLayerSlots, "rock layer");
  const double t = layers.XLayerTop[L];
  const double b = layers.XLayerBottom[L];
  if (t == b) {
    Stop_With_Error(state, kRockLayerOfNoThickness);
    const std::string elevations =
        "          The top and bottom elevations for layer " + fmt::I0(L) + " = " + fmt::ES(t, 12, 4);
    Write_Lines(state.files.report,
                {Error_Head(kRockLayerOfNoThickness), "", "Problem:  The top and bottom elevations for massive rock layer are equal.",
                 elevations, "", "", "Solution: Correct the input data for elevations defining the massive rock layer.",
                 ""});
    return 0.0;
  }
  return Linear_Over_Layer(layers, L, d);
}

double Interpolate_Ten_Point_Table(double x, double b, const std::array<double, 10>& Y,
                                   const std::array<double, 10>& X) {
  // One-based k of the description is k - 1 here.
  const double r = x / b;
  if (r > X[9]) return Y[9];
  int k = 1;
  while (k < 9 && !(X[k] > r)) ++k;
  return Y[k - 1] + (r - X[k - 1]) * (Y[k] - Y[k - 1]) / (X[k] - X[k - 1]);
}

}  // namespace vgo
