#pragma once
// The live link to a running OziExplorer CE: the position goes into the shared
// file "apidata1.$$$" in the map program's folder, then a message tells the
// program's main window (class "OziExplorer") to read it.
#include <windows.h>

#include <string>

namespace zelkor {

enum TOziMoveResult : int { kOziMoved = 0, kOziNotRunning = 1, kOziFileFailed = 2 };

inline constexpr wchar_t OziWindowClass[] = L"OziExplorer";
inline constexpr UINT WM_OZI_MOVETO = WM_USER + 5;
inline constexpr LPARAM OziMoveToCode = 110;
// How long the link waits for the map program to take the message.
inline constexpr UINT OziMoveTimeoutMs = 2000;

// 0: moved; 1: no map program window (or it did not answer in time); 2: the
// shared file could not be written (then no message is sent). folder: the
// map program's folder; a missing path separator at its end is supplied.
int OziMoveTo(HWND caller, double latitude, double longitude, const std::wstring& folder);

}  // namespace zelkor
