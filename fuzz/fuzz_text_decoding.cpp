// The text decoder on arbitrary bytes, as a text file reaches it. Besides
// crashes and undefined behaviour it checks: valid UTF-8 (without zero bytes,
// which tell UTF-16 and UTF-32) decodes to exactly its characters, plainly;
// whatever is read saves and reads back the same; a short text such as a GPX
// name reads valid UTF-8 as itself and every other byte as one character.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/mixed_utf8.h"
#include "framework/text_utils.h"
#include "framework/unicode_text.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zelkor;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const TDecodedText decoded = DecodeText(bytes);
  Check(DecodeText(EncodeTextBytes(decoded.text)).text == decoded.text);
  const bool valid = IsValidUtf8(bytes);
  if (valid && bytes.find('\0') == std::string_view::npos) {
    const std::string_view body = bytes.starts_with(kUtf8ByteOrderMark) ? bytes.substr(3) : bytes;
    Check(decoded.text == Utf8ToUtf16(body));
    Check(decoded.decoding == TTextDecoding::Plain);
  }
  bool windows1252 = false;
  const std::u16string name = NameBytesToUtf16(bytes, &windows1252);
  Check(windows1252 == !valid);
  if (valid) Check(name == Utf8ToUtf16(bytes));
  // Each line number the decoder names lies in the text.
  size_t lines = 1;
  for (const char16_t c : decoded.text) lines += c == u'\n' || c == u'\r';
  for (const auto* list : {&decoded.ansiLines, &decoded.ansiCharLines, &decoded.markedLines}) {
    for (const size_t line : *list) Check(line >= 1 && line <= lines + 1);
  }
  return 0;
}
