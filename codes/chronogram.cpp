/*
 * Each letter that counts goes through one helper, which adds it to the text-order line and to a
 * tally; the sorted line and the sum come from the tallies alone.
 */
#include "codes/chronogram.h"

#include <cstdint>

namespace zelkor {
namespace {

constexpr char kLetters[] = "IVXLCDM";
constexpr int64_t kValues[7] = {1, 5, 10, 50, 100, 500, 1000};
constexpr int kI = 0, kV = 1;

}  // namespace

int RomanLetterValue(char c) {
  for (int k = 0; k < 7; ++k) {
    // The bound of 7 leaves out the array's terminating zero, so a NUL character in the text is no
    // letter.
    if (kLetters[k] == c) return k;
  }
  return 7;
}

std::string ChronogramEvaluate(const std::string& text, const TChronogramFlags& flags) {
  int64_t counts[7] = {};
  std::string letters;
  auto take = [&](int k, int times) {
    letters.append(static_cast<std::size_t>(times), kLetters[k]);
    counts[k] += times;
  };
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const int k = RomanLetterValue(c);
    if (k < 7) {
      take(k, 1);
    } else if (c == 'J' && flags.jAsI) {
      take(kI, 1);
    } else if (c == 'U' && flags.uAsV) {
      take(kV, 1);
    } else if (c == 'W' && flags.wAsVV) {
      take(kV, 2);
    } else if (c == 'Y' && flags.yAsII) {
      take(kI, 2);
    }
  }
  std::string sorted;
  sorted.reserve(letters.size());
  int64_t sum = 0;
  // With wAsVV set, "Wix" gives "VVIX", then "XVVI", and 10 + 5 + 5 + 1 = 21.
  for (int k = 6; k >= 0; --k) {
    sorted.append(static_cast<std::size_t>(counts[k]), kLetters[k]);
    sum += counts[k] * kValues[k];
  }
  return letters + "\r\n" + sorted + "\r\n" + std::to_string(sum);
}

}  // namespace zelkor
