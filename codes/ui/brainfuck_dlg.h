#pragma once
// TGC_BrainFuck: writes a Brainfuck or Ook! program that prints the upper
// text, and runs the lower program with an input line, putting what it
// prints into the upper field. A run goes on a worker thread: the Run button
// then stops it, and closing the window stops it first. The output goes into
// the field piece by piece (control bytes written as "#" and their code), so
// the window answers while a long output fills it; the same button stops
// that too.
#include <memory>
#include <string>

#include "codes/brainfuck.h"
#include "codes/ui/background_run.h"
#include "framework/ui/edit.h"
#include "framework/ui/field_feeder.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_BrainFuck final : public TMiniAppWindow {
 public:
  explicit TGC_BrainFuck(TMiniAppWindow* owner);
  ~TGC_BrainFuck() override;
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 4; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  void GenerateClick(TMiniAppObject* sender);
  // Starts a run, or stops the one that goes on (or the showing of its output).
  void RunClick(TMiniAppObject* sender);

  // A run goes on, or its output is still going into the field.
  bool Running() const { return run_.Running() || (feeder_ && feeder_->Feeding()); }
  int32_t WrapWidth() const { return menu_->WrapWidth; }
  TMiniAppEdit* TextField() const { return text_; }
  TMiniAppEdit* InputField() const { return input_; }
  TMiniAppEdit* ProgramField() const { return program_; }
  TMiniAppComboBox* LanguageBox() const { return language_; }
  TMiniAppButton* GenerateButton() const { return generate_; }
  TMiniAppButton* RunButton() const { return runButton_; }

 private:
  void RunEnded();
  // What ended the run and what the field shows, said once the output is in
  // or its showing was stopped; cut: characters shown and of how many.
  struct TShownPart {
    std::size_t shown, total;
  };
  void ShowRunWarnings(const TShownPart* cut = nullptr);
  void SetRunning(bool on);

  // Used by the worker thread alone while a run goes on.
  std::unique_ptr<TBrainFuck> machine_;
  TBrainFuckEnd end_ = TBrainFuckEnd::Finished;
  // The output as the field shows it, made by the worker too: a million
  // bytes take the window's thread long to turn into text.
  std::wstring shownOutput_;
  int32_t runWrapWidth_ = 1;
  TBackgroundRun run_;
  std::unique_ptr<TFieldFeeder> feeder_;
  TTextToolMenu* menu_ = nullptr;
  TMiniAppEdit* text_ = nullptr;
  TMiniAppEdit* input_ = nullptr;
  TMiniAppComboBox* language_ = nullptr;
  TMiniAppButton* generate_ = nullptr;
  TMiniAppButton* runButton_ = nullptr;
  TMiniAppEdit* program_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeBrainFuckDlg(TMiniAppWindow* owner);

}  // namespace zelkor
