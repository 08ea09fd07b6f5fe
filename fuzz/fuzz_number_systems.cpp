// Number-system conversions on arbitrary digit specifications, values and
// texts, plus the Roman numeral and letter-value readers. Besides crashes,
// hangs and undefined behaviour it checks: a successful conversion writes
// only digits and reads back to the whole value (exact below 2^52), the exact
// conversions of the number base tool write the same digits for every whole
// value it takes and read back their own texts at any length, and the refusal
// codes leave empty results.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "codes/letter_values.h"
#include "codes/number_system.h"
#include "codes/roman_numerals.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zelkor;
  if (size < 9) return 0;
  // 8 bytes of value, then the digit specification up to the first byte 0x01, then
  // the text.
  double value;
  std::memcpy(&value, data, sizeof value);
  const std::string rest(reinterpret_cast<const char*>(data + 8), size - 8);
  const std::size_t cut = rest.find('\x01');
  const std::string spec = rest.substr(0, cut);
  const std::string text = cut == std::string::npos ? std::string() : rest.substr(cut + 1);

  TNumberSystem system;
  const int expansion = system.SetDigits(spec);
  Check(expansion >= nsOk && expansion <= nsDuplicateDigit);

  std::string written = "x";
  const int code = DezimalToBasis(spec, value, written);
  Check(code == nsOk || code == expansion || code == nsTooFewDigits || code == nsOutOfRange);
  if (code != nsOk) {
    Check(written.empty());
  } else {
    Check(system.IsValid(written));
    const double whole = std::trunc(std::fabs(value));
    double back = -1;
    Check(BasisToDezimal(spec, written, back) == nsOk);
    if (whole < 4503599627370496.0) Check(back == whole);
    // Every digit is exact across the whole range: the exact path writes the
    // same digits for the same whole value.
    std::string exact = "x";
    Check(DecimalDigitsToBasis(spec, std::to_string(static_cast<uint64_t>(whole)), exact) == nsOk);
    Check(exact == written);
  }

  // The exact conversions read back what they write, whatever the length.
  std::string decimal = "x";
  const int exactCode = BasisToDecimalDigits(spec, text, decimal);
  if (exactCode == nsOk || exactCode == nsForeignCharacter) {
    Check(!decimal.empty() && decimal.find_first_not_of("0123456789") == std::string::npos);
    std::string again;
    Check(DecimalDigitsToBasis(spec, decimal, again) == nsOk);
    std::string decimalAgain;
    Check(BasisToDecimalDigits(spec, again, decimalAgain) == nsOk && decimalAgain == decimal);
  } else {
    Check(decimal.empty());
  }

  double read = -1;
  const int readCode = BasisToDezimal(spec, text, read);
  if (readCode == nsOk || readCode == nsForeignCharacter) {
    Check(std::isfinite(read) && read >= 0);
    // Blanks, tabs, no-break spaces and line breaks around the number that
    // are no digits are passed over; any other character is foreign.
    Check((readCode == nsOk) == system.IsValid(system.WithoutSpaceAround(text)));
  } else {
    Check(read == 0.0);
  }

  const int32_t roman = RomanToDec(text);
  Check(roman >= 0);
  std::string part;
  const int rule = CheckRoman(text, part);
  Check(rule >= rcOk && rule <= rcFourInARow);
  Check((rule == rcOk) == part.empty());
  if (value >= 0 && value < 100000) {
    const std::string numeral = DecToRoman(static_cast<int32_t>(value));
    Check(RomanToDec(numeral) == static_cast<int32_t>(value));
  }
  Check(LetterValueSum(text) <= 26.0 * static_cast<double>(text.size()));
  Check(LetterNumberValue(text) >= 0 && FirstCharCode(text) >= 0);
  return 0;
}
