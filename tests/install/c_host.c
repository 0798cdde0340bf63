/* A host written in C, built against the installed header and library: it runs the analysis
   of the folder it is given and prints the end code that VGO returns. */
#include <stdio.h>
#include <unistd.h>

#include <vgo.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: c_host DIR\n");
    return 2;
  }
  if (chdir(argv[1]) != 0) {
    perror(argv[1]);
    return 2;
  }
  printf("%d\n", VGO());
  return 0;
}
