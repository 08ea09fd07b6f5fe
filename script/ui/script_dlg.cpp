#include "script/ui/script_dlg.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <utility>
#include <vector>

#include "framework/coord_text.h"
#include "framework/file_error.h"
#include "framework/file_set_save.h"
#include "framework/language_message.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/text_encoding.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/unsaved_work.h"
#include "framework/ui/window_helpers.h"
#include "geo/ui/ozi_link.h"
#include "geo/ui/tool_window_support.h"
#include "field/position_source.h"
#include "framework/character_names.h"
#include "script/script_check.h"
#include "script/source_place.h"
#include "script/source_formatter.h"
#include "framework/ui/text_file_reading.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

const std::wstring& ScriptFileFilter() {
  static const std::wstring filter(L"All (*.INP)\0*.INP\0", 19);
  return filter;
}

// Texts of this window that the formatter's outcomes and the file menu use.
enum : int {
  kTextTooDeep = 600,
  kTextWouldChange = 601,
  kTextFileMenu = 602,
  kTextTooLargeToFormat = 394,
  kTextStopFormatting = 965,
  kTextFormatSource = 466,
  kTextUnreadableSourceChar = 2175,
  kTextUnsavedScript = 603,
};

// How often a running script lets the window's messages through.
constexpr unsigned long long kPollMilliseconds = 30;

std::wstring Companion(const std::wstring& path, const wchar_t* extension) {
  return fs::path(path).replace_extension(extension).wstring();
}

// The journal of a save of the script and its companions.
fs::path SaveJournal(const std::wstring& path) { return fs::path(path + L"-journal"); }

std::wstring FolderOf(const std::wstring& path) {
  const size_t cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
}

std::wstring FileNameOf(const std::wstring& path) {
  const size_t cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

// This program's own compile messages in the user's language, when the
// language file has them.
std::optional<std::string> OwnMessage(int32_t number) {
  const std::u16string& text = Lingua.GetText(number);
  if (text.empty() || text == kMissingText) return std::nullopt;
  return Utf16ToCp1252(text);
}

// The compiler's messages and listing in the interface's language: the
// language file names which of the built-in ones.
TScriptLanguage CompilerLanguage() {
  constexpr int kCompilerLanguageText = 2005;
  return Lingua.GetText(kCompilerLanguageText) == u"de" ? TScriptLanguage::German : TScriptLanguage::English;
}

// The report after a failed run in the user's language: texts 1351 to 1354
// are its words, 1355 on the endings 2 to 20.
enum : int { kTextReportWords = 1351, kTextRunStates = 1355 };

TScriptReportWords ReportWords() {
  auto text = [](int number) { return OwnMessage(number).value_or(std::string()); };
  TScriptReportWords words;
  words.HaltAt = text(kTextReportWords);
  words.BecauseOf = text(kTextReportWords + 1);
  words.CalledAt = text(kTextReportWords + 2);
  words.Undefined = text(kTextReportWords + 3);
  for (int32_t state = RunUnmatchedCase; state <= RunStoppedByUser; ++state)
    words.States[static_cast<size_t>(state)] = text(kTextRunStates + state - RunUnmatchedCase);
  return words;
}

// The editor's source as the script's 8-bit text; nothing, after a box that
// names its first character Windows-1252 cannot hold by line and column and
// selects it: read as "?", the program run or formatted would not be the one
// typed.
std::optional<std::string> ScriptSource(TMiniAppEdit* editor) {
  return ReadableTextWithBox(editor, [](std::u16string_view typed, const TCharOutsideCp1252& outside) {
    const TSourcePlace at = SourcePlaceOf(typed, outside.place);
    return LanguageFormat(kTextUnreadableSourceChar, {CharacterName(outside.code), at.line, at.column});
  });
}

}  // namespace

TGC_script::TGC_script(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaption(L"Script");
  SetControlsPos(std::make_unique<TControlsPos>(8));
  CreateWnd(L"ScriptWinClass", Settings.GlobalFontHeigth, true, false);
  LoadSnippets();
  CreateMenus();
  CreateControls();
  OnShow = TMiniAppNotifyEvent::Of<&TGC_script::DoShow>(this);
  OnCloseQuery = TMiniAppCloseQueryEvent::Of<&TGC_script::CloseQuery>(this);
  GuardsUnsavedWork = true;
}

void TGC_script::LoadSnippets() {
  // Without a snippet file the window still opens, with an empty snippet menu.
  try {
    snippets_.LoadFromFile(fs::path(WideFromU16(Settings.AppDir) + L"CodeSnipsel.txt"));
  } catch (const std::exception&) {
  }
}

void TGC_script::CreateMenus() {
  TMiniAppMainMenu* menu = GetMainMenu();
  closeItem_ = AddCloseItem(this, menu);
  TMiniAppMenuPopup* popup = menu->AddPopup(ToolText(0));

  TMiniAppMenuPopup* file = popup->AddPopup(ToolText(kTextFileMenu));
  AddMenuItem(this, file, ToolText(11), TMiniAppNotifyEvent::Of<&TGC_script::OpenScript>(this));
  AddMenuItem(this, file, ToolText(12), TMiniAppNotifyEvent::Of<&TGC_script::SaveScript>(this));
  AddDialogIO(this, file);
  AddWGS84Type(this, file);

  TMiniAppMenuPopup* edit = popup->AddPopup(ToolText(2));
  newItem_ = AddMenuItem(this, edit, ToolText(5), TMiniAppNotifyEvent::Of<&TGC_script::NewScript>(this));
  AddMenuItem(this, edit, ToolText(6),
              TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) { editor_->CopyToClipboard(false); }));
  AddMenuItem(this, edit, ToolText(7),
              TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) { editor_->CutToClipboard(false); }));
  AddMenuItem(this, edit, ToolText(8), TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) { editor_->Paste(false); }));
  pastePositionItem_ = AddMenuItem(this, edit, ToolText(292), TMiniAppNotifyEvent::Of<&TGC_script::PastePosition>(this));
  storedPositionItem_ =
      AddMenuItem(this, edit, ToolText(322), TMiniAppNotifyEvent::Of<&TGC_script::InsertStoredPosition>(this));
  formatItem_ = AddMenuItem(this, edit, ToolText(466), TMiniAppNotifyEvent::Of<&TGC_script::FormatSource>(this));

  TMiniAppMenuPopup* snippetMenu = popup->AddPopup(ToolText(3));
  for (size_t i = 0; i < snippets_.Count(); ++i) {
    TMiniAppMenuItem* item = AddMenuItem(this, snippetMenu, WideFromU16(snippets_.Items(i).name),
                                         TMiniAppNotifyEvent::Of<&TGC_script::InsertSnippet>(this));
    item->Tag = static_cast<int32_t>(i);
    snippetItems_.push_back(item);
  }
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(135), TMiniAppNotifyEvent::Of<&TGC_script::ShowHelp>(this));
  menu->CreateMenuBar();
}

TMiniAppEdit* TGC_script::AddScriptPane(const TControlRect& r) {
  TMiniAppEdit* pane = AddEdit(new TMiniAppEdit(this, L"", r, false, true));
  pane->SetFont(GetFont(WideFromU16(Settings.MonoSpaceFont), Settings.ScriptFontHeigth, false, false, false, false));
  // Scripts and listings of any length: the default limit stops typing at 32 K.
  SendMessageW(pane->Handle, EM_SETLIMITTEXT, 0, 0);
  return pane;
}

void TGC_script::CreateControls() {
  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  auto rect = [this](int i) { return ControlsPos->GetRect(i); };
  fileLabel_ = AddLabel(new TMiniAppLabel(this, L"", rect(0)));
  runButton_ = AddButton(new TMiniAppButton(this, ToolText(42), rect(1)));
  openButton_ = AddButton(new TMiniAppButton(this, ToolText(43), rect(2)));
  saveButton_ = AddButton(new TMiniAppButton(this, ToolText(44), rect(3)));
  mapButton_ = AddButton(new TMiniAppButton(this, ToolText(45), rect(4)));
  closeButton_ = AddButton(new TMiniAppButton(this, ToolText(46), rect(5)));
  editor_ = AddScriptPane(rect(6));
  resultPane_ = AddScriptPane(rect(7));
  fileLabel_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_script::OpenScript>(this));
  openButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_script::OpenScript>(this));
  runButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_script::Run>(this));
  saveButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_script::SaveScript>(this));
  closeButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_script::CloseAndSave>(this));
  mapButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_script::SendToOzi>(this));
}

void TGC_script::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(8);
  const int s = LayoutUnit(this);
  const int e = (height - s - 12) / 2;
  auto put = [&](int i, int left, int top, int w, int h) {
    TControlRect r{left, top, left + w, top + h};
    r.right = std::min(r.right, width - 4);
    r.bottom = std::min(r.bottom, height - 4);
    ControlsPos->Rects[i] = r;
  };
  put(0, 4, 4, width - 5 * (s + 4) - 8, s);
  for (int k = 1; k <= 5; ++k) put(k, width - (6 - k) * (s + 4), 4, s, s);
  put(6, 4, s + 8, width - 8, e);
  put(7, 4, s + e + 10, width - 8, height - s - 12 - e);
  if (Handle) UpdateScrollRange(height);
}

void TGC_script::ShowFileName() { fileLabel_->SetText(FileNameOf(scriptFile_)); }

bool TGC_script::Unsaved() const { return editor_->GetText() != savedText_; }

void TGC_script::MarkSaved() { savedText_ = editor_->GetText(); }

bool TGC_script::SettleScript() {
  return !Unsaved() || SettleUnsavedWork(*this, ToolText(kTextUnsavedScript), [this] { return SaveForLeaving(); });
}

bool TGC_script::SaveForLeaving() {
  if (scriptFile_.empty()) return SaveWithChooser();
  try {
    SaveResults(scriptFile_);
  } catch (const FileException&) {
    ErrorBox(ErrorText(std::current_exception()));
    return false;
  }
  return true;
}

bool TGC_script::CloseQuery(TMiniAppControl*) {
  if (!Unsaved()) return true;
  // A run first ends with its output, then the question comes, so that Yes
  // saves the output that goes with the script.
  if (AfterTheRun([this] { PostMessageW(Handle, WM_CLOSE, 0, 0); })) return false;
  return SettleScript();
}

void TGC_script::SetValue(int, const std::wstring& text) {
  loadedFile_ = text;
  if (!shown_) scriptFile_ = text;
}

void TGC_script::AfterLoadState() {
  if (!shown_) return;
  // Values loaded from a file over the open window: their script takes the
  // place of the current one, text and companions together, so that the
  // next save never writes this script's text under the other one's name.
  const std::wstring file = loadedFile_;
  if (AfterTheRun([this, file] { SwitchScript(file); })) return;
  SwitchScript(file);
}

void TGC_script::SwitchScript(const std::wstring& path) {
  std::error_code error;
  if (path.empty() || !fs::is_regular_file(fs::path(path), error) || !SettleScript()) return;
  LoadCompanionFiles(path);
  ShowFileName();
}

bool TGC_script::AfterTheRun(std::function<void()> command) {
  if (!running_) return false;
  stopRequested_ = true;
  afterRun_ = std::move(command);
  return true;
}

void TGC_script::DoShow(TMiniAppObject*) {
  shown_ = true;
  std::error_code error;
  if (!scriptFile_.empty() && fs::is_regular_file(fs::path(scriptFile_), error)) {
    ShowFileName();
    LoadCompanionFiles(scriptFile_);
  } else {
    fileLabel_->SetText(L"");
  }
}

void TGC_script::LoadCompanionFiles(const std::wstring& path) {
  scriptFile_ = path;
  try {
    // A save of the script cut off after it was decided ends now; when it
    // cannot (a file still held), the box says which, and the next open
    // tries again.
    FinishFileSetSave(SaveJournal(path));
  } catch (const FileException&) {
    ErrorBox(ErrorText(std::current_exception()));
  }
  try {
    editor_->SetText(WideFromU16(LoadTextFileInto(*this, fs::path(path))));
    MarkSaved();
    std::error_code error;
    const fs::path result(Companion(path, L".res"));
    resultPane_->SetText(fs::exists(result, error) ? WideFromU16(LoadUnicodeTextFile(result)) : std::wstring());
    const fs::path values(Companion(path, L".val"));
    if (fs::exists(values, error)) host_.Values.LoadText(LoadTextFile(values));
    else host_.Values.Clear();
  } catch (const FileException&) {
    ErrorBox(ErrorText(std::current_exception()));
  }
}

void TGC_script::SaveResults(const std::wstring& path) {
  // The user's text as typed, every character kept; only a run goes through
  // the language's 8-bit text. The script, its result and its inputs are
  // saved as one, so that a save cut off never leaves the new script beside
  // the old result.
  std::vector<TFileToSave> files = {
      {fs::path(path), UnicodeTextFileBytes(U16FromWide(editor_->GetText()))},
      {fs::path(Companion(path, L".res")), UnicodeTextFileBytes(U16FromWide(resultPane_->GetText()))}};
  if (ValuesFileWanted(path)) files.push_back({fs::path(Companion(path, L".val")), TextFileBytes(host_.Values.Text())});
  SaveFileSet(files, SaveJournal(path));
  MarkSaved();
}

// Without values no ".val" is made; one already beside the script gets the
// empty list, so the script opens with no values rather than with values
// the window no longer holds. It is written over, never removed.
bool TGC_script::ValuesFileWanted(const std::wstring& path) const {
  std::error_code error;
  return !host_.Values.Empty() || fs::exists(fs::path(Companion(path, L".val")), error);
}

void TGC_script::SaveValues(const std::wstring& path) {
  if (!ValuesFileWanted(path)) return;
  SaveTextFile(fs::path(Companion(path, L".val")), host_.Values.Text());
}

void TGC_script::OpenScript(TMiniAppObject*) {
  if (AfterTheRun([this] { OpenScript(); })) return;
  std::wstring folder = FolderOf(scriptFile_);
  if (folder.empty()) folder = WideFromU16(Settings.WorkDir);
  std::wstring file = FileNameOf(scriptFile_);
  if (!OpenFileDialog(this, ScriptFileFilter(), ToolText(15), folder, file)) return;
  // Asked once a script was chosen: a chooser cancelled changes nothing, not
  // even a name a new script would get from Yes.
  SwitchScript(file);
  MessageBeep(MB_ICONEXCLAMATION);
}

void TGC_script::SaveScript(TMiniAppObject*) {
  if (AfterTheRun([this] { SaveScript(); })) return;
  SaveWithChooser();
}

bool TGC_script::SaveWithChooser() {
  std::wstring folder = FolderOf(scriptFile_);
  if (folder.empty()) folder = WideFromU16(Settings.WorkDir);
  std::wstring file = FileNameOf(scriptFile_);
  const int result = SaveFileDialog(this, ScriptFileFilter(), ToolText(16), folder, file);
  if (result == kSaveEmptyName) {
    ErrorBox(ToolText(207));
    return false;
  }
  if (result != kSaveAccepted) return false;
  std::wstring extension = fs::path(file).extension().wstring();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](wchar_t c) { return std::towlower(c); });
  if (extension != L".inp") file += L".inp";
  try {
    SaveResults(file);
  } catch (const FileException&) {
    // The script keeps its old path, so the next save starts in a folder
    // that exists.
    ErrorBox(ErrorText(std::current_exception()));
    return false;
  }
  scriptFile_ = file;
  ShowFileName();
  MessageBeep(MB_ICONEXCLAMATION);
  return true;
}

void TGC_script::NewScript(TMiniAppObject*) {
  if (AfterTheRun([this] { NewScript(); })) return;
  // A changed script is asked about with the save question, which asks
  // enough; a saved one only whether to empty the editor.
  if (Unsaved()) {
    if (!SettleScript()) return;
  } else if (QuestionBox(ToolText(14), false) != IDYES) {
    return;
  }
  editor_->SetText(L"");
  MarkSaved();
  // A new script has no file yet: the next save asks for a name, and nothing
  // overwrites the old script without being asked. The old script's output
  // goes too, or it would be saved as the new script's result, and so do
  // its READ values.
  resultPane_->SetText(L"");
  host_.Values.Clear();
  scriptFile_.clear();
  fileLabel_->SetText(L"");
}

void TGC_script::CloseAndSave(TMiniAppObject*) {
  // The result saved is the run's, once it has stopped.
  if (AfterTheRun([this] { CloseAndSave(); })) return;
  if (!scriptFile_.empty()) {
    try {
      SaveResults(scriptFile_);
    } catch (const FileException&) {
      // The window stays open: closing now would lose the script.
      ErrorBox(ErrorText(std::current_exception()));
      return;
    }
  }
  PostMessageW(Handle, WM_CLOSE, 0, 0);
}

void TGC_script::SendToOzi(TMiniAppObject*) {
  if (!host_.HasMapPosition) {
    ErrorBox(ToolText(323));
    return;
  }
  const int result = OziMoveTo(Handle, host_.MapLatitude, host_.MapLongitude, WideFromU16(Settings.OziPath));
  if (result == kOziNotRunning) ErrorBox(ToolText(99));
  else if (result == kOziFileFailed) ErrorBox(ToolText(100));
}

void TGC_script::InsertPosition(const std::string& latitude, const std::string& longitude) {
  editor_->InsertAtCaret(WideFromAnsi(PositionAssignments(latitude, longitude)));
}

void TGC_script::PastePosition(TMiniAppObject*) {
  double lat = 0, lon = 0;
  if (ClipboardPosition(this, lat, lon)) InsertPosition(FormatLatitude(lat, true), FormatLongitude(lon, true));
}

void TGC_script::InsertStoredPosition(TMiniAppObject*) {
  const auto& [lat, lon] = Settings.LastPositionText;
  // "#" is what the position page leaves when it had no position.
  if (lat.empty() || lon.empty() || lat == u"#" || lon == u"#") {
    ErrorBox(ToolText(323));
    return;
  }
  InsertPosition(Utf16ToCp1252(lat), Utf16ToCp1252(lon));
}

void TGC_script::FormatSource(TMiniAppObject*) {
  if (formatRun_.Running()) {
    StopFormatting();
    return;
  }
  std::optional<std::string> source = ScriptSource(editor_);
  if (!source) return;
  if (source->size() > kMaxFormatSourceBytes) {
    ErrorBox(WideFromU16(LanguageFormat(kTextTooLargeToFormat, {static_cast<int64_t>(kMaxFormatSourceBytes >> 10)})));
    return;
  }
  formatSource_ = std::move(*source);
  formatResult_ = {};
  ShowFormatting(true);
  formatRun_.Start(Handle, [this](const std::atomic<bool>& stop) {
    formatResult_ = FormatScriptSource(formatSource_, &stop);
  });
}

void TGC_script::ShowFormatting(bool on) {
  SendMessageW(editor_->Handle, EM_SETREADONLY, on ? TRUE : FALSE, 0);
  const std::wstring caption = ToolText(on ? kTextStopFormatting : kTextFormatSource);
  ModifyMenuW(formatItem_->Menu, formatItem_->Id, MF_BYCOMMAND | MF_STRING, formatItem_->Id, caption.c_str());
}

void TGC_script::StopFormatting() {
  formatRun_.StopAndWait();
  ShowFormatting(false);
  formatSource_ = std::string();
  formatResult_ = {};
}

void TGC_script::FormattingEnded() {
  try {
    formatRun_.Finish();
  } catch (...) {
    StopFormatting();
    throw;
  }
  ShowFormatting(false);
  const TFormatResult r = std::exchange(formatResult_, {});
  // Read without a box: a text that holds a character Windows-1252 cannot
  // hold is no longer the one formatted.
  const std::u16string now = U16FromWide(editor_->GetText());
  const bool current = !FirstCharOutsideCp1252(now) && Utf16ToCp1252(now) == formatSource_;
  formatSource_ = std::string();
  switch (r.outcome) {
    case TFormatOutcome::Formatted:
      if (current) SetFieldText(editor_, r.text);
      break;
    case TFormatOutcome::TooDeep:
      if (current) ErrorBox(ToolText(kTextTooDeep));
      break;
    case TFormatOutcome::WouldChangeProgram:
      if (current) ErrorBox(ToolText(kTextWouldChange));
      break;
    case TFormatOutcome::Stopped:
      break;
  }
}

bool TGC_script::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message != kBackgroundRunEnded) return false;
  // The end of a formatting stopped before it came is no longer awaited.
  if (formatRun_.IsCurrentEnd(wParam)) FormattingEnded();
  result = 0;
  return true;
}

void TGC_script::InsertSnippet(TMiniAppObject* sender) {
  const auto* item = static_cast<TMiniAppMenuItem*>(sender);
  if (!item || item->Tag < 0 || static_cast<size_t>(item->Tag) >= snippets_.Count()) return;
  const TCodeSchnipsel& snippet = snippets_.Items(static_cast<size_t>(item->Tag));
  const int start = editor_->GetSelStart();
  const std::wstring code = WideFromU16(snippet.code);
  editor_->ReplaceSelection(code);
  // The caret where the snippet's mark stood; after the code when it has none.
  const int caret = snippet.caret > 0 ? start + snippet.caret - 1 : start + static_cast<int>(code.size());
  ::SetFocus(editor_->Handle);
  editor_->SetSelStart(caret);
  editor_->SetSelLength(0);
  editor_->ScrollCaret();
}

void TGC_script::ShowHelp(TMiniAppObject*) { ShowToolHelp(L"script.html"); }

bool TGC_script::PollDuringRun() {
  const unsigned long long now = GetTickCount64();
  if (now - lastPoll_ >= kPollMilliseconds) {
    lastPoll_ = now;
    // Esc in this window stops the run; everything else goes on as usual.
    ProcessMessages([this](const MSG& m) {
      if (m.message != WM_KEYDOWN || m.wParam != VK_ESCAPE) return false;
      if (m.hwnd != Handle && !IsChild(Handle, m.hwnd)) return false;
      stopRequested_ = true;
      return true;
    });
  }
  // Closing the window ends its loop: the run stops first.
  return stopRequested_ || QuitPending();
}

void TGC_script::Run(TMiniAppObject*) {
  if (running_) {
    stopRequested_ = true;
    return;
  }
  if (scriptFile_.empty()) {
    WarningBox(ToolText(98));
    return;
  }
  const std::optional<std::string> source = ScriptSource(editor_);
  if (!source) return;
  host_.OziData = fs::path(WideFromU16(Settings.OziData));
  host_.WorkDir = fs::path(WideFromU16(Settings.WorkDir));
  host_.AskInput = [this](const std::string& name, std::string& text) {
    std::wstring value = WideFromAnsi(text);
    // The script reads the value as typed: a character Windows-1252 cannot
    // hold is named, and the value asked for again, never read as "?".
    for (;;) {
      if (!InputBox(this, ToolText(97), WideFromAnsi(name), value)) return false;
      const std::u16string typed = U16FromWide(value);
      const std::optional<TCharOutsideCp1252> outside = FirstCharOutsideCp1252(typed);
      if (!outside) {
        text = Utf16ToCp1252(typed);
        return true;
      }
      ErrorBox(WideFromU16(UnreadableCharText(*outside, U16FromWide(WideFromAnsi(name)))));
    }
  };
  host_.ShowError = [this](int number) { ErrorBox(ToolText(number)); };
  host_.ShowErrorText = [this](const std::u16string& text) { ErrorBox(WideFromU16(text)); };
  host_.ShowWarning = [this](const std::u16string& text) { WarningBox(WideFromU16(text)); };
  TScriptCheckOptions options;
  options.Control.StopRequest = &stopRequested_;
  options.Control.Poll = [this] { return PollDuringRun(); };
  options.Messages = OwnMessage;
  options.Language = CompilerLanguage();
  const TScriptReportWords reportWords = ReportWords();
  options.Control.ReportWords = &reportWords;

  running_ = true;
  stopRequested_ = false;
  lastPoll_ = GetTickCount64();
  const TScriptCheckResult r = ScriptCheck(*source, host_.Hooks(), options);
  running_ = false;

  SetFieldText(resultPane_, r.Text);
  if (r.Ok) {
    MessageBeep(0);
  } else {
    MessageBeep(MB_ICONHAND);
    if (!r.Errors.empty()) {
      const TScriptErrorEntry& first = r.Errors.front();
      editor_->SetHideSelection(false);
      ::SetFocus(editor_->Handle);
      editor_->GotoLine(first.Line, first.Column);
      resultPane_->GotoLine(first.Line + 3, first.Column);
    }
  }
  try {
    SaveValues(scriptFile_);
  } catch (const FileException&) {
    ErrorBox(ErrorText(std::current_exception()));
  }
  // A command that came during the run and waited for its end; none when
  // the window is closing anyway.
  std::function<void()> command = std::move(afterRun_);
  afterRun_ = nullptr;
  if (command && !QuitPending()) command();
}

std::unique_ptr<TMiniAppWindow> MakeScriptDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_script>(owner); }

}  // namespace zelkor
