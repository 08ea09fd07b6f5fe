// The host hook table: everything a running script does beyond computing and
// writing text goes through these 23 entries, which the host (the script
// editor window) fills before every run.
//
// An entry that is not set, or one that throws, ends the run with the
// run-time report; nothing a hook does can escape the interpreter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zelkor {

struct TScriptHooks {
  // 0: the input box; text in: the proposal, out: the value typed. False: cancelled.
  std::function<bool(const std::string& name, std::string& text)> AskInput;
  // 1: the value remembered for the name, empty when none.
  std::function<void(const std::string& name, std::string& text)> GetInputValue;
  // 2: remembers the value for the next run.
  std::function<void(const std::string& name, const std::string& text)> SetInputValue;
  // 3: the map link.
  std::function<void(double lat, double lon)> OziMove;
  // 4..8: the script's waypoint list.
  std::function<void()> WptsClear;
  std::function<void(double lat, double lon)> WptsAdd;
  std::function<void(double lat, double lon, const std::string& name)> WptsAddNamed;
  std::function<void(double lat, double lon, const std::string& name, int32_t number)> WptsAddNumbered;
  std::function<void(double lat, double lon, const std::string& digits)> WptsPermu;
  // 9..15: waypoint files; the name is a plain file name (no folder part).
  std::function<void(const std::string& file)> WptsSaveOzi;
  std::function<void(const std::string& file)> WptsSaveCsv;
  std::function<void(const std::string& file)> WptsSaveGpx;
  std::function<void(const std::string& file)> WptsLoadOzi;
  std::function<void(const std::string& file)> WptsLoadCsv;
  std::function<void(const std::string& file)> WptsLoadGpx;
  std::function<void(const std::string& file)> WptsLoadNmea;
  // 16..18: the list read back; a bad index throws.
  std::function<int32_t()> WptsCount;
  std::function<double(int32_t index)> WptsLat;
  std::function<double(int32_t index)> WptsLon;
  // 19: hands the list to the map program.
  std::function<void()> WptsTransferOzi;
  // 20, 21: mean point (lat, lon, height) and polygon (lat, lon of the
  // centroid, signed area); throw on an empty list.
  std::function<void(double& lat, double& lon, double& height)> WptsCenter;
  std::function<void(double& lat, double& lon, double& area)> WptsArea;
  // 22: a waypoint's name; a bad index throws.
  std::function<std::string(int32_t index)> WptsName;
};

}  // namespace zelkor
