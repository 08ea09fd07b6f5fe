/*
 * Finds a cache by its code in a fixed-width file, reading just the rows a binary search touches.
 * LoadFromFile must succeed first: it takes the column layout, checks it, opens the list and
 * derives the row count from the file size. IndexOf and Items then fetch rows through ReadRow,
 * which moves the one shared stream, so a table cannot serve two threads at once. TCachePool keeps
 * a table open across lookups.
 */
#include "field/cache_table.h"

#include <system_error>

#include "framework/file_error.h"
#include "framework/ini_file.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

constexpr char kSection[] = "FILE";
// Far above any real row; bounds the read buffer for a damaged settings file.
constexpr int32_t kMaxRowLength = 1 << 16;

bool IsTrimmed(unsigned char c) { return c <= 32; }

// Ordinal comparison of 16-bit code units, as the list is sorted.
int CompareOrdinal(std::u16string_view a, std::u16string_view b) { return a.compare(b); }

}  // namespace

std::string_view RowColumn(std::string_view row, int32_t start, int32_t length) {
  // substr throws for an offset beyond the row, so a start past the end returns here; a length
  // that runs past the end is simply cut. In a 67-byte row, start 56 and length 12 give the bytes
  // at offsets 55 to 66.
  if (start < 1 || length <= 0 || static_cast<size_t>(start - 1) >= row.size()) return {};
  std::string_view column = row.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length));
  while (!column.empty() && IsTrimmed(static_cast<unsigned char>(column.front()))) column.remove_prefix(1);
  while (!column.empty() && IsTrimmed(static_cast<unsigned char>(column.back()))) column.remove_suffix(1);
  return column;
}

bool TCacheTable::LoadFromFile(const std::filesystem::path& settings_file, const std::filesystem::path& app_dir) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(settings_file, error)) return false;
  try {
    const TIniFile ini(settings_file);
    // Here and below the member's present value is passed as the fallback for a key the file
    // leaves out.
    FileName = std::filesystem::path(Cp1252ToUtf16(ini.ReadString(kSection, "FileName", PathToText(FileName))));
    ROW_Length = ini.ReadInteger(kSection, "ROW_Length", ROW_Length);
    ID_Start = ini.ReadInteger(kSection, "ID_Start", ID_Start);
    ID_Length = ini.ReadInteger(kSection, "ID_Length", ID_Length);
    NAME_Start = ini.ReadInteger(kSection, "NAME_Start", NAME_Start);
    NAME_Length = ini.ReadInteger(kSection, "NAME_Length", NAME_Length);
    Lat_Start = ini.ReadInteger(kSection, "Lat_Start", Lat_Start);
    Lat_Length = ini.ReadInteger(kSection, "Lat_Length", Lat_Length);
    Lon_Start = ini.ReadInteger(kSection, "Lon_Start", Lon_Start);
    Lon_Length = ini.ReadInteger(kSection, "Lon_Length", Lon_Length);
  } catch (const std::exception&) {
    return false;
  }
  // Opening a stream that is still open fails, so the old list is closed first. This also sets the
  // count to 0 for the refusals below.
  CloseFile();
  // A layout that cannot describe rows: refused rather than dividing by zero
  // or reading before a row.
  const bool usable = ROW_Length >= 3 && ROW_Length <= kMaxRowLength && ID_Start >= 1 && ID_Length >= 1 && NAME_Start >= 1 && NAME_Length >= 0 &&
                      Lat_Start >= 1 && Lat_Length >= 0 && Lon_Start >= 1 && Lon_Length >= 0;
  if (!usable) return false;
  if (!std::filesystem::is_regular_file(FileName, error)) {
    // Joining an absolute FileName to app_dir gives the same absolute path again, so the second
    // check fails for it too.
    FileName = app_dir / FileName;
    if (!std::filesystem::is_regular_file(FileName, error)) return false;
  }
  const auto size = std::filesystem::file_size(FileName, error);
  if (error) return false;
  file_.open(FileName, std::ios::binary);
  if (!file_) return false;
  // Whole rows only: 140 bytes with 69-byte rows give 2 rows, and the last 2 bytes are left out.
  const uint64_t rows = size / static_cast<uint64_t>(ROW_Length);
  count_ = rows > INT32_MAX ? INT32_MAX : static_cast<int32_t>(rows);
  return true;
}

void TCacheTable::CloseFile() {
  if (file_.is_open()) file_.close();
  file_.clear();
  count_ = 0;
}

bool TCacheTable::ReadRow(int32_t i, std::string& row) {
  if (i < 0 || i >= count_ || !file_.is_open()) return false;
  // The last two bytes of a row are its line end and are not read: 69 becomes 67. The minimum
  // ROW_Length of 3 leaves at least one byte.
  row.resize(static_cast<size_t>(ROW_Length - 2));
  // A short read leaves the fail bit set, and seekg does nothing while it is set; without this,
  // one bad read would spoil the later ones.
  file_.clear();
  // Multiplied in 64 bits: row 40,000,000 of 69 bytes starts at 2,760,000,000, beyond int32_t.
  file_.seekg(static_cast<std::streamoff>(static_cast<int64_t>(i) * ROW_Length));
  file_.read(row.data(), static_cast<std::streamsize>(row.size()));
  return file_.gcount() == static_cast<std::streamsize>(row.size());
}

int32_t TCacheTable::IndexOf(std::u16string_view code) {
  // An empty table gives hi = -1, so the loop is never entered.
  int32_t lo = 0, hi = count_ - 1;
  std::string row;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (!ReadRow(mid, row)) return -1;
    // The order that counts is that of the UTF-16 units, not of the file's bytes: byte 0x80 (€,
    // U+20AC) sorts after byte 0xE9 (é, U+00E9). A list sorted otherwise makes the search miss
    // codes.
    const std::u16string key = Cp1252ToUtf16(RowColumn(row, ID_Start, ID_Length));
    const int order = CompareOrdinal(key, code);
    if (order == 0) return mid;
    if (order < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return -1;
}

std::optional<TTableValue> TCacheTable::Items(int32_t i) {
  std::string row;
  if (!ReadRow(i, row)) return std::nullopt;
  TTableValue value;
  value.Code = Cp1252ToUtf16(RowColumn(row, ID_Start, ID_Length));
  value.Name = Utf8ToUtf16(RowColumn(row, NAME_Start, NAME_Length));
  // A length of 0 means the list has no such column, and the coordinate stays 0. A column that is
  // there but holds no number rejects the whole row.
  if (Lat_Length > 0) {
    const auto lat = ParseDecimalNumber(RowColumn(row, Lat_Start, Lat_Length));
    if (!lat) return std::nullopt;
    value.Latitude = *lat;
  }
  if (Lon_Length > 0) {
    const auto lon = ParseDecimalNumber(RowColumn(row, Lon_Start, Lon_Length));
    if (!lon) return std::nullopt;
    value.Longitude = *lon;
  }
  return value;
}

// table_ is declared before open_ and so is constructed before this initializer uses it; the two
// members must keep that order.
TCachePool::TCachePool(const std::filesystem::path& app_dir)
    : open_(table_.LoadFromFile(app_dir / kCachePoolFileName, app_dir)) {}

std::optional<TTableValue> TCachePool::Lookup(std::u16string_view code) {
  if (!open_) return std::nullopt;
  const int32_t index = table_.IndexOf(code);
  if (index < 0) return std::nullopt;
  return table_.Items(index);
}

std::optional<TTableValue> LookupCachePool(std::u16string_view code, const std::filesystem::path& app_dir) {
  return TCachePool(app_dir).Lookup(code);
}

}  // namespace zelkor
