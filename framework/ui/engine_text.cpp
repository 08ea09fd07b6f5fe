#include "framework/ui/engine_text.h"

#include <unordered_map>
#include <vector>

#include "framework/character_names.h"
#include "framework/language_message.h"
#include "framework/text_encoding.h"
#include "framework/typed_8bit.h"
#include "framework/ui/control.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/message_box.h"
#include "framework/ui/screen_fit.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window.h"

namespace zelkor {
namespace {

std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

// The end of a list the box cuts short (%s: the characters shown, %d: how
// many more there are).
constexpr int kMoreCharsText = 2032;

// What each control has named, by its system window.
std::unordered_map<HWND, std::u16string>& Named() {
  static std::unordered_map<HWND, std::u16string> named;
  return named;
}

}  // namespace

bool WarnCharsOutsideCp1252(TMiniAppControl* control, const std::wstring& text, int message,
                            std::u16string* remembered) {
  const std::u16string outside = CharsOutsideCp1252(U16(text));
  if (outside.empty()) return false;
  if (remembered) {
    // Only characters not named before bring the box up.
    if (CharsOutsideCp1252(*remembered + outside) == CharsOutsideCp1252(*remembered)) return false;
    *remembered = CharsOutsideCp1252(*remembered + outside);
  }
  TMiniAppWindow* window = dynamic_cast<TMiniAppWindow*>(control);
  if (!window && control) window = control->OwnerWindow;
  // Each character (a surrogate pair as one), as the box lists them.
  std::vector<std::u16string> named;
  for (size_t i = 0; i < outside.size(); ++i) {
    const bool low = outside[i] >= 0xDC00 && outside[i] <= 0xDFFF && i > 0;
    if (low && !named.empty()) {
      named.back() += outside[i];
    } else {
      named.emplace_back(1, outside[i]);
    }
  }
  // A long list is cut so that the box fits the screen, and says how many
  // characters it leaves out.
  auto boxText = [&](size_t shown) {
    std::u16string characters;
    for (size_t i = 0; i < shown; ++i) characters += named[i];
    std::u16string list = CharacterNameList(characters);
    if (shown < named.size()) {
      list = LanguageFormat(kMoreCharsText, {list, static_cast<int64_t>(named.size() - shown)});
    }
    return LanguageFormat(message, {list});
  };
  size_t shown = named.size();
  if (!MessageFitsScreen(WideFromU16(boxText(shown)))) {
    size_t fits = 0, fails = shown;
    while (fits + 1 < fails) {
      const size_t middle = (fits + fails) / 2;
      (MessageFitsScreen(WideFromU16(boxText(middle))) ? fits : fails) = middle;
    }
    shown = fits;
  }
  const std::u16string box = boxText(shown);
  if (window) {
    window->WarningBox(std::wstring(box.begin(), box.end()));
  } else {
    ShowMessageBox(nullptr, std::wstring(box.begin(), box.end()), L"Zelkor", MB_ICONEXCLAMATION);
  }
  return true;
}

std::string EngineText(TMiniAppControl* control) {
  const std::wstring text = control->GetText();
  WarnCharsOutsideCp1252(control, text, kEngineCharsText, control->Handle ? &Named()[control->Handle] : nullptr);
  return AnsiFromWide(text);
}

std::optional<std::string> ReadableTextWithBox(TMiniAppControl* control, const TUnreadableBox& boxText) {
  const std::u16string typed = U16(control->GetText());
  if (const std::optional<TCharOutsideCp1252> outside = FirstCharOutsideCp1252(typed)) {
    // Every character before the first one outside Windows-1252 is a single
    // UTF-16 unit, so its place is also its index in the field.
    // Focus first: an edit field that gets the focus puts its caret at the end.
    const int index = static_cast<int>(outside->place - 1);
    control->SetFocus();
    control->SetSelStart(index);
    control->SetSelLength(outside->code > 0xFFFF ? 2 : 1);
    TMiniAppWindow* window = dynamic_cast<TMiniAppWindow*>(control);
    if (!window) window = control->OwnerWindow;
    const std::u16string box = boxText(typed, *outside);
    if (window) {
      window->ErrorBox(WideFromU16(box));
    } else {
      ShowMessageBox(nullptr, WideFromU16(box), L"Zelkor", MB_ICONERROR);
    }
    return std::nullopt;
  }
  return Utf16ToCp1252(typed);
}

std::u16string UnreadableCharText(const TCharOutsideCp1252& outside, std::u16string_view field) {
  const std::u16string name = CharacterName(outside.code);
  const auto place = static_cast<int64_t>(outside.place);
  return field.empty() ? LanguageFormat(kUnreadableCharText, {name, place})
                       : LanguageFormat(kUnreadableCharInFieldText, {name, place, std::u16string(field)});
}

std::optional<std::string> ReadableText(TMiniAppControl* control, const std::wstring& field) {
  const std::u16string name = U16(field);
  return ReadableTextWithBox(control, [&name](std::u16string_view, const TCharOutsideCp1252& outside) {
    return UnreadableCharText(outside, name);
  });
}

}  // namespace zelkor
