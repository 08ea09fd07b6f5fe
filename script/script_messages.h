// The messages of the script compiler and the words of its listing, built
// into the program in English and in German; the interface's language picks
// one (the language file names it, script_dlg.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zelkor {

enum class TScriptLanguage { English, German };

// Texts of this program's own compile errors (1164 and up) from the
// language file; without one the built-in English text stands.
using TScriptMessageLookup = std::function<std::optional<std::string>(int32_t number)>;

// The message of a compile error number, Windows-1252.
std::string ScriptMessageText(int32_t number, const TScriptMessageLookup& lookup = {},
                              TScriptLanguage language = TScriptLanguage::English);

// The words of a listing around the lines and messages.
struct TScriptListingWords {
  std::string_view Heading;          // "Listing:"
  std::string_view OneError;         // "error", after the count 1
  std::string_view Errors;           // "errors", after any other count
  std::string_view IncorrectSource;  // " Incorrect source", after a listing with errors
};
const TScriptListingWords& ScriptListingWords(TScriptLanguage language);

}  // namespace zelkor
