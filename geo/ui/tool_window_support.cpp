#include "geo/ui/tool_window_support.h"

#include "framework/ui/window_helpers.h"

namespace zelkor {

void FinishToolMenu(TMiniAppWindow* window, TMiniAppMenuPopup* popup) {
  AddDialogIO(window, popup);
  AddWGS84Type(window, popup);
  window->GetMainMenu()->CreateMenuBar();
}

}  // namespace zelkor
