#include "field/waypoint_permutation.h"

#include <algorithm>
#include <array>

#include "framework/character_names.h"
#include "framework/language_message.h"

namespace zelkor {
namespace {

// Character-code order: bytes above 127 sort after ASCII.
bool ByCode(char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); }

int ThreeDigits(const std::string& s, size_t from) {
  return (s[from] - '0') * 100 + (s[from + 1] - '0') * 10 + (s[from + 2] - '0');
}

constexpr int kNotADigitText = 2164;

// The argument as a message shows it: a long text cut short.
std::string Shown(const std::string& digits) {
  return digits.size() <= 40 ? digits : digits.substr(0, 40) + "...";
}

}  // namespace

const std::string& TPermutation::First(std::string text) {
  std::sort(text.begin(), text.end(), ByCode);
  Text = std::move(text);
  return Text;
}

const std::string& TPermutation::Next() {
  NextPermutation(Text);
  return Text;
}

void NextPermutation(std::string& text) {
  size_t i = text.size();
  while (i >= 2 && !ByCode(text[i - 2], text[i - 1])) --i;
  if (i < 2) {
    text.clear();
    return;
  }
  PermutationTail(text, i - 1);
}

void PermutationTail(std::string& text, size_t tail) {
  std::string rest = text.substr(tail);
  std::sort(rest.begin(), rest.end(), ByCode);
  char& pivot = text[tail - 1];
  auto above = std::upper_bound(rest.begin(), rest.end(), pivot, ByCode);
  if (above == rest.end()) return;  // no ascent at tail - 1: nothing larger
  std::swap(pivot, *above);
  std::sort(rest.begin(), rest.end(), ByCode);
  text.replace(tail, std::string::npos, rest);
}

uint64_t CountArrangements(const std::string& text, uint64_t limit) {
  std::array<uint64_t, 256> counts{};
  for (char c : text) ++counts[static_cast<unsigned char>(c)];
  // The multinomial as a product of binomials C(placed, k), each built up
  // C(m-k+j, j) for j = 1..k: every step is exact, and every partial value is
  // at most the final one, so stopping above the limit is safe.
  uint64_t total = 1;
  uint64_t placed = 0;
  for (uint64_t k : counts) {
    if (k == 0) continue;
    placed += k;
    uint64_t binomial = 1;
    for (uint64_t j = 1; j <= k; ++j) {
      binomial = binomial * (placed - k + j) / j;
      if (binomial > limit) return limit + 1;
    }
    if (binomial > limit / total) return limit + 1;
    total *= binomial;
  }
  return total;
}

void AddPermutedWaypoints(TWaypointList& list, double latitude, double longitude, const std::string& digits) {
  // The first other character is named as every message names one (a tab
  // in words), with its place.
  for (size_t i = 0; i < digits.size(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') {
      throw WaypointPermutationException(LanguageMessageAnsi(
          kNotADigitText, "WPTSPERMU takes only the digits 0-9, not %s at position %d",
          {CharacterNameOfByte(static_cast<unsigned char>(digits[i])), static_cast<int64_t>(i + 1)}));
    }
  }
  std::string padded = digits;
  if (padded.size() < 6) padded.append(6 - padded.size(), '0');
  const uint64_t count = CountArrangements(padded, kMaxPermutedWaypoints);
  if (count > kMaxPermutedWaypoints) {
    throw WaypointPermutationException(
        LanguageMessageAnsi(1514, "WPTSPERMU: \"%s\" has more than %d arrangements",
                            {Shown(digits), static_cast<int64_t>(kMaxPermutedWaypoints)}));
  }
  TPermutation permutation;
  const size_t n = padded.size();
  for (std::string s = permutation.First(padded); s.size() == n; s = permutation.Next()) {
    AddWaypoint(list, latitude + ThreeDigits(s, 0) / 1000.0 / 60.0, longitude + ThreeDigits(s, 3) / 1000.0 / 60.0);
  }
}

}  // namespace zelkor
