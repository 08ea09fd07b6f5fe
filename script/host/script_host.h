// The host side of a script run: everything the hook table reaches. The
// editor window keeps one host for its lifetime (waypoints and READ values
// persist across runs) and fills in the things only a window can do: asking
// the user for a value and showing an error or a warning box.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "script/host/read_values.h"
#include "script/script_hooks.h"
#include "field/waypoint_file_text.h"
#include "field/waypoint_list.h"

namespace zelkor {

class TScriptHost {
 public:
  // READ: the input box (name, text in: proposal, out: typed); false: cancelled.
  std::function<bool(const std::string& name, std::string& text)> AskInput;
  // A file hook failed: the error box with this language text number.
  std::function<void(int textNumber)> ShowError;
  // A file hook failed: the error box with this text, which names the whole
  // path and the cause in the user's language (the system's: not there,
  // folder not there, full, write-protected, held by another program; or
  // the hook's own: an encoding it cannot read, a name an 8-bit file cannot
  // hold, a device name). Not set: ShowError with the hook's number.
  std::function<void(const std::u16string& text)> ShowErrorText;
  // Something the run goes on after (a name the script's text cannot hold
  // whole, bytes a GPX file's code page leaves undefined, bytes that are no
  // UTF-8 in a GPX file read as UTF-8): the warning box.
  std::function<void(const std::u16string& text)> ShowWarning;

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

  // The 23 entries, bound to this host; a fresh table for each run, so a
  // name WPTSNAME cannot give whole is told once a run.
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
  // cause, when given, words why a failed use failed; else the box says the
  // hook's text, the whole path and the cause the system gave.
  void UseScriptFile(const std::filesystem::path& folder, const std::string& name, const char* extension,
                     int textNumber,
                     const std::function<int(const std::filesystem::path&, TWaypointFileError&)>& use,
                     const std::function<std::u16string(const std::filesystem::path&)>& cause = {});
  // WPTSSAVEOZI, WPTSSAVECSV: the file of 8-bit Windows-1252 text.
  void SaveEightBitFile(const std::filesystem::path& folder, const std::string& name, const char* extension,
                        int textNumber,
                        int (*save)(const TWaypointList&, const std::filesystem::path&, TWaypointFileError*));
  void LoadGpx(const std::string& name);
  // WPTSNAME: the name in the script's Windows-1252 text.
  std::string ScriptName(int32_t index);

  bool nameTold_ = false;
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
