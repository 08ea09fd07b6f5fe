#include "framework/language_message.h"

#include <algorithm>
#include <iterator>

#include "framework/lingua.h"
#include "framework/text_encoding.h"

namespace zelkor {
namespace {

struct TEnglishFormat {
  int32_t number;
  const char16_t* text;
};

// Sorted by number (the generator writes them so).
constexpr TEnglishFormat kEnglishFormats[] = {
#include "english_format_texts.inc"
};

}  // namespace

std::u16string_view EnglishFormatText(int32_t number) {
  const auto* found = std::lower_bound(std::begin(kEnglishFormats), std::end(kEnglishFormats), number,
                                       [](const TEnglishFormat& e, int32_t n) { return e.number < n; });
  return found != std::end(kEnglishFormats) && found->number == number ? found->text : std::u16string_view();
}

std::u16string LanguageFormat(int32_t number, std::span<const TFormatArg> args) {
  const std::u16string& text = Lingua.GetText(number);
  const std::u16string_view english = EnglishFormatText(number);
  if (!text.empty() && text != kMissingText) {
    try {
      // A row that drops an argument the program's wording shows would
      // leave out what the message is about.
      return FormatText(text, args, !english.empty());
    } catch (const FormatException&) {
      // The row lost or changed a directive: the English wording still says it.
    }
  }
  if (!english.empty()) {
    try {
      return FormatText(english, args);
    } catch (const FormatException&) {
      // A caller that passes other arguments than the text names: the words
      // as they stand beat an error.
    }
    return std::u16string(english);
  }
  return text;
}

std::u16string LanguageFormat(int32_t number, std::initializer_list<TFormatArg> args) {
  return LanguageFormat(number, std::span<const TFormatArg>(args.begin(), args.size()));
}

std::u16string LanguageMessage(int32_t number, std::u16string_view english, std::span<const TFormatArg> args) {
  const std::u16string& text = Lingua.GetText(number);
  if (!text.empty() && text != kMissingText) {
    try {
      return FormatText(text, args);
    } catch (const FormatException&) {
      // A language file whose text lost or changed a directive: the English wording still says it.
    }
  }
  return FormatText(english, args);
}

std::u16string LanguageMessage(int32_t number, std::u16string_view english, std::initializer_list<TFormatArg> args) {
  return LanguageMessage(number, english, std::span<const TFormatArg>(args.begin(), args.size()));
}

std::string LanguageMessageAnsi(int32_t number, std::string_view english, std::span<const TFormatArg> args) {
  return Utf16ToCp1252(LanguageMessage(number, Cp1252ToUtf16(english), args));
}

std::string LanguageMessageAnsi(int32_t number, std::string_view english, std::initializer_list<TFormatArg> args) {
  return LanguageMessageAnsi(number, english, std::span<const TFormatArg>(args.begin(), args.size()));
}

}  // namespace zelkor
