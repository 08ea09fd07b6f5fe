#include "codes/ui/pi_dlg.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "codes/digit_files.h"
#include "codes/text_search.h"
#include "codes/word_list.h"
#include "codes/ui/code_tool_support.h"
#include "framework/character_names.h"
#include "framework/file_error.h"
#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/whole_number_field.h"
#include "geo/ui/tool_window_support.h"

namespace zelkor {
namespace {

constexpr int kStopText = 960;
constexpr int kSearchTextFaultText = 393;  // "The search text holds %s at place %d; ..."
constexpr int kShownOfFoundText = 963;         // "The field shows %d of %d hits."
constexpr int kShownOfFoundStoppedText = 964;  // the same, for the hits found before a stop
constexpr UINT_PTR kFeedTimer = 1;
// How often the hits found so far and the progress are taken from the search.
constexpr UINT_PTR kHitsTimer = 2;
constexpr UINT kHitsMilliseconds = 50;

std::filesystem::path AppFolder() { return std::filesystem::path(WideFromU16(Settings.AppDir)); }

// The positions a hit list holds: its runs of digits.
int64_t CountPositions(std::wstring_view list) {
  int64_t count = 0;
  bool inNumber = false;
  for (const wchar_t c : list) {
    const bool digit = c >= L'0' && c <= L'9';
    if (digit && !inNumber) ++count;
    inNumber = digit;
  }
  return count;
}

}  // namespace

TGC_PI::TGC_PI(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(368));
  SetControlsPos(std::make_unique<TControlsPos>(13));
  CreateWnd(L"PiDlg", Settings.GlobalFontHeigth, true, false);
  feeder_ = std::make_unique<TFieldFeeder>(Handle, kFeedTimer);
  files_ = ListDigitFiles(AppFolder());

  TMiniAppMenuPopup* popup = StartToolMenu(this, 0, L"PI.html");
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(367), TMiniAppNotifyEvent::Of<&TGC_PI::SaveResultClick>(this));
  FinishPlainToolMenu(this, popup);

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  const auto rect = [this](int i) { return ControlsPos->GetRect(i); };
  AddLabel(new TMiniAppLabel(this, ToolText(559), rect(0)));
  fileBox_ = AddComboBox(new TMiniAppComboBox(this, rect(1)));
  sizeLabel_ = AddLabel(new TMiniAppLabel(this, L"", rect(2)));
  AddLabel(new TMiniAppLabel(this, ToolText(369), rect(3)));
  AddLabel(new TMiniAppLabel(this, ToolText(370), rect(4)));
  AddLabel(new TMiniAppLabel(this, ToolText(371), rect(5)));
  positionField_ = AddEdit(new TMiniAppEdit(this, L"", rect(6), false, false));
  countField_ = AddEdit(new TMiniAppEdit(this, L"", rect(7), false, false));
  showButton_ = AddButton(new TMiniAppButton(this, ToolText(372), rect(8)));
  AddLabel(new TMiniAppLabel(this, ToolText(373), rect(9)));
  searchField_ = AddEdit(new TMiniAppEdit(this, L"", rect(10), false, false));
  searchButton_ = AddButton(new TMiniAppButton(this, ToolText(374), rect(11)));
  resultField_ = AddEdit(new TMiniAppEdit(this, L"", rect(12), false, true));
  UseScriptFont(resultField_);
  if (Handle) UpdateScrollRange(client.cy);

  for (const auto& file : files_) fileBox_->AddItem(file.stem().wstring());
  fileBox_->SetItemIndex(0);
  fileBox_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_PI::SelectFile>(this));
  showButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_PI::ShowDigitsClick>(this));
  searchButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_PI::SearchClick>(this));
  // Closing during a search stops it and waits for the worker, which looks
  // at its stop flag at every hit and every few hundred bytes, and is woken
  // when it waits for room for its hits.
  OnCloseQuery = TMiniAppCloseQueryEvent::Fn([this](TMiniAppControl*) {
    StopSearch();
    return true;
  });
  wrapWidth_ = resultField_->CharsPerLine();
  SelectFile(this);
  // Pi.txt, the file the tool is for, is missing: said at once, even when
  // another digit file takes its place in the list.
  piMissing_ = std::none_of(files_.begin(), files_.end(), [](const std::filesystem::path& file) {
    return CompareIgnoringCase(file.filename().string(), kPiFileName) == 0;
  });
  if (piMissing_) ErrorBox(FormatToolText(kMissingFileText, {U16FromWide((AppFolder() / kPiFileName).wstring())}));
}

TGC_PI::~TGC_PI() {
  hits_.Close();
  run_.StopAndWait();
}

void TGC_PI::AfterLoadState() {
  if (piMissing_) resultField_->SetText(L"");
}

void TGC_PI::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(13);
  const int h = LayoutUnit(this);
  // The first column as wide as its captions (the size label shows up to
  // "Size 999.9M"); the two field columns share the rest.
  const int w1 = std::max(TextColumnWidth(this, {559, 371, 373}, 4, 2 * h),
                          TextWidth(ToolText(375) + L" 999.9M") + 4);
  const int w2 = std::max(2 * h, (width - 16 - w1) / 2);
  const int x[3] = {4, 8 + w1, 12 + w1 + w2};
  const int w[3] = {w1, w2, w2};
  const auto cell = [&](int row, int column, int high) {
    const int y = 4 + row * (h + 4);
    return TControlRect{x[column], y, x[column] + w[column], y + high};
  };
  auto& r = ControlsPos->Rects;
  r[0] = cell(0, 0, h);
  r[1] = cell(0, 1, 4 * h);  // room for the drop-down list
  for (int i = 0; i < 3; ++i) r[2 + i] = cell(1, i, h);
  for (int i = 0; i < 3; ++i) r[5 + i] = cell(2, i, h);
  r[8] = cell(3, 2, h);
  for (int i = 0; i < 3; ++i) r[9 + i] = cell(4, i, h);
  const int top = 4 + 5 * (h + 4);
  r[12] = {4, top, width - 4, top + 12 * h};
  if (Handle) UpdateScrollRange(height);
}

std::wstring TGC_PI::GetValue(int index) {
  switch (index) {
    case 0: return positionField_->GetText();
    case 1: return countField_->GetText();
    case 2: return searchField_->GetText();
    case 3: return resultField_->GetText();
    default: return {};
  }
}

void TGC_PI::SetValue(int index, const std::wstring& text) {
  TMiniAppEdit* fields[4] = {positionField_, countField_, searchField_, resultField_};
  if (index >= 0 && index < 4) fields[index]->SetText(text);
}

void TGC_PI::SelectFile(TMiniAppObject*) {
  const int index = fileBox_->GetItemIndex();
  if (index < 0 || index >= static_cast<int>(files_.size())) {
    fileName_.clear();
    fileSize_ = 0;
    sizeLabel_->SetText(L"");
    return;
  }
  fileName_ = files_[index];
  fileSize_ = DigitFileSize(fileName_);
  ShowFileSize();
}

bool TGC_PI::CheckFile() {
  if (!fileName_.empty()) return true;
  ErrorBox(FormatToolText(kMissingFileText, {U16FromWide((AppFolder() / kPiFileName).wstring())}));
  return false;
}

void TGC_PI::ShowFileSize() {
  sizeLabel_->SetText(WideFromAnsi(FormatDigitFileSize(AnsiFromWide(ToolText(375)), fileSize_)));
}

void TGC_PI::ShowDigitsClick(TMiniAppObject*) {
  if (searching_ || !CheckFile()) return;
  // Empty fields: from the first digit, as many as can be shown; the
  // fields show the range used.
  const std::optional<int32_t> position =
      ReadWholeNumberOrDefault(this, positionField_, ToolText(369), 1, 1, INT32_MAX, TBelowLow::Return);
  if (!position) return;
  const std::optional<int32_t> count =
      ReadWholeNumberOrDefault(this, countField_, ToolText(370), kMaxDigitCount, 1, INT32_MAX, TBelowLow::Return);
  if (!count) return;
  const TDigitRange range = ClampDigitRange(*position, *count, fileSize_);
  positionField_->SetText(std::to_wstring(range.position));
  countField_->SetText(std::to_wstring(range.count));
  SetFieldText(resultField_, WordWrap(ReadDigits(fileName_, range.position, range.count), wrapWidth_));
}

void TGC_PI::SetSearching(bool on) {
  searching_ = on;
  searchButton_->SetText(ToolText(on ? kStopText : 374));
  for (TMiniAppControl* control : std::initializer_list<TMiniAppControl*>{fileBox_, positionField_, countField_,
                                                                          showButton_, searchField_}) {
    EnableWindow(control->Handle, !on);
  }
}

void TGC_PI::SearchClick(TMiniAppObject*) {
  if (searching_) {
    StopSearch();
    return;
  }
  // Read as "?", a character Windows-1252 cannot hold would match any digit.
  const std::optional<std::string> read = ReadableText(searchField_, ToolText(373));
  if (!read) return;
  const std::string& pattern = *read;
  if (pattern.empty()) {
    resultField_->SetText(L"");
    return;
  }
  if (const auto fault = FindSearchTextFault(U16FromWide(searchField_->GetText()))) {
    ErrorBox(FormatToolText(kSearchTextFaultText, {CharacterName(fault->character), fault->place}));
    return;
  }
  if (!CheckFile()) return;
  auto stream = std::make_shared<std::ifstream>(fileName_, std::ios::binary);
  if (!*stream) {
    throw FileException("Cannot open the digit file " + fileName_.filename().string(), fileName_, FileAction::Open);
  }

  hits_.Open();
  percent_ = -1;
  found_ = 0;
  listed_ = 0;
  wrapper_.emplace(wrapWidth_);
  feeder_->Open(resultField_);
  SetSearching(true);
  SetTimer(Handle, kHitsTimer, kHitsMilliseconds, nullptr);
  run_.Start(Handle, [this, stream, pattern](const std::atomic<bool>& stop) {
    TTextSearch search;
    search.Stream = stream.get();
    search.Text = pattern;
    std::size_t listedChars = 0;
    search.OnFound = [this, &stop, &listedChars](int64_t position, bool& cancel) {
      found_.fetch_add(1, std::memory_order_relaxed);
      if (listedChars >= kShownHitChars) {
        // The field lists no more: this hit is only counted.
        cancel = stop;
        return;
      }
      const std::string hit = std::to_string(position) + ' ';
      listedChars += hit.size();
      ++listed_;
      // Waits here while the window is behind; a stop ends the wait.
      cancel = !hits_.Put(hit) || stop;
    };
    search.OnProgress = [this, &stop](int32_t percent, bool& cancel) {
      percent_ = percent;
      cancel = stop;
    };
    search.Search();
  });
}

void TGC_PI::TakeHits() {
  // The field first takes what it has: hits wait in their bounded queue, not
  // in the field's.
  if (!wrapper_ || feeder_->Pending() >= TFieldFeeder::kPieceChars) return;
  const std::string hits = hits_.Take();
  if (!hits.empty()) feeder_->Append(WideFromAnsi(wrapper_->Add(hits)));
}

std::size_t TGC_PI::KeptHitChars() const { return hits_.Size() + feeder_->Pending(); }

void TGC_PI::SearchEnded() {
  if (!run_.Running()) return;
  KillTimer(Handle, kHitsTimer);
  const bool stopped = run_.StopRequested();
  try {
    run_.Finish();
  } catch (const std::ios_base::failure& e) {
    StopSearch();
    ShowFileSize();
    // The file was cut short under the search: the user reads it as a file that cannot be read.
    throw FileException(e.what(), fileName_, FileAction::Read);
  } catch (...) {
    StopSearch();
    ShowFileSize();
    throw;
  }
  ShowFileSize();
  if (stopped) {
    StopSearch();
    return;
  }
  // Found all: the rest goes in, and the list in the field is complete.
  std::string rest = wrapper_->Add(hits_.Take());
  rest += wrapper_->Finish();
  std::wstring last = WideFromAnsi(rest);
  if (listed_ < found_) {
    if (!last.empty()) last += L"\r\n";
    last += ShownOfFoundLine(listed_, false);
  }
  feeder_->Append(last);
  wrapper_.reset();
  feeder_->Close([this] { SetSearching(false); });
}

void TGC_PI::StopSearch() {
  KillTimer(Handle, kHitsTimer);
  hits_.Close();  // a worker waiting for room sees the stop at once
  run_.StopAndWait();
  hits_.Take();
  feeder_->Stop();
  wrapper_.reset();
  if (!searching_) return;
  // The field ends in whole lines of hits; it says when they are fewer than
  // were found: those only counted, and those dropped here on their way to
  // the field (in the queue, in the line being wrapped, waiting for the
  // field).
  const int64_t shown = CountPositions(resultField_->GetText());
  if (shown < found_) AppendToField(resultField_, ShownOfFoundLine(shown, true));
  SetSearching(false);
  ShowFileSize();  // in place of the progress
}

std::wstring TGC_PI::ShownOfFoundLine(int64_t shown, bool stopped) const {
  return FormatToolText(stopped ? kShownOfFoundStoppedText : kShownOfFoundText, {shown, found_.load()});
}

bool TGC_PI::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message == kBackgroundRunEnded) {
    // Not the end of a run stopped before this one started.
    if (run_.IsCurrentEnd(wParam)) SearchEnded();
  } else if (message == WM_TIMER && wParam == kHitsTimer) {
    if (run_.Running()) {
      TakeHits();
      if (const int32_t percent = percent_; percent >= 0) sizeLabel_->SetText(std::to_wstring(percent));
    }
  } else if (message == WM_TIMER && feeder_->Continue(wParam)) {
    // The field took a piece: the hits waiting go on as fast as it takes them.
    if (run_.Running()) TakeHits();
  } else {
    return false;
  }
  result = 0;
  return true;
}

void TGC_PI::SaveResultClick(TMiniAppObject*) { SaveFieldAsTextFile(this, resultField_, 169); }

std::unique_ptr<TMiniAppWindow> MakePiDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_PI>(owner); }

}  // namespace zelkor
