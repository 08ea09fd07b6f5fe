// The ini file's quoted form for UTF-16 values (\uXXXX for an unpaired
// surrogate) on arbitrary input: the bytes taken as UTF-16 units are a value
// that, written and read again (also through the file's text), comes back
// unit for unit; the bytes taken as a stored value decode, when they are that
// form, to a text that encodes back to a value of the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/ini_file.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zelkor;
  std::u16string value;
  for (std::size_t i = 0; i + 1 < size; i += 2) value += static_cast<char16_t>(data[i] | data[i + 1] << 8);

  TIniFile ini = TIniFile::FromText("[Files]\r\nLast=old\r\n");
  ini.WriteUtf16("Files", "Last", value);
  Check(ini.ReadUtf16("Files", "Last") == value);
  const TIniFile again = TIniFile::FromText(ini.ToText());
  Check(again.ReadUtf16("Files", "Last") == value);
  // The quoted form is the one for values with an unpaired surrogate; it
  // reads back unit for unit.
  bool unpaired = false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char16_t c = value[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < value.size() && value[i + 1] >= 0xDC00 && value[i + 1] <= 0xDFFF) {
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      unpaired = true;
    }
  }
  if (unpaired) Check(DecodeIniText(EncodeIniText(value)) == value);

  const std::string_view stored(reinterpret_cast<const char*>(data), size);
  if (const auto text = DecodeIniText(stored)) Check(DecodeIniText(EncodeIniText(*text)) == *text);
  return 0;
}
