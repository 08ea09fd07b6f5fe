#include "tests/support/peer_process.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#ifndef _WIN32
#include <gtest/gtest.h>
#include <unistd.h>
#endif

namespace zelkor::test_support {

#ifdef _WIN32

std::optional<std::string> RunPeerText(const std::string&, const std::string&) { return std::nullopt; }

bool RunPeer(const std::string&, const std::vector<std::string>&, std::vector<std::string>& output_lines) {
  output_lines.clear();
  return false;
}

bool PeerAvailable(const std::string&) { return false; }

std::string DebianPython() { return "python3"; }

std::optional<std::string> RunPython(const std::string&, const std::string&) { return std::nullopt; }

#else

namespace {

// A temporary file holding `content`, removed again when it goes out of scope.
class TempFile {
 public:
  TempFile(const std::string& suffix, const std::string& content) : path_("/tmp/zelkor-peer-XXXXXX" + suffix) {
    const int fd = mkstemps(path_.data(), static_cast<int>(suffix.size()));
    if (fd < 0) {
      path_.clear();
      return;
    }
    close(fd);
    std::ofstream(path_, std::ios::binary) << content;
  }
  ~TempFile() {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The program a shell command starts: its first word (quotes removed) after
// any VAR=value settings, or the third of "command -v NAME"; a path to a
// system folder counts by its base name. Empty for the test's own programs
// (any other path).
std::string PeerProgram(const std::string& command) {
  std::istringstream words(command);
  std::string first;
  // Leading NAME=value words set the environment; the program comes after them.
  while (words >> first && first.find('=') != std::string::npos && first.front() != '\'' && first.front() != '"') {
  }
  if (first == "command") {
    std::string option;
    words >> option >> first;
  }
  if (!first.empty() && (first.front() == '\'' || first.front() == '"')) first = first.substr(1);
  const std::size_t slash = first.rfind('/');
  if (slash == std::string::npos) return first;
  for (const char* system_folder : {"/usr/bin/", "/bin/", "/usr/local/bin/"})
    if (first.rfind(system_folder, 0) == 0 && first.size() - slash - 1 > 0) return first.substr(slash + 1);
  return {};
}

// The commands the set-up installs and checks, from tools/packages/commands.list.
const std::set<std::string>& ListedPeers() {
  static const std::set<std::string> listed = [] {
    std::set<std::string> names;
    std::ifstream list(ZELKOR_PEER_LIST);
    for (std::string line; std::getline(list, line);) {
      std::istringstream words(line.substr(0, line.find('#')));
      std::string name;
      if (words >> name) names.insert(name);
    }
    return names;
  }();
  return listed;
}

// A peer the set-up does not install would pass here and fail on a fresh
// machine: refuse it, naming the list it belongs in.
bool Listed(const std::string& command) {
  const std::string program = PeerProgram(command);
  if (program.empty() || ListedPeers().count(program) != 0) return true;
  ADD_FAILURE() << "peer \"" << program << "\" is not listed in tools/packages/commands.list, "
                << "so the set-up neither installs nor checks it";
  return false;
}

// Runs the command with `input` on stdin; false when it cannot be started or
// fails. `output` holds whatever it printed either way.
bool Run(const std::string& command, const std::string& input, std::string& output) {
  output.clear();
  if (!Listed(command)) return false;
  const TempFile stdin_file(".in", input);
  if (!stdin_file.ok()) return false;
  FILE* pipe = popen((command + " < " + stdin_file.path()).c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  return pclose(pipe) == 0;
}

}  // namespace

std::optional<std::string> RunPeerText(const std::string& command, const std::string& input) {
  std::string output;
  if (!Run(command, input, output)) return std::nullopt;
  return output;
}

bool RunPeer(const std::string& command, const std::vector<std::string>& input_lines,
             std::vector<std::string>& output_lines) {
  std::string input;
  for (const std::string& line : input_lines) input += line + '\n';
  std::string output;
  const bool ok = Run(command, input, output);
  output_lines = SplitLines(output);
  return ok;
}

bool PeerAvailable(const std::string& command_probe) {
  if (!Listed(command_probe)) return false;
  return std::system((command_probe + " >/dev/null 2>&1").c_str()) == 0;
}

std::string DebianPython() {
  if (access("/usr/bin/python3", X_OK) == 0) return "/usr/bin/python3";
  return "python3";
}

std::optional<std::string> RunPython(const std::string& program, const std::string& input) {
  const TempFile script(".py", program);
  if (!script.ok()) return std::nullopt;
  return RunPeerText(DebianPython() + " " + script.path() + " 2>/dev/null", input);
}

#endif

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char ch : text) {
    if (ch == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += ch;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool PythonHasModule(const std::string& module) {
  return RunPython("import " + module + "\nprint('ok')\n").value_or("") == "ok\n";
}

std::string LowerHex(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) hex += {kDigits[b >> 4], kDigits[b & 15]};
  return hex;
}

}  // namespace zelkor::test_support
