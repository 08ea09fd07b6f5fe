// Every message box of the framework goes through ShowMessageBox, so that a
// test can answer boxes without a person (or the real box can be driven).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace zelkor {

using MessageBoxHook = std::function<int(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags)>;

int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags);

// How many error boxes (the hand icon: a refusal naming its cause) have been
// shown in this run, answered by a hook or by a person.
unsigned long long ErrorBoxesShown();

// Installs a hook (none: the real MessageBoxW); returns the previous one.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

}  // namespace zelkor
