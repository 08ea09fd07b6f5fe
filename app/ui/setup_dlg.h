// TGC_Setup: the settings dialog. It edits the settings in memory: the
// working folder, the OziExplorer folders, the phone list, the font heights,
// the tool menu's page speed and the two font names. Zelkor.ini is written
// when the user leaves the program and agrees to save, or picks a language.
#pragma once

#include <memory>
#include <string>

#include "framework/ui/edit.h"
#include "framework/ui/menus.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_Setup final : public TMiniAppWindow {
 public:
  explicit TGC_Setup(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;

  // Accept: the fields into the settings, then close. Cancel: close only.
  void AcceptCommand(TMiniAppObject* sender);
  void CancelCommand(TMiniAppObject* sender);

  TMiniAppEdit* Edit(int i) const { return edits_[i]; }  // 0 work folder ... 7 page speed
  TMiniAppButton* BrowseButton(int i) const { return browse_[i]; }
  TMiniAppComboBox* VariableFontBox() const { return variFont_; }
  TMiniAppComboBox* FixedFontBox() const { return monoFont_; }

 private:
  std::wstring FontRangeText();
  bool ReadPathFields(std::u16string (&paths)[4]);
  void BrowseFolder(int row);
  void BrowsePhoneList(TMiniAppObject* sender);
  void VariableFontChanged(TMiniAppObject* sender);
  void FixedFontChanged(TMiniAppObject* sender);

  TMiniAppLabel* labels_[10] = {};
  TMiniAppLabel* rangeLabel_ = nullptr;  // the font heights this screen takes
  TMiniAppEdit* edits_[8] = {};
  TMiniAppButton* browse_[4] = {};
  TMiniAppComboBox* variFont_ = nullptr;
  TMiniAppComboBox* monoFont_ = nullptr;
  // The folders the path fields showed when the dialog opened (the phone
  // list's folder for the last): a path typed there is read from them.
  std::wstring shownFolders_[4];
  // The texts the path fields opened with: a folder left as it was is kept
  // even where the disk does not hold it now (a card taken out).
  std::wstring openedWith_[4];
  TMiniAppMenuItem* cancelItem_ = nullptr;
  TMiniAppMenuItem* acceptItem_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeSetupDlg(TMiniAppWindow* owner);

// The folder text as the settings keep it: "\" appended unless it ends in
// "\" or "/" (an empty text becomes "\").
std::wstring WithFolderDelimiter(const std::wstring& folder);

// What a font height or speed field gives. A decimal integer in low..high is
// taken (blanks around it ignored); a negative one stands for its absolute
// value and an empty field for the fallback (the current height, or speed 8),
// both shown in the field before they are taken; an integer outside the range
// and any other text are refused.
// The largest font height whose windows every tool lays out whole at the
// screen size (the layout test checks each tool at it): a word of a button
// must still fit the screen's width. The settings dialog takes no larger
// one; a larger one loaded from Zelkor.ini is used as this one, and the user
// is told so.
int32_t LargestFontHeight(bool largeScreen);

struct TSetupNumber {
  enum Kind { Taken, Rewritten, Refused };
  int32_t value;
  Kind kind;
};
TSetupNumber ReadSetupNumber(const std::wstring& text, int32_t fallback, int32_t low, int32_t high);

}  // namespace zelkor
