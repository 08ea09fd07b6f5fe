// TGC_InputBox: a small dialog centred over its owner asking for one line of
// text: a prompt, an edit field, Cancel and OK. InputBox (dialogs.h) runs it.
// It grows with its prompt and its font, never beyond the screen.
#pragma once

#include <string>

#include "framework/ui/window.h"

namespace zelkor {

class TMiniAppLabel;
class TMiniAppEdit;
class TMiniAppButton;

class TGC_InputBox : public TMiniAppWindow {
 public:
  explicit TGC_InputBox(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;

  void SetPrompt(const std::wstring& text);
  void SetText(const std::wstring& text);
  std::wstring GetText();
  void Accept(TMiniAppObject* = nullptr);
  void Cancel(TMiniAppObject* = nullptr);

  TMiniAppEdit* Edit = nullptr;
  TMiniAppLabel* Prompt = nullptr;
  TMiniAppButton* AcceptButton = nullptr;
  TMiniAppButton* CancelButton = nullptr;

 private:
  // Where the rows lie on a client area `width` pixels wide.
  struct TRows {
    int prompt;   // the prompt's height: one row, or its wrapped lines
    int field;    // the top of the edit field
    int buttons;  // the top of the buttons
    bool stacked;  // the buttons one above the other
    int bottom;   // the height the rows need
  };
  TRows RowsAt(int width);
  int RowHeight();
  int SmallestWidth();
  int ButtonWidth();
  // Sizes the window to its rows and centres it over its owner.
  void FitToContent();
};

}  // namespace zelkor
