#pragma once
// TGC_Ostern: the dates of Easter Sunday or another movable feast over a range
// of years, or the years whose date "ddmmyyyy" begins with given digits; the
// result can be saved as a text file.
#include <memory>
#include <optional>

#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_Ostern final : public TMiniAppWindow {
 public:
  enum Value { FirstYear, LastYear, Digits, ResultText, Feast, ValueCount };

  explicit TGC_Ostern(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return ValueCount; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  void ListDates(TMiniAppObject* sender);
  void SearchDates(TMiniAppObject* sender);
  void SaveResult(TMiniAppObject* sender);

  TMiniAppEdit* FirstYearEdit() const { return first_; }
  TMiniAppEdit* LastYearEdit() const { return last_; }
  TMiniAppEdit* DigitsEdit() const { return digits_; }
  TMiniAppEdit* ResultEdit() const { return result_; }
  TMiniAppComboBox* FeastBox() const { return feast_; }
  TMiniAppButton* ListButton() const { return listButton_; }
  TMiniAppButton* SearchButton() const { return searchButton_; }
  int WrapWidth() const { return charsPerLine_; }

 private:
  // Reads both years (1583 and 8702 when not numbers) and writes them back.
  // Both years, or false after the error box for a refused one.
  bool ReadYears(int& first, int& last);
  std::optional<int> ReadYear(TMiniAppEdit* field, int heading, int fallback);
  int FeastIndex();
  void ShowResult(const std::string& text);

  TMiniAppEdit* first_ = nullptr;
  TMiniAppEdit* last_ = nullptr;
  TMiniAppEdit* digits_ = nullptr;
  TMiniAppEdit* result_ = nullptr;
  TMiniAppComboBox* feast_ = nullptr;
  TMiniAppButton* listButton_ = nullptr;
  TMiniAppButton* searchButton_ = nullptr;
  int charsPerLine_ = 30;
};

std::unique_ptr<TMiniAppWindow> MakeOsternDlg(TMiniAppWindow* owner);

}  // namespace zelkor
