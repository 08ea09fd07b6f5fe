#include "field/gpx_reading_texts.h"

#include "field/fast_xml.h"
#include "framework/file_error.h"
#include "framework/language_message.h"

namespace zelkor {
namespace {

// "%s declares the encoding %s, which this program cannot read. Nothing was changed."
constexpr int kGpxEncodingText = 2120;
// "%s declares the encoding %s, in which the bytes %s are no character; ..."
constexpr int kGpxUndefinedBytesText = 2243;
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
  return LanguageFormat(kGpxEncodingText, {PathToText(file.filename()), XmlTrailingText(encoding)});
}

bool HoldsUndefinedByte(std::u16string_view text) { return text.find(u'\uFFFD') != std::u16string_view::npos; }

std::u16string GpxUndefinedBytesText(const std::filesystem::path& file, const TUndefinedBytes& undefined,
                                     const std::vector<std::u16string>& waypoints) {
  const std::string page(undefined.page ? undefined.page->name : std::string_view());
  return LanguageFormat(kGpxUndefinedBytesText,
                        {PathToText(file.filename()), page, UndefinedByteList(undefined), ShortList(waypoints)});
}

}  // namespace zelkor
