// The host side of a script run: everything the hook table reaches. The
// editor window keeps one host for its lifetime (waypoints and READ values
// persist across runs) and fills in the two things only a window can do:
// asking the user for a value and showing an error box.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "script/host/read_values.h"
#include "script/script_hooks.h"
#include "field/waypoint_list.h"

namespace zelkor {

class TScriptHost {
 public:
  // READ: the input box (name, text in: proposal, out: typed); false: cancelled.
  std::function<bool(const std::string& name, std::string& text)> AskInput;
  // A file hook failed: the error box with this language text number.
  std::function<void(int textNumber)> ShowError;

  // Folders the file hooks put their plain file names in: OziExplorer
  // waypoint files in OziData, the other formats in the working folder.
  std::filesystem::path OziData;
  std::filesystem::path WorkDir;

  TWaypointList Waypoints;
  TReadValues Values;
  // The last OZIMOVE position; the map button sends it.
  bool HasMapPosition = false;
  double MapLatitude = 0.0;
  double MapLongitude = 0.0;

  // The 23 entries, bound to this host.
  TScriptHooks Hooks();

  // Where a waypoint file of the script goes: the folder, the plain file name
  // (any folder part, drive or ".." dropped) with its extension replaced
  // (none given: kept, as for NMEA logs). Empty when that names no ordinary
  // file: a device such as COM1 or NUL is never opened for a script.
  static std::filesystem::path ScriptFilePath(const std::filesystem::path& folder, const std::string& name,
                                              const char* extension);

 private:
  void Failed(int result, int textNumber);
  // Runs use on the script's file and reports its result; a name that names
  // no ordinary file fails as a file that cannot be read or written does.
  void UseScriptFile(const std::filesystem::path& folder, const std::string& name, const char* extension,
                     int textNumber, const std::function<int(const std::filesystem::path&)>& use);
};

// WPTSCENTER: the geocentric mean of the points back on the ellipsoid
// (latitude, longitude, height of the mean point). Throws on an empty list.
void WaypointCenter(const TWaypointList& list, double& latitude, double& longitude, double& height);

// WPTSAREA: signed area (square metres, positive counter-clockwise) and
// centroid of the polygon in the Gauss-Krueger zone of the last point;
// centroid 0/0 when the area is 0. Throws on an empty list. Leaves the zone
// choice automatic.
void WaypointArea(const TWaypointList& list, double& latitude, double& longitude, double& area);

}  // namespace zelkor
