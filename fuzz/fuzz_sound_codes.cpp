// Morse, tap and keypad code on arbitrary bytes (Windows-1252 letters above
// 0x7F included), and the lengths of their sounds. Besides crashes and
// undefined behaviour it checks what must hold for any text: Morse output is
// made only of dots, dashes, blanks and "/"; keypad output only of digits 2-9
// and blanks, and it decodes back to the text's letters A-Z; Morse decodes
// back to a text of letters, digits and blanks (upper-cased, one blank between
// words), and the tap code to any text without the digit 5 (upper-cased, J as
// I); the sound lengths are whole units and never negative.
#include <cstddef>
#include <cstdint>
#include <string>

#include "codes/code_sounds.h"
#include "codes/keypad_code.h"
#include "codes/morse_code.h"
#include "framework/text_utils.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zelkor;
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::string morse = MorseEncode(text);
  Check(morse.find_first_not_of(".-/ ") == std::string::npos);
  MorseDecode(text);
  MorseDecode(morse);
  std::string plainWords;  // the text's letters, digits and blanks, upper-cased, blanks single, trimmed
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (kept) {
      plainWords.push_back(c);
    } else if (c == ' ' && !plainWords.empty() && plainWords.back() != ' ') {
      plainWords.push_back(' ');
    }
  }
  if (!plainWords.empty() && plainWords.back() == ' ') plainWords.pop_back();
  Check(MorseDecode(MorseEncode(plainWords)) == plainWords);

  const std::string upper = UpperCaseGerman(text);
  if (upper.find('5') == std::string::npos) {
    std::string expected = upper;
    for (char& c : expected) {
      if (c == 'J') c = 'I';
    }
    Check(TapCodeDecode(TapCodeEncode(text)) == expected);
  }

  const std::string keys = KeypadEncode(text);
  Check(keys.find_first_not_of("23456789 ") == std::string::npos);
  std::string letters;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') letters.push_back(c);
  }
  Check(KeypadDecode(keys) == letters);
  KeypadDecode(text);

  for (int64_t ms : {MorseSoundMilliseconds(text), DtmfSoundMilliseconds(text)}) {
    Check(ms >= 0 && ms % kCodeSoundUnit == 0);
  }
  return 0;
}
