// The cache list: a sorted fixed-width text file of caches (code, name,
// latitude, longitude) searched by code without reading it whole. A small ini
// file ("cachepool.cpol", section "FILE") names the list file and where its
// columns lie.
//
// Outside files are never trusted: a layout that cannot describe rows (a row
// length below 3, a column that starts before the row) is refused when it is
// loaded, and a row whose position is no number is "not found".
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace zelkor {

inline constexpr char kCachePoolFileName[] = "cachepool.cpol";

struct TTableValue {
  std::u16string Code;
  std::u16string Name;  // the full name, decoded from UTF-8
  double Latitude = 0;
  double Longitude = 0;
};

class TCacheTable {
 public:
  // The defaults of the layout (69-byte rows); nothing open.
  TCacheTable() = default;

  // Reads the layout and opens the list read-only. False (nothing open) when
  // the settings file or the list is missing, the layout is unusable or the
  // list cannot be opened. A relative FileName that does not exist as given
  // is taken from app_dir.
  bool LoadFromFile(const std::filesystem::path& settings_file, const std::filesystem::path& app_dir);
  void CloseFile();

  int32_t Count() const { return count_; }
  // Binary search on the code column (ordinal, case-sensitive); -1 when absent.
  int32_t IndexOf(std::u16string_view code);
  // Row i; nothing when i is outside 0..Count-1, the row cannot be read or a
  // position field is no number.
  std::optional<TTableValue> Items(int32_t i);

  std::filesystem::path FileName = "export.csv";
  int32_t ROW_Length = 69;
  int32_t ID_Start = 1, ID_Length = 10;
  int32_t NAME_Start = 12, NAME_Length = 30;
  int32_t Lat_Start = 43, Lat_Length = 12;
  int32_t Lon_Start = 56, Lon_Length = 12;

 private:
  bool ReadRow(int32_t i, std::string& row);
  std::ifstream file_;
  int32_t count_ = 0;
};

// The cache list that app_dir's "cachepool.cpol" describes, opened once for
// the lookups of many codes (an import of many visits).
class TCachePool {
 public:
  explicit TCachePool(const std::filesystem::path& app_dir);
  // The code's row; nothing when the files are missing, the code is not
  // listed or its row is damaged.
  std::optional<TTableValue> Lookup(std::u16string_view code);

 private:
  TCacheTable table_;
  bool open_ = false;
};

// The same for one code.
std::optional<TTableValue> LookupCachePool(std::u16string_view code, const std::filesystem::path& app_dir);

// A column of a row: 1-based start, what exists of it when it reaches past
// the row, trimmed of bytes 0..32 at both ends.
std::string_view RowColumn(std::string_view row, int32_t start, int32_t length);

}  // namespace zelkor
