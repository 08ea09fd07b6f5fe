#pragma once
// Text for the engines that work on 8-bit Windows-1252 text (ciphers, codes,
// the script language): a character it cannot hold would reach the engine as
// "?". The user is told so first, in a warning box that names the characters.
#include <functional>
#include <optional>
#include <string>

#include "framework/typed_8bit.h"

namespace zelkor {

class TMiniAppControl;

// The control's text as Windows-1252. When it holds characters Windows-1252
// cannot hold, a warning box over the control's window names them; a control
// warns once for each such character, so that typing on, or running the
// engine again, does not bring the box back for the same ones.
std::string EngineText(TMiniAppControl* control);

// The control's text as Windows-1252 for a tool that reads it for what it
// means (a code to decode, digits, a numeral, a key, an alphabet, a machine):
// nothing, after an error box that names its first character Windows-1252
// cannot hold and that character's place, when it holds one (typed_8bit.h):
// read as "?", it would be read as something the user never typed. The
// character is selected in the field, so that in a window of several fields
// the user sees which one is meant; `field`, when given, is the field's name
// for the box as well.
std::optional<std::string> ReadableText(TMiniAppControl* control, const std::wstring& field = {});

// ReadableText for a field whose refusal says the place in words of its own
// (a script's line and column): `box` makes the box's text from the typed
// text and its first character Windows-1252 cannot hold.
// The text of ReadableText's box for that character, naming the field when
// `field` is not empty.
std::u16string UnreadableCharText(const TCharOutsideCp1252& outside, std::u16string_view field = {});
using TUnreadableBox = std::function<std::u16string(std::u16string_view typed, const TCharOutsideCp1252& outside)>;
std::optional<std::string> ReadableTextWithBox(TMiniAppControl* control, const TUnreadableBox& box);

// The box for a text bound for such an engine or an 8-bit file (language
// text `message`, a format text with the characters as its one argument);
// true when it was shown. `remembered` holds the characters already named
// (updated), or is nullptr to name them every time.
bool WarnCharsOutsideCp1252(TMiniAppControl* control, const std::wstring& text, int message,
                            std::u16string* remembered);

// Language texts of the box: for an engine, and for a file that holds only
// Windows-1252.
inline constexpr int kEngineCharsText = 1740;
inline constexpr int kFileCharsText = 1741;
// The boxes of ReadableText: without and with the field's name.
inline constexpr int kUnreadableCharText = 2162;
inline constexpr int kUnreadableCharInFieldText = 2165;

}  // namespace zelkor
