/*
 * Paints a picture into a scroll box whose events it takes over. Show stores the picture, returns
 * to its top-left corner and sets the bars; each bar movement then changes an offset and
 * invalidates the box, and the next paint places the picture from those offsets.
 */
#include "framework/ui/picture_view.h"

#include <algorithm>
#include <memory>

#include "framework/ui/gfx_canvas.h"

namespace zelkor {

TPictureView::TPictureView(TMiniAppScrollBox* box, COLORREF background, int margin)
    : box_(box), background_(background), margin_(margin) {
  // The handlers capture this, so the view has to stay at one address for as long as the box can
  // raise events.
  box_->OnPaint = TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) { Paint(); });
  box_->OnHScroll = TMiniAppScrollEvent::Fn([this](TMiniAppControl*, int delta) { Scrolled(offsetX_, delta); });
  box_->OnVScroll = TMiniAppScrollEvent::Fn([this](TMiniAppControl*, int delta) { Scrolled(offsetY_, delta); });
}

void TPictureView::Show(const TBitmap* picture) {
  picture_ = picture;
  offsetX_ = offsetY_ = 0;
  RECT c{};
  box_->GetClientRect(c);
  const int width = picture_ ? std::max(0, picture_->Width()) : 0;
  const int height = picture_ ? std::max(0, picture_->Height()) : 0;
  // The page is one more than the view because a bar's range includes both ends. With a picture of
  // 300, a margin of 10 and a view of 200, the last position is 320 - 201 + 1 = 120, which puts
  // the right margin exactly at the view's edge.
  box_->SetHorzScroll({0, width + 2 * margin_, c.right - c.left + 1, 0, 0});
  box_->SetVertScroll({0, height + 2 * margin_, c.bottom - c.top + 1, 0, 0});
  InvalidateRect(box_->Handle, nullptr, FALSE);
}

void TPictureView::SetCaption(const std::wstring& caption) {
  caption_ = caption;
  InvalidateRect(box_->Handle, nullptr, FALSE);
}

POINT TPictureView::PicturePosition() const {
  RECT c{};
  box_->GetClientRect(c);
  const int width = picture_ ? picture_->Width() : 0, height = picture_ ? picture_->Height() : 0;
  // Larger than the view: from the margin, scrolled; smaller: centred.
  auto place = [this](int start, int size, int picture, int offset) {
    // The margins count in the choice: in a view of 200 with a margin of 10, a picture of 190
    // already starts at the margin, while one of 100 starts at 50.
    return picture + 2 * margin_ > size ? start + margin_ - offset : start + (size - picture) / 2;
  };
  return {place(c.left, c.right - c.left, width, offsetX_), place(c.top, c.bottom - c.top, height, offsetY_)};
}

void TPictureView::Paint() {
  if (!box_->Handle) return;
  HDC dc = GetDC(box_->Handle);
  if (!dc) return;
  {
    // The inner block destroys the canvas before its device context is released.
    TCanvas canvas(dc);
    RECT c{};
    box_->GetClientRect(c);
    canvas.Pen.Color = background_;
    canvas.Brush.Color = background_;
    canvas.FillRect(c);
    canvas.ClipTo(c);
    if (picture_ && !picture_->Empty()) {
      const POINT at = PicturePosition();
      canvas.Draw(at.x, at.y, *picture_);
    }
    if (!caption_.empty()) {
      canvas.Font.Color = RGB(255, 255, 255);
      canvas.Brush.Style = TBrushStyle::Clear;
      canvas.WriteText(c.left + 5, c.top + 5, caption_);
    }
  }
  ReleaseDC(box_->Handle, dc);
}

void TPictureView::Scrolled(int& offset, int delta) {
  offset = std::max(0, offset + delta);
  InvalidateRect(box_->Handle, nullptr, FALSE);
}

TPictureView* AddPictureView(TMiniAppWindow* window, TMiniAppScrollBox* box, COLORREF background, int margin) {
  return window->AddHelper(std::make_unique<TPictureView>(box, background, margin));
}

}  // namespace zelkor
