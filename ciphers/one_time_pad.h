// The letter one-time pad: a text and a key of the same length combined letter
// by letter. Letters are numbered from a chosen number n for A (A = n, B = n + 1,
// ... Z = n + 25); enciphering adds the key letter's number, deciphering
// subtracts it, both wrapped into A to Z. Only A to Z (and a to z, read as
// capitals) are letters; every other character stays where it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/random_service.h"

namespace zelkor {

// Every CR LF becomes one blank, then bytes 0 to 32 are trimmed from both ends.
std::string OtpCleanText(std::string_view text);

// The text character with the key character added (subtracted) under the
// numbering n, in capitals. A non-letter in either gives the text character
// (upper-cased). Results always stay letters and subtracting undoes adding,
// for any n: letter indices i (text) and j (key) give (i + j + n) mod 26 and
// (i - j - n) mod 26.
char OtpAddChar(char text, char key, int64_t n);
char OtpSubtractChar(char text, char key, int64_t n);

enum class TOtpStatus {
  Done,
  EmptyText,       // nothing to combine: the result is empty
  LengthMismatch,  // text and key differ in length after cleaning
};

struct TOtpResult {
  TOtpStatus status = TOtpStatus::EmptyText;
  std::string text;        // the combined text (empty unless Done)
  size_t textLength = 0;   // the cleaned lengths, for the mismatch message
  size_t keyLength = 0;
};

// Cleans text and key and combines them character by character.
TOtpResult OtpEncrypt(std::string_view text, std::string_view key, int64_t n);
TOtpResult OtpDecrypt(std::string_view text, std::string_view key, int64_t n);

// A non-letter unchanged, a letter replaced by a letter drawn uniformly.
char OtpRandomChar(char c, TRandomService& random);
// A key for the cleaned text: its non-letters in place, a random capital at
// every letter.
std::string OtpMakeRandomKey(std::string_view text, TRandomService& random);

// Lines of at most width bytes where a blank allows: single blanks are turned
// into CR LF and nothing else changes, so cleaning the wrapped text gives the
// text back (runs of blanks included) and it still fits its key. A run of
// more than width bytes without a blank stays whole.
std::string OtpWrap(std::string_view text, int32_t width);

}  // namespace zelkor
