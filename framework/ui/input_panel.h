// The soft input panel: shown when an edit field that wants typed input gets
// the focus, hidden when it loses it and when a window's loop ends. Its height
// is added to scroll ranges so that the panel never hides the last control.
#pragma once

namespace zelkor {

void HideSIP();
void ShowSIP();
int GetSIPHeight();

}  // namespace zelkor
