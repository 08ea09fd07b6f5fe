// The logger window's making: menus, controls, layout and remembered values.
#include "field/ui/logger_dlg.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "framework/file_error_text.h"
#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/ui/picker_size.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/menus.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "geo/ui/tool_window_support.h"

namespace zelkor {
namespace {

constexpr COLORREF kGrey = RGB(230, 230, 230);

}  // namespace

TGC_Logger::TGC_Logger(TMiniAppWindow* owner, TLogBookFiles& files)
    : TMiniAppWindow(owner, true), files_(files), log_(files) {
  SetCaptionText(ToolText(82));
  SetControlsPos(std::make_unique<TControlsPos>(ControlCount));
  CreateWnd(L"LoggerDlg", Settings.GlobalFontHeigth, false, false);
  OnCloseQuery = TMiniAppCloseQueryEvent::Of<&TGC_Logger::CloseQuery>(this);
  GuardsUnsavedWork = true;
  CreateMenus();
  CreateControls();
  shownForm_ = FormState();
}

TGC_Logger::~TGC_Logger() { log_.CloseFile(); }

TMiniAppNotifyEvent TGC_Logger::Command(void (TGC_Logger::*method)(TMiniAppObject*)) {
  return TMiniAppNotifyEvent::Fn([this, method](TMiniAppObject* sender) {
    if (importing_) return;
    failureTold_.clear();
    try {
      // Another program may have added or removed records since the last command.
      RefreshCount();
      (this->*method)(sender);
    } catch (const LogBookBusyException& e) {
      // Another program is changing the log book longer than a command waits:
      // this one did nothing, and what the form holds stays in it. A command
      // that already said so (its edit failed on it, and what it read next
      // failed the same way) says it once.
      const std::wstring text = WideFromU16(FileErrorText(e));
      if (text != failureTold_) ErrorBox(text);
    }
  });
}

void TGC_Logger::CreateMenus() {
  TMiniAppMainMenu* menu = GetMainMenu();
  auto close = TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) { PostMessageW(Handle, WM_CLOSE, 0, 0); });
  AddMenuItem(this, menu, ToolText(4), close);
  TMiniAppMenuPopup* popup = menu->AddPopup(ToolText(1));
  AddMenuItem(this, popup, ToolText(491), Command(&TGC_Logger::ExportFieldNotesClick));
  AddMenuItem(this, popup, ToolText(577), Command(&TGC_Logger::ImportFieldNotesClick));
  AddMenuItem(this, popup, ToolText(581), Command(&TGC_Logger::EditHeaderClick));
  AddMenuItem(this, popup, ToolText(582), Command(&TGC_Logger::EditSignatureClick));
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(501), Command(&TGC_Logger::WebPageClick));
  AddMenuItem(this, popup, ToolText(492), Command(&TGC_Logger::AddCacheClick));
  TMiniAppMenuPopup* smileys = popup->AddPopup(ToolText(502));
  for (int i = 0; i < kSmileyCount; ++i)
    AddMenuItem(this, smileys, ToolText(503 + i), TMiniAppNotifyEvent::Fn([this, i](TMiniAppObject*) {
                  if (!importing_) InsertSmiley(i);
                }));
  TMiniAppMenuPopup* placeholders = popup->AddPopup(ToolText(526));
  for (int j = 0; j < kPlaceholderCount; ++j)
    AddMenuItem(this, placeholders, ToolText(527 + j), TMiniAppNotifyEvent::Fn([this, j](TMiniAppObject*) {
                  if (!importing_) InsertPlaceholder(j);
                }));
  AddMenuItem(this, popup, ToolText(497), Command(&TGC_Logger::ChangeCodeClick));
  AddMenuItem(this, popup, ToolText(498), Command(&TGC_Logger::ChangeNameClick));
  AddMenuItem(this, popup, ToolText(4), close);
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(300), Command(&TGC_Logger::OpenLogClick));
  AddMenuItem(this, popup, ToolText(495), Command(&TGC_Logger::NewLogClick));
  AddMenuItem(this, popup, ToolText(560), Command(&TGC_Logger::GpxImportClick));
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(135),
              TMiniAppNotifyEvent::Fn([](TMiniAppObject*) { ShowToolHelp(L"Logger.html"); }));
  FinishToolMenu(this, popup);
}

void TGC_Logger::CreateControls() {
  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  auto rect = [this](Control c) { return ControlsPos->GetRect(c); };
  auto label = [&](Control c, const std::wstring& text, bool grey) {
    TMiniAppLabel* l = AddLabel(new TMiniAppLabel(this, text, rect(c)));
    if (grey) l->SetBackColor(kGrey);
    controls_[c] = l;
  };
  auto button = [&](Control c, const std::wstring& text, void (TGC_Logger::*method)(TMiniAppObject*)) {
    controls_[c] = AddButton(new TMiniAppButton(this, text, rect(c)));
    controls_[c]->SetOnCommand(Command(method));
  };
  auto texts = [](int first, int last) {
    std::vector<std::wstring> out;
    for (int n = first; n <= last; ++n) out.push_back(ToolText(n));
    return out;
  };
  auto boxOf = [&](Control c, const std::vector<std::wstring>& items, int selected) {
    TMiniAppComboBox* b = AddComboBox(new TMiniAppComboBox(this, rect(c)));
    for (const std::wstring& item : items) b->AddItem(item);
    b->SetItemIndex(selected);
    controls_[c] = b;
  };

  // Empty until a log shows a record: no cache is made up.
  label(NameLabel, L"", true);
  controls_[NameLabel]->SetOnCommand(Command(&TGC_Logger::NameSearchClick));
  button(PreviousButton, L"<", &TGC_Logger::PreviousClick);
  button(NextButton, L">", &TGC_Logger::NextClick);
  button(StoreButton, L"S", &TGC_Logger::StoreClick);
  label(NumberLabel, L"", true);
  label(ReservedLabel, L"", true);
  label(CodeLabel, L"", true);
  controls_[CodeLabel]->SetOnCommand(Command(&TGC_Logger::CodeSearchClick));
  label(PositionLabel, L"", true);
  std::vector<std::wstring> kinds = texts(258, 264);
  for (const std::wstring& t : texts(488, 490)) kinds.push_back(t);
  boxOf(KindBox, kinds, 0);
  button(DescriptionButton, L"D", &TGC_Logger::DescriptionClick);
  date_ = AddDate(new TMiniDate(this, L"", rect(DatePicker)));
  controls_[DatePicker] = date_;
  time_ = AddTime(new TMiniTime(this, L"", rect(TimePicker)));
  controls_[TimePicker] = time_;
  button(NowButton, ToolText(266), &TGC_Logger::NowClick);
  button(MapButton, L"O", &TGC_Logger::MapClick);
  label(LogTextCaption, ToolText(267), false);
  logText_ = AddEdit(new TMiniAppEdit(this, L"", rect(LogTextEdit), false, true));
  controls_[LogTextEdit] = logText_;
  label(RemarkCaption, ToolText(268), false);
  remark_ = AddEdit(new TMiniAppEdit(this, L"", rect(RemarkEdit), false, true));
  controls_[RemarkEdit] = remark_;
  label(RatingCaption, ToolText(269), false);
  boxOf(RatingBox, texts(249, 253), kDefaultRating);
  label(Choice2Caption, ToolText(270), false);
  boxOf(Choice2Box, texts(254, 257), 0);
  label(Choice3Caption, ToolText(271), false);
  boxOf(Choice3Box, {L"1", L"2", L"3", L"4", L"5"}, 0);
  label(Choice4Caption, ToolText(272), false);
  boxOf(Choice4Box, {L"1", L"2", L"3", L"4", L"5"}, 0);
  flag_ = AddCheckBox(new TMiniAppCheckBox(this, L"", rect(FlagBox)));
  controls_[FlagBox] = flag_;
  label(FlagCaption, ToolText(265), false);
  label(FileLabel, L"", true);
  controls_[FileLabel]->SetOnCommand(Command(&TGC_Logger::OpenLogClick));
  NowClick(nullptr);
}

void TGC_Logger::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(ControlCount);
  const int h = TextExtent(L"H").cy;
  const bool large = IsLargeScreen();
  const int A = large ? h + 3 : h + 1;
  const int B = large ? h + 6 : h + 5;
  const int C = large ? 5 : 0;
  const int D = large ? 10 : 4;
  const int R = 5 * A + 5 * B + 5 * C + B * D;
  const int W = width;
  auto& rects = ControlsPos->Rects;
  auto put = [&](Control c, int left, int top, int w, int hh) {
    rects[c] = {left, top, left + std::max(w, 1), top + std::max(hh, 1)};
  };
  // Captions as wide as their texts in either language, at least as the
  // fixed grid wants them; the fields beside them follow.
  const int caption = TextColumnWidth(this, {269, 270, 271, 272}, 4, 4 * A);
  const int flagCaption = TextColumnWidth(this, {265}, 4, 3 * A);
  const int codeWidth = std::max(4 * A, static_cast<int>(TextExtent(L"GCWWWWWWWW").cx) + 4);

  put(NameLabel, 4, 6, W - 3 * B - 20, A);
  put(PreviousButton, W - 3 * B - 12, 4, B, B);
  put(NextButton, W - 2 * B - 8, 4, B, B);
  put(StoreButton, W - B - 4, 4, B, B);
  put(NumberLabel, 4, A + 8, 2 * A, A);
  put(ReservedLabel, 2 * A + 14, A + 8, 2 * A, A);
  // The kind box shows its longest item whole when closed: beside the code
  // while that row has room, else on the row of "now", left of the button.
  const int kindNeed = ListColumnWidth(this, {258, 259, 260, 261, 262, 263, 264, 488, 489, 490}, 3 * B);
  const int codeLeft = 4 * A + 24;
  const int rowRoom = W - B - 8 - (codeLeft + codeWidth + 4);
  const bool kindBesideCode = kindNeed <= rowRoom;
  const int kindWidth = std::min(rowRoom, std::max(kindNeed, std::clamp(W / 4, 3 * B, 4 * B)));
  const int rightOfForm = kindBesideCode ? W - B - 8 - kindWidth - 4 : W - B - 8;
  put(CodeLabel, codeLeft, A + 8, std::min(codeWidth, rightOfForm - codeLeft), A);
  put(PositionLabel, 4, 2 * A + 10, std::max(8 * A + 20, rightOfForm - 4), A);
  put(DescriptionButton, W - B - 4, B + 10, B, B);

  // The pickers as wide as their widest date and time; where
  // they leave no room for "now" and "O" (or the kind box needs that row),
  // those two take a row of their own and everything below moves down.
  // At small fonts the pickers are higher than a row of B (PickerHeight);
  // the rows below move down by what they take beyond it.
  const int pickerTop = 3 * A + 14;
  const int P = PickerHeight(this, B);
  const int dateWidth = std::max(4 * B, DatePickerWidth(this));
  const int timeWidth = std::max(4 * B, TimePickerWidth(this));
  put(DatePicker, 4, pickerTop, dateWidth, P);
  put(TimePicker, dateWidth + 8, pickerTop, timeWidth, P);
  const int nowWidth = std::max(3 * B, TextColumnWidth(this, {266}, 12, 3 * B));
  int buttonTop = pickerTop;
  int dy = P - B;
  if (!kindBesideCode || dateWidth + timeWidth + 12 + nowWidth + B + 8 > W - 4) {
    buttonTop = pickerTop + P + 4;
    dy = P + 4;
  }
  const int nowLeft = W - B - 8 - nowWidth;
  if (kindBesideCode) {
    put(KindBox, W - B - 8 - kindWidth, B + 8, kindWidth, 8 * B);
  } else {
    put(KindBox, 4, buttonTop, nowLeft - 8, 8 * B);
  }
  put(NowButton, nowLeft, buttonTop, nowWidth, B);
  put(MapButton, W - B - 4, buttonTop, B, B);
  put(LogTextCaption, 4, dy + 3 * A + B + 18, W - 8, A);
  put(LogTextEdit, 4, dy + 4 * A + B + 20, W - 8, B * D);
  put(RemarkCaption, 4, dy + 4 * A + B + C + B * D + 24, W - 8, A);
  put(RemarkEdit, 4, dy + 5 * A + B + 2 * C + B * D + 26, W - 8, 4 * B);
  put(RatingCaption, 4, dy + 5 * A + 5 * B + 3 * C + B * D + 32, caption, A);
  put(RatingBox, caption + C + 8, dy + 5 * A + 5 * B + 2 * C + B * D + 30, W - caption - C - 12, 6 * B);
  put(Choice2Caption, 4, dy + 6 * A + 5 * B + 4 * C + B * D + 40, caption, A);
  put(Choice2Box, caption + C + 8, dy + 6 * A + 5 * B + 3 * C + B * D + 38, W - caption - C - 12, 6 * B);

  // The two small choices and the check box share a row while it is wide
  // enough; on a narrow screen the check box moves to a row of its own.
  // The small choices show their digits whole beside their arrow at any
  // font height.
  const int smallBox = ListColumnWidth(this, std::vector<std::wstring>{L"5"}, 2 * A + 3);
  int top = dy + 2 * A + R + 48;
  int x = 4;
  put(Choice3Caption, x, top + 2, caption, A);
  x += caption + 4;
  put(Choice3Box, x, top, smallBox, 6 * B);
  x += smallBox + 7;
  put(Choice4Caption, x, top + 2, caption, A);
  x += caption + 4;
  put(Choice4Box, x, top, smallBox, 6 * B);
  x += smallBox + 5;
  if (x + B + 4 + flagCaption > W - 4) {
    x = 4;
    top += B + 4;
  }
  put(FlagBox, x, top, B, B);
  put(FlagCaption, x + B + 4, top + 2, flagCaption, A);
  put(FileLabel, 4, top + A + C + 10, W - 8, A);
  if (Handle) UpdateScrollRange(height);
}

std::wstring TGC_Logger::GetValue(int index) {
  switch (index) {
    case 0: return logFileName_;
    case 1: return std::to_wstring(current_);
    case 2: return codeSearch_;
    case 3: return nameSearch_;
    case 4: return std::to_wstring(finds_);
    default: return {};
  }
}

void TGC_Logger::SetValue(int index, const std::wstring& text) {
  switch (index) {
    case 0:
      // Values are loaded from the first on.
      logFileNameBefore_ = logFileName_;
      codeSearchBefore_ = codeSearch_;
      nameSearchBefore_ = nameSearch_;
      findsBefore_ = finds_;
      logFileName_ = text;
      break;
    case 1: restoredIndex_ = ParseInt32(AnsiFromWide(text)).value_or(0); break;
    case 2: codeSearch_ = text; break;
    case 3: nameSearch_ = text; break;
    case 4: finds_ = ParseInt32(AnsiFromWide(text)).value_or(finds_); break;
    default: break;
  }
}

void TGC_Logger::AfterLoadState() {
  if (logFileName_.empty()) return;
  const std::wstring file = logFileName_;
  if (log_.IsGone(file)) {
    // Its files were deleted: forgotten without a word, as nothing of it is
    // left to show. A journal left behind still goes through the open, which
    // says what became of the edit it holds.
    logFileName_ = log_.IsOpen() ? log_.FileName().wstring() : std::wstring();
    return;
  }
  if (!OpenLog(file)) {
    // The log shown before (values loaded over an open window) stays, and so
    // does its place. A form the user kept (Cancel, or a store refused)
    // keeps the window's other values too: the load changed nothing.
    if (log_.IsOpen()) logFileName_ = log_.FileName().wstring();
    if (FormState() != shownForm_) {
      logFileName_ = logFileNameBefore_;
      codeSearch_ = codeSearchBefore_;
      nameSearch_ = nameSearchBefore_;
      finds_ = findsBefore_;
    }
    return;
  }
  // A remembered place beyond the end of a log that has shrunk shows the
  // last record, so that the form never stands for a record it is not.
  if (count_ > 0) ShowRecord(std::clamp(restoredIndex_, 0, count_ - 1));
  searchStart_ = current_;
}

bool TGC_Logger::CloseQuery(TMiniAppControl*) {
  if (!importing_) return SettleEditedForm();
  // The import is further up the stack: it stops first, then the window closes.
  stopImport_ = true;
  closePending_ = true;
  return false;
}

std::unique_ptr<TMiniAppWindow> MakeLoggerDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Logger>(owner); }

}  // namespace zelkor
