#pragma once
// TGC_Turing: a Turing machine written as five texts (states, alphabet,
// rules, start state, initial tape), run on a worker thread while the window
// shows the tape with the head's cell selected, the state and the step
// number, refreshed on a timer. The Start button stops a run; closing the
// window stops it first. A syntax error marks its place in the faulty field
// and names the field.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "codes/turing_machine.h"
#include "codes/ui/background_run.h"
#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_Turing final : public TMiniAppWindow {
 public:
  enum TField { States, Alphabet, Rules, Start, Tape };

  explicit TGC_Turing(TMiniAppWindow* owner);
  ~TGC_Turing() override;
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 5; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  // Starts a run, or stops the one that goes on.
  void RunClick(TMiniAppObject* sender);
  void SaveValuesClick(TMiniAppObject* sender);
  void LoadValuesClick(TMiniAppObject* sender);

  bool Running() const { return run_.Running(); }
  TMiniAppEdit* Field(TField field) const { return fields_[field]; }
  TMiniAppEdit* TapeDisplay() const { return display_; }
  TMiniAppLabel* StateLabel() const { return stateLabel_; }
  TMiniAppButton* RunButton() const { return runButton_; }

 private:
  // What the display shows: a stretch of the tape around the head.
  struct TView {
    std::string tape;
    int64_t head = 1;  // within the stretch, from 1
    std::string state;
    int64_t step = 0;
  };
  static TView MakeView(std::string_view tape, int64_t head, const std::string& state, int64_t step);
  void Show(const TView& view);
  void ShowLatestView();
  void RunEnded();
  void EndRun();
  void MarkError(TField field, int32_t position);

  std::unique_ptr<TTuringMachine> machine_;
  TTuringEnd end_ = TTuringEnd::NoRule;
  TBackgroundRun run_;
  std::mutex viewLock_;
  TView view_;
  bool viewFresh_ = false;
  std::atomic<bool> wantView_{false};

  TMiniAppEdit* fields_[5] = {};
  TMiniAppEdit* display_ = nullptr;
  TMiniAppButton* runButton_ = nullptr;
  TMiniAppLabel* stateLabel_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeTuringDlg(TMiniAppWindow* owner);

}  // namespace zelkor
