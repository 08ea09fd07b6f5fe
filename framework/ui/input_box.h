// TGC_InputBox: a small dialog centred over its owner asking for one line of
// text: a prompt, an edit field, Cancel and OK. InputBox (dialogs.h) runs it.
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
  int RowHeight();
};

}  // namespace zelkor
