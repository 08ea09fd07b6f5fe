#include "field/gpx_reading_texts.h"

#include "field/fast_xml.h"
#include "framework/character_names.h"
#include "framework/file_error.h"
#include "framework/text_encoding.h"
#include "framework/language_message.h"

namespace zelkor {
namespace {

// "%s declares the encoding %s, which this program cannot read. Nothing was changed."
constexpr int kGpxEncodingText = 2120;
// "%s declares the encoding %s, in which the bytes %s are no character; ..."
constexpr int kGpxUndefinedBytesText = 2243;
// "The file %s is read as UTF-8, but holds bytes that are no UTF-8: %s. ... in: %s. ..."
constexpr int kGpxWindows1252BytesText = 2366;
// "%s ...and %d more": the end of a list cut short.
constexpr int kAndMoreText = 2032;

}  // namespace

std::u16string ShortList(const std::vector<std::u16string>& items) {
  constexpr size_t kShown = 20;
  std::u16string list;
  for (size_t i = 0; i < items.size() && i < kShown; ++i) list += (list.empty() ? u"" : u", ") + items[i];
  if (items.size() <= kShown) return list;
  return LanguageFormat(kAndMoreText, {list, static_cast<int64_t>(items.size() - kShown)});
}

std::u16string GpxEncodingRefusalText(const std::filesystem::path& file, std::string_view encoding) {
  return LanguageFormat(kGpxEncodingText, {file.u16string(), XmlTrailingText(encoding)});
}

bool HoldsUndefinedByte(std::u16string_view text) { return text.find(u'\uFFFD') != std::u16string_view::npos; }

std::u16string GpxUndefinedBytesText(const std::filesystem::path& file, const TUndefinedBytes& undefined,
                                     const std::vector<std::u16string>& waypoints) {
  const std::string page(undefined.page ? undefined.page->name : std::string_view());
  return LanguageFormat(kGpxUndefinedBytesText,
                        {file.u16string(), page, UndefinedByteList(undefined), ShortList(waypoints)});
}

std::u16string Windows1252ByteList(std::u16string_view characters) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string list;
  for (const char16_t c : characters) {
    unsigned char byte = 0;
    if (!UnicodeToCp1252Byte(c, byte)) continue;
    if (!list.empty()) list += u", ";
    list += u"0x";
    list += kHex[byte >> 4];
    list += kHex[byte & 15];
    list += u' ';
    list += CharacterNameOfByte(byte);
  }
  return list;
}

std::u16string GpxWindows1252BytesText(const std::filesystem::path& file, std::u16string_view characters,
                                       const std::vector<std::u16string>& waypoints) {
  return LanguageFormat(kGpxWindows1252BytesText,
                        {file.u16string(), Windows1252ByteList(characters), ShortList(waypoints)});
}

}  // namespace zelkor
