// The loading sections of the keyword format: the pile-head load cases with the distributed
// load ("LOADING"), the unfactored LRFD loads ("LRFD LOADS") and the LRFD load combinations
// ("LRFD FACTORS AND CASES"). The LRFD readers check the order of their numbered records.
#include <string>

#include "core/engine_state.h"
#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "input/free_format.h"
#include "input/input_errors.h"
#include "input/keyword_reader.h"

namespace vgo {

namespace {

// The LRFD blocks go to the report only, framed by two empty lines on each side.
void Stop_LRFD_Error(Engine_State& state, Run_Error error, std::initializer_list<std::string_view> text) {
  // The block goes to the report alone, between two empty lines on each side; every caller here
  // returns at once afterwards, so nothing more of the section is read.
  auto& report = state.files.report;
  report.empty_lines(2);
  report.line(Error_Head_Five(error));
  report.end_line();
  Write_Lines(report, text);
  report.empty_lines(2);
  Stop_With_Error(state, error);
}

// The number is appended in its shortest form: With_Number("load case ", 3) gives "load case 3".
// Nested calls, as in the out-of-order message, build a text holding two numbers.
std::string With_Number(std::string_view text, int n) {
  std::string out(text);
  fmt::put_I0(out, n);
  return out;
}

}  // namespace

// Reads the count, then one record per case (an ignored record number, head load type, two load
// values, axial load, length-study flag), then the distributed load count and its points. Each
// record is checked before the next is read, so the run stops at the first bad line.
void Read_Loading_Data(Engine_State& state) {
  auto& cases = state.load_cases;
  auto& dist = state.dist_loads;
  if (!Read_Count_Record(state, cases.i_Number_of_Load_Cases, kMaxLoadCases, "load cases")) return;
  const int n = cases.i_Number_of_Load_Cases;
  for (int k = 1; k <= n; ++k) {
    const auto c = static_cast<std::size_t>(k);
    int i = 0;
    // The type starts from the stored value and is written back only after its range check, so a
    // refused type never reaches the table.
    int type = cases.i_LoadType[c];
    int flag = 0;
    if (!Read_Record(state, {Int_Value(i), Int_Value(type), Real_Value(cases.rd_Load1[c]), Real_Value(cases.rd_Load2[c]),
                             Real_Value(cases.rd_AxialLoad[c]), Int_Value(flag)})) {
      return;
    }
    if (type < 1 || type > kNumberOfHeadLoadTypes) {
      Stop_Code_Out_Of_Range(state, With_Number("load type of load case ", k), type, 1, kNumberOfHeadLoadTypes);
      return;
    }
    cases.i_LoadType[c] = type;
    if (!Check_Rotational_Stiffness(state, k, type, cases.rd_Load2[c])) return;
    // A flag of 1 means no length study; any other value asks for it.
    cases.b_LengthStudy[c] = flag != 1;
  }
  if (!Read_Count_Record(state, dist.i_Number_of_Dist_Load_Points, kMaxDistLoadPoints, "distributed load points")) {
    return;
  }
  const int m = dist.i_Number_of_Dist_Load_Points;
  // A count of 0 or less reads no points and sets the first two depth and load entries to 0; the
  // count itself stays as read.
  if (m <= 0) {
    for (std::size_t k : {1u, 2u}) {
      dist.rd_DistLoadDepth[k] = 0.0;
      dist.rd_DistLoad[k] = 0.0;
    }
    return;
  }
  for (int k = 1; k <= m; ++k) {
    const auto p = static_cast<std::size_t>(k);
    int i = 0;
    if (!Read_Record(state, {Int_Value(i), Real_Value(dist.rd_DistLoadDepth[p]), Real_Value(dist.rd_DistLoad[p])})) return;
    // The depth is checked against the entry before it; for the first point that is entry 0 of the
    // table.
    if (!Check_Depth_Not_Above(state, With_Number("distributed load point ", k), k, dist.rd_DistLoadDepth[p - 1],
                               dist.rd_DistLoadDepth[p])) {
      return;
    }
  }
}

// Reads the count, then per load a record of its number, type, shear, moment, axial load and
// distributed point count, followed by that many point records. Load numbers must run 1, 2, 3 in
// input order.
void Read_LRFD_Loads_Data(Engine_State& state) {
  auto& lrfd = state.lrfd;
  int n = lrfd.i_Number_of_LRFD_Loads;
  if (!Read_Record(state, {Int_Value(n)})) return;
  // A count beyond the table is not kept, so that nothing later can index past it.
  if (n <= kMaxLRFDLoads) lrfd.i_Number_of_LRFD_Loads = n;
  if (n < 1 || n > kMaxLRFDLoads) {
    Stop_LRFD_Error(state, kLRFDLoadsOutOfRange, {With_Number("Number of LRFD loads specified is ", n),
                                "This is outside of the valid range to 1 to 100"});
    return;
  }
  for (int i = 1; i <= n; ++i) {
    const auto l = static_cast<std::size_t>(i);
    int number = 0;
    int type = lrfd.i_LRFDLoadType[l];
    int points = lrfd.i_Number_of_LRFD_Dist_Points[l];
    if (!Read_Record(state, {Int_Value(number), Int_Value(type), Real_Value(lrfd.rd_LRFDShear[l]),
                             Real_Value(lrfd.rd_LRFDMoment[l]), Real_Value(lrfd.rd_LRFDAxial[l]), Int_Value(points)})) {
      return;
    }
    // A record must carry its own position: a third record numbered 4 stops the run with
    // kLRFDLoadOutOfOrder.
    if (number != i) {
      Stop_LRFD_Error(state, kLRFDLoadOutOfOrder, {"Input appears to be out-of-order for LRFD loading",
                                  With_Number(With_Number("Input load number is ", number) +
                                                  " and the expected load number is ",
                                              i)});
      return;
    }
    // The load type selects a row of the load factors.
    if (type < 1 || type > kNumberOfLRFDLoadTypes) {
      Stop_Code_Out_Of_Range(state, With_Number("load type of LRFD load ", i), type, 1, kNumberOfLRFDLoadTypes);
      return;
    }
    lrfd.i_LRFDLoadType[l] = type;
    // As with the load count, a point count above the table is not stored, though the messages
    // below report it.
    if (points <= kMaxLRFDDistPoints) lrfd.i_Number_of_LRFD_Dist_Points[l] = points;
    // 0 points means the load has no distributed part and reads no point records.
    if (points == 0) continue;
    if (points < 2 || points > 100) {
      Stop_LRFD_Error(state, kLRFDDistributedPointsOutOfRange, {With_Number("Number of distributed load points for LRFD load number ", i) +
                                      " is outside of the valid range of 0 or 2 to 100.",
                                  "", With_Number("The input number of distributed load points is ", points)});
      return;
    }
    // A count that passes the 2 to 100 test can still exceed the table; it is refused here as over
    // the limit.
    if (points > kMaxLRFDDistPoints) {
      Stop_Count_Over_Limit(state, With_Number("distributed load points of LRFD load ", i), points, kMaxLRFDDistPoints);
      return;
    }
    for (int p = 1; p <= points; ++p) {
      const auto q = static_cast<std::size_t>(p);
      int point = 0;
      // Depths and loads are indexed point first, load second.
      if (!Read_Record(state, {Int_Value(point), Real_Value(lrfd.rd_LRFDDistDepth[q][l]),
                               Real_Value(lrfd.rd_LRFDDistLoad[q][l])})) {
        return;
      }
      if (point != p) {
        Stop_LRFD_Error(state, kLRFDDistributedPointOutOfOrder, {With_Number("Input appears to be out-of-order for LRFD distributed load ", i), "",
                                    With_Number("Input distributed load point is ", point),
                                    With_Number(" and the expected point number is ", p)});
        return;
      }
      // The first point of each load is checked against entry 0 of that load's column.
      if (!Check_Depth_Not_Above(state, With_Number(With_Number("point ", p) + " of the distributed load of LRFD load ", i),
                                 p, lrfd.rd_LRFDDistDepth[q - 1][l], lrfd.rd_LRFDDistDepth[q][l])) {
        return;
      }
    }
  }
}

// Reads the count, then per combination one record (an ignored number, thirteen load factors, the
// flexure and shear resistance factors) and a name on the line after it.
void Read_LRFD_Factors_Data(Engine_State& state) {
  auto& lrfd = state.lrfd;
  int n = lrfd.i_Number_of_LRFD_Combinations;
  if (!Read_Record(state, {Int_Value(n)})) return;
  if (n <= kMaxLRFDCombinations) lrfd.i_Number_of_LRFD_Combinations = n;
  if (n < 1 || n > kMaxLRFDCombinations) {
    Stop_LRFD_Error(state, kLRFDCombinationsOutOfRange, {"Number of LRFD load combinations outside of the valid range of 1 to 100.", "",
                                With_Number("Number of LRFD load combinations input is ", n)});
    return;
  }
  for (int j = 1; j <= n; ++j) {
    const auto c = static_cast<std::size_t>(j);
    // factor(t) reads into row t, the row that Form_Factored_Loads multiplies by the totals of
    // load type t.
    auto factor = [&](int t) { return Real_Value(lrfd.rd_LoadFactor[static_cast<std::size_t>(t)][c]); };
    int i = 0;
    // DL, LL, EQ, IM, W, HW, Ice, Hs, Lr, Rn, Sn, Tm, Sp, then flexure and shear.
    if (!Read_Record(state, {Int_Value(i), factor(1), factor(2), factor(3), factor(4), factor(5), factor(6), factor(7),
                             factor(8), factor(9), factor(10), factor(11), factor(12), factor(13),
                             Real_Value(lrfd.rd_ResistanceFactorMoment[c]),
                             Real_Value(lrfd.rd_ResistanceFactorShear[c])})) {
      return;
    }
    // The name is the whole next line, blanks included.
    if (!Read_Text_Line(state, lrfd.LRFD_Combination_Name[c])) return;
  }
}

}  // namespace vgo
