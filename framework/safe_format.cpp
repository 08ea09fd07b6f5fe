/*
 * Expands format texts without printf: one scan copies plain characters and, at each "%", reads
 * the directive, checks it against the type held by its TFormatArg and appends the padded field.
 * The overloads all end in the FormatText that takes every_argument, and the 8-bit one converts to
 * UTF-16 and back around it. A format that does not match its arguments ends in Fail, which throws
 * FormatException, so no partial text is returned.
 */
#include "framework/safe_format.h"

#include <algorithm>
#include <vector>

#include <charconv>
#include <cmath>

#include "framework/number_text.h"
#include "framework/text_encoding.h"

namespace zelkor {
namespace {

// Wider fields than this are a broken format text, not a layout.
constexpr int kMaxWidth = 1000;

std::u16string Widen(const std::string& ascii) { return Cp1252ToUtf16(ascii); }

[[noreturn]] void Fail(std::u16string_view format, const std::string& why) {
  throw FormatException("Invalid format \"" + Utf16ToCp1252(format) + "\": " + why);
}

std::string FormatReal(double value, char type, int precision) {
  // FormatFixed supplies "nan" and "inf" here, so these values read the same under %f, %e and %g.
  if (!std::isfinite(value)) return FormatFixed(value, 0);
  char buffer[400];
  std::to_chars_result result;
  switch (type) {
    case 'f':
      return FormatFixed(value, precision < 0 ? 2 : precision);
    case 'e':
      result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                             precision < 0 ? 6 : precision);
      break;
    // Without a precision %g gives the shortest text that reads back as the same value, so 0.1
    // gives "0.1". A precision of 0 counts as 1, as in printf, because it means significant digits
    // here.
    default:
      result = precision < 0 ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general)
                             : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                             precision == 0 ? 1 : precision);
  }
  return std::string(buffer, result.ptr);
}

// Hexadecimal shows the 64-bit two's complement pattern, so -1 gives sixteen "F", and 255 with
// precision 4 gives "00FF". %d and %u both print the signed value, with at least one digit.
std::string FormatWhole(int64_t value, char type, int precision) {
  if (type == 'x') {
    char buffer[20];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint64_t>(value), 16);
    std::string digits(buffer, result.ptr);
    for (char& c : digits) {
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
    }
    if (precision > static_cast<int>(digits.size())) digits.insert(0, precision - digits.size(), '0');
    return digits;
  }
  return FormatInteger(value, precision < 1 ? 1 : precision);
}

}  // namespace

TFormatArg::TFormatArg(std::string_view v) : value_(Cp1252ToUtf16(v)) {}

std::u16string FormatText(std::u16string_view format, std::initializer_list<TFormatArg> args) {
  return FormatText(format, std::span<const TFormatArg>(args.begin(), args.size()));
}

std::u16string FormatText(std::u16string_view format, std::span<const TFormatArg> args) {
  return FormatText(format, args, false);
}

std::u16string FormatText(std::u16string_view format, std::span<const TFormatArg> args, bool every_argument) {
  std::u16string out;
  // Left empty when unused arguments are allowed, so the search after the loop finds nothing to
  // refuse.
  std::vector<bool> used(every_argument ? args.size() : 0);
  size_t next_arg = 0;
  size_t i = 0;
  auto read_number = [&](int& number) {
    bool any = false;
    number = 0;
    while (i < format.size() && format[i] >= u'0' && format[i] <= u'9') {
      number = number * 10 + (format[i] - u'0');
      // Checked after each digit, so number never passes 1000 * 10 + 9 and cannot overflow. The
      // limit holds for index, width and precision alike.
      if (number > kMaxWidth) Fail(format, "number too large");
      any = true;
      ++i;
    }
    return any;
  };
  while (i < format.size()) {
    char16_t c = format[i++];
    if (c != u'%') {
      out += c;
      continue;
    }
    if (i < format.size() && format[i] == u'%') {
      out += u'%';
      ++i;
      continue;
    }
    // Leading digits are an index only when a colon follows; otherwise the scan goes back and
    // reads them again as the width. "%1:5d" prints argument 1 in width 5, while "%5d" prints the
    // next argument in width 5.
    int number = 0;
    size_t start = i;
    if (read_number(number) && i < format.size() && format[i] == u':') {
      next_arg = static_cast<size_t>(number);
      ++i;
    } else {
      i = start;
    }
    bool left = false;
    if (i < format.size() && format[i] == u'-') {
      left = true;
      ++i;
    }
    int width = 0;
    read_number(width);
    int precision = -1;
    if (i < format.size() && format[i] == u'.') {
      ++i;
      // A point without digits means precision 0, whereas -1 stands for no precision given.
      if (!read_number(precision)) precision = 0;
    }
    if (i >= format.size()) Fail(format, "directive without type");
    char16_t type = format[i++];
    if (type >= u'A' && type <= u'Z') type = static_cast<char16_t>(type + 32);
    if (next_arg >= args.size()) Fail(format, "missing argument");
    if (every_argument) used[next_arg] = true;
    // The step forward also follows an explicit index: after "%1:s" a plain "%s" takes argument 2.
    const auto& value = args[next_arg++].value();
    std::u16string field;
    switch (type) {
      case u'd':
      case u'u':
      case u'x':
        if (!std::holds_alternative<int64_t>(value)) Fail(format, "%d, %u and %x need a whole number");
        field = Widen(FormatWhole(std::get<int64_t>(value), static_cast<char>(type), precision));
        break;
      case u'f':
      case u'e':
      case u'g':
        if (!std::holds_alternative<double>(value)) Fail(format, "%f, %e and %g need a real number");
        field = Widen(FormatReal(std::get<double>(value), static_cast<char>(type), precision));
        break;
      case u's':
        if (!std::holds_alternative<std::u16string>(value)) Fail(format, "%s needs a text");
        field = std::get<std::u16string>(value);
        if (precision >= 0 && field.size() > static_cast<size_t>(precision)) field.resize(precision);
        break;
      default:
        Fail(format, "unknown directive");
    }
    // Width counts UTF-16 units and only pads, never cuts. The fill is always blanks: "%05d" of 42
    // gives three blanks and "42".
    if (static_cast<int>(field.size()) < width) {
      std::u16string pad(width - field.size(), u' ');
      field = left ? field + pad : pad + field;
    }
    out += field;
  }
  if (std::find(used.begin(), used.end(), false) != used.end()) Fail(format, "an argument is not used");
  return out;
}

std::string FormatText(std::string_view format, std::initializer_list<TFormatArg> args) {
  std::u16string wide_format = Cp1252ToUtf16(format);
  return Utf16ToCp1252(FormatText(std::u16string_view(wide_format), args));
}

}  // namespace zelkor
