// What the waypoint-file fuzz targets share: the list a file should give back
// after we wrote it, and the comparison that aborts on any difference.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "field/waypoint_list.h"

namespace zelkor::fuzz {

// The name as it comes back from a file: control characters as blanks, the
// characters the format drops removed, blanks trimmed where the reader trims,
// the automatic name where nothing is left.
inline std::u16string NameAfterRoundTrip(const std::u16string& name, size_t index, std::string_view dropped,
                                         bool trimmed) {
  std::u16string out;
  for (char16_t c : name) {
    if (c < 128 && dropped.find(static_cast<char>(c)) != std::string_view::npos) continue;
    out += c < 32 ? u' ' : c;
  }
  if (trimmed) {
    while (!out.empty() && out.front() == u' ') out.erase(out.begin());
    while (!out.empty() && out.back() == u' ') out.pop_back();
  }
  if (out.empty()) out = Cp1252ToUtf16("P" + FormatInteger(static_cast<int64_t>(index) + 1));
  return out;
}

// A written value read back: within half the last written decimal, or exact
// where the value is large (the fixed notation then holds it whole).
inline bool SameValue(double written, double read, int decimals) {
  if (!std::isfinite(written)) return true;  // not written as a number
  return std::fabs(written - read) <= 0.51 * std::pow(10.0, -decimals) + 1e-15 * std::fabs(written);
}

// Aborts unless `back` is `first` after a write and a read; points whose
// position is no finite number are not written as readable lines.
inline void ExpectRoundTrip(const TWaypointList& first, const TWaypointList& back, int decimals,
                            std::string_view dropped, bool trimmed) {
  size_t j = 0;
  for (const TWaypoint& p : first) {
    if (!std::isfinite(p.Latitude) || !std::isfinite(p.Longitude)) continue;
    if (j >= back.Count()) std::abort();
    const TWaypoint& q = back.At(static_cast<int64_t>(j));
    if (q.Name != NameAfterRoundTrip(p.Name, j, dropped, trimmed)) std::abort();
    if (!SameValue(p.Latitude, q.Latitude, decimals) || !SameValue(p.Longitude, q.Longitude, decimals)) std::abort();
    ++j;
  }
  if (j != back.Count()) std::abort();
}

// Names cut from the fuzz input at byte 0xFF, read as Windows-1252 (as a
// script gives them), with made-up positions: the writers must keep any byte
// string readable.
inline TWaypointList ListFromBytes(std::string_view bytes) {
  TWaypointList list;
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && static_cast<unsigned char>(bytes[i]) != 0xFF) continue;
    const double n = static_cast<double>(list.Count());
    AddNamedWaypoint(list, -89.5 + n * 0.1234567891, 179.5 - n * 1.0987654321, Cp1252ToUtf16(bytes.substr(start, i - start)));
    start = i + 1;
    if (list.Count() >= 64) break;
  }
  return list;
}

}  // namespace zelkor::fuzz
