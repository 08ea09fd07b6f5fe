// Runs a Python program with Debian's python3 (which sees Debian's python3-*
// modules) and returns what it prints: the independent reference for the
// number engines' tests in the native build.
#pragma once

#include <optional>
#include <string>

namespace zelkor::testing {

// stdout of `python3 -c program` with `input` on stdin; nullopt when no
// python3 can be started or it fails.
std::optional<std::string> RunPython(const std::string& program, const std::string& input);

// True when `import <module>` works in that python3.
bool PythonHasModule(const std::string& module);

}  // namespace zelkor::testing
