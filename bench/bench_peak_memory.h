// Peak resident memory of one run, measured in a fresh process of the
// benchmark program itself: the program, started with "--run <who> <file>",
// does the one run and prints its own high-water mark (a count taken by the
// parent would include the memory the process had before exec).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace zelkor::bench {

// The calling process's high-water mark of resident memory, in KB.
inline long OwnPeakKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Starts `self --run who 'file'` and returns the KB it prints (-1 on failure).
inline long PeakKb(const std::string& self, const std::string& who, const std::string& file) {
  FILE* pipe = popen((self + " --run " + who + " '" + file + "'").c_str(), "r");
  long kb = -1;
  if (pipe && std::fscanf(pipe, "%ld", &kb) != 1) kb = -1;
  if (pipe) pclose(pipe);
  return kb;
}

}  // namespace zelkor::bench
