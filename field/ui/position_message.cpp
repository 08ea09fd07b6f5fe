// The position page's way to the text-message window: the mean position as
// the message text, or a note that the device sends no text messages.
#include <optional>

#include "field/ui/locator_dlg.h"
#include "field/ui/sms_dlg.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"

namespace zelkor {

void SendPositionAsTextMessage(TMiniAppWindow* owner, const std::string& position) {
  if (!TextMessagesAvailable()) {
    owner->MessageBox(ToolText(630), MB_ICONEXCLAMATION);
    return;
  }
  OpenTextMessageWindow(owner, std::nullopt, WideFromAnsi(position));
}

}  // namespace zelkor
