// Whole runs of valid files of every input format with one numeric field replaced by 0, -1,
// 1e300, NaN, the smallest double or 1e-300. A mutant may end with an error, or end normally
// with files that carry no value that is not a number, no field too narrow for its value and
// no field below the normal range of a double; it never crashes or hangs. By default every
// field takes one or two of the six values, in turn from field to field, which keeps the test
// fast enough for every build (the asan build included); VGO_MUTATION_STRIDE=1 gives every
// field every value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

std::string Fixture(const std::string& name) {
  return testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/" + name);
}

struct Field {
  std::size_t begin;
  std::size_t length;
};

bool Is_Number(const std::string& token) {
  if (token.empty()) return false;
  char* end = nullptr;
  std::strtod(token.c_str(), &end);
  return end == token.c_str() + token.size() && (std::isdigit(static_cast<unsigned char>(token[0])) ||
                                                 token[0] == '-' || token[0] == '+' || token[0] == '.');
}

// The numeric fields of a file: every number of a line that opens with a number, and the
// value of a keyword line "Name value". Title lines are text and are left alone: the first
// line of an untagged file, the second of a previous-version file, the five after "TITLE".
std::vector<Field> Numeric_Fields(const std::string& text) {
  std::vector<Field> fields;
  std::size_t line_start = 0;
  const bool keyword = text.rfind("VARNOP6", 0) == 0;
  int title_line = text.rfind("VARNOP5", 0) == 0 ? 1 : 0;
  if (keyword) title_line = -1;
  for (int line = 0; line_start < text.size(); ++line) {
    if (keyword && title_line < 0 && text.compare(line_start, 6, "TITLE\n") == 0) title_line = line + 1;
    const bool title = keyword ? title_line > 0 && line >= title_line && line < title_line + 5 : line == title_line;
    if (title) {
      line_start = text.find('\n', line_start) + 1;
      if (line_start == 0) break;
      continue;
    }
    std::size_t line_end = text.find('\n', line_start);
    if (line_end == std::string::npos) line_end = text.size();
    std::vector<Field> tokens;
    std::size_t i = line_start;
    while (i < line_end) {
      while (i < line_end && (text[i] == ' ' || text[i] == '\t' || text[i] == ',' || text[i] == '\r')) ++i;
      const std::size_t begin = i;
      while (i < line_end && text[i] != ' ' && text[i] != '\t' && text[i] != ',' && text[i] != '\r') ++i;
      if (i > begin) tokens.push_back({begin, i - begin});
    }
    auto token = [&text](const Field& f) { return text.substr(f.begin, f.length); };
    if (!tokens.empty() && Is_Number(token(tokens[0]))) {
      for (const Field& f : tokens) {
        if (Is_Number(token(f))) fields.push_back(f);
      }
    } else if (tokens.size() == 2 && Is_Number(token(tokens[1]))) {
      fields.push_back(tokens[1]);
    }
    line_start = line_end + 1;
  }
  return fields;
}

// A line that holds a numeric field filled with stars: a token of two stars or more, on a line
// that is not a message frame ("**** Warning ****" opens and closes with stars).
bool Has_Star_Field(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  auto stars = [](const std::string& t) { return t.size() >= 2 && t.find_first_not_of('*') == std::string::npos; };
  if (tokens.size() > 2 && stars(tokens.front()) && stars(tokens.back())) return false;
  for (const std::string& t : tokens) {
    if (stars(t)) return true;
  }
  return false;
}

// A line that holds a field below the normal range of a double: a number whose exponent is
// -308 or lower, which a field prints with three exponent digits and no letter ("4.9406565-324").
bool Has_Subnormal_Field(const std::string& line) {
  std::istringstream in(line);
  for (std::string t; in >> t;) {
    if (t.size() < 6) continue;
    const std::size_t sign = t.size() - 4;
    const bool three_digits = std::all_of(t.end() - 3, t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (!three_digits || t[sign] != '-') continue;
    const char before = t[sign - 1] == 'E' || t[sign - 1] == 'e' ? t[sign - 2] : t[sign - 1];
    if ((std::isdigit(static_cast<unsigned char>(before)) || before == '.') && std::stoi(t.substr(sign + 1)) >= 308) {
      return true;
    }
  }
  return false;
}

// Where the results of a report begin: the input echo before them prints values as read, in
// the fixed fields of the input's own layout.
std::size_t Results_Start(const std::string& report) {
  std::size_t start = report.size();
  for (const char* heading : {"Computations of Nominal Moment Capacity", "Computed Values of Pile Loading",
                              "p-y Curves Reported for Specified Depths", "Summary of Pile Response"}) {
    start = std::min(start, report.find(heading));
  }
  return start == std::string::npos ? report.size() : start;
}

// What is wrong with the files of a normal end, or empty.
std::string Fault_Of_Normal_End(const testing::Finished_Run& run) {
  for (const auto* file : {&run.report, &run.plot, &run.runtime}) {
    for (const char* bad : {"NaN", "Not-a-Number", "Infinity"}) {
      const std::size_t at = file->find(bad);
      if (at != std::string::npos) {
        const std::size_t from = file->rfind('\n', at) + 1;
        return std::string("a value that is not a number: ") + file->substr(from, file->find('\n', at) - from);
      }
    }
  }
  for (const auto* file : {&run.report, &run.plot}) {
    std::istringstream lines(file == &run.report ? file->substr(Results_Start(*file)) : *file);
    std::string line;
    while (std::getline(lines, line)) {
      // Plot records carry their label from column 81.
      const std::string fields = file == &run.plot ? line.substr(0, 80) : line;
      if (Has_Star_Field(fields)) return "a field of stars: " + line;
      if (Has_Subnormal_Field(fields)) return "a field below the normal range: " + line;
    }
  }
  return {};
}

int Stride() {
  const char* given = std::getenv("VGO_MUTATION_STRIDE");
  const int stride = given != nullptr ? std::atoi(given) : 0;
  return stride > 0 ? stride : 4;
}

TEST(InputMutationRuns, EveryMutantEndsWithAnErrorOrWithFilesOfNumbersOnly) {
  const char* const files[] = {
      "keyword_concrete_sections.vgo",   "keyword_elastic_plastic_pipe.vgo", "keyword_lrfd_two_sections.vgo",
      "previous_soft_clay_sand.dat",     "previous_stiff_clays.dat",         "previous_cemented_silt_api_sand.dat",
      "untagged_soft_clay_sand.dat",     "untagged_five_load_types.dat",     "untagged_soft_clay_weak_rock.dat",
      "keyword_prestressed_square_pile.vgo", "keyword_user_curves.vgo",      "keyword_lrfd_two_sections_si.vgo",
      "keyword_pipe_subgrade_studies.vgo", "previous_liquefied_sand_over_sand.dat", "untagged_user_curves_sand.dat",
      "untagged_sloping_cyclic_warnings.dat",
  };
  // The smallest double and 1e-300 (which SI section input in millimetres takes below the
  // normal range as it is read) stand for a value that is not 0 but too small for the
  // products and quotients of the computation.
  const char* const values[] = {"0", "-1", "1e300", "NaN", "4.9e-324", "1e-300"};

  const int stride = Stride();
  int mutants = 0;
  int error_ends = 0;
  for (const char* name : files) {
    const std::string original = Fixture(name);
    const std::vector<Field> fields = Numeric_Fields(original);
    ASSERT_GT(fields.size(), 10u) << name;
    // The unchanged file passes the same test as its mutants (the concrete sections' run ends
    // at its iteration limit, after its section pages).
    const testing::Finished_Run unchanged = testing::Run_Whole_Input(original);
    EXPECT_TRUE(unchanged.end_code <= 0 || unchanged.end_code == 210) << name << " " << unchanged.end_code;
    EXPECT_EQ(Fault_Of_Normal_End(unchanged), "") << name;
    for (std::size_t f = 0; f < fields.size(); ++f) {
      for (std::size_t v = 0; v < std::size(values); ++v) {
        // With the default stride of 4 every field is mutated to one or two of the six values,
        // in turn; a stride of 1 gives every field every value.
        if ((f + v) % static_cast<std::size_t>(stride) != 0) continue;
        std::string mutant = original;
        mutant.replace(fields[f].begin, fields[f].length, values[v]);
        const testing::Finished_Run run = testing::Run_Whole_Input(mutant);
        ++mutants;
        if (run.end_code > 0) {
          ++error_ends;
          continue;
        }
        const std::string fault = Fault_Of_Normal_End(run);
        EXPECT_EQ(fault, "") << name << ": field " << f << " ("
                             << original.substr(fields[f].begin, fields[f].length) << ") set to " << values[v]
                             << ", end code " << run.end_code;
      }
    }
  }
  std::cout << "[ mutants  ] " << mutants << " runs, " << error_ends << " error ends (stride " << stride << ")\n";
}

}  // namespace
}  // namespace vgo
