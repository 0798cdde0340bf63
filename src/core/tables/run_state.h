// The state of the run itself: the error number that steers every step, the file-name list,
// the format tag and the loop counters of the load cases.
#pragma once

#include <array>
#include <string>

namespace vgo {

// The unit-system codes that IUNITS is compared with.
constexpr int i_USCS = 1;
constexpr int i_SI = 2;
constexpr int i_GENERAL = 3;

// Six 256-character lines of NAMES.DAT; each is held cut to 256 characters and without the
// blank padding, so an all-blank field is an empty string.
struct File_Name_List {
  static constexpr std::size_t kWidth = 256;
  std::string Input_File_Name;
  std::string Output_File_Name;
  std::string Plot_File_Name;
  std::string Runtime_File_Name;
  std::string User_Name;
  std::string Company_Name;
};

// A pile-head load case saved while the stiffness analysis borrows row 1 of the load table.
struct Saved_Load_Case {
  int i_LoadType = 0;
  double rd_Load1 = 0.0;
  double rd_Load2 = 0.0;
  double rd_AxialLoad = 0.0;
};

struct Run_State {
  // 0 while the run is sound; after an error, the end code of that error (End_Code of its
  // Run_Error in core/messages.h); never lowered once positive.
  int i_ErrorNumber = 0;
  File_Name_List names;
  // First value of the input file's first line, 7 characters, blank-padded.
  std::string format_tag;
  // The version text of the report banner, 8 characters.
  std::string version_text;

  int i_Load_Case = 0;
  int i_Iteration = 0;
  int i_Current_Section = 0;
  double rd_InputPileLength = 0.0;
  int saved_PrintPYCurves = 0;
  Saved_Load_Case saved_load_case_1;
  // The stiffness analysis is being reported (read by the result pages and summaries).
  bool b_StiffnessRun = false;
  // While the stiffness analysis solves its cases, equations with no unique solution end the
  // analysis (warning 410), as a case that does not converge does, and not the run whose load
  // cases stand: the solver then sets the second flag in the place of its error stop.
  bool b_StiffnessAnalysis = false;
  bool b_SingularStiffnessCase = false;
  // The first massive rock layer of the keyword format's soil layers and the line of its
  // record (0 when there is none): such a layer has no values in that format, and the run is
  // refused at "END" unless it computes the sections alone, whose option may come later.
  int i_MassiveRockLayer = 0;
  int i_MassiveRockRecordLine = 0;
  // The line of each soil layer's record in the input data file (0 where the reader does not
  // know it), and the layer tops as read, before the echo makes the tops continuous: what an
  // error or a warning about the layering names.
  std::array<int, 80 + 1> i_LayerRecordLine{};
  std::array<double, 80 + 1> rd_LayerTopAsRead{};
};

}  // namespace vgo
