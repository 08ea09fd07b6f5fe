#include "script/source_place.h"

namespace zelkor {

TSourcePlace SourcePlaceOf(std::u16string_view source, std::size_t place) {
  TSourcePlace at;
  std::size_t counted = 1;
  for (std::size_t i = 0; i < source.size() && counted < place; ++counted) {
    const char16_t c = source[i++];
    if (c == u'\r' || c == u'\n') {
      // CR LF is one line end: the LF goes with its CR.
      if (c == u'\r' && i < source.size() && source[i] == u'\n') {
        ++i;
        ++counted;
        if (counted >= place) break;
      }
      ++at.line;
      at.column = 1;
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i < source.size() && source[i] >= 0xDC00 && source[i] <= 0xDFFF) ++i;
    ++at.column;
  }
  return at;
}

}  // namespace zelkor
