// The head the file and folder choosers share: the prompt, the accept and
// cancel buttons ("S" or "L", and "X") and the name or folder field below
// them.
#pragma once

#include "framework/ui/control.h"

namespace zelkor {

struct TChooserHead {
  TControlRect prompt, accept, cancel, field;
  int bottom;  // the lowest edge of the head
};

// The head on a canvas `width` pixels wide. `unit` is the row height and
// the width of a button, `lift` how far the field's row reaches up into the
// gap below the prompt's (at most the gap of 4), `prompt` the width of the
// prompt's text. The buttons stand beside the prompt while it fits there; a
// longer prompt (a large font, a long word) takes the whole first row and
// the buttons stand beside the field.
TChooserHead LayOutChooserHead(int width, int unit, int lift, int prompt);

}  // namespace zelkor
