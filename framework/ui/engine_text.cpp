#include "framework/ui/engine_text.h"

#include <unordered_map>

#include "framework/language_message.h"
#include "framework/text_encoding.h"
#include "framework/ui/control.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window.h"

namespace zelkor {
namespace {

std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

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
  std::u16string list;
  for (size_t i = 0; i < outside.size(); ++i) {
    const bool low = outside[i] >= 0xDC00 && outside[i] <= 0xDFFF && i > 0;
    if (!list.empty() && !low) list += u' ';
    list += outside[i];
  }
  const std::u16string box = LanguageFormat(message, {list});
  if (window) {
    window->WarningBox(std::wstring(box.begin(), box.end()));
  } else {
    MessageBoxW(nullptr, std::wstring(box.begin(), box.end()).c_str(), L"Zelkor", MB_ICONEXCLAMATION);
  }
  return true;
}

std::string EngineText(TMiniAppControl* control) {
  const std::wstring text = control->GetText();
  WarnCharsOutsideCp1252(control, text, kEngineCharsText, control->Handle ? &Named()[control->Handle] : nullptr);
  return AnsiFromWide(text);
}

}  // namespace zelkor
