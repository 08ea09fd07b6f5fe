// A message that the program words in English itself and the language files
// word for the user: the loaded language's text when it has one that takes
// the arguments, else the English wording. The English stands when no
// language file is loaded yet (a failure while starting) or when the file is
// older than the program or broken.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "framework/safe_format.h"

namespace zelkor {

// `english` and language text `number` are format texts (safe_format.h) for
// the same arguments; a plain message has none.
std::u16string LanguageMessage(int32_t number, std::u16string_view english, std::span<const TFormatArg> args);
std::u16string LanguageMessage(int32_t number, std::u16string_view english,
                               std::initializer_list<TFormatArg> args = {});
// The same in Windows-1252, for texts that live in 8-bit strings.
std::string LanguageMessageAnsi(int32_t number, std::string_view english, std::span<const TFormatArg> args);
std::string LanguageMessageAnsi(int32_t number, std::string_view english, std::initializer_list<TFormatArg> args = {});

// Language text `number`, a format text, formatted with the arguments. When
// the loaded row is missing or does not fit them (a lost, changed or foreign
// directive: "%n", "%s" where a number is passed, too many directives), the
// program's English wording of the text stands instead. Every window that
// formats a language text goes through here, so a broken language file never
// shows an error in place of a message.
std::u16string LanguageFormat(int32_t number, std::span<const TFormatArg> args);
std::u16string LanguageFormat(int32_t number, std::initializer_list<TFormatArg> args);

// The English wording of format text `number`; empty for a number that is no
// format text.
std::u16string_view EnglishFormatText(int32_t number);

}  // namespace zelkor
