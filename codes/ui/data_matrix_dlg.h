#pragma once
// TGC_Datamatrix: turns a text into a Data Matrix symbol in a chosen
// encodation, module size and symbol size, shows it in a scrollable view, and
// saves the picture as BMP or JPEG; any BMP or JPEG picture opens into the
// same view.
#include <memory>
#include <string>

#include "codes/data_matrix.h"
#include "framework/ui/edit.h"
#include "framework/ui/gfx_bitmap.h"
#include "framework/ui/picture_view.h"
#include "framework/ui/scroll_box.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

// Posted to itself after a picture file was chosen: loads it.
inline constexpr UINT WM_DATAMATRIX_LOAD = WM_USER + 1;

class TGC_Datamatrix final : public TMiniAppWindow {
 public:
  explicit TGC_Datamatrix(TMiniAppWindow* owner);
  ~TGC_Datamatrix() override;
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 2; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  void GenerateClick(TMiniAppObject* sender);
  void SayingClick(TMiniAppObject* sender);
  void SavePictureClick(TMiniAppObject* sender);
  void OpenPictureClick(TMiniAppObject* sender);

  // Writes the picture to the file: ".BMP" (any case) as a BMP file, any
  // other name as a JPEG file. Errors are shown in the error box; false then.
  bool SavePicture(const std::wstring& fileName);
  // Loads the current picture file as BMP or JPEG by its extension; an error
  // box and the old picture when it cannot be read.
  void LoadPicture();

  TMiniAppEdit* TextField() const { return textField_; }
  TMiniAppEdit* ModuleField() const { return moduleField_; }
  TMiniAppComboBox* SizeBox() const { return sizeBox_; }
  TMiniAppComboBox* EncodationBox() const { return encodationBox_; }
  TMiniAppButton* SayingButton() const { return sayingButton_; }
  TMiniAppButton* GenerateButton() const { return generateButton_; }
  TMiniAppScrollBox* View() const { return view_; }
  const TBitmap& Picture() const { return *picture_; }
  bool PictureShown() const { return pictureShown_; }
  const std::wstring& SizeText() const { return sizeText_; }
  const std::wstring& PictureFile() const { return pictureFile_; }
  int OffsetX() const { return pictureView_->OffsetX(); }
  int OffsetY() const { return pictureView_->OffsetY(); }
  // Where the picture's top-left corner lands in the view's client area.
  POINT PicturePosition() const { return pictureView_->PicturePosition(); }

 private:
  std::wstring StartFolder() const;
  std::wstring ProposedName() const;

  TMiniAppEdit* textField_ = nullptr;
  TMiniAppEdit* moduleField_ = nullptr;
  TMiniAppComboBox* sizeBox_ = nullptr;
  TMiniAppComboBox* encodationBox_ = nullptr;
  TMiniAppButton* sayingButton_ = nullptr;
  TMiniAppButton* generateButton_ = nullptr;
  TMiniAppScrollBox* view_ = nullptr;
  std::unique_ptr<TDataMatrix> symbol_;
  std::unique_ptr<TBitmap> picture_;
  std::wstring pictureFile_;
  bool pictureShown_ = false;
  std::wstring sizeText_;
  TPictureView* pictureView_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeDatamatrixDlg(TMiniAppWindow* owner);

}  // namespace zelkor
