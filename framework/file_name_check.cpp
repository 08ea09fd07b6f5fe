/*
 * Judges a name from its UTF-16 text alone, without asking the file system. NamesOrdinaryFile
 * joins the two tests and refuses the empty name itself, because neither test does. Both tests
 * keep no state and can be called in any order.
 */
#include "framework/file_name_check.h"

#include <array>

namespace zelkor {
namespace {

char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

bool IsDeviceDigit(char16_t c) { return (c >= u'1' && c <= u'9') || c == 0xB9 || c == 0xB2 || c == 0xB3; }

}  // namespace

bool HasUnpairedSurrogate(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xDC00 && c <= 0xDFFF) return true;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return true;
      // Steps over the low half just matched; the next pass would otherwise take it for an
      // unpaired one.
      ++i;
    }
  }
  return false;
}

bool IsDeviceName(std::u16string_view file_name) {
  // Windows looks at the part before the first dot, blanks at its end dropped.
  std::u16string_view base = file_name.substr(0, file_name.find(u'.'));
  while (!base.empty() && base.back() == u' ') base.remove_suffix(1);
  static constexpr std::array<std::u16string_view, 6> kPlain = {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"};
  for (const auto name : kPlain)
    if (EqualsIgnoringAsciiCase(base, name)) return true;
  // Exactly one digit may follow: "COM10.txt" has the five-character base "COM10" and passes as
  // ordinary, and so does "COM0", as zero is no device digit.
  if (base.size() != 4 || !IsDeviceDigit(base[3])) return false;
  return EqualsIgnoringAsciiCase(base.substr(0, 3), u"COM") || EqualsIgnoringAsciiCase(base.substr(0, 3), u"LPT");
}

bool NamesOrdinaryFile(std::u16string_view file_name) {
  return !file_name.empty() && !HasUnpairedSurrogate(file_name) && !IsDeviceName(file_name);
}

}  // namespace zelkor
