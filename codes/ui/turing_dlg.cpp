/*
 * Loads a Turing machine from five text fields and runs it on a worker thread while the window
 * stays usable. The two threads meet in a small handshake: the timer raises wantView_, the worker
 * answers at its next step with a copy of the tape around the head under viewLock_, and a later
 * tick shows it. A run ends either through the worker's end message, which shows the last
 * configuration, or through EndRun, which waits for the worker and shows nothing. Controls are
 * touched only on the window's side.
 */
#include "codes/ui/turing_dlg.h"
#include "framework/ui/engine_text.h"
#include "framework/language_message.h"

#include <algorithm>
#include <filesystem>

#include "codes/ui/code_tool_support.h"
#include "framework/lingua.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/menus.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/window_helpers.h"
#include "framework/ui/window_state.h"

namespace zelkor {
namespace {

// Names the window as well as the section in which saved values are written and looked up.
constexpr wchar_t kSection[] = L"TuringDlg";
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMilliseconds = 50;
constexpr int kTapeFullText = 742;
// A single-line field shows at most this many cells around the head.
constexpr int64_t kShownCells = 2000;

// Caption of each field, which also names it in the error box.
constexpr int kFieldText[5] = {240, 241, 242, 243, 244};

// The filter is a list of zero-terminated strings closed by an empty one. The length 19 is given
// because construction from a plain literal would stop at the first zero; it counts the literal's
// own final zero as the closing one.
const std::wstring& IniFilter() {
  static const std::wstring filter(L"All (*.ini)\0*.ini\0", 19);
  return filter;
}

// The index in the field's text of the character at index `index` of the
// same text without its CR LF pairs (the state list is read without them).
int32_t FieldIndexWithLineBreaks(const std::wstring& text, int32_t index) {
  // Counts only characters outside the pairs. In "a", CR, LF, "b", index 1 passes "a", skips the
  // pair and returns 3. An index past the end gives the text's length, so the selection lands
  // behind the last character.
  int32_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
      ++i;
      continue;
    }
    if (seen == index) return static_cast<int32_t>(i);
    ++seen;
  }
  return static_cast<int32_t>(text.size());
}

}  // namespace

TGC_Turing::TGC_Turing(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(239));
  SetControlsPos(std::make_unique<TControlsPos>(14));
  CreateWnd(kSection, Settings.GlobalFontHeigth, true, false);

  TMiniAppMenuPopup* popup = StartMenuWithCloseItem(this);
  AddMenuItem(this, popup, ToolText(237), TMiniAppNotifyEvent::Of<&TGC_Turing::SaveValuesClick>(this));
  AddMenuItem(this, popup, ToolText(238), TMiniAppNotifyEvent::Of<&TGC_Turing::LoadValuesClick>(this));
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(135),
              TMiniAppNotifyEvent::Fn([](TMiniAppObject*) { ShowToolHelp(L"AlanTuring.html"); }));
  AddDialogIO(this, popup);
  GetMainMenu()->CreateMenuBar();

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  const auto rect = [this](int i) { return ControlsPos->GetRect(i); };
  // In the order of TField: the states and the rules may span several lines. Field i has its label
  // at rectangle 2i and its edit at 2i + 1.
  const bool multiLine[5] = {true, false, true, false, false};
  for (int i = 0; i < 5; ++i) {
    AddLabel(new TMiniAppLabel(this, ToolText(kFieldText[i]), rect(2 * i)));
    fields_[i] = AddEdit(new TMiniAppEdit(this, L"", rect(2 * i + 1), false, multiLine[i]));
  }
  AddLabel(new TMiniAppLabel(this, ToolText(245), rect(10)));
  display_ = AddEdit(new TMiniAppEdit(this, L"", rect(11), false, false));
  // Keeps the selection, which marks the head, visible while the focus is on another control.
  display_->SetHideSelection(false);
  runButton_ = AddButton(new TMiniAppButton(this, ToolText(246), rect(12)));
  stateLabel_ = AddLabel(new TMiniAppLabel(this, L"", rect(13)));
  runButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Turing::RunClick>(this));
  // Closing during a run stops it and waits for the worker first.
  OnCloseQuery = TMiniAppCloseQueryEvent::Fn([this](TMiniAppControl*) {
    EndRun();
    return true;
  });
}

// The worker uses the view, its lock and the machine, so it must have ended before these members
// are destroyed.
TGC_Turing::~TGC_Turing() { run_.StopAndWait(); }

// Twelve rows are stacked with gaps of 4, labels and fields in turn; the button and the state
// label share the line below. With t = 20 and h = 25 the first label spans 4 to 25 and the first
// field starts at 29.
void TGC_Turing::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(14);
  const int t = LayoutUnit(this) - 5;
  const int h = t + 5;
  const int heights[12] = {t + 1, 4 * h, t + 1, h, t + 1, 10 * h, t + 1, h, t + 1, h, t + 1, h};
  auto& r = ControlsPos->Rects;
  int y = 4;
  for (int i = 0; i < 12; ++i) {
    r[i] = {4, y, width - 4, y + heights[i]};
    y += heights[i] + 4;
  }
  r[12] = {4, y, 4 + 4 * h, y + h};
  r[13] = {4 * h + 8, y + 3, 8 * h + 8, y + 3 + t + 1};
  if (Handle) UpdateScrollRange(height);
}

std::wstring TGC_Turing::GetValue(int index) {
  return index >= 0 && index < 5 ? fields_[index]->GetText() : std::wstring();
}

void TGC_Turing::SetValue(int index, const std::wstring& text) {
  if (index >= 0 && index < 5) fields_[index]->SetText(text);
}

// Static, so the worker can call it without touching the window. The stretch is centred on the
// head but kept inside the tape: head 5000 of 10000 cells gives first = 3999 and a head of 1001
// within the view, while head 1 gives first = 0. The inner max keeps the upper bound from going
// below 0 on a short tape.
TGC_Turing::TView TGC_Turing::MakeView(std::string_view tape, int64_t head, const std::string& state,
                                       int64_t step) {
  const int64_t length = static_cast<int64_t>(tape.size());
  const int64_t first = std::clamp<int64_t>(head - 1 - kShownCells / 2, 0, std::max<int64_t>(0, length - kShownCells));
  TView view;
  view.tape = std::string(tape.substr(static_cast<size_t>(first), static_cast<size_t>(kShownCells)));
  view.head = head - first;
  view.state = state;
  view.step = step;
  return view;
}

// The head counts from 1 and the selection from 0, hence the subtraction.
void TGC_Turing::Show(const TView& view) {
  SetFieldText(display_, view.tape);
  display_->SetSelStart(static_cast<int>(view.head - 1));
  display_->SetSelLength(1);
  SetFieldText(stateLabel_, view.state + " " + std::to_string(view.step));
}

// The view is copied under the lock and shown after its release, so the worker never waits for the
// drawing. Without a fresh view the display stays as it is.
void TGC_Turing::ShowLatestView() {
  TView view;
  {
    std::lock_guard<std::mutex> lock(viewLock_);
    if (!viewFresh_) return;
    viewFresh_ = false;
    view = view_;
  }
  Show(view);
}

// The position counts from 0. Only the state list needs converting, and the place is selected
// before the box opens.
void TGC_Turing::MarkError(TField field, int32_t position) {
  TMiniAppEdit* edit = fields_[field];
  const int32_t index = field == States ? FieldIndexWithLineBreaks(edit->GetText(), position) : position;
  edit->SetSelStart(index);
  edit->SetSelLength(1);
  ErrorBox(ToolText(kFieldText[field]));
}

void TGC_Turing::RunClick(TMiniAppObject*) {
  if (Running()) {
    // Only asks; the button and display change once the worker's end message reaches RunEnded.
    run_.RequestStop();
    return;
  }
  // A character Windows-1252 cannot hold would be read as the symbol "?".
  std::optional<std::string> read[std::size(fields_)];
  // All fields are read before anything is changed, so a refused text leaves the old display
  // standing.
  for (std::size_t i = 0; i < std::size(fields_); ++i) {
    if (!(read[i] = ReadableText(fields_[i]))) return;
  }
  SetFieldText(display_, AnsiFromWide(ToolText(248)));
  stateLabel_->SetText(L"");
  // Kept local until it has loaded, so that machine_ never holds a machine with a syntax error.
  auto machine = std::make_unique<TTuringMachine>();
  if (!machine->Load(*read[States], *read[Alphabet], *read[Rules], *read[Start], *read[Tape])) {
    display_->SetText(L"");
    switch (machine->ErrorStage) {
      case tsStates: MarkError(States, machine->ErrorPosition); break;
      case tsAlphabet: MarkError(Alphabet, machine->ErrorPosition); break;
      case tsRules: MarkError(Rules, machine->ErrorPosition); break;
      case tsStart: MarkError(Start, machine->ErrorPosition); break;
      default: MarkError(Tape, machine->ErrorPosition); break;
    }
    return;
  }
  machine_ = std::move(machine);
  // Shown before the worker starts, as the tape is the worker's to change from then on.
  Show(MakeView(machine_->Tape.Text(), machine_->Tape.Position, machine_->StateName(), 1));
  // Called on the worker between steps: it stops there when asked, and hands
  // a view over only when the timer has asked for one.
  machine_->OnStep = [this](std::string_view tape, int64_t head, const std::string& state, int64_t step) {
    if (run_.StopRequested()) return false;
    if (wantView_.load(std::memory_order_relaxed)) {
      wantView_ = false;
      // Built before the lock is taken, which keeps the locked part down to a move.
      TView view = MakeView(tape, head, state, step);
      std::lock_guard<std::mutex> lock(viewLock_);
      view_ = std::move(view);
      viewFresh_ = true;
    }
    return true;
  };
  // No worker exists yet, so no lock is needed. A view left from an earlier run is dropped, and
  // the first step is asked for one at once.
  viewFresh_ = false;
  wantView_ = true;
  runButton_->SetText(ToolText(247));
  SetTimer(Handle, kRefreshTimer, kRefreshMilliseconds, nullptr);
  // The worker gets a bare pointer, so the machine must outlive it. It writes end_ as its last
  // act, and RunEnded reads that only after run_.Finish().
  run_.Start(Handle, [this, machine = machine_.get()](const std::atomic<bool>&) { end_ = machine->Step(); });
}

// Stops a run that goes on and waits for it; nothing more is shown.
void TGC_Turing::EndRun() {
  // The machine may be released only after the wait, since the worker still steps it until then.
  // Closing the window comes here without a run as well.
  KillTimer(Handle, kRefreshTimer);
  run_.StopAndWait();
  machine_.reset();
  runButton_->SetText(ToolText(246));
}

void TGC_Turing::RunEnded() {
  // Moving the owner leaves the machine at its address, so the worker's pointer stays good until
  // Finish, and the local owner keeps the tape for the last view.
  if (!Running()) return;
  KillTimer(Handle, kRefreshTimer);
  std::unique_ptr<TTuringMachine> machine = std::move(machine_);
  runButton_->SetText(ToolText(246));
  run_.Finish();
  // The last configuration, also the one a halting rule leaves.
  Show(MakeView(machine->Tape.Text(), machine->Tape.Position, machine->StateName(), machine->StepNumber));
  if (end_ == TTuringEnd::TapeFull) {
    ErrorBox(WideFromU16(LanguageFormat(kTapeFullText, {TTuringMachine::kMaxTapeCells})));
  }
}

// Each tick shows the view handed over since the last one and then asks for the next, so the
// worker copies the tape at most once per tick, however fast it steps. Returning false leaves
// other messages to the caller.
bool TGC_Turing::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message == WM_TIMER && wParam == kRefreshTimer) {
    ShowLatestView();
    wantView_ = true;
  } else if (message == kBackgroundRunEnded) {
    // Not the end of a run stopped before this one started.
    if (run_.IsCurrentEnd(wParam)) RunEnded();
  } else {
    return false;
  }
  result = 0;
  return true;
}

// An empty name brings an error box, and any other refusal ends silently. The extension is
// replaced, so "adder.txt" is saved as "adder.ini".
void TGC_Turing::SaveValuesClick(TMiniAppObject*) {
  std::wstring file;
  const int result = SaveFileDialog(this, IniFilter(), ToolText(237), WideFromU16(Settings.WorkDir), file);
  if (result == kSaveEmptyName) ErrorBox(ToolText(207));
  if (result != kSaveAccepted) return;
  SaveState(*this, std::filesystem::path(file).replace_extension(L".ini").wstring(), kSection);
}

// Reads the same section that saving writes; a cancelled dialog leaves the fields unchanged.
void TGC_Turing::LoadValuesClick(TMiniAppObject*) {
  std::wstring file;
  if (!OpenFileDialog(this, IniFilter(), ToolText(238), WideFromU16(Settings.WorkDir), file)) return;
  LoadState(*this, file, kSection);
}

std::unique_ptr<TMiniAppWindow> MakeTuringDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Turing>(owner); }

}  // namespace zelkor
