// Every record kind of the plot output file, laid out in one place: the host program reads
// these records by position, and several rooms of the engine write them.
#pragma once

#include <cmath>
#include <string_view>

#include "core/channels.h"

namespace vgo {

// Label variants of the moment-curvature records.
enum class Plot_Curve_Kind { Nonlinear, Elastic, Elastic_Plastic };

void Write_Plot_Line1(Text_Channel& plot, int icom, int iunits, int kyl, int kxx);
void Write_Plot_Line2(Text_Channel& plot, int number_of_sections);
// suffix: "", " for LRFD", " for EI-only computations", " for elastic section",
// " for elastic-plastic section".
void Write_Plot_Line3(Text_Channel& plot, int number_of_thrusts, std::string_view suffix);
void Write_Plot_Line4(Text_Channel& plot, Plot_Curve_Kind kind, int point_count, double axial_thrust,
                      double nominal_moment_capacity);
void Write_Plot_Line5(Text_Channel& plot, Plot_Curve_Kind kind, double moment, double ei, double curvature,
                      int section, int thrust, int point);
void Write_Plot_Line6(Text_Channel& plot, int number_of_curves);
void Write_Plot_Line7(Text_Channel& plot, double depth, std::string_view soil_text, int depth_index);
// A printed depth above the ground surface: no curve follows.
void Write_Plot_Line7_Above_Ground(Text_Channel& plot, double depth);
// point_in_two_columns selects I2 for the point number (else I0); label_column is 81 or 51.
void Write_Plot_Line8(Text_Channel& plot, double y, double p, int point, bool point_in_two_columns,
                      std::string_view soil_text, int label_column);
void Write_Plot_Line9(Text_Channel& plot, int number_of_load_cases, int number_of_nodes, int iunits);
// Node values too small to draw are exact zeros, in the report's table of a case and in its
// "Line 10" records alike, so that the two files never show the same node apart.
inline double Drop_Tiny(double v) { return std::fabs(v) < 1.0E-20 ? 0.0 : v; }
// Deflection, moment, shear and soil reaction pass through Drop_Tiny.
void Write_Plot_Line10(Text_Channel& plot, int node, double position, double deflection, double moment,
                       double shear, double soil_reaction);
void Write_Plot_Line11_No_Study(Text_Channel& plot, int load_case, bool lrfd);
void Write_Plot_Line11_Study(Text_Channel& plot, int number_of_rows, int load_case);
void Write_Plot_Line12(Text_Channel& plot, double pile_length, double head_deflection, double max_moment,
                       double max_shear);
void Write_Plot_Line13(Text_Channel& plot, double head_shear, double head_deflection, double max_moment,
                       double max_shear);
void Write_Plot_Line14(Text_Channel& plot, const double (&values)[8]);

}  // namespace vgo
