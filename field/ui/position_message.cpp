// The position page's way to the text-message window. The program has no
// text-message service yet, so the entry says so.
#include "field/ui/locator_dlg.h"
#include "framework/ui/tool_window.h"

namespace zelkor {

void SendPositionAsTextMessage(TMiniAppWindow* owner, const std::string&) {
  owner->MessageBox(ToolText(630), MB_ICONEXCLAMATION);
}

}  // namespace zelkor
