// Number systems with user digit sets: a digit specification such as
// "0..9A..F" or "01" names the digits in value order, and whole numbers
// convert to and from texts in that system. Serves the number base tool and
// the script's DEZIMALTOBASIS and BASISTODEZIMAL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zelkor {

// Result codes of the conversions; 1 to 3 come from expanding the digit
// specification.
enum NumberSystemCode : int {
  nsOk = 0,
  nsRangeWithoutStart = 1,  // ".." with no digit before it
  nsRangeEndNotAbove = 2,   // range end not above the previous digit, or missing
  nsDuplicateDigit = 3,     // a digit occurs twice in the expanded digits
  nsForeignCharacter = 4,   // BasisToDezimal: a character that is not a digit (a warning)
  nsTooFewDigits = 5,       // fewer than two digits: no positional system
  nsOutOfRange = 6,         // NaN, infinity, or beyond the conversion's range
};

// The engine's own text for a result code (English; the tool shows its
// language texts instead). Empty for nsOk.
const char* NumberSystemMessage(int code);

class TNumberSystem {
 public:
  // Expands the digit specification into Digits and sets Base on success. Returns
  // 0 to 3. Characters are unsigned 8-bit codes, compared case-sensitively:
  //   any character but "."      a digit
  //   ".." h                      every character after the previous digit up to h
  //   "." d (d not ".")           the two digits "." and d; a final "." is a digit
  // The digit specification ends at its end or at the first character code 0.
  int SetDigits(const std::string& spec);
  // The whole part of |value| in the system, most significant digit first;
  // empty below 1. Needs Base >= 2 and |value| < 2^63 (the callers check).
  std::string FromDecimal(double value) const;
  // The text's value; a character that is not a digit counts as digit 0.
  double ToDecimal(const std::string& text) const;
  // The text without the blanks, tabs, no-break spaces and line breaks around
  // it that are no digits of the system: the typed number itself.
  std::string WithoutSpaceAround(const std::string& text) const;
  // True when every character is a digit (the empty text too).
  bool IsValid(const std::string& text) const;

  int32_t Base = 0;
  std::string Spec;
  std::string Digits;  // the digit at index i has the value i

 private:
  unsigned char NextSpecChar();
  void IndexDigits();

  std::size_t specPos_ = 0;
  int16_t valueOf_[256] = {};  // digit value of each character code, -1 for none
};

// value -> text in the system of spec. Codes 0, 1 to 3, 5 and 6; the text is
// empty on every code but 0.
int DezimalToBasis(const std::string& spec, double value, std::string& text);
// text -> value in the system of spec; white space around the number that is
// no digit is passed over (TNumberSystem::WithoutSpaceAround). Codes 0, 4 (value complete, foreign
// characters counted as 0), 1 to 3, 5 and 6 (value 0.0 on these).
int BasisToDezimal(const std::string& spec, const std::string& text, double& value);

// Whole numbers of any length, exactly (the number base tool): decimal digits
// (no sign, leading zeros allowed) to the text in the system of spec, empty
// for zero; codes 0, 1 to 3 and 5, the text empty on every code but 0.
int DecimalDigitsToBasis(const std::string& spec, const std::string& decimalDigits, std::string& text);
// The text in the system of spec to decimal digits ("0" for zero and the
// empty text), white space around it passed over as by BasisToDezimal; codes 0, 4 (a character that is not a digit counts as digit 0),
// 1 to 3 and 5 (digits empty on these).
int BasisToDecimalDigits(const std::string& spec, const std::string& text, std::string& decimalDigits);

// The whole part of a decimal number text, exactly: the form is that of
// IsDecimalNumberText (sign, digits, point, exponent), and the digits come from
// the text itself, not through a double, so 9007199254740993 stays itself.
struct TDecimalWholePart {
  enum TStatus { Ok, NotANumber, Negative, TooLong } status = NotANumber;
  std::string digits;          // without leading zeros, "0" for zero
  bool fractionDropped = false;  // a non-zero digit after the whole part
  std::size_t wholeDigits = 0;   // TooLong: how many digits the whole part has
};
// TooLong when the whole part has more than maxDigits digits.
TDecimalWholePart WholePartOfDecimal(const std::string& text, std::size_t maxDigits);

}  // namespace zelkor
