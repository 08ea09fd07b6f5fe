#include "framework/ui/tool_modal.h"

#include <exception>
#include <string>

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
  try {
    SaveState(window, file, window.ClassName(), kLongestRememberedValue);
  } catch (...) {
    // The window is hidden by now: the box goes over the one below it.
    auto* owner = dynamic_cast<TMiniAppWindow*>(window.Parent);
    (owner ? *owner : window).ErrorBox(ErrorText(std::current_exception()));
  }
}

}  // namespace zelkor
