/*
 * Converts between text and multi-tap key presses through a table of letters per key. Encoding
 * finds each character's key and place and repeats the key that often; decoding measures runs of
 * one key and uses the length as the place. KeypadEncode and KeypadDecode do this with
 * KeypadLetters.
 */
#include "codes/keypad_code.h"

#include "framework/text_utils.h"

namespace zelkor {

constinit const TKeypadTable KeypadLetters{"", "", "ABC", "DEF", "GHI", "JKL", "MNO", "PQRS", "TUV", "WXYZ"};

TKeyPress KeypadFindKey(const TKeypadTable& table, char c) {
  for (size_t key = 0; key < table.size(); ++key) {
    const size_t place = table[key].find(c);
    if (place != std::string_view::npos) return {static_cast<char>('0' + key), static_cast<int>(place) + 1};
  }
  return {};
}

std::string KeypadEncodeText(const TKeypadTable& table, std::string_view text) {
  std::string upper = LineBreaksToSpaces(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  std::string out;
  for (size_t i = 0; i < upper.size(); ++i) {
    const TKeyPress press = KeypadFindKey(table, upper[i]);
    if (press.Count == 0) continue;
    // The blank keeps groups on one key apart: "AB" is "2 22", while "222" would read as C.
    if (i > 0) out.push_back(' ');
    out.append(static_cast<size_t>(press.Count), press.Key);
  }
  return out;
}

std::string KeypadDecodeText(const TKeypadTable& table, std::string_view keys) {
  std::string out;
  size_t start = 0;
  while (start < keys.size()) {
    const char c = keys[start];
    size_t end = start;
    while (end < keys.size() && keys[end] == c) ++end;
    const size_t run = end - start;
    if (c >= '0' && c <= '9') {
      const std::string_view letters = table[c - '0'];
      // A run has at least one key, so run - 1 cannot wrap; keys 0 and 1 have no letters in
      // KeypadLetters and give nothing.
      if (run <= letters.size()) out.push_back(letters[run - 1]);
    }
    start = end;
  }
  return out;
}

std::string KeypadEncode(std::string_view text) { return KeypadEncodeText(KeypadLetters, text); }

std::string KeypadDecode(std::string_view keys) { return KeypadDecodeText(KeypadLetters, keys); }

}  // namespace zelkor
