#include "framework/ui/tool_modal.h"

#include <exception>
#include <string>

#include "framework/language_message.h"
#include "framework/settings.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/window_state.h"

namespace zelkor {

void ToolCloser::operator()(TMiniAppWindow* window) const {
  window->DestroyHandle();
  delete window;
}

void ShowToolModal(TMiniAppWindow& window, const std::function<void()>& prepare) {
  const std::wstring file = WideFromU16(Settings.DialogIniFile);
  try {
    LoadState(window, file, window.ClassName(), kLongestRememberedValue);
  } catch (...) {
    window.ErrorBox(ErrorText(std::current_exception()));
  }
  if (prepare) prepare();
  window.ShowModal();
  // The window is hidden by now: a box goes over the one below it.
  auto* owner = dynamic_cast<TMiniAppWindow*>(window.Parent);
  TMiniAppWindow& boxOwner = owner ? *owner : window;
  try {
    if (SaveState(window, file, window.ClassName(), kLongestRememberedValue) > 0) {
      // Said on closing, while the text can still be had again (pasted back
      // or saved to a file): it is not there at the next opening.
      constexpr int kNotKeptText = 1983;
      boxOwner.WarningBox(WideFromU16(LanguageFormat(kNotKeptText, {static_cast<int64_t>(kLongestRememberedValue)})));
    }
  } catch (...) {
    boxOwner.ErrorBox(ErrorText(std::current_exception()));
  }
}

}  // namespace zelkor
