// The common dialogs every tool uses, one call each: a line of text, a file to
// open, a file name to save to, a folder, a document opened with its program,
// and a small text file edited in place. Each call makes its window over the
// caller's window, runs it modally, reads the answer and frees the window.
#pragma once

#include <functional>
#include <string>

namespace zelkor {

class TMiniAppWindow;

// True when the user accepted; text then holds the edited line, else it is
// unchanged.
bool InputBox(TMiniAppWindow* owner, const std::wstring& caption, const std::wstring& prompt, std::wstring& text);

// filter: pairs of description and pattern, each part ended by a NUL
// ("All (*.CSV)\0*.CSV\0"); only the patterns count. startFolder ends in "\".
// True when accepted: fileName = chosen folder + the name field (the bare
// folder when the field was empty).
bool OpenFileDialog(TMiniAppWindow* owner, const std::wstring& filter, const std::wstring& prompt,
                    const std::wstring& startFolder, std::wstring& fileName);

enum TSaveDialogResult : int { kSaveAccepted = 0, kSaveCancelled = 1, kSaveEmptyName = 2 };
// As OpenFileDialog; fileName proposes the name. 0 accepted with a name
// (fileName = folder + name), 1 cancelled, 2 accepted with an empty name; on 1
// and 2 fileName is unchanged.
int SaveFileDialog(TMiniAppWindow* owner, const std::wstring& filter, const std::wstring& prompt,
                   const std::wstring& startFolder, std::wstring& fileName);

// True when accepted; folder then holds the folder the field names, read as
// Windows reads a path from the folder given (a relative one from it), and
// ending in "\". A text Windows would read as no folder is refused in the
// chooser, which stays open.
bool SelectFolderDialog(TMiniAppWindow* owner, const std::wstring& prompt, std::wstring& folder);

// Opens a document with the program associated with it: http and https links,
// tel: links and existing local documents. Program files, scripts, folders,
// missing files and other kinds of link are never opened. When the path is
// refused or the shell cannot open it, an error box says so (language text
// 972 with the path, quoted to 80 characters).
void ShellOpen(const std::wstring& path);
// True when ShellOpen would hand the path to the shell.
bool ShellOpenAllowed(const std::wstring& path);
// Tests: replaces the shell call (none: the real ShellExecuteExW); returns the
// previous hook. Only allowed paths reach it.
using ShellOpenHook = std::function<void(const std::wstring& path)>;
ShellOpenHook SetShellOpenHook(ShellOpenHook hook);

// Lets the user edit the text file at path in the text editor; written back
// (each line ended by CR LF) only when the user accepts. Nothing happens when
// no file is there. A failed write throws FileException after the window is
// gone.
void EditTextFile(TMiniAppWindow* owner, const std::wstring& caption, const std::wstring& path);

// Tests: runs just before each of these dialogs goes modal, with the dialog
// window (a TGC_InputBox, TGC_SelectFile, TGC_SelectFolder or TGC_TextDialog).
using DialogShownHook = std::function<void(TMiniAppWindow* dialog)>;
DialogShownHook SetDialogShownHook(DialogShownHook hook);

}  // namespace zelkor
