#include "field/gpx_log_import.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include "field/gpx_reading_texts.h"
#include "field/log_book/visit_log_file.h"
#include "field/log_book/visit_log_full_codes.h"
#include "framework/file_error.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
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

TPDALogRecord RecordFromWaypoint(const TFastWaypoint& waypoint, int32_t number, const TSystemTime& now,
                                 bool* other_bytes) {
  TPDALogRecord record;
  record.RecordNo = number;
  SetFieldText(record.CacheCode, CacheCodeFromOutside(NameBytesToUtf16(waypoint.Name, other_bytes)));
  record.Latitude = Coordinate(waypoint, waypoint.Lat);
  record.Longitude = Coordinate(waypoint, waypoint.Lon);
  std::u16string name = NameBytesToUtf16(waypoint.Desc, other_bytes);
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
                             const TSystemTime& now, const std::function<bool(int32_t percent)>& progress,
                             TLogBookFiles& files) {
  TGpxLogBuild build;
  std::string records;
  // Each code's first waypoint name, and whether the code is reported.
  std::unordered_map<std::u16string, std::pair<std::string, bool>> names_of_code;
  std::vector<TPDALogRecord> built;
  std::vector<std::u16string> full_codes;
  TInfoList list;
  list.OnWaypoint = [&](const TFastWaypoint& waypoint) {
    bool other_bytes = false;
    const TPDALogRecord record = RecordFromWaypoint(waypoint, build.Written, now, &other_bytes);
    const std::u16string code_and_name =
        NameBytesToUtf16(waypoint.Name, nullptr, &build.Windows1252Chars) + u" " +
        NameBytesToUtf16(waypoint.Desc, nullptr, &build.Windows1252Chars);
    if (other_bytes) build.Windows1252Names.push_back(code_and_name);
    if (HoldsUndefinedByte(code_and_name)) build.UndefinedByteNames.push_back(code_and_name);
    const auto [seen, fresh] = names_of_code.try_emplace(FieldText(record.CacheCode), waypoint.Name, false);
    if (!fresh && seen->second.first != waypoint.Name && !seen->second.second) {
      seen->second.second = true;
      build.SharedCodes.push_back(seen->first);
    }
    std::u16string full_code = CacheCodeFromOutside(NameBytesToUtf16(waypoint.Name));
    if (WholeCodeProblem(full_code) != TWholeCodeProblem::None) {
      if (!full_code.empty()) build.UnkeptCodes.push_back(full_code);
      full_code.clear();
    }
    full_codes.push_back(std::move(full_code));
    built.push_back(record);
    const TLogRecordBytes bytes = EncodeLogRecord(record);
    records.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ++build.Written;
  };
  if (progress) list.OnProgress = progress;
  build.Completed = list.LoadFromFile(gpx);
  if (!build.Completed) return build;
  if (!list.UnreadEncoding.empty()) throw GpxEncodingError(gpx, list.UnreadEncoding);
  if (!list.IsGpx) throw GpxFormatError(gpx);
  if (!list.Trailing.empty()) throw GpxTrailingError(gpx, list.Trailing);
  // A cut-off file would replace the log by the waypoints before the cut.
  if (!list.IsComplete) throw GpxCutOffError(gpx);
  // A U+FFFD the file wrote as a character reference is no undefined byte.
  build.UndefinedBytes = list.UndefinedBytes;
  if (build.UndefinedBytes.Empty()) build.UndefinedByteNames.clear();
  // The records of a log this one replaces are gone: so are their long
  // texts, which would else show on the new records of their names. The
  // log, its whole codes and the old side files change together or not at
  // all.
  // Held from the look at the old log's files to the new log's commit.
  const TLogBookHold hold(log_file);
  TFileChangeSet changes(files, log_file);
  DropLogBookFiles(files, log_file, changes);
  changes.Put(log_file, std::move(records));
  // The whole codes of the waypoints, where a record may hold only their start.
  const std::filesystem::path codes_file = FullCodesFileName(log_file);
  if (FullCodesNeeded(built, full_codes)) changes.Put(codes_file, FullCodesBytes(built, full_codes));
  changes.Commit();
  return build;
}

}  // namespace zelkor
