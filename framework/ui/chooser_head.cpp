/*
 * Works out the chooser's head by arithmetic alone, touching no window, with right edges held 4
 * pixels inside the canvas.
 */
#include "framework/ui/chooser_head.h"

#include <algorithm>

namespace zelkor {

TChooserHead LayOutChooserHead(int width, int unit, int lift, int prompt) {
  auto rect = [&](int left, int top, int w) {
    return TControlRect{left, top, std::min(left + w, width - 4), top + unit};
  };
  // At width 240 and unit 20 this is 184: the prompt ends at 188, accept spans 192 to 212, cancel
  // 216 to 236.
  const int beside = width - 2 * unit - 16;  // the room left of the buttons
  const int fieldTop = unit + 8 - std::min(lift, 4);
  TChooserHead head{};
  const bool promptBeside = prompt <= beside;
  const int buttonTop = promptBeside ? 4 : fieldTop;
  head.prompt = rect(4, 4, promptBeside ? beside : width - 8);
  head.accept = rect(width - 2 * unit - 8, buttonTop, unit);
  head.cancel = rect(width - unit - 4, buttonTop, unit);
  head.field = rect(4, fieldTop, promptBeside ? width - 8 : beside);
  head.bottom = fieldTop + unit;
  return head;
}

}  // namespace zelkor
