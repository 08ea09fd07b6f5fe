/*
 * Decodes GPX text to UTF-16 by handing it to AppendMixedUtf8.
 */
#include "field/gpx_text.h"

#include "framework/mixed_utf8.h"

namespace zelkor {

std::u16string GpxTextToUtf16(std::string_view bytes, bool* other_bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  // Never resets the flag, so one can gather several calls.
  if (AppendMixedUtf8(out, bytes, TBrokenUtf8::Windows1252).windows1252 && other_bytes) *other_bytes = true;
  return out;
}

}  // namespace zelkor
