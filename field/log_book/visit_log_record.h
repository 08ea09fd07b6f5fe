// One record of the visit log file (".kvlg"): 472 bytes, little-endian,
// packed (the doubles sit on 4-byte boundaries), characters UTF-16LE. The
// record is read and written field by field, never overlaid on a struct.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

inline constexpr size_t kLogRecordSize = 472;

// The fields of a Windows SYSTEMTIME, local time.
struct TSystemTime {
  uint16_t Year = 0, Month = 0, DayOfWeek = 0, Day = 0;
  uint16_t Hour = 0, Minute = 0, Second = 0, Milliseconds = 0;
  bool operator==(const TSystemTime&) const = default;
};

template <size_t N>
using TRecordText = std::array<char16_t, N>;

struct TPDALogRecord {
  int32_t RecordNo = 0;
  int32_t Reserved = 0;
  TRecordText<10> CacheCode{};
  double Latitude = 0;
  double Longitude = 0;
  TRecordText<32> CacheName{};
  TSystemTime VisitTime;
  int32_t LogType = 0;
  TRecordText<128> LogText{};
  TRecordText<32> Remark{};
  int32_t Rating = 0;
  int32_t Choice2 = 0;
  int32_t Choice3 = 0;
  int32_t Choice4 = 0;
  int32_t Flag = 0;
  int32_t ImportMark = 0;
  bool operator==(const TPDALogRecord&) const = default;
};

// Kinds of visit; 0 is "not logged yet", 6 has no field-note name.
inline constexpr int32_t kLogTypeCount = 10;
inline constexpr int32_t kDefaultRating = 2;
inline constexpr int32_t kRatingCount = 5;
// Marks a record made by the GPX import.
inline constexpr int32_t kGpxImportMark = 124;

using TLogRecordBytes = std::array<unsigned char, kLogRecordSize>;
TLogRecordBytes EncodeLogRecord(const TPDALogRecord& record);
TPDALogRecord DecodeLogRecord(const unsigned char* bytes);
// The records' bytes one after another, as the log file holds them.
std::string RecordsBytes(std::vector<TPDALogRecord>::const_iterator from, std::vector<TPDALogRecord>::const_iterator to);

// A text field read as the characters up to the first NUL (all of them when
// there is none).
template <size_t N>
std::u16string FieldText(const TRecordText<N>& field) {
  size_t n = 0;
  while (n < N && field[n] != 0) ++n;
  return std::u16string(field.data(), n);
}

// At most N characters copied, the rest NUL; a surrogate pair is never cut.
template <size_t N>
void SetFieldText(TRecordText<N>& field, std::u16string_view text) {
  field.fill(0);
  size_t n = text.size() < N ? text.size() : N;
  if (n == N && n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  for (size_t i = 0; i < n; ++i) field[i] = text[i];
}

}  // namespace zelkor
