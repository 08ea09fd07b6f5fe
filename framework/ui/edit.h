// TMiniAppEdit: the text-input control of every tool window, single- or
// multi-line. This is the plain field; Tab navigation and the edit menu are
// added by its own window procedure.
#pragma once

#include <string>

#include "framework/ui/control.h"

namespace zelkor {

class TMiniAppEdit : public TMiniAppControl {
 public:
  TMiniAppEdit(TMiniAppControl* parent, const std::wstring& text, int left, int top, int width, int height,
               bool readOnly, bool multiLine);
  TMiniAppEdit(TMiniAppControl* parent, const std::wstring& text, const TControlRect& r, bool readOnly,
               bool multiLine);

  void SetReadOnly(bool readOnly);
  void UpdateStyle();
  void SetFocus() override;

  bool HideSelection = true;
  bool Password = false;
  wchar_t PasswordChar = L'*';
  bool ReadOnly = false;
};

}  // namespace zelkor
