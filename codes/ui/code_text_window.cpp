/*
 * Gives a tool window its menu, its file and clipboard commands and its sound output, all working
 * on two edit fields that a derived class makes. The derived class creates the menus, starts the
 * layout, makes its controls at the computed rectangles and hands the two fields to SetFields.
 * Menu commands look up the fields when they are clicked, so the menus may be built first. Sound
 * goes from the code field through SoundMilliseconds and WriteSound, which the derived class
 * supplies, into a wave held in memory, and from there to the sound device or a file.
 */
#include "codes/ui/code_text_window.h"

#include <filesystem>

#include "codes/ui/sound_output.h"
#include "framework/settings.h"
#include "framework/text_encoding.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/window_helpers.h"
#include "framework/ui/text_file_reading.h"
#include "framework/wide_layout.h"

namespace zelkor {
namespace {

// The length is given because the text holds null characters, at which a plain literal would end.
// 19 counts 11 + 1 + 5 + 1 characters and the literal's own closing null, so the list ends with
// two nulls.
const std::wstring kTextFilter(L"All (*.txt)\0*.txt\0", 19);

std::wstring WaveFilter() { return LanguageText(55) + std::wstring(L" (*.wav)\0*.wav\0", 15); }

std::wstring WorkFolder() { return WideFromU16(Settings.WorkDir); }

}  // namespace

TCodeTextWindow::TCodeTextWindow(TMiniAppWindow* owner, int captionText, const std::wstring& classKey,
                                 std::wstring helpPage)
    : TMiniAppWindow(owner, true), helpPage_(std::move(helpPage)) {
  SetCaptionText(LanguageText(captionText));
  CreateWnd(classKey, Settings.GlobalFontHeigth, true, false);
}

// Remembers each item under its language text number, which is how MenuItem finds it later.
TMiniAppMenuItem* TCodeTextWindow::AddItem(TMiniAppMenuPopup* popup, int text, std::function<void()> action) {
  TMiniAppMenuItem* item =
      AddMenuItem(this, popup, LanguageText(text), TMiniAppNotifyEvent::Fn([action](TMiniAppObject*) { action(); }));
  items_.push_back({text, item});
  return item;
}

void TCodeTextWindow::CreateMenus(int extraText, TMiniAppNotifyEvent extra) {
  TMiniAppMainMenu* menu = GetMainMenu();
  AddCloseItem(this, menu);
  TMiniAppMenuPopup* popup = menu->AddPopup(LanguageText(1));
  AddItem(popup, kOpenPlainText, [this] { OpenInto(plain_, kOpenPlainText); });
  AddItem(popup, kSavePlainText, [this] { SaveFrom(plain_, kSavePlainText); });
  AddItem(popup, kPastePlainText, [this] { plain_->Paste(false); });
  // The extra command receives the window itself as its sender, not the menu item.
  if (extraText != 0) AddItem(popup, extraText, [this, extra] { extra(this); });
  popup->AddSeparator();
  AddItem(popup, kOpenCodeText, [this] { OpenInto(code_, kOpenCodeText); });
  AddItem(popup, kSaveCodeText, [this] { SaveFrom(code_, kSaveCodeText); });
  AddItem(popup, kPasteCodeText, [this] { code_->Paste(false); });
  popup->AddSeparator();
  AddItem(popup, kPlayText, [this] { MakeSound(L""); });
  AddItem(popup, kSaveWaveText, [this] { SaveWave(); });
  popup->AddSeparator();
  AddItem(popup, kHelpText, [this] { ShellOpen(WideFromU16(Settings.AppDir) + L"help\\" + helpPage_); });
  AddDialogIO(this, popup);
  menu->CreateMenuBar();
}

TMiniAppMenuItem* TCodeTextWindow::MenuItem(int text) const {
  for (const auto& [number, item] : items_) {
    if (number == text) return item;
  }
  return nullptr;
}

// Has to be called from the derived constructor, not the base one: until the base constructor has
// ended, the virtual ComputeLayout does not reach the derived class. The window must exist, since
// its client size is read.
void TCodeTextWindow::StartLayout(int count) {
  SetControlsPos(std::make_unique<TControlsPos>(count));
  RECT client{};
  ::GetClientRect(Handle, &client);
  ComputeLayout(client.right, client.bottom);
}

void TCodeTextWindow::SetFields(TMiniAppEdit* plain, TMiniAppEdit* code) {
  plain_ = plain;
  code_ = code;
  const HFONT font = GetFont(WideFromU16(Settings.MonoSpaceFont), Settings.ScriptFontHeigth, false, false, false, false);
  plain_->SetFont(font);
  code_->SetFont(font);
  // Read after the font is set, because the font decides how many characters fit. SetWrapped and
  // OpenInto both use this width, also for the plain field.
  wrapWidth_ = code_->CharsPerLine();
}

std::string TCodeTextWindow::PlainTextForCode() const {
  return Utf16ToCp1252LeavingOut(U16FromWide(plain_->GetText()));
}

void TCodeTextWindow::SetWrapped(TMiniAppEdit* field, std::string_view text) {
  field->SetText(WideFromAnsi(WordWrap(text, wrapWidth_)));
}

void TCodeTextWindow::OpenInto(TMiniAppEdit* field, int captionText) {
  std::wstring file;
  // Cancelling the chooser leaves the field as it was.
  if (!OpenFileDialog(this, kTextFilter, LanguageText(captionText), WorkFolder(), file)) return;
  const int32_t width = wrapWidth_;
  field->SetText(WideFromU16(LayOutWideText(LoadTextFileInto(*this, std::filesystem::path(file)),
                                            [width](std::string_view t) { return WordWrap(t, width); })));
}

void TCodeTextWindow::SaveFrom(TMiniAppEdit* field, int captionText) {
  std::wstring file;
  const int r = SaveFileDialog(this, kTextFilter, LanguageText(captionText), WorkFolder(), file);
  // A cancelled chooser matches neither case, so nothing is written and no box appears.
  if (r == kSaveAccepted) SaveUnicodeTextFile(std::filesystem::path(file), U16FromWide(field->GetText()));
  else if (r == kSaveEmptyName) ErrorBox(LanguageText(207));
}

void TCodeTextWindow::SaveWave() {
  std::wstring file;
  const int r = SaveFileDialog(this, WaveFilter(), LanguageText(kSaveWaveText), WorkFolder(), file);
  // The name must not be empty here, as MakeSound takes an empty one as the order to play.
  if (r == kSaveAccepted) MakeSound(file);
  else if (r == kSaveEmptyName) ErrorBox(LanguageText(207));
}

void TCodeTextWindow::MakeSound(const std::wstring& fileName) {
  // A character Windows-1252 cannot hold would sound as "?", a sign of the code.
  const std::optional<std::string> read = ReadableText(code_);
  if (!read) return;
  const std::string& code = *read;
  // Tested before the sound device, so a code with nothing to sound ends without a box even where
  // no device is present.
  if (SoundMilliseconds(code) == 0) return;
  const bool play = fileName.empty();
  // Only playing needs a device; a WAV file can be made without one.
  if (play && !SoundOutputPresent()) {
    WarningBox(LanguageText(kNoSoundDeviceText));
    return;
  }
  // The whole sound is built in memory first. If it gets too long, the function returns before
  // SaveToFile, and a file already there under the chosen name stays untouched.
  TWaveFile wave;
  try {
    WriteSound(code, wave);
  } catch (const WaveTooLongError&) {
    ErrorBox(LanguageText(kSoundTooLongText));
    return;
  }
  if (!play) wave.SaveToFile(std::filesystem::path(fileName));
  else if (!PlayWaveImage(wave.Image())) ErrorBox(LanguageText(kSoundFailedText));
}

}  // namespace zelkor
