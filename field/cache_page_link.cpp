/*
 * Builds the https link to a cache's page from the first two letters of its code, matched in
 * either case, and percent-encodes the code into the query.
 */
#include "field/cache_page_link.h"

#include "framework/unicode_text.h"

namespace zelkor {

std::string PercentEncode(std::u16string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : Utf16ToUtf8(text)) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_' || b == '~') {
      out += c;
    } else {
      out += '%';
      // High nibble first: a blank, byte 0x20, becomes %20, and é, two bytes in UTF-8, becomes
      // %C3%A9.
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::string CachePageUrl(std::u16string_view code) {
  const std::u16string upper = AsciiUpperCase(code);
  if (upper.starts_with(u"TC")) return "https://www.terracaching.com/viewcache.cgi?C=" + PercentEncode(code);
  if (upper.starts_with(u"GC"))
    return "https://www.geocaching.com/seek/cache_details.aspx?wp=" + PercentEncode(upper);
  return {};
}

}  // namespace zelkor
