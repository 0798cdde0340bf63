// The command-line host: `vgo [DIR]` runs one analysis with DIR as the working directory,
// as the desktop host does after placing NAMES.DAT there.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "vgo.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0))) {
    std::fprintf(stderr, "usage: vgo [DIR]\n  runs the analysis named by DIR/NAMES.DAT (default: the current folder)\n");
    return 2;
  }
  if (argc == 2 && chdir(argv[1]) != 0) {
    std::fprintf(stderr, "vgo: cannot enter %s: %s\n", argv[1], std::strerror(errno));
    return 2;
  }
  const int end_code = VGO();
  std::printf("End code: %d\n", end_code);
  return end_code > 0 ? 1 : 0;
}
