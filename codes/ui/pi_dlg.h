#pragma once
// TGC_PI: digit search in the digit files of the program folder ("Pi.txt" and
// every "*.dig"), and the digits at a chosen position. A search runs on a
// worker thread; its hits go into the result field piece by piece as they
// are found, so the window answers whatever their number. The worker waits
// while the hits not yet in the field fill their queue: a file with millions
// of hits is searched as fast as the field takes them, and what is kept
// besides the field stays bounded. The field lists at most kShownHitChars of
// hit text: an edit field slows down with every character it holds, so one
// holding millions of hits would keep the window from answering. Beyond that
// the worker only counts, without waiting, and a last line says how many
// hits the field shows of how many. The search button stops the search (and
// the filling of the field), closing the window stops it first; the field
// then keeps the whole lines of hits it shows, and a last line says how many
// of how many found it shows whenever it shows fewer.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codes/ui/background_run.h"
#include "framework/text_handoff.h"
#include "framework/text_utils.h"
#include "framework/ui/edit.h"
#include "framework/ui/field_feeder.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_PI final : public TMiniAppWindow {
 public:
  // Characters of hit text ("position " per hit) the worker may find ahead
  // of the window before it waits.
  static constexpr std::size_t kQueuedHitChars = 65536;
  // Characters of hit text the field lists at most (a hit's position and a
  // blank, before wrapping).
  static constexpr std::size_t kShownHitChars = 1'000'000;

  explicit TGC_PI(TMiniAppWindow* owner);
  ~TGC_PI() override;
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
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  // From the start of a search until its hits are all in the field (or it
  // was stopped).
  bool Searching() const { return searching_; }
  // Hit text found and not yet in the field: queued for the window, being
  // wrapped, or waiting for the field.
  std::size_t KeptHitChars() const;
  // Hits the running (or last) search has found so far.
  int64_t HitsFound() const { return found_; }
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
  // The hits found since the last call, wrapped, into the field's queue,
  // once the field has taken what it had.
  void TakeHits();
  void SearchEnded();
  // Ends the search and the filling of the field where they are.
  void StopSearch();
  void SetSearching(bool on);
  // The field's last line when it lists fewer hits than were found.
  std::wstring ShownOfFoundLine(int64_t shown, bool stopped) const;

  std::vector<std::filesystem::path> files_;
  std::filesystem::path fileName_;
  int64_t fileSize_ = 0;
  int wrapWidth_ = 30;
  bool piMissing_ = false;
  bool searching_ = false;

  // Shared with the worker while a search runs.
  TTextHandoff hits_{kQueuedHitChars};
  std::atomic<int32_t> percent_{-1};
  std::atomic<int64_t> found_{0};
  int64_t listed_ = 0;  // hits handed to the field (the worker's until it ends)
  TBackgroundRun run_;
  std::optional<TWordWrapper> wrapper_;
  std::unique_ptr<TFieldFeeder> feeder_;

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
