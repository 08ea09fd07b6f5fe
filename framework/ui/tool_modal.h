// How a tool window is shown over its owner: modally, with the values it
// remembers restored before and stored after, and its system window destroyed
// before the object goes.
#pragma once

#include <functional>
#include <memory>

#include "framework/ui/window.h"

namespace zelkor {

// Deletes a tool window after destroying its system window while the whole
// object still exists, so that a derived HandleMessage still sees WM_DESTROY.
struct ToolCloser {
  void operator()(TMiniAppWindow* window) const;
};

template <class Window>
using TToolWindowPtr = std::unique_ptr<Window, ToolCloser>;

// Restores the window's values from Settings.DialogIniFile (section: its
// window key), runs prepare (which may change them), shows the window modally
// and stores the values again. A state file that cannot be read is reported in
// the window's error box, one that cannot be written in its owner's (the
// window's own when it has none); the window is shown either way.
void ShowToolModal(TMiniAppWindow& window, const std::function<void()>& prepare = {});

}  // namespace zelkor
