/*
 * Feeds a batch of lines to a shell command as its standard input and collects what it prints, one
 * entry per line. Success needs exit status 0 and as many output lines as input lines.
 */
#include "peer_tool.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace zelkor::testing {

bool RunPeerTool(const std::string& command, const std::vector<std::string>& input,
                 std::vector<std::string>& output) {
  output.clear();
#ifdef _WIN32
  (void)command;
  (void)input;
  return false;
#else
  char path[] = "/tmp/zelkor-peer-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return false;
  close(fd);
  {
    // The inner block closes the stream, so all lines are written before the command opens the
    // file.
    std::ofstream file(path);
    for (const std::string& line : input) file << line << '\n';
  }
  const std::string full = command + " < " + path;
  FILE* pipe = popen(full.c_str(), "r");
  if (pipe == nullptr) {
    std::remove(path);
    return false;
  }
  std::string line;
  for (int ch; (ch = std::fgetc(pipe)) != EOF;) {
    if (ch == '\n') {
      output.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(ch);
    }
  }
  if (!line.empty()) output.push_back(line);
  const int status = pclose(pipe);
  std::remove(path);
  return status == 0 && output.size() == input.size();
#endif
}

}  // namespace zelkor::testing
