// Fuzzes the coordinate pair finder: every reported match must be well formed
// (groups in order, each spelled as the pattern allows, separators between
// them), matches must not overlap, and the work must stay linear. On short
// inputs the matches must be exactly those of a plain backtracking engine
// (std::regex) on the same pattern, so a finder that misses a match fails.
#include "ciphers/coordinate_pair_finder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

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

// The pattern for std::wregex: "\\d" and "\\s" spelled out as the finder reads
// them, the escaped comma and full stop as plain class members.
std::wstring ReferencePattern() {
  std::wstring p(zelkor::CoordinatePairPattern.begin(), zelkor::CoordinatePairPattern.end());
  const std::pair<std::wstring, std::wstring> spellings[] = {
      {L"\\d", L"[0-9]"}, {L"[\\s,]", L"[ \t\n\r\f,]"}, {L"\\,", L","}, {L"\\.", L"."}};
  for (const auto& [from, to] : spellings) {
    for (std::size_t at; (at = p.find(from)) != std::wstring::npos;) p.replace(at, from.size(), to);
  }
  return p;
}

std::vector<zelkor::CoordinatePairMatch> ReferenceMatches(const std::u16string& text) {
  static const std::wregex pattern(ReferencePattern());
  const std::wstring wide(text.begin(), text.end());
  std::vector<zelkor::CoordinatePairMatch> out;
  for (std::wsregex_iterator it(wide.begin(), wide.end(), pattern), end; it != end; ++it) {
    const auto& m = *it;
    out.push_back({static_cast<std::size_t>(m.position(1)), static_cast<std::size_t>(m.position(1) + m.length(1)),
                   static_cast<std::size_t>(m.position(2)), static_cast<std::size_t>(m.position(2) + m.length(2))});
  }
  return out;
}

// Short enough for the backtracking engine to stay quick on any input.
constexpr std::size_t kReferenceLength = 96;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Bytes as Latin-1 characters: 0xB0 is the degree sign.
  std::u16string text(data, data + size);
  std::size_t scanned = 0;
  const auto matches = zelkor::FindCoordinatePairMatches(text, &scanned);
  if (scanned > 2 * text.size() + 16) std::abort();
  if (text.size() <= kReferenceLength && matches != ReferenceMatches(text)) std::abort();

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
