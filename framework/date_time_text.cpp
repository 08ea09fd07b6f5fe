/*
 * Splits a text into its runs of digits and a picture into its field letters, then pairs the two
 * by position. The picture-driven parsers compare the counts, assign each number by its letter and
 * check the ranges before they return a value. ISO dates bypass the picture, and the strict ISO
 * time reader uses neither helper. The ISO writers pad with zeros, which gives that reader the
 * two-digit fields it demands.
 */
#include "framework/date_time_text.h"

#include <cwctype>
#include <string>
#include <vector>

#include "framework/calendar.h"

namespace zelkor {
namespace {

// The digit count is kept because "11" and "0011" have the same value but stand for different
// years.
struct Number {
  int value;
  int digits;
};

// The runs of digits of a text, in order; nothing when a run is absurdly long.
std::optional<std::vector<Number>> DigitRuns(std::wstring_view text) {
  std::vector<Number> runs;
  for (size_t i = 0; i < text.size();) {
    if (text[i] < L'0' || text[i] > L'9') {
      ++i;
      continue;
    }
    Number n{0, 0};
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
      // A fifth digit rejects the whole text, so a value stays at 9999 or less and cannot
      // overflow.
      if (++n.digits > 4) return std::nullopt;
      n.value = n.value * 10 + (text[i++] - L'0');
    }
    runs.push_back(n);
  }
  return runs;
}

// The order of the picture's fields, one letter per field ('d', 'M', 'y', 'h', 'H', 'm', 's'),
// quoted literals skipped.
std::wstring FieldOrder(std::wstring_view picture) {
  std::wstring order;
  bool quoted = false;
  for (size_t i = 0; i < picture.size(); ++i) {
    const wchar_t c = picture[i];
    if (c == L'\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted || std::wstring_view(L"dMyhHms").find(c) == std::wstring_view::npos) continue;
    // A run of one letter counts once, but the same letter after a gap counts again: "dd.MM.yyyy"
    // gives "dMy", while "ddd, d MMMM yyyy" gives "ddMy", which ParseDateText refuses for its four
    // fields.
    if (order.empty() || order.back() != c || (i > 0 && picture[i - 1] != c)) order += c;
  }
  return order;
}

// Both ways of reading a date end here, so the ISO text "1600-01-01" is refused as well.
std::optional<DateParts> ValidDate(int year, int month, int day) {
  if (year < 1601 || year > 9999 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  return DateParts{year, month, day};
}

// An empty word is found nowhere, so a locale with an empty am text can still have its pm text
// recognized.
bool ContainsNoCase(std::wstring_view text, std::wstring_view word) {
  if (word.empty() || word.size() > text.size()) return false;
  for (size_t i = 0; i + word.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < word.size() && std::towupper(text[i + k]) == std::towupper(word[k])) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

// Tested before the picture is used: under "M/d/yyyy" the text "2011-11-28" would otherwise give
// month 2011.
bool IsIsoDate(std::wstring_view text, const std::vector<Number>& runs) {
  return runs.size() == 3 && runs[0].digits == 4 && text.size() >= 8 && text[4] == L'-';
}

}  // namespace

std::optional<DateParts> ParseDateText(std::wstring_view text, std::wstring_view picture) {
  const auto runs = DigitRuns(text);
  if (!runs || runs->size() != 3) return std::nullopt;
  if (IsIsoDate(text, *runs)) return ValidDate((*runs)[0].value, (*runs)[1].value, (*runs)[2].value);
  const std::wstring order = FieldOrder(picture);
  if (order.size() != 3) return std::nullopt;
  int year = -1, month = -1, day = -1;
  for (size_t i = 0; i < 3; ++i) {
    const Number n = (*runs)[i];
    switch (order[i]) {
      case L'd': day = n.value; break;
      case L'M': month = n.value; break;
      // Only one or two digits get a century: "29" is 2029, "30" is 1930, and "0029" stays 29 and
      // is then out of range.
      case L'y': year = n.digits <= 2 ? (n.value < 30 ? 2000 : 1900) + n.value : n.value; break;
      default: return std::nullopt;
    }
  }
  return ValidDate(year, month, day);
}

std::optional<TimeParts> ParseTimeText(std::wstring_view text, std::wstring_view picture, std::wstring_view am,
                                       std::wstring_view pm) {
  const auto runs = DigitRuns(text);
  if (!runs || runs->size() < 2 || runs->size() > 3) return std::nullopt;
  std::wstring order = FieldOrder(picture);
  bool twelveHour = order.find(L'h') != std::wstring::npos;
  // With "18:30" under "h:mm:ss tt" two numbers meet three fields, so the hour is read as 18 and
  // the seconds stay 0.
  if (order.size() != runs->size()) {
    order = runs->size() == 3 ? L"Hms" : L"Hm";  // ISO-like text: 24 hours
    twelveHour = false;
  }
  TimeParts t;
  for (size_t i = 0; i < order.size(); ++i) {
    const int v = (*runs)[i].value;
    switch (order[i]) {
      case L'h':
      case L'H': t.hour = v; break;
      case L'm': t.minute = v; break;
      case L's': t.second = v; break;
      default: return std::nullopt;
    }
  }
  if (twelveHour) {
    if (t.hour < 1 || t.hour > 12) return std::nullopt;
    const bool isPm = ContainsNoCase(text, pm) && !ContainsNoCase(text, am);
    // The remainder turns 12 into 0 first, so 12 AM is hour 0, 12 PM is 12 and 6 PM is 18.
    t.hour = t.hour % 12 + (isPm ? 12 : 0);
  }
  if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return t;
}

namespace {

std::wstring Digits(int value, int width) {
  std::wstring text = std::to_wstring(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), L'0');
  return text;
}

}  // namespace

std::wstring IsoDateText(const DateParts& date) {
  return Digits(date.year, 4) + L'-' + Digits(date.month, 2) + L'-' + Digits(date.day, 2);
}

std::wstring IsoTimeText(const TimeParts& time) {
  return Digits(time.hour, 2) + L':' + Digits(time.minute, 2) + L':' + Digits(time.second, 2);
}

std::optional<TimeParts> ParseIsoTime(std::wstring_view text) {
  // The length test comes first, as it keeps every index below within the text.
  if (text.size() != 8 || text[2] != L':' || text[5] != L':') return std::nullopt;
  int parts[3] = {};
  for (int k = 0; k < 3; ++k) {
    const wchar_t a = text[3 * k], b = text[3 * k + 1];
    if (a < L'0' || a > L'9' || b < L'0' || b > L'9') return std::nullopt;
    parts[k] = (a - L'0') * 10 + (b - L'0');
  }
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return TimeParts{parts[0], parts[1], parts[2]};
}

}  // namespace zelkor
