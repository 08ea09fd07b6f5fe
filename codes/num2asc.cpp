/*
 * Converts between digits and heaps of letters by position. Encoding first reduces the input to
 * places, then writes the letters of each place and shuffles them; decoding tallies the letters
 * and reads the tally from A to Z.
 */
#include "codes/num2asc.h"

#include <utility>

namespace zelkor {
namespace {

bool ValidRange(int range) { return range >= n2aSpacedZeroToNine && range <= n2aOneToNine; }

}  // namespace

TNum2AscResult Num2AscEncode(const std::string& number, int range, TRandomService& random) {
  TNum2AscResult result;
  if (!ValidRange(range)) return result;
  std::string places;
  for (char c : number) {
    if (c >= '0' && c <= '9') {
      places += c;
    } else if (range == n2aSpacedZeroToNine && c != '\r' && c != '\n') {
      places += ' ';
    }
  }
  // Checked before any letter is written, so 'A' + k cannot pass Z; blanks count as places too.
  if (places.size() > kNum2AscMaxPlaces) {
    result.status = n2aTooManyPlaces;
    return result;
  }
  std::string& letters = result.text;
  for (std::size_t k = 0; k < places.size(); ++k) {
    if (places[k] == ' ') continue;
    const int digit = places[k] - '0';
    // The extra letter keeps a 0 visible: "305" gives 4 A, 1 B and 6 C, but in range 2 it gives 3
    // A and 5 C, the missing B standing for the 0.
    const int count = range == n2aOneToNine ? digit : digit + 1;
    letters.append(static_cast<std::size_t>(count), static_cast<char>('A' + k));
  }
  const auto n = static_cast<uint32_t>(letters.size());
  for (uint32_t swap = 0; swap < n; ++swap) {
    const auto i = static_cast<uint32_t>(random.Below(n));
    const auto j = static_cast<uint32_t>(random.Below(n));
    std::swap(letters[i], letters[j]);
  }
  return result;
}

TNum2AscResult Num2AscDecode(const std::string& letters, int range) {
  TNum2AscResult result;
  if (!ValidRange(range)) return result;
  int counts[26] = {};
  for (char c : letters) {
    if (c >= 'A' && c <= 'Z') ++counts[c - 'A'];
  }
  // In range 2 the letters after the last one present stand for nothing.
  int last = 25;
  if (range == n2aOneToNine) {
    while (last > 0 && counts[last] == 0) --last;
  }
  std::string digits;
  for (int k = 0; k < 26; ++k) {
    const int c = counts[k];
    const int most = range == n2aOneToNine ? 9 : 10;
    if (c > most) {
      result.status = n2aLetterTooOften;
      result.letter = static_cast<char>('A' + k);
      return result;
    }
    if (range == n2aOneToNine) {
      // last stops at 0, so a text without letters gives "0" in this range.
      if (k <= last) digits += static_cast<char>('0' + c);
    } else if (c > 0) {
      digits += static_cast<char>('0' + c - 1);
    } else if (range == n2aSpacedZeroToNine) {
      digits += ' ';
    }
  }
  result.text = std::move(digits);
  return result;
}

}  // namespace zelkor
