/*
 * Connects a script's instructions to the waypoint list, the remembered inputs, the waypoint files
 * and the window's boxes. Hooks builds the table a run calls through; its entries work on the same
 * Waypoints and Values, so what one hook adds the next one sees. The file hooks go through
 * UseScriptFile, which finds the path, runs a reader or writer and puts a failure it returns into
 * a box instead of an exception. WaypointCenter and WaypointArea compute from the list alone and
 * throw when it is empty.
 */
#include "script/host/script_host.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "field/csv_waypoint_file.h"
#include "field/gpx_reading_texts.h"
#include "field/gpx_waypoint_file.h"
#include "field/nmea_import.h"
#include "field/ozi_waypoint_file.h"
#include "field/waypoint_file_text.h"
#include "framework/character_names.h"
#include "framework/file_error_text.h"
#include "framework/file_name_check.h"
#include "framework/language_message.h"
#include "framework/lingua.h"
#include "framework/text_encoding.h"
#include "framework/typed_8bit.h"
#include "geo/gauss_krueger.h"
#include "geo/geocentric.h"
#include "field/waypoint_permutation.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

// Language texts of the failed file hooks.
enum : int {
  kTextSaveOzi = 101, kTextSaveCsv = 157, kTextSaveGpx = 158, kTextLoadOzi = 159, kTextLoadCsv = 160,
  kTextLoadGpx = 161, kTextLoadNmea = 454, kTextOziNotRunning = 99,
  // "Waypoint %d "%s": %s cannot stand in the script's text, ..."
  kTextNameNotWhole = 2241,
  // "Could not save the waypoints (%s): waypoint %d "%s" holds %s, ..."
  kTextNameNotSaved = 2242,
  // "File: %s", the whole path of a file that was read but not understood.
  kTextFileNamed = 2367,
  // ""%s" names a device (such as COM1 or NUL), not a file."
  kTextDeviceName = 2368,
};

// The hook's own text, and on the next line what says which file and why.
std::u16string HookFailureText(int textNumber, const std::u16string& why) {
  return Lingua.GetText(textNumber) + u"\r\n" + why;
}

void RequirePoints(const TWaypointList& list) {
  if (list.Empty()) throw std::runtime_error("no waypoints");
}

// Undoes a forced zone however the computation ends.
struct TAutomaticGKZoneAfterwards {
  ~TAutomaticGKZoneAfterwards() { ClearGKZone(); }
};

}  // namespace

fs::path TScriptHost::ScriptFilePath(const fs::path& folder, const std::string& name, const char* extension) {
  // Cuts at the last separator of either kind or drive colon, so the file lands in the given
  // folder: "C:\tmp\a.txt" with ".wpt" becomes "a.wpt" there.
  const size_t cut = name.find_last_of("\\/:");
  std::string plain = cut == std::string::npos ? name : name.substr(cut + 1);
  // These two would name the folder itself or its parent, not a file in it.
  if (plain == "." || plain == "..") plain.clear();
  fs::path file(Cp1252ToUtf16(plain));
  if (extension) file.replace_extension(extension);
  // Checked after the extension is in place, on the name as it would be opened. The empty path
  // returned here is what UseScriptFile takes as a failure.
  if (!NamesOrdinaryFile(file.u16string())) return {};
  return folder / file;
}

// Only result 1 counts as a failure; other results pass without a box. Used where just a text
// number is at hand: the transfer to OziExplorer, and file hooks when ShowErrorText is not set.
void TScriptHost::Failed(int result, int textNumber) {
  if (result == 1 && ShowError) ShowError(textNumber);
}

void TScriptHost::UseScriptFile(const fs::path& folder, const std::string& name, const char* extension,
                                int textNumber, const std::function<int(const fs::path&, TWaypointFileError&)>& use,
                                const std::function<std::u16string(const fs::path&)>& cause) {
  const fs::path file = ScriptFilePath(folder, name, extension);
  TWaypointFileError error;
  // An empty path counts as failed without calling use, so no reader or writer sees it.
  const int result = file.empty() ? kWaypointFileFailed : use(file, error);
  if (result != kWaypointFileFailed) return;
  if (!ShowErrorText) return Failed(result, textNumber);
  // A name that names no ordinary file failed before a file was used.
  std::u16string why = file.empty() ? HookFailureText(textNumber, LanguageFormat(kTextDeviceName, {Cp1252ToUtf16(name)}))
                                    : cause ? cause(file) : std::u16string();
  // The causes go from the most exact to the most general: the refused name, then the hook's own
  // cause, then the system's error, and last the path alone. Each step runs only while why is
  // still empty, so a cause function that returns an empty text hands over to the next one.
  if (why.empty() && error.file) why = HookFailureText(textNumber, FileErrorText(*error.file));
  if (why.empty()) why = HookFailureText(textNumber, LanguageFormat(kTextFileNamed, {file.u16string()}));
  ShowErrorText(why);
}

void TScriptHost::SaveEightBitFile(const fs::path& folder, const std::string& name, const char* extension,
                                   int textNumber,
                                   int (*save)(const TWaypointList&, const fs::path&, TWaypointFileError*)) {
  // The lambdas capture by reference, which holds because UseScriptFile calls them before it
  // returns. The second one runs only after a failed save and searches the list again for the name
  // that cannot be written; when there is one, it is reported even if the system gave an error
  // too.
  UseScriptFile(
      folder, name, extension, textNumber,
      [&](const fs::path& f, TWaypointFileError& error) { return save(Waypoints, f, &error); },
      [&](const fs::path& f) {
        // The writer refuses such a name rather than write "?" for it.
        const std::optional<TNameOutsideCp1252> outside = FirstNameOutsideCp1252(Waypoints);
        if (!outside) return std::u16string();
        return LanguageFormat(kTextNameNotSaved, {extension, static_cast<int64_t>(outside->index),
                                                  Waypoints.At(static_cast<int64_t>(outside->index)).Name,
                                                  CharacterName(outside->character)}) +
               u"\r\n" + LanguageFormat(kTextFileNamed, {f.u16string()});
      });
}

// The load goes on after a box about the names as it goes on after one about
// undefined bytes: the points are in the list as read, the box says which
// names to check, and the run continues as after every failed file hook.
void TScriptHost::LoadGpx(const std::string& name) {
  TGpxReadNotes notes;
  fs::path read;
  UseScriptFile(
      WorkDir, name, ".gpx", kTextLoadGpx,
      [&](const fs::path& f, TWaypointFileError& error) {
        // Keeps the path for the warnings below, which are worded after UseScriptFile has
        // returned.
        read = f;
        return LoadWaypointsGPX(Waypoints, f, &error, &notes);
      },
      [&](const fs::path& f) {
        return notes.UnreadEncoding.empty() ? std::u16string() : GpxEncodingRefusalText(f, notes.UnreadEncoding);
      });
  // The notes are looked at whether the load succeeded or failed, so an error box can be followed
  // by warnings. Both warnings can appear for one file, as they tell of different bytes.
  if (!ShowWarning) return;
  if (!notes.Windows1252Names.empty())
    ShowWarning(GpxWindows1252BytesText(read, notes.Windows1252Chars, notes.Windows1252Names));
  if (!notes.UndefinedByteNames.empty())
    ShowWarning(GpxUndefinedBytesText(read, notes.UndefinedBytes, notes.UndefinedByteNames));
}

std::string TScriptHost::ScriptName(int32_t index) {
  const TWaypoint& point = GetWaypoint(Waypoints, index);
  const std::optional<TCharOutsideCp1252> outside = FirstCharOutsideCp1252(point.Name);
  // The flag is set only when there is a box to show, and before it is shown. Later names in the
  // same run are converted without a warning.
  if (outside && !nameTold_ && ShowWarning) {
    nameTold_ = true;
    ShowWarning(LanguageFormat(kTextNameNotWhole, {index, point.Name, CharacterName(outside->code)}));
  }
  return Utf16ToCp1252(point.Name);
}

// The entries hold a pointer to this host, so it must outlive the table and stay where it is. They
// look up AskInput and the boxes at the time of the call, so a callback set after this still takes
// effect. Calling Hooks again also rearms the warning of ScriptName.
TScriptHooks TScriptHost::Hooks() {
  TScriptHooks h;
  nameTold_ = false;
  h.AskInput = [this](const std::string& name, std::string& text) { return AskInput ? AskInput(name, text) : false; };
  h.GetInputValue = [this](const std::string& name, std::string& text) { text = Values.Get(name); };
  h.SetInputValue = [this](const std::string& name, const std::string& text) { Values.Set(name, text); };
  h.OziMove = [this](double lat, double lon) {
    HasMapPosition = true;
    MapLatitude = lat;
    MapLongitude = lon;
  };
  h.WptsClear = [this] { Waypoints.Clear(); };
  h.WptsAdd = [this](double lat, double lon) { AddWaypoint(Waypoints, lat, lon); };
  h.WptsAddNamed = [this](double lat, double lon, const std::string& name) {
    AddNamedWaypoint(Waypoints, lat, lon, Cp1252ToUtf16(name));
  };
  h.WptsAddNumbered = [this](double lat, double lon, const std::string& name, int32_t number) {
    // At least three digits, padded with zeros, and the sign dropped: "P" with 7 gives "P007",
    // with -5 "P005", with 1234 "P1234". The longest number has ten digits, so 16 bytes are
    // enough.
    char digits[16];
    // The magnitude in 64 bits: -2147483648 has no 32-bit absolute value.
    std::snprintf(digits, sizeof digits, "%.3lld", std::llabs(static_cast<long long>(number)));
    AddNamedWaypoint(Waypoints, lat, lon, Cp1252ToUtf16(name + digits));
  };
  // The arrangement cap and the digit check throw: a run-time error.
  h.WptsPermu = [this](double lat, double lon, const std::string& digits) {
    AddPermutedWaypoints(Waypoints, lat, lon, digits);
  };
  h.WptsSaveOzi = [this](const std::string& name) {
    SaveEightBitFile(OziData, name, ".wpt", kTextSaveOzi, SaveWaypointsOzi);
  };
  h.WptsSaveCsv = [this](const std::string& name) {
    SaveEightBitFile(WorkDir, name, ".csv", kTextSaveCsv, SaveWaypointsCSV);
  };
  h.WptsSaveGpx = [this](const std::string& name) {
    UseScriptFile(WorkDir, name, ".gpx", kTextSaveGpx,
                  [this](const fs::path& f, TWaypointFileError& e) { return SaveWaypointsGPX(Waypoints, f, &e); });
  };
  h.WptsLoadOzi = [this](const std::string& name) {
    UseScriptFile(OziData, name, ".wpt", kTextLoadOzi,
                  [this](const fs::path& f, TWaypointFileError& e) { return LoadWaypointsOzi(Waypoints, f, &e); });
  };
  h.WptsLoadCsv = [this](const std::string& name) {
    UseScriptFile(WorkDir, name, ".csv", kTextLoadCsv,
                  [this](const fs::path& f, TWaypointFileError& e) { return LoadWaypointsCSV(Waypoints, f, &e); });
  };
  h.WptsLoadGpx = [this](const std::string& name) { LoadGpx(name); };
  h.WptsLoadNmea = [this](const std::string& name) {
    // No extension is passed, so the name keeps the one the script wrote.
    UseScriptFile(WorkDir, name, nullptr, kTextLoadNmea,
                  [this](const fs::path& f, TWaypointFileError& e) { return ImportNMEA(Waypoints, f, &e); });
  };
  h.WptsCount = [this] { return static_cast<int32_t>(Waypoints.Count()); };
  h.WptsLat = [this](int32_t i) { return GetWaypoint(Waypoints, i).Latitude; };
  h.WptsLon = [this](int32_t i) { return GetWaypoint(Waypoints, i).Longitude; };
  h.WptsName = [this](int32_t i) { return ScriptName(i); };
  h.WptsTransferOzi = [this] { Failed(OziTransferWaypoints(Waypoints), kTextOziNotRunning); };
  h.WptsCenter = [this](double& lat, double& lon, double& height) { WaypointCenter(Waypoints, lat, lon, height); };
  h.WptsArea = [this](double& lat, double& lon, double& area) { WaypointArea(Waypoints, lat, lon, area); };
  return h;
}

void WaypointCenter(const TWaypointList& list, double& latitude, double& longitude, double& height) {
  RequirePoints(list);
  // Averages points in space rather than angles: the longitudes 179 and -179 on the equator
  // average to 0 as numbers, but to the 180 degree meridian this way. The mean of separate points
  // lies inside the ellipsoid, so the height comes out negative.
  double sx = 0, sy = 0, sz = 0;
  for (const TWaypoint& p : list) {
    double x = 0, y = 0, z = 0;
    WGS84ToXYZ(p.Latitude, p.Longitude, 0.0, x, y, z);
    sx += x;
    sy += y;
    sz += z;
  }
  const double n = static_cast<double>(list.Count());
  XYZToWGS84(sx / n, sy / n, sz / n, latitude, longitude, height);
}

void WaypointArea(const TWaypointList& list, double& latitude, double& longitude, double& area) {
  RequirePoints(list);
  // Declared before the zone is forced, so that its destructor frees the zone choice even when a
  // conversion below throws. A zone left forced would affect later conversions elsewhere.
  const TAutomaticGKZoneAfterwards automaticZone;
  const TWaypoint& last = GetWaypoint(list, static_cast<int64_t>(list.Count()) - 1);
  // All points must use one zone: coordinates from two zones have different origins, and the sums
  // below would mix them.
  SetGKZone(GKZoneOf(last.Longitude));
  // Starting from the last point makes the first step of the loop the edge that closes the
  // polygon, so no extra step is needed after it.
  double x0 = 0, y0 = 0;
  WGS84ToGK(last.Latitude, last.Longitude, x0, y0);
  double a = 0, sx = 0, sy = 0;
  for (const TWaypoint& p : list) {
    double x = 0, y = 0;
    WGS84ToGK(p.Latitude, p.Longitude, x, y);
    // Twice the signed area of the triangle formed by the origin and this edge. For the square
    // (0,0), (2,0), (2,2), (0,2) the four values are 0, 0, 4 and 4, so a is 8 and the area 4.
    const double w = x0 * y - x * y0;
    a += w;
    sx += (x + x0) * w;
    sy += (y + y0) * w;
    x0 = x;
    y0 = y;
  }
  area = a / 2;
  latitude = longitude = 0;
  // As a is twice the area, the divisor 3 * a is the usual six times the area: the square above
  // has sx = sy = 24 and a = 8, which gives the centroid (1,1). The centroid is rounded to whole
  // metres before it is converted back. One point, or a closed line without area, has a = 0 and
  // must not be divided by.
  if (a != 0) GKToWGS84(std::nearbyint(sx / (3 * a)), std::nearbyint(sy / (3 * a)), latitude, longitude);
}

}  // namespace zelkor
