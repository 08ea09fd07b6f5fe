#include "framework/wide_layout.h"

#include <vector>

#include "framework/text_encoding.h"

namespace zelkor {
namespace {

// Stands in the 8-bit text for a character it cannot hold. 0x81 is one of the
// five bytes Windows-1252 leaves undefined, so a real text hardly holds it;
// when it does, that character is kept aside like the others.
constexpr unsigned char kStandIn = 0x81;

}  // namespace

std::u16string LayOutWideText(std::u16string_view text,
                              const std::function<std::string(std::string_view)>& layout) {
  std::string bytes;
  bytes.reserve(text.size());
  std::vector<std::u16string_view> aside;
  for (size_t i = 0; i < text.size(); ++i) {
    size_t length = 1;
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      length = 2;
    } else if (unsigned char byte; UnicodeToCp1252Byte(text[i], byte) && byte != kStandIn) {
      bytes += static_cast<char>(byte);
      continue;
    }
    aside.push_back(text.substr(i, length));
    bytes += static_cast<char>(kStandIn);
    i += length - 1;
  }
  const std::string laid = layout(bytes);
  size_t stand_ins = 0;
  for (char c : laid) stand_ins += static_cast<unsigned char>(c) == kStandIn;
  std::u16string out;
  out.reserve(laid.size() + aside.size());
  size_t next = 0;
  for (char c : laid) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte != kStandIn) {
      out += Cp1252ByteToUnicode(byte);
    } else if (stand_ins == aside.size()) {
      out += aside[next++];
    } else {
      out += u'?';  // a routine that dropped or repeated characters: no place to put them back
    }
  }
  return out;
}

}  // namespace zelkor
