// A picture shown in a scroll box: centred while it is smaller than the view,
// drawn from a margin and moved by the bars while it is larger. The window
// keeps the picture; the view only paints it (with an optional caption in the
// top-left corner) and keeps the scroll offsets.
#pragma once

#include <windows.h>

#include <string>

#include "framework/ui/gfx_bitmap.h"
#include "framework/ui/scroll_box.h"
#include "framework/ui/window.h"

namespace zelkor {

class TPictureView : public TMiniAppHelper {
 public:
  // Takes over the box's paint and scroll events. margin: the background
  // kept round a picture larger than the view.
  TPictureView(TMiniAppScrollBox* box, COLORREF background, int margin);

  // Shows the picture (none: only the background) from its top-left corner,
  // the bars set for its size. The picture must live while it is shown.
  void Show(const TBitmap* picture);
  void SetCaption(const std::wstring& caption);
  // Where the picture's top-left corner lands in the box's client area.
  POINT PicturePosition() const;
  int OffsetX() const { return offsetX_; }
  int OffsetY() const { return offsetY_; }

 private:
  void Paint();
  void Scrolled(int& offset, int delta);

  TMiniAppScrollBox* box_;
  COLORREF background_;
  int margin_;
  const TBitmap* picture_ = nullptr;
  std::wstring caption_;
  int offsetX_ = 0, offsetY_ = 0;
};

// Makes the view for a box of the window (which keeps and frees it).
TPictureView* AddPictureView(TMiniAppWindow* window, TMiniAppScrollBox* box, COLORREF background, int margin);

}  // namespace zelkor
