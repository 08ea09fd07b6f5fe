#pragma once
// TGC_PI: digit search in the digit files of the program folder ("Pi.txt" and
// every "*.dig"), and the digits at a chosen position. A search runs inside
// the command with the window kept alive; the search button then stops it,
// and closing the window stops it first and closes once it has ended.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_PI final : public TMiniAppWindow {
 public:
  explicit TGC_PI(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 4; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;
  // Without Pi.txt the remembered hits and digits came from it or from a file
  // that is no longer first: they are cleared.
  void AfterLoadState() override;

  void SelectFile(TMiniAppObject* sender);
  void ShowDigitsClick(TMiniAppObject* sender);
  // Starts a search, or stops the one that runs.
  void SearchClick(TMiniAppObject* sender);
  void SaveResultClick(TMiniAppObject* sender);

  bool Searching() const { return searching_; }
  const std::vector<std::filesystem::path>& Files() const { return files_; }
  TMiniAppComboBox* FileBox() const { return fileBox_; }
  TMiniAppLabel* SizeLabel() const { return sizeLabel_; }
  TMiniAppEdit* PositionField() const { return positionField_; }
  TMiniAppEdit* CountField() const { return countField_; }
  TMiniAppEdit* SearchField() const { return searchField_; }
  TMiniAppEdit* ResultField() const { return resultField_; }
  TMiniAppButton* ShowButton() const { return showButton_; }
  TMiniAppButton* SearchButton() const { return searchButton_; }

 private:
  bool CheckFile();
  void ShowFileSize();
  void ShowHits();
  // Handles waiting messages at most every few dozen milliseconds; true when
  // the search is to end.
  bool KeepResponsive(bool force);
  void SetSearching(bool on);

  std::vector<std::filesystem::path> files_;
  std::filesystem::path fileName_;
  int64_t fileSize_ = 0;
  int wrapWidth_ = 30;
  std::string hitList_;
  bool piMissing_ = false;
  bool searching_ = false;
  bool stopRequested_ = false;
  bool closeRequested_ = false;
  uint64_t lastPump_ = 0;
  uint64_t lastShown_ = 0;
  uint64_t showInterval_ = 0;
  int32_t lastPercent_ = -1;

  TMiniAppComboBox* fileBox_ = nullptr;
  TMiniAppLabel* sizeLabel_ = nullptr;
  TMiniAppEdit* positionField_ = nullptr;
  TMiniAppEdit* countField_ = nullptr;
  TMiniAppButton* showButton_ = nullptr;
  TMiniAppEdit* searchField_ = nullptr;
  TMiniAppButton* searchButton_ = nullptr;
  TMiniAppEdit* resultField_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakePiDlg(TMiniAppWindow* owner);

}  // namespace zelkor
