// The hidden names this layer gives the files it makes beside an output: a new file until it
// takes its target's name, and an earlier file's second name while the names change.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>

namespace vgo {

// The marks of the hidden names: a new file until it takes its target's name, and the
// earlier file's second name while the names change.
constexpr std::string_view kNewMark = ".new-";
constexpr std::string_view kKeptMark = ".old-";

// The count of the hidden names given in this process, one more at each call.
unsigned long Next_Hidden_File_Count();

// The part of a hidden name that stands for the output's name: the name itself, or, for a name
// too long to leave room for the marks, its first characters and a digest of the whole name,
// so that two long names alike in their first characters still give hidden names of their own.
// A name kept whole is shorter than a digested one, so the two forms never meet.
std::string Hidden_Stem(std::string_view base);

// Gives a file a hidden name of its own in its folder: after the target's name, with a mark,
// the process and a count, so that no other run and no other try in this one takes it, and a
// later run can tell from the process whether the run that made it is gone. make(name)
// creates or links the file and gives the system's error number, EEXIST when the name is
// taken. The error of the last try, 0 when a name was found.
template <typename Make>
int Name_Hidden_File(const std::string& base, std::string_view mark, std::string& name, Make make,
                     pid_t pid = getpid()) {
  // Room for the marks within the longest name a folder holds.
  std::string stem = ".";
  stem += Hidden_Stem(base);
  stem += mark;
  stem += std::to_string(pid);
  const auto stamp = static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count());
  int error = EEXIST;
  for (int attempt = 0; attempt < 16 && error == EEXIST; ++attempt) {
    name = stem;
    name += '-';
    name += std::to_string(Next_Hidden_File_Count());
    name += '-';
    name += std::to_string(stamp % 1000000007UL);
    error = make(name);
    if (error == 0) return 0;
  }
  name.clear();
  return error;
}

}  // namespace vgo
