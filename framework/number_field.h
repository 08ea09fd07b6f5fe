// Numbers typed into a tool's fields, read strictly: the one decimal reader
// (ParseDecimalNumber) over the text without blanks around it, and only
// values inside the field's domain. Nothing unreadable or outside becomes a
// made-up value that a tool would compute with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelkor {

// low..high, or above low up to high when the low bound itself is refused
// (a mass or a diameter of 0 has no meaning).
struct TNumberDomain {
  double low, high;
  bool aboveLow = false;
  bool Contains(double v) const { return (aboveLow ? v > low : v >= low) && v <= high; }
};

// The text without the characters of code 32 and below and the no-break
// space (0xA0) at either end: what is typed around a number.
std::string_view TrimControlAndBlank(std::string_view text);

std::optional<double> ReadNumberField(std::string_view text, TNumberDomain domain);
// A whole number of the domain (no fraction, no exponent).
std::optional<int32_t> ReadIntegerField(std::string_view text, int32_t low, int32_t high);
// The shortest text that reads back as the value ("9.81", "1e+06" as "1000000").
std::string ShortNumberText(double value);

}  // namespace zelkor
