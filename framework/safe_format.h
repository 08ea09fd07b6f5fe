// Formatting with format texts that come from language files. Such texts are
// data, so they never reach printf: every directive is checked against the
// type of its argument and a mismatch is reported as FormatException.
//
// Directives: "%%" and "%[index:][-][width][.precision]type" with the types
//   d  integer, at least precision digits      u  the same (no sign check)
//   x  integer in upper-case hexadecimal       s  text, at most precision characters
//   f  real, precision decimals (2 if none)    e  real, scientific
//   g  real, shortest of fixed and scientific
// "index:" picks the argument (0-based) and the next directive takes the one
// after it. "-" aligns left within the width. Numbers always use "." as the
// decimal separator.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace zelkor {

class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TFormatArg {
 public:
  template <std::integral T>
  TFormatArg(T v) : value_(static_cast<int64_t>(v)) {}
  TFormatArg(double v) : value_(v) {}
  TFormatArg(std::u16string_view v) : value_(std::u16string(v)) {}
  TFormatArg(const char16_t* v) : value_(std::u16string(v)) {}
  TFormatArg(const std::u16string& v) : value_(v) {}
  // 8-bit text is Windows-1252.
  TFormatArg(std::string_view v);
  TFormatArg(const char* v) : TFormatArg(std::string_view(v)) {}
  TFormatArg(const std::string& v) : TFormatArg(std::string_view(v)) {}

  const std::variant<int64_t, double, std::u16string>& value() const { return value_; }

 private:
  std::variant<int64_t, double, std::u16string> value_;
};

std::u16string FormatText(std::u16string_view format, std::span<const TFormatArg> args);
// every_argument: a format that leaves an argument unused is refused too
// (FormatException), as a text that lost a directive would drop what it says.
std::u16string FormatText(std::u16string_view format, std::span<const TFormatArg> args, bool every_argument);
std::u16string FormatText(std::u16string_view format, std::initializer_list<TFormatArg> args);
// The same for a Windows-1252 format text, giving Windows-1252 text.
std::string FormatText(std::string_view format, std::initializer_list<TFormatArg> args);

}  // namespace zelkor
