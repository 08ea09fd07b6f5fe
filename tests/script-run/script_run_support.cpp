/*
 * Turns script source into a finished run that a test can inspect. RunSource evens out the line
 * ends and compiles the text, and the compiler's Run callback passes the program to the
 * interpreter, whose output and result land in TScriptRun. The script reaches its surroundings
 * through the lambdas from TTestHost::Hooks, which work directly on the host's maps, waypoint list
 * and log. A test therefore fills the host before the run and reads it afterwards, and the host
 * must outlive its hooks.
 */
#include "script_run_support.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "framework/coord_text.h"
#include "script/script_builtins_compile.h"

namespace zelkor::test_support {

namespace {

// Fixed six decimals let log lines be compared as plain text: 52.5 becomes "52.500000".
std::string Number(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", v);
  return buffer;
}

// Indexes count from 0. The sign is tested before the cast to size_t, which would turn -1 into a
// huge index. The reference goes stale once the list grows, so the hooks copy the field they need
// at once.
const TTestWaypoint& At(const std::vector<TTestWaypoint>& list, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(list.size())) throw std::out_of_range("Out Of Index");
  return list[static_cast<size_t>(index)];
}

}  // namespace

// Each lambda that touches the host captures this, so the host must not be moved or destroyed
// while the hooks are in use. Adding and querying waypoints writes no log line; tests see
// additions in waypoints itself.
TScriptHooks TTestHost::Hooks() {
  TScriptHooks h;
  h.GetInputValue = [this](const std::string& name, std::string& text) {
    log.push_back("GetInputValue " + name);
    auto it = inputs.find(name);
    // A variable without a prepared answer reads as empty text, not as an error.
    text = it == inputs.end() ? "" : it->second;
  };
  h.AskInput = [this](const std::string& name, std::string& text) {
    // The text is logged but left as it came, so an input box that is not cancelled confirms the
    // value offered. False means cancelled.
    log.push_back("AskInput " + name + " " + text);
    return cancels.count(name) == 0;
  };
  h.SetInputValue = [this](const std::string& name, const std::string& text) {
    log.push_back("SetInputValue " + name + " " + text);
  };
  h.OziMove = [this](double lat, double lon) { log.push_back("OziMove " + Number(lat) + " " + Number(lon)); };
  h.WptsClear = [this] {
    log.push_back("WptsClear");
    waypoints.clear();
  };
  h.WptsAdd = [this](double lat, double lon) {
    // The number comes from the list size, so names run P1, P2 and start at P1 again after
    // WptsClear.
    waypoints.push_back({lat, lon, "P" + std::to_string(waypoints.size() + 1)});
  };
  h.WptsAddNamed = [this](double lat, double lon, const std::string& name) { waypoints.push_back({lat, lon, name}); };
  h.WptsAddNumbered = [this](double lat, double lon, const std::string& name, int32_t number) {
    char buffer[16];
    // Pads to at least three digits and drops the sign: 7 and -7 both give "007", 1234 stays
    // "1234".
    std::snprintf(buffer, sizeof buffer, "%.3d", number < 0 ? -number : number);
    waypoints.push_back({lat, lon, name + buffer});
  };
  h.WptsPermu = [this](double lat, double lon, const std::string& digits) {
    log.push_back("WptsPermu " + Number(lat) + " " + Number(lon) + " " + digits);
  };
  // Builds a hook that only logs its name and the file name; no file is read or written. The inner
  // lambda keeps the pointer by value, which stays valid because the callers pass string literals.
  auto file = [this](const char* hook) {
    return [this, hook](const std::string& name) { log.push_back(std::string(hook) + " " + name); };
  };
  h.WptsSaveOzi = file("WptsSaveOzi");
  h.WptsSaveCsv = file("WptsSaveCsv");
  h.WptsSaveGpx = file("WptsSaveGpx");
  h.WptsLoadOzi = file("WptsLoadOzi");
  h.WptsLoadCsv = file("WptsLoadCsv");
  h.WptsLoadGpx = file("WptsLoadGpx");
  h.WptsLoadNmea = [this](const std::string& name) {
    log.push_back("WptsLoadNmea " + name);
    // This one name makes the hook throw, after logging, so a test can provoke a failing load.
    if (name == "broken.nmea") throw std::runtime_error("cannot read broken.nmea");
  };
  h.WptsCount = [this] { return static_cast<int32_t>(waypoints.size()); };
  h.WptsLat = [this](int32_t i) { return At(waypoints, i).lat; };
  h.WptsLon = [this](int32_t i) { return At(waypoints, i).lon; };
  h.WptsName = [this](int32_t i) { return At(waypoints, i).name; };
  h.WptsTransferOzi = [this] { log.push_back("WptsTransferOzi"); };
  h.WptsCenter = [this](double& lat, double& lon, double& height) {
    // Thrown before the loop, so an empty list gives an error instead of a centre at 0, 0.
    if (waypoints.empty()) throw std::runtime_error("empty list");
    lat = lon = 0;
    for (const auto& w : waypoints) {
      lat += w.lat / waypoints.size();
      lon += w.lon / waypoints.size();
    }
    height = 0;
  };
  h.WptsArea = [this](double& lat, double& lon, double& area) {
    // The answer is the first waypoint with area 0, whatever else the list holds.
    if (waypoints.empty()) throw std::runtime_error("empty list");
    lat = waypoints[0].lat;
    lon = waypoints[0].lon;
    area = 0;
  };
  return h;
}

TScriptRun RunSource(const std::string& source, TTestHost& host, const TScriptRunControl& control) {
  std::string text;
  for (size_t k = 0; k < source.size(); ++k) {
    // Only a bare LF gets a CR: "a\nb\r\n" becomes "a\r\nb\r\n". Testing k == 0 first keeps
    // source[k - 1] inside the string.
    if (source[k] == '\n' && (k == 0 || source[k - 1] != '\r')) text += '\r';
    text += source[k];
  }
  TScriptRun run;
  const TScriptHooks hooks = host.Hooks();
  TScriptProgram program;
  TScriptCompileOptions options;
  // Of the four values reported for an error, only the first, its number, is kept.
  options.ErrorHook = [&run](int32_t n, int32_t, int32_t, int32_t) { run.compileErrors.push_back(n); };
  options.ReadCoordinate = [](const std::string& literal, double& degrees) {
    // Drops the first and last character, the literal's delimiters, before parsing. A text shorter
    // than two characters is passed on whole.
    const std::string inner = literal.size() >= 2 ? literal.substr(1, literal.size() - 2) : literal;
    return ParseCoordinate(inner, degrees);
  };
  options.Builtins = &ScriptBuiltins();
  options.Run = [&](TScriptProgram& p) {
    // Separates a run that ended in failure from a source that was never started; without this
    // callback ran stays false.
    run.ran = true;
    run.result = RunScript(p, hooks, run.output, control);
  };
  ScriptParse(text + "\r\n", program, options);
  return run;
}

// The host ends with this call, so its log and waypoints are lost; use the other overload to check
// them.
TScriptRun RunSource(const std::string& source) {
  TTestHost host;
  return RunSource(source, host);
}

// Empty lines in the middle are kept: "a\r\n\r\nb" gives "a", "" and "b". Empty output gives no
// lines, so check the size before indexing.
std::vector<std::string> OutputLines(const std::string& output) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < output.size()) {
    const size_t end = output.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(output.substr(start));
      break;
    }
    lines.push_back(output.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string ReadFile(const std::string& path) {
  // Binary mode keeps CR LF as stored, which text mode on Windows would turn into LF.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string WithoutCr(const std::string& text) {
  std::string out;
  for (char ch : text)
    if (ch != '\r') out += ch;
  return out;
}

}  // namespace zelkor::test_support
