#pragma once
// TGC_Tabelle: reference tables that ship as pictures ("tables\*.bmp" in the
// program folder), chosen by name and shown in a scrollable view.
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/gfx_bitmap.h"
#include "framework/ui/picture_view.h"
#include "framework/ui/scroll_box.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

// Posted to itself after a choice, so the list closes before a big load.
inline constexpr UINT WM_TABLE_LOAD = WM_USER + 1;

class TGC_Tabelle final : public TMiniAppWindow {
 public:
  explicit TGC_Tabelle(TMiniAppWindow* owner);
  ~TGC_Tabelle() override;
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 1; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  void TableChosen(TMiniAppObject* sender);

  TMiniAppComboBox* TableBox() const { return tableBox_; }
  TMiniAppScrollBox* View() const { return view_; }
  const TBitmap& Picture() const { return *picture_; }
  const std::wstring& CurrentFile() const { return currentFile_; }
  int OffsetX() const { return pictureView_->OffsetX(); }
  int OffsetY() const { return pictureView_->OffsetY(); }
  // Where the picture's top-left corner lands in the view's client area.
  POINT PicturePosition() const { return pictureView_->PicturePosition(); }
  int LoadCount() const { return loadCount_; }

 private:
  void LoadTableList();
  std::wstring TablePath(const std::wstring& name) const;
  void LoadCurrent();

  std::unique_ptr<TBitmap> picture_;
  std::wstring currentFile_;
  int loadCount_ = 0;
  TMiniAppComboBox* tableBox_ = nullptr;
  TMiniAppScrollBox* view_ = nullptr;
  TPictureView* pictureView_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeTabelleDlg(TMiniAppWindow* owner);

// The names (without ".bmp") of the bitmaps in the folder, sorted without
// regard to case; empty when the folder is missing.
std::vector<std::wstring> ListTableNames(const std::wstring& folder);

}  // namespace zelkor
