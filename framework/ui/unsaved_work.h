#pragma once
// The one question before what the user typed and has not saved goes: the
// window closes, or another text or record takes its place. Yes saves, No
// lets it go, Cancel stays with it.
#include <functional>
#include <string>

namespace zelkor {

class TMiniAppWindow;

// Asks `question` (Yes / No / Cancel) over the window. Yes runs `save`.
// True: go on (saved, or let go with No); false: stay with the work (Cancel,
// or a save that was refused or cancelled, which says why itself).
bool SettleUnsavedWork(TMiniAppWindow& window, const std::wstring& question, const std::function<bool()>& save);

}  // namespace zelkor
