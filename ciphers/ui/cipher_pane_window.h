#pragma once
// TCipherPaneWindow: what the two-pane cipher tools share. An upper pane holds
// the plain text, a lower one the cipher text. The menu bar has the close
// entry and a popup with: open a text file into the upper pane, paste into
// it (both word-wrapped to the wrap width), save the lower pane to a text
// file, copy it, the tool's own entries, the help page, and loading and
// saving the window's values. Each tool adds its own controls and layout.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/edit.h"
#include "framework/ui/field_command.h"
#include "framework/ui/menus.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

// The language texts of the four pane entries of the popup.
struct TPaneMenuTexts {
  int open, paste, save, copy;
};
inline constexpr TPaneMenuTexts kPaneMenuTexts59 = {59, 60, 61, 62};
inline constexpr TPaneMenuTexts kPaneMenuTexts64 = {64, 65, 66, 67};

struct TCipherWindowSpec {
  std::wstring windowKey;  // window class and section of the remembered values
  int captionText;         // "button|caption" language text
  std::wstring helpPage;   // file name in the help folder
  TPaneMenuTexts menuTexts;
  bool scrollable = true;
};

class TCipherPaneWindow : public TMiniAppWindow {
 public:
  // What a pane takes from a file or the clipboard: the text and the wrap
  // width in, the pane's text out.
  using TPaneWrap = std::function<std::string(std::string_view text, int32_t width)>;
  // The remembered values, in the order of RememberValues.
  int GetValueCount() override { return static_cast<int>(values_.size()); }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  TMiniAppEdit* PlainPane() const { return plainPane_; }
  TMiniAppEdit* CipherPane() const { return cipherPane_; }
  int WrapWidth() const { return wrapWidth_; }
  const TCipherWindowSpec& Spec() const { return spec_; }

  void OpenCommand(TMiniAppObject* sender = nullptr);
  void PasteCommand(TMiniAppObject* sender = nullptr);
  void SaveCommand(TMiniAppObject* sender = nullptr);
  void CopyCommand(TMiniAppObject* sender = nullptr);
  void HelpCommand(TMiniAppObject* sender = nullptr);

  TMiniAppMenuItem* CloseItem = nullptr;
  TMiniAppMenuPopup* MenuPopup = nullptr;
  TMiniAppMenuItem* OpenItem = nullptr;
  TMiniAppMenuItem* PasteItem = nullptr;
  TMiniAppMenuItem* SaveItem = nullptr;
  TMiniAppMenuItem* CopyItem = nullptr;
  TMiniAppMenuItem* HelpItem = nullptr;

 protected:
  // Makes the system window: caption and window key from the description, the
  // global font height, the fixed-pitch font, no Done button.
  TCipherPaneWindow(TMiniAppWindow* owner, TCipherWindowSpec spec);

  // The menu bar; ownItems adds the tool's entries before the help entry.
  void BuildMenu(const std::function<void(TMiniAppMenuPopup* popup)>& ownItems = {});
  // A text pane: multi-line, editable, the fixed-pitch font at the script
  // font height, no length limit.
  TMiniAppEdit* AddPane(const std::wstring& text, const TControlRect& r);
  // The panes the menu works on; the wrap width is taken from measure.
  void SetPanes(TMiniAppEdit* plain, TMiniAppEdit* cipher, TMiniAppEdit* measure);
  // A command that makes one pane's text from the text of the upper (plain)
  // or the lower (cipher) pane: run only while that pane holds text, else the
  // box names it ("Text (top)", "Result (bottom)") and no field changes
  // (field_command.h). Bound once SetPanes named the panes.
  TMiniAppNotifyEvent FromPlainPane(TMiniAppNotifyEvent command);
  TMiniAppNotifyEvent FromCipherPane(TMiniAppNotifyEvent command);
  // The same for a command whose input is another text field.
  TMiniAppNotifyEvent FromPane(TMiniAppEdit* pane, int nameText, TMiniAppNotifyEvent command) {
    return FromFilledField(this, pane, FieldNamed(nameText), std::move(command));
  }

  // How a control is remembered: its text; a list's item index as decimal
  // text (a text that is no number selects item 0, an index outside the
  // list nothing); a check box as "1" or "0" (any text but "0" ticks it).
  enum class TValueKind { Text, ListIndex, Check };
  struct TRememberedValue {
    TValueKind kind;
    TMiniAppControl* control;
  };
  void RememberValues(std::vector<TRememberedValue> values) { values_ = std::move(values); }

  void ErrorText(int languageText) { ErrorBox(ToolText(languageText)); }

  // A text file chosen by the user into the pane; a file error in a box.
  void OpenInto(TMiniAppEdit* pane, const std::wstring& caption, const TPaneWrap& wrap);
  // The clipboard replaces the pane's text; an empty clipboard beeps.
  void PasteInto(TMiniAppEdit* pane, const TPaneWrap& wrap);
  // The text, wrapped, into the pane, every character kept.
  void SetWrappedText(TMiniAppEdit* pane, std::u16string_view text, const TPaneWrap& wrap);
  // The pane's text into a file chosen by the user; no name: text 207.
  void SaveFrom(TMiniAppEdit* pane, const std::wstring& caption);
  // The layout of the first ComputeLayout, for the control constructors.
  TControlRect LayoutRect(int index) const { return ControlsPos->GetRect(index); }
  // The layout of the window's client size, before the controls are made.
  void ComputeFirstLayout();
  // Ends a layout: the scroll range for the height.
  void FinishLayout(int height);

 public:
  static std::wstring ToolText(int number);
  // Control texts in the engines' Windows-1252 form (characters it cannot
  // hold are named in a warning box first), and back.
  static std::string Text8(TMiniAppControl* control);
  static void SetText8(TMiniAppControl* control, const std::string& text);
  // A field read for what it means (a key, an alphabet, symbols, settings, a
  // code to decode) in the engines' form: nothing, after the error box that
  // names its first character Windows-1252 cannot hold, its place and the
  // field by its label (language text labelText, 0 for a field without one),
  // as "?" would be read as something never typed.
  static std::optional<std::string> ReadText8(TMiniAppControl* control, int labelText = 0);
  // A label's language text as the name of its field in a message: without
  // the label's colon.
  static std::wstring FieldName(int labelText);
  // A layout rectangle (left, top, width, height); with a client size given,
  // its right edge is cut to width - 4 and its bottom to height - 4.
  static TControlRect Box(int left, int top, int width, int height);
  static TControlRect CutBox(int left, int top, int width, int height, int clientWidth, int clientHeight);

 private:
  TCipherWindowSpec spec_;
  std::vector<TRememberedValue> values_;
  TMiniAppEdit* plainPane_ = nullptr;
  TMiniAppEdit* cipherPane_ = nullptr;
  int wrapWidth_ = 30;
};

}  // namespace zelkor
