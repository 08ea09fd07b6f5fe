// Fuzzes the coordinate pair finder: every reported match must be well formed
// (groups in order, each spelled as the pattern allows, separators between
// them), matches must not overlap, and the work must stay linear.
#include "ciphers/coordinate_pair_finder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// letter? [ ]* \d+ [°]? [ ]* \d+ [,.] \d+ [']? over the whole of s. The split
// between the two digit runs is forced by the text, so one pass decides.
bool IsCoordinateGroup(std::u16string_view s, std::u16string_view letters) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i - start;
  };
  if (i < s.size() && letters.find(s[i]) != std::u16string_view::npos) ++i;
  while (i < s.size() && s[i] == u' ') ++i;
  const std::size_t first = digits();
  if (first == 0) return false;
  if (i < s.size() && (s[i] == u',' || s[i] == u'.')) {
    if (first < 2) return false;  // degrees and minutes both from this run
  } else {
    if (i < s.size() && s[i] == u'\u00B0') ++i;
    while (i < s.size() && s[i] == u' ') ++i;
    if (digits() == 0) return false;
  }
  if (i >= s.size() || (s[i] != u',' && s[i] != u'.')) return false;
  ++i;
  if (digits() == 0) return false;
  if (i < s.size() && s[i] == u'\'') ++i;
  return i == s.size();
}

bool IsSeparator(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u',';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Bytes as Latin-1 characters: 0xB0 is the degree sign.
  std::u16string text(data, data + size);
  std::size_t scanned = 0;
  const auto matches = zelkor::FindCoordinatePairMatches(text, &scanned);
  if (scanned > 2 * text.size() + 16) std::abort();

  std::size_t previous_end = 0;
  for (const auto& m : matches) {
    if (m.latitude_begin < previous_end || m.latitude_begin >= m.latitude_end ||
        m.latitude_end >= m.longitude_begin || m.longitude_begin >= m.longitude_end ||
        m.longitude_end > text.size()) {
      std::abort();
    }
    const std::u16string_view view(text);
    if (!IsCoordinateGroup(view.substr(m.latitude_begin, m.latitude_end - m.latitude_begin), u"NS")) std::abort();
    if (!IsCoordinateGroup(view.substr(m.longitude_begin, m.longitude_end - m.longitude_begin), u"EWO")) {
      std::abort();
    }
    for (std::size_t i = m.latitude_end; i < m.longitude_begin; ++i) {
      if (!IsSeparator(text[i])) std::abort();
    }
    previous_end = m.longitude_end;
  }

  double latitude = 1, longitude = 1;
  const bool found = zelkor::FindCoordinatePair(text, zelkor::CoordinatePairPattern, latitude, longitude);
  if (found != !matches.empty() || std::isnan(latitude) || std::isnan(longitude)) std::abort();
  if (!found && (latitude != 0 || longitude != 0)) std::abort();
  return 0;
}
