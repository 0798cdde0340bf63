// The renewal of the run state. The state is default-initialised, not zeroed first, so each
// member of each table must have its own initialiser: one without would start as whatever the
// memory held before, and a run could read the last run's values or garbage. Every table is
// filled with a byte pattern (or with values, where it holds texts, files or paged arrays),
// the state is renewed in that memory, and each table must then hold what a value-initialised
// state (zeroed first, then built) holds: byte for byte, padding set aside, where its bytes are
// its values; member by member elsewhere.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "core/engine_state.h"

namespace vgo {
namespace {

// The tables of the state (and the plain parts of the others) whose bytes are their values.
#define VGO_PLAIN_TABLES(X)                                                                      \
  X(warnings) X(options) X(solution) X(geometry) X(tip_shear) X(pile_nodes)                     \
  X(flat_stretch_readings) X(pile_properties) X(head) X(recursion) X(head_system)               \
  X(soil_layers) X(soil_profile) X(unit_weights) X(user_py_curves) X(soil_movement)             \
  X(py_modifiers) X(py_depths) X(py) X(section_properties) X(axial_thrusts)                     \
  X(Node_Plastic_Moment) X(old_sections) X(load_cases) X(dist_loads) X(lrfd_thrusts)             \
  X(section_maxima) X(node_response) X(case_summary) X(head_stiffness) X(length_study)          \
  X(run.saved_load_case_1) X(run.i_LayerRecordLine) X(run.rd_LayerTopAsRead)                     \
  X(section.geometry) X(section.polygon) X(section.inserts) X(section.bars)                      \
  X(section.materials) X(section.pipe) X(section.capacities) X(section.concrete)                \
  X(section.slices) X(section.stresses) X(section.forces) X(section.force_totals)               \
  X(section.moment_totals) X(section.mc.rd_Section_Thrust) X(section.mc.rd_Load_Direction_Angle) \
  X(section.mc.c_Crack_Mark) X(section.mc.c_Stress_Mark) X(section.mc.c_Yield_Mark)              \
  X(section.mc.i_Curve_Point_Count) X(section.mc.rd_Nominal_Moment)                              \
  X(section.mc.rd_Strain_At_Nominal_Moment) X(section.mc.i_Bracketed_Point_Count)                \
  X(section.mc.i_Last_Bracketed_Point) X(m_ei.M_EI_Point_Count)                                  \
  X(m_ei.M_EI_Nominal_Moment_Capacity) X(lrfd.i_LRFDLoadType) X(lrfd.rd_LRFDShear)               \
  X(lrfd.rd_LRFDMoment) X(lrfd.rd_LRFDAxial) X(lrfd.i_Number_of_LRFD_Dist_Points)                \
  X(lrfd.rd_LoadFactor) X(lrfd.rd_ResistanceFactorMoment) X(lrfd.rd_ResistanceFactorShear)       \
  X(lrfd.rd_FactoredShear) X(lrfd.rd_FactoredMoment) X(lrfd.rd_FactoredAxial)

template <class T>
void Fill_With_Pattern(T& table) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memset(static_cast<void*>(&table), 0xA5, sizeof(T));
}

// The bytes of a table's padding are not its values: the fresh state's are zero, the renewed
// one's the pattern. A compiler that cannot clear them (clang before 16) skips the comparison.
#if defined(__has_builtin)
#if __has_builtin(__builtin_clear_padding)
#define VGO_CLEARS_PADDING 1
#endif
#endif
#ifndef VGO_CLEARS_PADDING
#define VGO_CLEARS_PADDING 0
#endif

// Where the members of a table end, before its tail padding: a member that may overlap takes
// the tail padding of a type with initialisers, so the next member starts there. (g++ 12 leaves
// the tail padding of some large types as it is.)
template <class T>
struct Tail_Probe {
  [[no_unique_address]] T table;
  char next;
};
template <class T>
constexpr std::size_t kEndOfMembers = offsetof(Tail_Probe<T>, next);

template <class T>
::testing::AssertionResult Same_Bytes(T& renewed, T& fresh) {
  static_assert(std::is_trivially_copyable_v<T>);
#if VGO_CLEARS_PADDING
  __builtin_clear_padding(&renewed);
  __builtin_clear_padding(&fresh);
#else
  return ::testing::AssertionSuccess();
#endif
  const auto* a = reinterpret_cast<const unsigned char*>(&renewed);
  const auto* b = reinterpret_cast<const unsigned char*>(&fresh);
  for (std::size_t at = 0; at < kEndOfMembers<T>; ++at) {
    if (a[at] != b[at]) {
      return ::testing::AssertionFailure() << "byte " << at << " of " << sizeof(T) << " is "
                                           << static_cast<int>(a[at]) << ", not " << static_cast<int>(b[at]);
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(EngineState, ARenewedStateHoldsWhatANewOneHoldsWhateverTheMemoryHeld) {
  // Zeroed, then built: what the state held before it was default-initialised.
  auto fresh = std::make_unique<Engine_State>();
  Engine_State* state = new Engine_State();
#define VGO_FILL(table) Fill_With_Pattern(state->table);
  VGO_PLAIN_TABLES(VGO_FILL)
#undef VGO_FILL
  state->run.i_ErrorNumber = 7;
  state->run.names.Input_File_Name = "earlier.inp";
  state->run.format_tag = "KEYWORD";
  state->run.i_Load_Case = state->run.i_Iteration = state->run.i_Current_Section = 3;
  state->run.rd_InputPileLength = 60.0;
  state->run.saved_PrintPYCurves = 1;
  state->run.b_StiffnessRun = state->run.b_StiffnessAnalysis = state->run.b_SingularStiffnessCase = true;
  state->run.i_MassiveRockLayer = state->run.i_MassiveRockRecordLine = 2;
  state->units.Unit_Length = "ft ";
  state->title[1] = "an earlier title";
  state->Input_Line = "END";
  state->sections.i_Number_of_Sections = 4;
  state->sections.record[2].rd_fc = 4000.0;
  state->m_ei.M_EI_Moment[1][1][1] = 5.0;
  state->section.i_Section_Units = state->section.Section_Kind = state->section.Section_Group_Code = 2;
  state->section.Reinforcement_Curve_Type = 3;
  state->section.b_Prestress_Loss_Printed = true;
  state->section.labels.length = "inches  ";
  state->section.c_Moment_Estimate_Label = "earlier";
  state->section.mc.i_Number_of_Section_Thrusts = state->section.mc.i_Thrust_Index = 9;
  state->section.mc.ICURVE = state->section.mc.i_Max_Curvature_Points = 9;
  state->section.mc.rd_Neutral_Axis = state->section.mc.rd_First_Curvature_Increment = 1.5;
  state->section.mc.rd_Tension_Face_Strain = state->section.mc.rd_Least_Force_Tried = 1.5;
  state->section.mc.rd_Largest_Force_Tried = 1.5;
  state->section.mc.rd_Moment[3][3] = 2.0;
  state->lrfd.i_Number_of_LRFD_Loads = state->lrfd.i_Number_of_LRFD_Combinations = 5;
  state->lrfd.LRFD_Combination_Name[1] = "earlier combination";
  state->lrfd.rd_LRFDDistLoad[1][1] = 3.0;
  state->lrfd_node_loads.rd_LRFDNodeLoad[1][1] = 3.0;
  state->lrfd_node_loads.LRFD_Load_Type_Name[1] = "DL";
  state->py_prepared.generation = 41;
  state->files.reported_failures = 3;
  state->files.undo_notes.push_back("an earlier note");
  state->files.input.open_text("earlier input\n");
  std::string line;
  state->files.input.read_line(line);
  state->files.report.open_memory();
  state->files.report.line("an earlier report line");

  Renew_Engine_State(state);
  ASSERT_NE(state, nullptr);

  if (!VGO_CLEARS_PADDING) std::printf("(this compiler cannot clear padding: the plain tables are not compared)\n");
#define VGO_COMPARE(table) EXPECT_TRUE(Same_Bytes(state->table, fresh->table)) << #table;
  VGO_PLAIN_TABLES(VGO_COMPARE)
#undef VGO_COMPARE
  const Run_State& run = state->run;
  EXPECT_EQ(run.i_ErrorNumber, 0);
  EXPECT_EQ(run.names.Input_File_Name, "");
  EXPECT_EQ(run.format_tag, "");
  EXPECT_EQ(run.i_Load_Case + run.i_Iteration + run.i_Current_Section, 0);
  EXPECT_EQ(run.rd_InputPileLength, 0.0);
  EXPECT_EQ(run.saved_PrintPYCurves, 0);
  EXPECT_FALSE(run.b_StiffnessRun || run.b_StiffnessAnalysis || run.b_SingularStiffnessCase);
  EXPECT_EQ(run.i_MassiveRockLayer + run.i_MassiveRockRecordLine, 0);
  EXPECT_EQ(state->units.Unit_Length, fresh->units.Unit_Length);
  EXPECT_EQ(state->title[1], "");
  EXPECT_EQ(state->Input_Line, "");
  EXPECT_EQ(state->sections.i_Number_of_Sections, 0);
  EXPECT_EQ(state->sections.record[2].rd_fc, 0.0);
  EXPECT_EQ(state->m_ei.M_EI_Moment[1][1][1], 0.0);
  const Section_Work& section = state->section;
  EXPECT_EQ(section.i_Section_Units + section.Section_Kind + section.Section_Group_Code, 0);
  EXPECT_EQ(section.Reinforcement_Curve_Type, 0);
  EXPECT_FALSE(section.b_Prestress_Loss_Printed);
  EXPECT_EQ(section.labels.length, fresh->section.labels.length);
  EXPECT_EQ(section.c_Moment_Estimate_Label, fresh->section.c_Moment_Estimate_Label);
  EXPECT_EQ(section.mc.i_Number_of_Section_Thrusts, 0);
  EXPECT_EQ(section.mc.i_Thrust_Index, fresh->section.mc.i_Thrust_Index);
  EXPECT_EQ(section.mc.ICURVE, fresh->section.mc.ICURVE);
  EXPECT_EQ(section.mc.i_Max_Curvature_Points, fresh->section.mc.i_Max_Curvature_Points);
  EXPECT_EQ(section.mc.rd_Neutral_Axis + section.mc.rd_First_Curvature_Increment, 0.0);
  EXPECT_EQ(section.mc.rd_Tension_Face_Strain + section.mc.rd_Least_Force_Tried, 0.0);
  EXPECT_EQ(section.mc.rd_Largest_Force_Tried, 0.0);
  EXPECT_EQ(section.mc.rd_Moment[3][3], 0.0);
  EXPECT_EQ(state->lrfd.i_Number_of_LRFD_Loads + state->lrfd.i_Number_of_LRFD_Combinations, 0);
  EXPECT_EQ(state->lrfd.LRFD_Combination_Name[1], "");
  EXPECT_EQ(state->lrfd.rd_LRFDDistLoad[1][1], 0.0);
  EXPECT_EQ(state->lrfd_node_loads.rd_LRFDNodeLoad[1][1], 0.0);
  EXPECT_EQ(state->lrfd_node_loads.LRFD_Load_Type_Name[1], "");
  EXPECT_EQ(state->py_prepared.generation, fresh->py_prepared.generation);
  EXPECT_EQ(state->criterion_stand_ins, nullptr);
  const Run_Channels& files = state->files;
  EXPECT_EQ(files.reported_failures, 0u);
  EXPECT_TRUE(files.undo_notes.empty());
  EXPECT_FALSE(files.input.is_open());
  EXPECT_EQ(files.input.line_number(), 0);
  EXPECT_EQ(files.input.size_bytes(), 0u);
  EXPECT_EQ(files.input.last_record().first + files.input.earlier_run_on().first, 0);
  EXPECT_EQ(files.input.reading_line(), 0);
  for (const Text_Channel* channel : {&files.report, &files.plot, &files.runtime, &files.error}) {
    EXPECT_FALSE(channel->is_open());
    EXPECT_FALSE(channel->failed());
    EXPECT_EQ(channel->text(), "");
  }
  delete state;
}

}  // namespace
}  // namespace vgo
