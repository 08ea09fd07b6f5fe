#include "field/gpx_log_import.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include "field/visit_log_file.h"
#include "framework/file_error.h"
#include "framework/number_text.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

// The cache name keeps one place free in its field, as the import always did.
constexpr size_t kImportedNameLength = 31;

double Coordinate(const TFastWaypoint& waypoint, const std::string& text) {
  const std::optional<double> value = ParseDecimalNumber(text);
  if (!value) throw GpxPositionError(waypoint.Name, text);
  return *value;
}

}  // namespace

TPDALogRecord RecordFromWaypoint(const TFastWaypoint& waypoint, int32_t number, const TSystemTime& now) {
  TPDALogRecord record;
  record.RecordNo = number;
  SetFieldText(record.CacheCode, CacheCodeFromOutside(Utf8ToUtf16(waypoint.Name)));
  record.Latitude = Coordinate(waypoint, waypoint.Lat);
  record.Longitude = Coordinate(waypoint, waypoint.Lon);
  std::u16string name = Utf8ToUtf16(waypoint.Desc);
  if (name.size() > kImportedNameLength) {
    // Never cut between the two halves of a surrogate pair.
    size_t n = kImportedNameLength;
    if (name[n - 1] >= 0xD800 && name[n - 1] <= 0xDBFF) --n;
    name.resize(n);
  }
  SetFieldText(record.CacheName, name);
  record.VisitTime = now;
  record.Rating = kDefaultRating;
  record.ImportMark = kGpxImportMark;
  return record;
}

TGpxLogBuild BuildLogFromGpx(const std::filesystem::path& gpx, const std::filesystem::path& log_file,
                             const TSystemTime& now, const std::function<bool(int32_t percent)>& progress) {
  TGpxLogBuild build;
  std::string records;
  // Each code's first waypoint name, and whether the code is reported.
  std::unordered_map<std::u16string, std::pair<std::string, bool>> names_of_code;
  TInfoList list;
  list.OnWaypoint = [&](const TFastWaypoint& waypoint) {
    const TPDALogRecord record = RecordFromWaypoint(waypoint, build.Written, now);
    const auto [seen, fresh] = names_of_code.try_emplace(FieldText(record.CacheCode), waypoint.Name, false);
    if (!fresh && seen->second.first != waypoint.Name && !seen->second.second) {
      seen->second.second = true;
      build.SharedCodes.push_back(seen->first);
    }
    const TLogRecordBytes bytes = EncodeLogRecord(record);
    records.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ++build.Written;
  };
  if (progress) list.OnProgress = progress;
  build.Completed = list.LoadFromFile(gpx);
  if (!build.Completed) return build;
  if (!list.IsGpx) throw GpxFormatError(gpx);
  // A cut-off file would replace the log by the waypoints before the cut.
  if (!list.IsComplete) throw GpxCutOffError(gpx);
  WriteFileBytes(log_file, records);
  return build;
}

}  // namespace zelkor
