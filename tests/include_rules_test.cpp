// The rooms of src/ and the rules of the house plan for their includes: a room includes only
// rooms on the floors below its own, no two rooms include each other, soil and section never
// include each other, and control is included only from within itself (its callers, the host,
// the tests and the benchmarks, stand outside src/). The plan is written out here, apart from
// the code, so that an include against it fails a test instead of waiting for a review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vgo {
namespace {

namespace fs = std::filesystem;

// The floors of the house plan, from the ground up, each room on its own: core, soil, input,
// section (which reads the user curves' records late, so it stands above input), control, and
// the host in app/ above them all.
const std::map<std::string, int> kFloorOfRoom = {
    {"core", 0}, {"soil", 1}, {"input", 2}, {"section", 3}, {"control", 4},
};

// Rooms that never include each other, whichever way.
const std::set<std::pair<std::string, std::string>> kApart = {{"soil", "section"}, {"section", "soil"}};

// The room of an include of the public header (include/, beside src/), and of a name found
// nowhere.
const std::string kPublicHeader = "the public header";
const std::string kNoRoom = "no folder";

struct Include {
  std::string file;     // relative to src/
  std::string from;     // the room of the file
  std::string to;       // the room the include names
  std::string target;   // the include as written
};

std::vector<Include> Includes_Between_Rooms(const fs::path& src) {
  const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp" && ext != ".cc") continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    const std::string from = file.substr(0, file.find('/'));
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, quoted)) continue;
      const std::string target = m[1].str();
      const auto slash = target.find('/');
      if (slash != std::string::npos) {
        found.push_back({file, from, target.substr(0, slash), target});
        continue;
      }
      // A name without a folder is found as the compiler finds it: beside the file first (its
      // own room), then in the public include folder; anywhere else it names no room.
      std::string to = kNoRoom;
      if (fs::exists(entry.path().parent_path() / target)) {
        to = from;
      } else if (fs::exists(src.parent_path() / "include" / target)) {
        to = kPublicHeader;
      }
      found.push_back({file, from, to, target});
    }
  }
  return found;
}

TEST(IncludeRules, EveryIncludeBetweenRoomsKeepsToTheHousePlan) {
  const fs::path src = fs::path(VGO_SOURCE_DIR) / "src";
  const auto includes = Includes_Between_Rooms(src);
  ASSERT_GT(includes.size(), 100u) << "no sources found under " << src;

  std::set<std::pair<std::string, std::string>> room_edges;
  std::string faults;
  for (const auto& inc : includes) {
    const std::string where = inc.file + " includes \"" + inc.target + "\"";
    const auto from = kFloorOfRoom.find(inc.from);
    const auto to = kFloorOfRoom.find(inc.to);
    if (from == kFloorOfRoom.end()) {
      faults += "  " + inc.file + " stands in no room of the plan\n";
      continue;
    }
    // The public header declares the export, which the entry defines: only control names it.
    if (inc.to == kPublicHeader) {
      if (inc.from != "control") faults += "  " + where + ": only the entry includes the public header\n";
      continue;
    }
    if (to == kFloorOfRoom.end()) {
      faults += "  " + where + ", which is no room of the plan\n";
      continue;
    }
    if (inc.from == inc.to) continue;
    room_edges.insert({inc.from, inc.to});
    if (to->second > from->second) faults += "  " + where + ": a room on a higher floor\n";
    if (kApart.count({inc.from, inc.to}) != 0) faults += "  " + where + ": soil and section stay apart\n";
    if (inc.to == "control") faults += "  " + where + ": only the entry's callers include control\n";
  }
  for (const auto& [a, b] : room_edges) {
    if (a < b && room_edges.count({b, a}) != 0) faults += "  " + a + " and " + b + " include each other\n";
  }
  EXPECT_EQ(faults, "");
}

// The host stands on the top floor and sees the engine through its one export alone.
TEST(IncludeRules, TheHostIncludesOnlyThePublicHeader) {
  const fs::path app = fs::path(VGO_SOURCE_DIR) / "app";
  const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::string faults;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(app)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (std::regex_search(line, m, quoted) && m[1].str() != "vgo.h") {
        faults += "  " + entry.path().filename().string() + " includes \"" + m[1].str() + "\"\n";
      }
    }
  }
  EXPECT_GT(files, 0) << "no host sources under " << app;
  EXPECT_EQ(faults, "");
}

}  // namespace
}  // namespace vgo
