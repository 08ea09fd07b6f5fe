/*
 * Puts the program and its input into two temporary files, lets the shell run Python on them and
 * collects the output. The input goes through a file because a pipe opened by popen for reading
 * carries output only. The module check is itself such a run.
 */
#include "python_peer.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace zelkor::testing {

namespace {

std::string PythonPath() {
  // Debian's interpreter first: a python3 earlier on PATH may not see the
  // Debian modules (python3-roman).
  if (access("/usr/bin/python3", X_OK) == 0) return "/usr/bin/python3";
  return "python3";
}

std::string WriteTemp(const std::string& suffix, const std::string& content) {
  // mkstemps replaces the six X in place, so name afterwards holds the real path; it needs the
  // suffix length to find them.
  std::string name = "/tmp/zelkor_peer_XXXXXX" + suffix;
  int fd = mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return {};
  close(fd);
  std::ofstream(name, std::ios::binary) << content;
  return name;
}

}  // namespace

std::optional<std::string> RunPython(const std::string& program, const std::string& input) {
  const std::string script = WriteTemp(".py", program);
  const std::string data = WriteTemp(".in", input);
  if (script.empty() || data.empty()) return std::nullopt;
  const std::string command = PythonPath() + " " + script + " < " + data + " 2>/dev/null";
  std::optional<std::string> result;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::string out;
    char buffer[65536];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // Output counts only after exit status 0, so a program that prints and then fails gives
    // nullopt.
    if (pclose(pipe) == 0) result = std::move(out);
  }
  std::remove(script.c_str());
  std::remove(data.c_str());
  return result;
}

bool PythonHasModule(const std::string& module) {
  return RunPython("import " + module + "\nprint('ok')\n", "").value_or("") == "ok\n";
}

}  // namespace zelkor::testing
