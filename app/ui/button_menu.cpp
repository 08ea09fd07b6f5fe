/*
 * Keeps the buttons in one list and treats a page as the Slots() entries from first_, which paging
 * moves and hit testing starts at.
 */
#include "app/ui/button_menu.h"

#include <algorithm>

namespace zelkor {

void TButtonMenuList::AddTool(const std::wstring& caption, const std::wstring& bitmapName,
                              const TMiniAppNotifyEvent& launcher) {
  auto b = std::make_unique<TButtonMenu>();
  b->caption = caption;
  b->bitmapName = bitmapName;
  b->launcher = launcher;
  buttons_.push_back(std::move(b));
  UpdateRect(Count() - 1);
}

void TButtonMenuList::UpdateRect(int i) {
  if (!layout_ || layout_->Count() == 0) return;
  // Pages share slots: with 9 of them, button 10 gets slot 1, so HitTest must search the current
  // page only.
  const TControlRect r = layout_->GetRect(i % Slots());
  TButtonMenu& b = GetItem(i);
  b.left = r.left;
  b.top = r.top;
  b.right = r.right;
  b.bottom = r.bottom;
}

// The last page may be short; an empty list gives -1, so HitTest's loop does not run.
int TButtonMenuList::LastVisibleIndex() const { return std::min(first_ + Slots() - 1, Count() - 1); }

void TButtonMenuList::PageForward() {
  first_ += Slots();
  if (first_ >= Count()) first_ = 0;
}

void TButtonMenuList::PageBack() {
  first_ -= Slots();
  // With 20 buttons and 9 slots, going back from 0 gives 19 / 9 * 9 = 18, the last page's start.
  if (first_ < 0) first_ = Count() > 0 ? ((Count() - 1) / Slots()) * Slots() : 0;
}

int TButtonMenuList::HitTest(int x, int y) const {
  for (int i = first_; i <= LastVisibleIndex(); ++i) {
    const TButtonMenu& b = *buttons_[i];
    if (b.left < x && x < b.right && b.top < y && y < b.bottom) return i;
  }
  return -1;
}

}  // namespace zelkor
