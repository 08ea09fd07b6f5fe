#include "codes/ui/brainfuck_dlg.h"
#include "framework/language_message.h"

#include "framework/lingua.h"
#include "framework/number_text.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/wrapped_output.h"
#include "framework/ui/registries.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/field_command.h"

namespace zelkor {
namespace {

constexpr int kRunStopText = 960;
constexpr int kUnmatchedBracketText = 740;  // "The bracket %s at character %d has no partner ..."
constexpr int kOutputFullText = 741;
constexpr int kShowingStoppedText = 1921;  // "Stopped: the field shows %d of %d characters ... (%d %)"
constexpr int kRunStoppedText = 1922;      // "The run was stopped; the field shows its output up to there."
constexpr UINT_PTR kOutputFeedTimer = 1;

}  // namespace

TGC_BrainFuck::TGC_BrainFuck(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(444));
  SetControlsPos(std::make_unique<TControlsPos>(8));
  CreateWnd(L"BrainFuckDlg", Settings.GlobalFontHeigth, true, false);
  feeder_ = std::make_unique<TFieldFeeder>(Handle, kOutputFeedTimer);
  menu_ = AddTextToolMenu(this, L"Brainfuck.html");

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  const auto rect = [this](int i) { return ControlsPos->GetRect(i); };
  text_ = AddEdit(new TMiniAppEdit(this, L"", rect(0), false, true));
  AddLabel(new TMiniAppLabel(this, ToolText(445), rect(1)));
  input_ = AddEdit(new TMiniAppEdit(this, L"", rect(2), false, false));
  AddLabel(new TMiniAppLabel(this, ToolText(487), rect(3)));
  language_ = AddComboBox(new TMiniAppComboBox(this, rect(4)));
  language_->AddItem(ToolText(485));
  language_->AddItem(ToolText(486));
  language_->SetItemIndex(0);
  generate_ = AddButton(new TMiniAppButton(this, ToolText(18), rect(5)));
  runButton_ = AddButton(new TMiniAppButton(this, ToolText(19), rect(6)));
  program_ = AddEdit(new TMiniAppEdit(this, L"", rect(7), false, true));
  const HFONT mono = GetFont(WideFromU16(Settings.MonoSpaceFont), Settings.ScriptFontHeigth, false, false, false, false);
  text_->SetFont(mono);
  program_->SetFont(mono);
  generate_->SetOnCommand(
      FromFilledField(this, text_, FieldNamed(kTopTextPane), TMiniAppNotifyEvent::Of<&TGC_BrainFuck::GenerateClick>(this)));
  runButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_BrainFuck::RunClick>(this));
  // Closing during a run stops it and waits for the worker before the window
  // goes; the run's output is not shown any more.
  OnCloseQuery = TMiniAppCloseQueryEvent::Fn([this](TMiniAppControl*) {
    run_.StopAndWait();
    feeder_->Stop();
    return true;
  });
  menu_->TextField = text_;
  menu_->ResultField = program_;
  menu_->WrapWidth = program_->CharsPerLine();
  machine_ = std::make_unique<TBrainFuck>();
}

TGC_BrainFuck::~TGC_BrainFuck() { run_.StopAndWait(); }

void TGC_BrainFuck::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(8);
  const int h = LayoutUnit(this) - 5;
  const int r = h + 5, a = 5 * h + 25, b = PairButtonWidth(this, {18, 19}, 4 * r, width);
  const int e = (height - 3 * h - 39) / 2;
  const auto rect = [](int left, int top, int w, int ht) { return TControlRect{left, top, left + w, top + ht}; };
  auto& p = ControlsPos->Rects;
  p[0] = rect(4, 4, width - 8, e);
  p[1] = rect(4, e + 11, a, r);
  p[2] = rect(a + 4, e + 8, width - a - r - 12, r);
  p[3] = rect(4, e + r + 15, a, r);
  p[4] = rect(a + 4, e + r + 12, a, 3 * r);
  p[5] = rect(width / 2 - b - 4, e + 2 * r + 16, b, r);
  p[6] = rect(width / 2 + 4, e + 2 * r + 16, b, r);
  p[7] = rect(4, height - e - 4, width - 8, e);
  if (Handle) UpdateScrollRange(height);
}

std::wstring TGC_BrainFuck::GetValue(int index) {
  switch (index) {
    case 0: return text_->GetText();
    case 1: return input_->GetText();
    case 2: return program_->GetText();
    case 3: return std::to_wstring(language_->GetItemIndex());
    default: return {};
  }
}

void TGC_BrainFuck::SetValue(int index, const std::wstring& text) {
  switch (index) {
    case 0: text_->SetText(text); break;
    case 1: input_->SetText(text); break;
    case 2: program_->SetText(text); break;
    case 3: language_->SetItemIndex(ParseInt32(AnsiFromWide(text)).value_or(0)); break;
    default: break;
  }
}

void TGC_BrainFuck::GenerateClick(TMiniAppObject*) {
  if (Running()) return;
  std::string program = TextToBrainFuck(FieldText(text_));
  if (language_->GetItemIndex() != 0) program = BrainFuckToOok(program);
  SetFieldText(program_, HardWrap(program, WrapWidth()));
}

void TGC_BrainFuck::SetRunning(bool on) {
  runButton_->SetText(ToolText(on ? kRunStopText : 19));
  EnableWindow(generate_->Handle, !on);
  EnableWindow(language_->Handle, !on);
}

void TGC_BrainFuck::RunClick(TMiniAppObject*) {
  if (run_.Running()) {
    run_.RequestStop();
    return;
  }
  if (feeder_->Feeding()) {  // the output goes on coming in: it stops where it is
    // Counted in the output's characters: a control byte takes several of
    // the field's, and the field's line breaks none.
    const std::string& output = machine_->OutputText;
    const TShownPart cut{WrappedVisibleBytesShown(output, runWrapWidth_, feeder_->Shown()), output.size()};
    feeder_->Stop();
    SetRunning(false);
    ShowRunWarnings(&cut);
    return;
  }
  // Its output goes into the upper field: an empty program would only empty it.
  if (!InputFieldFilled(this, program_, FieldNamed(kBottomCodePane))) return;
  // The program and its input are read as typed: as "?", a character
  // Windows-1252 cannot hold would be an Ook! word's half or an input byte 63.
  const std::optional<std::string> typed = ReadableText(program_);
  if (!typed) return;
  const std::optional<std::string> read = ReadableText(input_, ToolText(445));
  if (!read) return;
  std::string program = language_->GetItemIndex() != 0 ? OokToBrainFuck(*typed) : *typed;
  const std::string& input = *read;
  SetRunning(true);
  runWrapWidth_ = WrapWidth();
  run_.Start(Handle, [this, program = std::move(program), input](const std::atomic<bool>& stop) {
    end_ = machine_->Execute(program, input, &stop);
    shownOutput_ = WideFromAnsi(HardWrap(VisibleControls(machine_->OutputText), runWrapWidth_));
  });
}

void TGC_BrainFuck::RunEnded() {
  if (!run_.Running()) return;
  try {
    run_.Finish();
  } catch (...) {
    SetRunning(false);
    throw;
  }
  // Still "running" (the button stops it) until the whole output is in.
  feeder_->Start(text_, std::move(shownOutput_), [this] {
    SetRunning(false);
    ShowRunWarnings();
  });
}

void TGC_BrainFuck::ShowRunWarnings(const TShownPart* cut) {
  // After a Stop the box says so and how much is shown, whatever else ended
  // the run: a cap reached by the run would not tell that the field lacks a part.
  if (cut) {
    const int64_t percent = cut->total ? static_cast<int64_t>(cut->shown * 100 / cut->total) : 100;
    WarningBox(WideFromU16(LanguageFormat(
        kShowingStoppedText, {static_cast<int64_t>(cut->shown), static_cast<int64_t>(cut->total), percent})));
  } else if (end_ == TBrainFuckEnd::Stopped) {
    WarningBox(ToolText(kRunStoppedText));
  } else if (end_ == TBrainFuckEnd::OutputFull) {
    WarningBox(WideFromU16(LanguageFormat(kOutputFullText, {static_cast<int64_t>(TBrainFuck::kMaxOutput)})));
  }
  if (machine_->ErrorBracket) {
    WarningBox(WideFromU16(LanguageFormat(kUnmatchedBracketText,
                                      {std::string(1, machine_->ErrorBracket), machine_->ErrorByte})));
  }
}

bool TGC_BrainFuck::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message == kBackgroundRunEnded) {
    // Not the end of a run stopped before this one started.
    if (run_.IsCurrentEnd(wParam)) RunEnded();
  } else if (message != WM_TIMER || !feeder_->Continue(wParam)) {
    return false;
  }
  result = 0;
  return true;
}

std::unique_ptr<TMiniAppWindow> MakeBrainFuckDlg(TMiniAppWindow* owner) {
  return std::make_unique<TGC_BrainFuck>(owner);
}

}  // namespace zelkor
