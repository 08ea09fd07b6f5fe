// The language-file loader on arbitrary bytes: one text per line whatever the
// line ends, "Text fehlt" past the end, edit-menu captions from the texts.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/lingua.h"

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Lines end at CR LF, CR or LF; a last line without an end still counts.
  int32_t lines = 0;
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      ++lines;
      if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n') ++i;
    }
  }
  if (size > 0 && bytes.back() != '\r' && bytes.back() != '\n') ++lines;

  TLingua lingua;
  lingua.LoadFromText(bytes);
  if (lingua.TextCount() != lines) std::abort();
  size_t characters = 0;
  for (int32_t i = 0; i < lingua.TextCount(); ++i) characters += lingua.GetText(i).size();
  if (characters > size) std::abort();  // one UTF-16 unit per byte at most
  if (lingua.GetText(lines) != kMissingText || lingua.GetText(-1) != kMissingText) std::abort();
  if (EditMenuCaptions[0] != lingua.GetText(447) || EditMenuCaptions[8] != lingua.GetText(465)) std::abort();
  return 0;
}
