#include "framework/language_message.h"

#include "framework/lingua.h"
#include "framework/text_encoding.h"

namespace zelkor {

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
