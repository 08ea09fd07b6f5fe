/*
 * Runs each dialog as a local object: its fields are filled, it runs modally, and its answer is
 * read before the holder destroys the window. Answers go to the caller's variables only after
 * acceptance, so a cancelled dialog leaves them as they were. Opening a document goes through
 * ShellOpenAllowed first, then to the hook or the system shell. The two hooks are shared by the
 * whole process and stay set until replaced.
 */
#include "framework/ui/dialogs.h"
#include "framework/language_message.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <filesystem>

#include "framework/file_error.h"
#include "framework/safe_format.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/folder_chooser.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/input_box.h"
#include "framework/ui/message_box.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/text_editor.h"
#include "framework/ui/text_file_reading.h"

namespace zelkor {
namespace {

ShellOpenHook g_shellHook;
// "Cannot open: %s".
constexpr int kCannotOpenText = 972;
DialogShownHook g_shownHook;

// Frees the dialog's system window while the whole object still exists,
// however the call is left.
template <class T>
struct DialogHolder {
  explicit DialogHolder(TMiniAppWindow* owner) : dialog(owner) {}
  ~DialogHolder() { dialog.DestroyHandle(); }
  // Gives back the result of ShowModal; the callers here take 0 as accepted and anything else as
  // cancelled.
  int Run() {
    if (g_shownHook) {
      // The handler keeps a pointer to this holder, so the holder must stay where it is until
      // ShowModal returns.
      dialog.OnShow = TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) { g_shownHook(&dialog); });
    }
    return dialog.ShowModal();
  }
  T dialog;
};

std::wstring Lower(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

bool StartsWith(const std::wstring& s, const wchar_t* prefix) { return s.rfind(prefix, 0) == 0; }

// Extensions that make a file run as a program, script or installer when it
// is "opened".
bool IsProgramFile(const std::wstring& path) {
  // Entries must be in lower case with their dot, because they are compared with the lowered
  // extension.
  static const std::array<const wchar_t*, 30> kProgram = {
      L".exe", L".com", L".bat", L".cmd", L".pif", L".scr", L".msi", L".msp", L".lnk", L".url",
      L".vbs", L".vbe", L".js",  L".jse", L".wsf", L".wsh", L".ps1", L".psm1", L".cpl", L".hta",
      L".reg", L".dll", L".jar", L".msc", L".inf", L".scf", L".application", L".gadget", L".sys", L".drv"};
  const std::wstring name = Lower(FileNamePart(path));
  // The last dot decides: "report.txt.EXE" is judged by ".exe", not by ".txt".
  size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos) return true;  // no kind to open it by: could be anything
  std::wstring ext = name.substr(dot);
  while (!ext.empty() && (ext.back() == L' ' || ext.back() == L'.')) ext.pop_back();
  return std::find_if(kProgram.begin(), kProgram.end(), [&](const wchar_t* e) { return ext == e; }) !=
         kProgram.end();
}

// Shared by opening and saving. It fills folder and name even when the user cancels, so callers
// pass local strings and touch their own fileName only after a true result.
bool RunFileDialog(TMiniAppWindow* owner, const std::wstring& filter, const std::wstring& prompt,
                   const std::wstring& startFolder, const std::wstring& fileName, const wchar_t* acceptCaption,
                   std::wstring& folder, std::wstring& name) {
  DialogHolder<TGC_SelectFile> h(owner);
  h.dialog.SetFilter(filter);
  h.dialog.SetPrompt(prompt);
  h.dialog.SetFolder(startFolder);
  h.dialog.SetAcceptCaption(acceptCaption);
  // Only the name part goes into the field; a folder inside fileName is dropped here, since
  // startFolder sets the place.
  h.dialog.SetFileName(FileNamePart(fileName));
  const bool accepted = h.Run() == 0;
  folder = h.dialog.GetFolder();
  name = h.dialog.GetFileName();
  return accepted;
}

}  // namespace

bool InputBox(TMiniAppWindow* owner, const std::wstring& caption, const std::wstring& prompt, std::wstring& text) {
  DialogHolder<TGC_InputBox> h(owner);
  h.dialog.SetCaption(caption);
  h.dialog.SetPrompt(prompt);
  h.dialog.SetText(text);
  MessageBeep(MB_ICONEXCLAMATION);
  if (h.Run() != 0) return false;
  // Must be read before the function returns, when the holder destroys the window.
  text = h.dialog.GetText();
  return true;
}

bool OpenFileDialog(TMiniAppWindow* owner, const std::wstring& filter, const std::wstring& prompt,
                    const std::wstring& startFolder, std::wstring& fileName) {
  std::wstring folder, name;
  if (!RunFileDialog(owner, filter, prompt, startFolder, fileName, L"L", folder, name)) return false;
  fileName = ChosenFilePath(folder, name);
  return true;
}

int SaveFileDialog(TMiniAppWindow* owner, const std::wstring& filter, const std::wstring& prompt,
                   const std::wstring& startFolder, std::wstring& fileName) {
  std::wstring folder, name;
  if (!RunFileDialog(owner, filter, prompt, startFolder, fileName, L"S", folder, name)) return kSaveCancelled;
  // Tested before the extension is added, so an empty field is reported as kSaveEmptyName and
  // fileName keeps its old value.
  if (name.empty()) return kSaveEmptyName;
  fileName = ChosenFilePath(folder, WithDefaultExtension(name, filter));
  return kSaveAccepted;
}

bool SelectFolderDialog(TMiniAppWindow* owner, const std::wstring& prompt, std::wstring& folder) {
  DialogHolder<TGC_SelectFolder> h(owner);
  h.dialog.SetPrompt(prompt);
  h.dialog.SetFolder(folder);
  if (h.Run() != 0) return false;
  folder = h.dialog.GetFolder();
  return true;
}

// Tests run from the form of the text to the file itself: NUL, web link, telephone link, other
// schemes, and only then the disk. Each link branch returns its own answer, so a link never
// reaches the file tests.
bool ShellOpenAllowed(const std::wstring& path) {
  // The shell would read only up to a NUL: what it opened would not be what
  // was checked.
  if (path.find(L'\0') != std::wstring::npos) return false;
  const std::wstring lower = Lower(path);
  if (StartsWith(lower, L"https://") || StartsWith(lower, L"http://")) {
    // A link, not a command line: no blanks or control characters.
    return lower.size() > 8 && std::none_of(lower.begin(), lower.end(), [](wchar_t c) { return c <= L' '; });
  }
  if (StartsWith(lower, L"tel:")) {
    // wcschr also finds the NUL that ends its list, so a NUL in the link would pass here; the test
    // at the top has already refused it. The letters p and w match capitals too, as the text is
    // lowered.
    return lower.size() > 4 &&
           std::all_of(lower.begin() + 4, lower.end(), [](wchar_t c) { return std::wcschr(L"0123456789+-.() #*pw", c); });
  }
  // Any other scheme ("file:", "mailto:", "ms-...:") is refused; a drive
  // letter ("C:\...") is a local path.
  size_t colon = path.find(L':');
  // find gives the first colon: 1 in "C:\a.txt", which goes on, but 4 in "file:a.txt", which is
  // refused. A path without a colon also goes on to the file tests.
  if (colon != std::wstring::npos && colon != 1) return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // A missing path and a folder both stop here, before the extension is looked at.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  return !IsProgramFile(path);
}

void ShellOpen(const std::wstring& path) {
  bool opened = false;
  if (ShellOpenAllowed(path)) {
    if (g_shellHook) {
      // The hook stands for a successful open: no shell call follows and no error box appears.
      g_shellHook(path);
      return;
    }
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // Our own message below instead of the system's.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = path.c_str();
    info.nShow = SW_SHOWNORMAL;
    opened = ShellExecuteExW(&info) != FALSE;
  }
  // Reached with false both when the path was refused and when the shell failed, so the user sees
  // the same message for either.
  if (!opened) {
    const std::u16string shown = QuoteOutsideText(U16FromWide(path));
    ShowMessageBox(GetActiveWindow(), WideFromU16(LanguageFormat(kCannotOpenText, {shown})), L"Zelkor",
                   MB_OK | MB_ICONHAND);
  }
}

ShellOpenHook SetShellOpenHook(ShellOpenHook hook) {
  // Moved out before the new hook goes in, so a caller can put the old one back by passing the
  // returned value.
  ShellOpenHook old = std::move(g_shellHook);
  g_shellHook = std::move(hook);
  return old;
}

void EditTextFile(TMiniAppWindow* owner, const std::wstring& caption, const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  const std::filesystem::path file(path);
  // The owner may be null here; the file is then read without a window to load it into.
  const std::u16string text = owner ? LoadTextFileInto(*owner, file) : LoadUnicodeTextFile(file);
  DialogHolder<TGC_TextDialog> h(owner);
  h.dialog.SetCaption(caption);
  h.dialog.SetText(WideFromU16(text));
  h.dialog.EditedFile = file;
  // Written while the window is open: a file that cannot be written keeps
  // the window, and the text typed, after the box that says why.
  h.dialog.Save = [&h, &file](const std::wstring& edited) {
    try {
      SaveUnicodeTextFile(file, U16FromWide(edited));
      return true;
    } catch (const FileException&) {
      // current_exception gives the caught error only inside this catch block, so the text is made
      // here. Exceptions of other types pass through to whoever called Save.
      h.dialog.ErrorBox(ErrorText(std::current_exception()));
      return false;
    }
  };
  // The result is not needed: writing is done by Save while the dialog runs, and a cancelled edit
  // leaves nothing to do.
  h.Run();
}

DialogShownHook SetDialogShownHook(DialogShownHook hook) {
  DialogShownHook old = std::move(g_shownHook);
  g_shownHook = std::move(hook);
  return old;
}

}  // namespace zelkor
