// Every message box of the framework goes through ShowMessageBox, so that a
// test can answer boxes without a person (or the real box can be driven).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace zelkor {

using MessageBoxHook = std::function<int(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags)>;

int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags);

// Installs a hook (none: the real MessageBoxW); returns the previous one.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

}  // namespace zelkor
