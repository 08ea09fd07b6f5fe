#include "framework/ui/text_editor.h"

#include <filesystem>

#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/edit.h"
#include "framework/ui/edit_menu.h"
#include "framework/ui/menus.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/text_file_reading.h"
#include "framework/ui/unsaved_work.h"
#include "framework/wide_layout.h"

namespace zelkor {
namespace {

// "This text was changed and is not saved. Save it now?"
constexpr int kUnsavedTextQuestion = 604;

}  // namespace

std::string WrapLines(std::string_view text, int32_t width) {
  std::string out;
  size_t pos = 0;
  while (true) {
    size_t end = text.find_first_of("\r\n", pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (static_cast<int64_t>(line.size()) < width) {
      out += line;
    } else {
      std::string wrapped = WordWrap(line, width);
      if (wrapped.size() >= 2 && wrapped.compare(wrapped.size() - 2, 2, "\r\n") == 0) wrapped.resize(wrapped.size() - 2);
      out += wrapped;
    }
    if (end == std::string_view::npos) break;
    pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    out += "\r\n";
  }
  return out;
}

TGC_TextDialog::TGC_TextDialog(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(LanguageText(580));
  CreateWnd(L"EditorDlg", Settings.GlobalFontHeigth, true, false);
  TMiniAppMainMenu* menu = GetMainMenu();
  CloseItem = AddMenuItem(this, menu, LanguageText(4), TMiniAppNotifyEvent::Of<&TGC_TextDialog::CloseCommand>(this));
  Popup = menu->AddPopup(LanguageText(1));
  OpenItem = AddMenuItem(this, Popup, LanguageText(64), TMiniAppNotifyEvent::Of<&TGC_TextDialog::OpenFileCommand>(this));
  PasteItem = AddMenuItem(this, Popup, LanguageText(65), TMiniAppNotifyEvent::Of<&TGC_TextDialog::PasteCommand>(this));
  Popup->AddSeparator();
  HelpItem = AddMenuItem(this, Popup, LanguageText(135), TMiniAppNotifyEvent::Of<&TGC_TextDialog::HelpCommand>(this));
  Popup->AddSeparator();
  OkItem = AddMenuItem(this, Popup, LanguageText(171), TMiniAppNotifyEvent::Of<&TGC_TextDialog::OkCommand>(this));
  menu->CreateMenuBar();
  ComputeLayout(GetClientWidth(), GetClientHeight());
  Editor = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->Rects[0], false, true));
  Editor->SetFont(GetFont(WideFromU16(Settings.MonoSpaceFont), Settings.ScriptFontHeigth, false, false, false, false));
  LineChars = Editor->CharsPerLine();
  OnCloseQuery = TMiniAppCloseQueryEvent::Of<&TGC_TextDialog::CloseQuery>(this);
  GuardsUnsavedWork = true;
}

void TGC_TextDialog::ComputeLayout(int width, int height) {
  auto list = std::make_unique<TControlsPos>(1);
  list->Rects[0] = {4, 4, width - 4, height - 4};
  SetControlsPos(std::move(list));
}

void TGC_TextDialog::SetText(const std::wstring& text) {
  Editor->SetText(text);
  givenText_ = Editor->GetText();
}
std::wstring TGC_TextDialog::GetText() { return Editor->GetText(); }

void TGC_TextDialog::CloseCommand(TMiniAppObject*) { PostMessageW(Handle, WM_CLOSE, 0, 0); }

void TGC_TextDialog::OkCommand(TMiniAppObject*) {
  if (Accept()) PostMessageW(Handle, WM_CLOSE, 0, 0);
}

bool TGC_TextDialog::SaveText() {
  if (Save && !Save(GetText())) return false;
  givenText_ = GetText();
  return true;
}

bool TGC_TextDialog::Accept() {
  if (!SaveText()) return false;
  ModalResult = 0;
  return true;
}

bool TGC_TextDialog::SettleText(bool closing) {
  if (GetText() == givenText_) return true;
  // Yes on closing accepts, as the OK entry does; before the text is
  // replaced it only saves, and the window stays open.
  return SettleUnsavedWork(*this, LanguageText(kUnsavedTextQuestion),
                           [this, closing] { return closing ? Accept() : SaveText(); });
}

bool TGC_TextDialog::CloseQuery(TMiniAppControl*) { return ModalResult == 0 || SettleText(true); }

void TGC_TextDialog::OpenFileCommand(TMiniAppObject*) {
  static const std::wstring kFilter(L"All (*.txt)\0*.txt\0", 19);
  std::wstring file;
  if (!OpenFileDialog(this, kFilter, LanguageText(55), WideFromU16(Settings.WorkDir), file)) return;
  // The file's text takes the place of the whole text: a changed one is
  // asked about first, and only then is the file read, since Yes may have
  // written the very file chosen. The window stays open with the file's
  // text, which is a change unless it is the edited file's own.
  if (!SettleText(false)) return;
  const std::filesystem::path chosen(file);
  const std::u16string text = LoadTextFileInto(*this, chosen);
  SetWrappedText(text);
  if (IsEditedFile(chosen)) givenText_ = WideFromU16(text);
}

bool TGC_TextDialog::IsEditedFile(const std::filesystem::path& file) const {
  std::error_code error;
  return !EditedFile.empty() && std::filesystem::equivalent(file, EditedFile, error);
}

void TGC_TextDialog::PasteCommand(TMiniAppObject*) {
  // An empty clipboard leaves the text exactly as it is (the beep says why).
  if (GetPasteText(*Editor).empty()) {
    MessageBeep(MB_ICONHAND);
    return;
  }
  // The clipboard takes the place of the whole text, as a file would.
  if (!SettleText(false)) return;
  Editor->Paste(true);
  // Only the long lines are broken; the pasted text keeps its own lines.
  SetWrappedText(U16FromWide(Editor->GetText()));
}

void TGC_TextDialog::SetWrappedText(std::u16string_view text) {
  const int32_t width = LineChars;
  Editor->SetText(WideFromU16(LayOutWideText(text, [width](std::string_view t) { return WrapLines(t, width); })));
}

void TGC_TextDialog::HelpCommand(TMiniAppObject*) { ShellOpen(WideFromU16(Settings.AppDir) + L"help\\index.html"); }

}  // namespace zelkor
