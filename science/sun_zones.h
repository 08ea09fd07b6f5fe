#pragma once
// The time zones the sun times are shown in: every offset from UTC in use,
// summer times included (Newfoundland's UTC-2:30, Chatham's UTC+13:45), from
// the date line's west side (UTC-12) to Kiribati's Line Islands (UTC+14).
#include <cstdint>
#include <string>

namespace zelkor {

// The zones of the list, offsets from UTC in minutes, west to east; an index
// outside the list stands for its nearer end.
int SunsetZoneCount();
int SunsetZoneMinutes(int index);
// The zone of the list nearest to an offset in minutes.
int NearestSunsetZoneIndex(int minutes);
// "UTC", "UTC+2", "UTC-3:30", "UTC+5:45".
std::wstring SunsetZoneText(int minutes);

}  // namespace zelkor
