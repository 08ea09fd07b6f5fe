#pragma once
// Reads back a date or a time of day written in a system format picture such
// as "M/d/yyyy", "dd.MM.yyyy", "h:mm:ss tt" or "HH:mm:ss" (the letters of the
// short date and long time formats). The numbers are taken in the order the
// picture names them; separators are not compared. ISO texts ("2011-11-28",
// "18:30:05") are read as well, whatever the picture. A text that does not
// give a valid date or time gives nothing.
#include <optional>
#include <string>
#include <string_view>

namespace zelkor {

struct DateParts {
  int year = 0, month = 0, day = 0;
  friend bool operator==(const DateParts&, const DateParts&) = default;
};

struct TimeParts {
  int hour = 0, minute = 0, second = 0;
  friend bool operator==(const TimeParts&, const TimeParts&) = default;
};

// Years 1601 to 9999 (what the system's date pickers hold); a two-digit year
// lies in 1930 to 2029.
std::optional<DateParts> ParseDateText(std::wstring_view text, std::wstring_view picture);
// am and pm are the locale's designators, compared without case; a 12-hour
// picture ("h") takes them into account.
std::optional<TimeParts> ParseTimeText(std::wstring_view text, std::wstring_view picture, std::wstring_view am,
                                       std::wstring_view pm);

// The one notation remembered dates and times are stored in, whatever the
// locale: ISO 8601, "2011-11-28" and "18:30:05" (24 hours).
std::wstring IsoDateText(const DateParts& date);
std::wstring IsoTimeText(const TimeParts& time);
// A time in exactly that notation ("hh:mm:ss", two digits each); anything
// else (an older text in a locale's format) gives nothing. ParseDateText
// reads the ISO date under any picture.
std::optional<TimeParts> ParseIsoTime(std::wstring_view text);

}  // namespace zelkor
