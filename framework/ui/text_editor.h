// TGC_TextDialog: a plain modal text editor, one multi-line field filling the
// window in the fixed-pitch font, with commands to load a text file, paste the
// clipboard, open the help and accept or cancel. EditTextFile (dialogs.h)
// runs it for small text files such as the field notes' templates. A text
// changed since SetText or its last save is never dropped without a
// question: Close, the close box, Esc, and a file or the clipboard about to
// take the place of the whole text ask whether to save it first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

  // The text to edit, and the one a close compares with.
  void SetText(const std::wstring& text);
  std::wstring GetText();

  void CloseCommand(TMiniAppObject* = nullptr);
  void OkCommand(TMiniAppObject* = nullptr);
  void OpenFileCommand(TMiniAppObject* = nullptr);
  void PasteCommand(TMiniAppObject* = nullptr);
  void HelpCommand(TMiniAppObject* = nullptr);

  // Writes the accepted text where it belongs; false (after a box that says
  // why) keeps the window open with the text. Without it, accepting only
  // ends the window with result 0.
  std::function<bool(const std::wstring& text)> Save;
  // The file Save writes, when there is one: its own text opened again is
  // what the file holds, not a change.
  std::filesystem::path EditedFile;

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
  // The text saved (through Save), and from now on the one compared with;
  // false when the save was refused.
  bool SaveText();
  // The text saved and the result set to accepted; false when the save was
  // refused.
  bool Accept();
  // Before the text goes (the window closes, or another text takes its
  // place): true when it may (unchanged, saved on Yes, or let go with No),
  // false when the user stays with it.
  bool SettleText(bool closing);
  bool CloseQuery(TMiniAppControl* sender);
  bool IsEditedFile(const std::filesystem::path& file) const;

  std::wstring givenText_;
};

}  // namespace zelkor
