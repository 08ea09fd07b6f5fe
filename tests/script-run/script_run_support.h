// Compiling and running scripts in tests, with a host that keeps its
// waypoint list and READ answers in memory and logs every hook call.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "script/script_compiler.h"
#include "script/script_interpreter.h"

namespace zelkor::test_support {

struct TTestWaypoint {
  double lat;
  double lon;
  std::string name;
};

class TTestHost {
 public:
  std::map<std::string, std::string> inputs;  // READ answers by variable name
  std::set<std::string> cancels;              // names whose input box is cancelled
  std::vector<TTestWaypoint> waypoints;
  std::vector<std::string> log;               // one line per hook call

  TScriptHooks Hooks();
};

struct TScriptRun {
  std::vector<int32_t> compileErrors;
  std::string output;
  TScriptRunResult result;
  bool ran = false;
};

// Compiles with the built-ins and runs when error-free. source uses LF or
// CR LF line ends.
TScriptRun RunSource(const std::string& source, TTestHost& host, const TScriptRunControl& control = {});
TScriptRun RunSource(const std::string& source);

// The output split at CR LF, a final line end not giving an empty line.
std::vector<std::string> OutputLines(const std::string& output);

// The text without its carriage returns.
std::string WithoutCr(const std::string& text);

std::string ReadFile(const std::string& path);

}  // namespace zelkor::test_support
