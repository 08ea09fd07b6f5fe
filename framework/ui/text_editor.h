// TGC_TextDialog: a plain modal text editor, one multi-line field filling the
// window in the fixed-pitch font, with commands to load a text file, paste the
// clipboard, open the help and accept or cancel. EditTextFile (dialogs.h)
// runs it for small text files such as the field notes' templates.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/ui/window.h"

namespace zelkor {

class TMiniAppEdit;
class TMiniAppMenuItem;
class TMiniAppMenuPopup;

// Breaks every line longer than width - 1 bytes at blanks; lines that fit,
// and the line breaks themselves, stay as they are. Lines end in CR LF.
std::string WrapLines(std::string_view text, int32_t width);

class TGC_TextDialog : public TMiniAppWindow {
 public:
  explicit TGC_TextDialog(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;

  void SetText(const std::wstring& text);
  std::wstring GetText();

  void CloseCommand(TMiniAppObject* = nullptr);
  void OkCommand(TMiniAppObject* = nullptr);
  void OpenFileCommand(TMiniAppObject* = nullptr);
  void PasteCommand(TMiniAppObject* = nullptr);
  void HelpCommand(TMiniAppObject* = nullptr);

  int32_t LineChars = 30;
  TMiniAppMenuItem* CloseItem = nullptr;
  TMiniAppMenuPopup* Popup = nullptr;
  TMiniAppMenuItem* OpenItem = nullptr;
  TMiniAppMenuItem* PasteItem = nullptr;
  TMiniAppMenuItem* HelpItem = nullptr;
  TMiniAppMenuItem* OkItem = nullptr;
  TMiniAppEdit* Editor = nullptr;

 private:
  // The text with its long lines broken, every character kept, into the field.
  void SetWrappedText(std::u16string_view text);
};

}  // namespace zelkor
