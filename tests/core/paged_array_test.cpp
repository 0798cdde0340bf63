// The paged tables: zero until written, kept as written, copied whole, cleared by assigning a
// new one; and the element types they page, whose default value must be all zero bytes, since
// a paged element starts as zero bytes and never runs its default member initialisers.
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "core/engine_state.h"
#include "core/tables/paged_array.h"
#include "support/forking_host.h"

namespace vgo {
namespace {

using Row = std::array<double, 151>;

TEST(PagedArray, StartsZeroKeepsWhatIsWrittenAndCopiesWhole) {
  Paged_Array<Row, 101> table;
  EXPECT_EQ(table.size(), 101u);
  for (const Row& row : table) {
    for (double v : row) ASSERT_EQ(v, 0.0);
  }
  table[100][150] = 2.5;
  table[1][1] = -1.0;
  Paged_Array<Row, 101> copy = table;
  table[1][1] = 7.0;
  EXPECT_EQ(copy[1][1], -1.0);
  EXPECT_EQ(copy[100][150], 2.5);
  copy = table;
  EXPECT_EQ(copy[1][1], 7.0);
  // Assigning a new table clears it: the M_EI_Tables{} of a test that wants empty curves.
  copy = Paged_Array<Row, 101>{};
  EXPECT_EQ(copy[1][1], 0.0);
  EXPECT_EQ(copy[100][150], 0.0);
  Paged_Array<Row, 101> moved = std::move(table);
  EXPECT_EQ(moved[1][1], 7.0);
  EXPECT_EQ(table[1][1], 0.0);  // left zero, as a new one
  const auto& view = moved;
  EXPECT_EQ(view.end() - view.begin(), 101);
  EXPECT_EQ(&view[3], view.data() + 3);
}

// The memory of a table that goes is taken by the next table of its size: whatever the old one
// held, written or only read, on its first page, its last or between, the new one reads zero.
TEST(PagedArray, ANewTableReadsZeroWhereAnEarlierTableOfItsSizeWasWritten) {
  using Table = Paged_Array<Row, 1001>;
  for (int round = 0; round < 3; ++round) {
    {
      Table table;
      EXPECT_EQ(table[500][75], 0.0);  // read only
      for (std::size_t i = 0; i < table.size(); i += 97) table[i][static_cast<std::size_t>(round)] = 1.0 + i;
      table[1000][150] = -3.0;
      table[0][0] = 5.0;
    }
    Table fresh;
    std::size_t nonzero = 0;
    for (const Row& row : fresh) {
      for (double v : row) nonzero += v != 0.0 ? 1 : 0;
    }
    EXPECT_EQ(nonzero, 0u) << "round " << round;
    fresh[3][3] = 9.0;
    EXPECT_EQ(fresh[3][3], 9.0);
  }
}

TEST(PagedArray, TheTablesOfTheRunStateClearAsBeforeAndKeepTheirFixedLimits) {
  auto state = std::make_unique<Engine_State>();
  auto& s = *state;
  s.m_ei.M_EI_Moment[10][100][150] = 1.0;
  s.m_ei.M_EI_Point_Count[10][100] = 150;
  s.section.mc.rd_Moment[100][150] = 2.0;
  s.sections.record[10].user_m_ei.rd_User_EI[150][100] = 3.0;
  s.sections.record[10].Section_Type_Code = kMicropile;
  EXPECT_EQ(s.m_ei.M_EI_Moment.size(), static_cast<std::size_t>(kMaxSections + 1));
  EXPECT_EQ(s.section.mc.rd_Moment.size(), static_cast<std::size_t>(kMaxAxialThrusts + 1));
  EXPECT_EQ(s.sections.record.size(), static_cast<std::size_t>(kMaxSections + 1));
  s.m_ei = M_EI_Tables{};
  s.section.mc = Moment_Curvature_Work{};
  s.sections = Pile_Section_Table{};
  EXPECT_EQ(s.m_ei.M_EI_Moment[10][100][150], 0.0);
  EXPECT_EQ(s.m_ei.M_EI_Point_Count[10][100], 0);
  EXPECT_EQ(s.section.mc.rd_Moment[100][150], 0.0);
  EXPECT_EQ(s.section.mc.i_Max_Curvature_Points, kMaxCurvePoints);
  EXPECT_EQ(s.sections.record[10].user_m_ei.rd_User_EI[150][100], 0.0);
  EXPECT_EQ(s.sections.record[10].Section_Type_Code, 0);
}

// A default member initialiser other than zero in a paged element type would be lost: its
// paged elements would read zero. The default value, built in zeroed storage so that padding
// stays zero, must equal all zero bytes.
template <class T>
bool Default_Is_All_Zero_Bytes() {
  alignas(T) static unsigned char storage[sizeof(T)];
  std::memset(storage, 0, sizeof(T));
  new (storage) T{};
  for (unsigned char byte : storage) {
    if (byte != 0) return false;
  }
  return true;
}

TEST(PagedArray, EveryPagedElementTypeDefaultsToZeroBytes) {
  EXPECT_TRUE(Default_Is_All_Zero_Bytes<Pile_Section_Record>());
  EXPECT_TRUE(Default_Is_All_Zero_Bytes<M_EI_Tables::Section_Curves>());
  EXPECT_TRUE(Default_Is_All_Zero_Bytes<Moment_Curvature_Work::Point_Table::value_type>());
}

TEST(PagedArray, AForkInASignalHandlerWhileTablesComeAndGoNeverWaits) {
  std::fflush(nullptr);
  const pid_t host = fork();
  ASSERT_GE(host, 0);
  if (host == 0) {
    testing::Start_Forking_Alarm(150);
    std::size_t nonzero = 0;
    while (testing::Forks_Made() < 300) {
      Paged_Array<Row, 8> table;
      nonzero += table[7][150] != 0.0 ? 1 : 0;
      table[7][150] = 1.0;
    }
    testing::Stop_Forking_Alarm();
    _exit(nonzero == 0 ? 0 : 1);
  }
  int status = -1;
  const bool ended = testing::Host_Ended_In_Time(host, 20, status);
  EXPECT_TRUE(ended) << "the host hung in a fork of its signal handler";
  EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
}  // namespace vgo
