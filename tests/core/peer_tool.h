// Runs a Debian command-line tool side by side with our code (native build only).
#pragma once

#ifndef _WIN32

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace zelkor::test {

// Feeds input to the command's standard input and returns its standard output.
// Throws when the command cannot be started or fails.
inline std::string RunPeerTool(const std::string& command, const std::string& input) {
  std::random_device entropy;
  auto input_path = std::filesystem::temp_directory_path() /
                    ("zelkor_peer_" + std::to_string(entropy()) + "_" + std::to_string(entropy()) + ".txt");
  {
    std::ofstream file(input_path, std::ios::binary);
    file << input;
  }
  std::string full = command + " < '" + input_path.string() + "'";
  FILE* pipe = popen(full.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot start: " + command);
  std::string output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  int status = pclose(pipe);
  std::filesystem::remove(input_path);
  if (status != 0) throw std::runtime_error("failed (" + std::to_string(status) + "): " + command);
  return output;
}

// True when the program is on the PATH.
inline bool HavePeerTool(const std::string& program) {
  std::string probe = "command -v " + program + " >/dev/null 2>&1";
  return std::system(probe.c_str()) == 0;
}

}  // namespace zelkor::test

#endif
