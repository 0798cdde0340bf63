// Plot records: numbers first (reals ES15.7, integers I5), then the label at column 81 (51
// for two criteria's curve points, none for the stiffness record).
#include "core/plot_records.h"

#include <cmath>
#include <string>

#include "core/fortran_format.h"

namespace vgo {

namespace {

// Every real field of the plot records goes through here, so they all share one fifteen-column ES
// field with seven digits after the point.
void Put_Real(std::string& line, double v) { fmt::put_ES(line, v, 15, 7); }

void Finish(Text_Channel& plot, std::string_view label, int column = 81) {
  std::string& line = plot.open_line();
  fmt::put_T(line, column);
  line += label;
  plot.end_line();
}

// Nonlinear breaks out to the plain label after the switch. Any value outside the three
// enumerators also gets that label.
std::string_view Line4_Label(Plot_Curve_Kind kind) {
  switch (kind) {
    case Plot_Curve_Kind::Elastic:
      return "Line 4 : Num. Elas. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap. for linear EI";
    case Plot_Curve_Kind::Elastic_Plastic:
      return "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap. for elastic-plastic EI";
    case Plot_Curve_Kind::Nonlinear:
      break;
  }
  return "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap.";
}

// Each label ends in "for " because Write_Plot_Line5 appends the section, thrust and point numbers
// straight after it.
std::string_view Line5_Label(Plot_Curve_Kind kind) {
  switch (kind) {
    case Plot_Curve_Kind::Elastic:
      return "Line 5 : Elastic Moment, EI, Curvature for ";
    case Plot_Curve_Kind::Elastic_Plastic:
      return "Line 5 : Elas-Plas Moment, EI, Curvature for ";
    case Plot_Curve_Kind::Nonlinear:
      break;
  }
  return "Line 5 : Moment, EI, Curvature for ";
}

}  // namespace

void Write_Plot_Line1(Text_Channel& plot, int icom, int iunits, int kyl, int kxx) {
  std::string& line = plot.open_line();
  // Four I5 integers fill columns 1 to 20, in the order the label names them.
  for (int v : {icom, iunits, kyl, kxx}) fmt::put_I(line, v, 5);
  Finish(plot, "Line 1 : ICOM, IUNITS, KYL, KXX");
}

void Write_Plot_Line2(Text_Channel& plot, int number_of_sections) {
  fmt::put_I(plot.open_line(), number_of_sections, 5);
  Finish(plot, "Line 2 : Total number of sections");
}

void Write_Plot_Line3(Text_Channel& plot, int number_of_thrusts, std::string_view suffix) {
  fmt::put_I(plot.open_line(), number_of_thrusts, 5);
  std::string label = "Line 3 : Total number of axial thrusts";
  label += suffix;
  Finish(plot, label);
}

void Write_Plot_Line4(Text_Channel& plot, Plot_Curve_Kind kind, int point_count, double axial_thrust,
                      double nominal_moment_capacity) {
  std::string& line = plot.open_line();
  fmt::put_I(line, point_count, 5);
  // Ten blanks follow the I5 count, so the two reals fill columns 16 to 45.
  fmt::put_X(line, 10);
  Put_Real(line, axial_thrust);
  Put_Real(line, nominal_moment_capacity);
  Finish(plot, Line4_Label(kind));
}

void Write_Plot_Line5(Text_Channel& plot, Plot_Curve_Kind kind, double moment, double ei, double curvature,
                      int section, int thrust, int point) {
  std::string& line = plot.open_line();
  Put_Real(line, moment);
  Put_Real(line, ei);
  Put_Real(line, curvature);
  // One record per curve point: the label goes straight into the channel's line, whose
  // storage is kept from record to record, so the tables of a section allocate nothing.
  fmt::put_T(line, 81);
  line += Line5_Label(kind);
  line += "Sect#=";
  // I0 writes the number at its own width, so it follows "Sect#=" with no padding. For example,
  // section 3, thrust 2 and point 14 give "Sect#=3, AxLd#=2, CurvPnt#=14".
  fmt::put_I0(line, section);
  line += ", AxLd#=";
  fmt::put_I0(line, thrust);
  line += ", CurvPnt#=";
  fmt::put_I0(line, point);
  plot.end_line();
}

void Write_Plot_Line6(Text_Channel& plot, int number_of_curves) {
  fmt::put_I(plot.open_line(), number_of_curves, 5);
  Finish(plot, "Line 6 : number of output p-y curves");
}

void Write_Plot_Line7(Text_Channel& plot, double depth, std::string_view soil_text, int depth_index) {
  std::string& line = plot.open_line();
  Put_Real(line, depth);
  fmt::put_I(line, 17, 5);
  std::string label = "Line 7:  p-y curve depth in ";
  label += soil_text;
  label += ", no. p-y points on curve no. ";
  // The curve number goes at the end of the label, not among the numeric fields.
  fmt::put_I0(label, depth_index);
  Finish(plot, label);
}

void Write_Plot_Line7_Above_Ground(Text_Channel& plot, double depth) {
  std::string& line = plot.open_line();
  Put_Real(line, depth);
  fmt::put_I(line, 0, 5);
  Finish(plot, "Line 7:  p-y curve depth, no. p-y points");
}

void Write_Plot_Line8(Text_Channel& plot, double y, double p, int point, bool point_in_two_columns,
                      std::string_view soil_text, int label_column) {
  std::string& line = plot.open_line();
  Put_Real(line, y);
  Put_Real(line, p);
  std::string label = "Line 8(";
  // With I2, point 5 is written as " 5" and point 12 as "12". With I0, point 5 is written as "5".
  if (point_in_two_columns) {
    fmt::put_I(label, point, 2);
  } else {
    fmt::put_I0(label, point);
  }
  label += "): y, p, for ";
  label += soil_text;
  // label_column is 51 for the curve points of the two criteria that the header names, and 81
  // otherwise.
  Finish(plot, label, label_column);
}

void Write_Plot_Line9(Text_Channel& plot, int number_of_load_cases, int number_of_nodes, int iunits) {
  std::string& line = plot.open_line();
  for (int v : {number_of_load_cases, number_of_nodes, iunits}) fmt::put_I(line, v, 5);
  Finish(plot, "Line 9:  No. loads, No. nodes, iunits: 1 = USCS, 2 = SI");
}

void Write_Plot_Line10(Text_Channel& plot, int node, double position, double deflection, double moment,
                       double shear, double soil_reaction) {
  std::string& line = plot.open_line();
  Put_Real(line, position);
  // Position is written as it is, but the other four values go through Drop_Tiny first. For
  // example, a moment of 3e-25 is written as exactly 0, as in the report table.
  for (double v : {deflection, moment, shear, soil_reaction}) Put_Real(line, Drop_Tiny(v));
  // One record per node: its label is written in place rather than built apart.
  fmt::put_T(line, 81);
  line += "Line 10(";
  // Unlike the other labels, the node number here has a fixed width of I3.
  fmt::put_I(line, node, 3);
  line += "): nodal depth, y, M, V, p";
  plot.end_line();
}

void Write_Plot_Line11_No_Study(Text_Channel& plot, int load_case, bool lrfd) {
  // These five characters are a 0 laid out as I5: the curve has no points.
  plot.write("    0");
  std::string label = lrfd ? "Line 11: Num. points on Ytop vs. Length curve for LRFD load case "
                           : "Line 11: Num. points on Ytop vs. Length curve for load case ";
  fmt::put_I0(label, load_case);
  Finish(plot, label);
}

void Write_Plot_Line11_Study(Text_Channel& plot, int number_of_rows, int load_case) {
  fmt::put_I(plot.open_line(), number_of_rows, 5);
  std::string label = "Line 11: Num. points on Ytop vs. pile length curve for load case ";
  fmt::put_I0(label, load_case);
  Finish(plot, label);
}

void Write_Plot_Line12(Text_Channel& plot, double pile_length, double head_deflection, double max_moment,
                       double max_shear) {
  std::string& line = plot.open_line();
  // Four reals fill columns 1 to 60, and Finish then places the label at column 81.
  for (double v : {pile_length, head_deflection, max_moment, max_shear}) Put_Real(line, v);
  Finish(plot, "Line 12: pile length, Ytop, Mmax, Vmax");
}

void Write_Plot_Line13(Text_Channel& plot, double head_shear, double head_deflection, double max_moment,
                       double max_shear) {
  std::string& line = plot.open_line();
  for (double v : {head_shear, head_deflection, max_moment, max_shear}) Put_Real(line, v);
  Finish(plot, "Line 13: Top V, Top y, Mmax, Vmax");
}

void Write_Plot_Line14(Text_Channel& plot, const double (&values)[8]) {
  std::string& line = plot.open_line();
  for (double v : values) Put_Real(line, v);
  // No Finish is called here. Eight reals of fifteen columns end at column 120, and after two
  // blanks the label starts at column 123.
  line += "  Line 14: V, M, K22, K23, K32, K33, ytop, theta";
  plot.end_line();
}

}  // namespace vgo
