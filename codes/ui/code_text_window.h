#pragma once
// What the Morse and keypad tool windows share: a plain-text field above a
// code field, both multi-line in the fixed-pitch script font, and one popup
// menu that opens, saves and pastes each field, plays the code field as sound
// or saves that sound as a WAV file, opens the tool's help page, and saves and
// loads the window's values.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codes/wave_file.h"
#include "framework/ui/edit.h"
#include "framework/ui/field_command.h"
#include "framework/ui/menus.h"
#include "framework/ui/window.h"

namespace zelkor {

// Language texts of the menu items, in menu order.
enum TCodeMenuText : int {
  kOpenPlainText = 47,
  kSavePlainText = 48,
  kPastePlainText = 49,
  kOpenCodeText = 50,
  kSaveCodeText = 51,
  kPasteCodeText = 52,
  kPlayText = 53,
  kSaveWaveText = 54,
  kHelpText = 135,
};

// Language texts of the sound messages.
enum TSoundMessageText : int {
  kSoundTooLongText = 940,
  kNoSoundDeviceText = 941,
  kSoundFailedText = 942,
};

class TCodeTextWindow : public TMiniAppWindow {
 public:
  TMiniAppEdit* PlainField() const { return plain_; }
  TMiniAppEdit* CodeField() const { return code_; }
  // The menu item with the given language text (TCodeMenuText, or the extra
  // item of the plain-text group); null when there is none.
  TMiniAppMenuItem* MenuItem(int text) const;
  int WrapWidth() const { return wrapWidth_; }

  // Plays the code field's sound (empty name) or saves it as a WAV file.
  void MakeSound(const std::wstring& fileName);

 protected:
  TCodeTextWindow(TMiniAppWindow* owner, int captionText, const std::wstring& classKey, std::wstring helpPage);

  // The menu bar: text 4 closes the window; the popup (text 1) holds the
  // items. extraText, when not 0, is one more item after the plain-text group.
  void CreateMenus(int extraText = 0, TMiniAppNotifyEvent extra = {});
  // A layout list of count rectangles, computed for the current client size
  // (the controls are then made at its rectangles).
  void StartLayout(int count);
  // Takes the two fields the derived window made, gives them their font and
  // takes the wrap width from the code field.
  void SetFields(TMiniAppEdit* plain, TMiniAppEdit* code);
  // A command that makes one field's text from the plain-text (upper) or the
  // code (lower) field: run only while that field holds text, else the box
  // names it and no field changes (field_command.h).
  TMiniAppNotifyEvent FromPlainField(TMiniAppNotifyEvent command) {
    return FromFilledField(this, plain_, FieldNamed(kTopTextPane), std::move(command));
  }
  TMiniAppNotifyEvent FromCodeField(TMiniAppNotifyEvent command) {
    return FromFilledField(this, code_, FieldNamed(kBottomCodePane), std::move(command));
  }

  // How long the code sounds; 0: nothing to sound, silently.
  virtual int64_t SoundMilliseconds(std::string_view code) = 0;
  // Starts the wave and writes the code into it. Throws WaveTooLongError.
  virtual void WriteSound(std::string_view code, TWaveFile& wave) = 0;

  // The plain field's text for the code table, which has no code for any
  // character beyond Windows-1252: those are left out like any other
  // character without a code (no "?" takes their place, no box names them:
  // the tool says what it left out).
  std::string PlainTextForCode() const;
  void SetWrapped(TMiniAppEdit* field, std::string_view text);

 private:
  void OpenInto(TMiniAppEdit* field, int captionText);
  void SaveFrom(TMiniAppEdit* field, int captionText);
  void SaveWave();
  TMiniAppMenuItem* AddItem(TMiniAppMenuPopup* popup, int text, std::function<void()> action);

  std::wstring helpPage_;
  TMiniAppEdit* plain_ = nullptr;
  TMiniAppEdit* code_ = nullptr;
  int wrapWidth_ = 30;
  std::vector<std::pair<int, TMiniAppMenuItem*>> items_;
};

}  // namespace zelkor
