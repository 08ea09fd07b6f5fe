// The buttons of the graphic tool menu: one per tool, in registration order,
// shown in pages of as many buttons as the layout has slots.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/control.h"

namespace zelkor {

struct TButtonMenu {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // icon rectangle, client coordinates
  std::wstring bitmapName;
  std::wstring caption;  // parts separated by "|" become caption lines
  TMiniAppNotifyEvent launcher;
};

class TButtonMenuList {
 public:
  // layout: the slots of one page (not owned).
  explicit TButtonMenuList(const TControlsPos* layout) : layout_(layout) {}

  // Appends a button in the next slot.
  void AddTool(const std::wstring& caption, const std::wstring& bitmapName, const TMiniAppNotifyEvent& launcher);
  // Gives button i the rectangle of its slot again (after a new layout).
  void UpdateRect(int i);
  TButtonMenu& GetItem(int i) { return *buttons_.at(i); }
  const TButtonMenu& GetItem(int i) const { return *buttons_.at(i); }
  int Count() const { return static_cast<int>(buttons_.size()); }
  int Slots() const { return layout_ && layout_->Count() > 0 ? layout_->Count() : 1; }

  int FirstVisibleIndex() const { return first_; }
  int LastVisibleIndex() const;
  int CurrentPage() const { return first_ / Slots(); }
  int PageCount() const { return (Count() + Slots() - 1) / Slots(); }
  // Turn the page; both wrap around.
  void PageForward();
  void PageBack();

  // The button of the current page whose icon holds the point strictly
  // inside its rectangle; -1 when none.
  int HitTest(int x, int y) const;

 private:
  const TControlsPos* layout_;
  std::vector<std::unique_ptr<TButtonMenu>> buttons_;
  int first_ = 0;
};

}  // namespace zelkor
