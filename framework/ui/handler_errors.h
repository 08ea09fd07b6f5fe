// No C++ exception may unwind through the system's frames (DispatchMessageW,
// SendMessageW, CallWindowProcW...). Our window procedures catch everything and
// park it here; the message loops we own show it in the window's error box
// right after DispatchMessageW returns, and the window stays open.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

namespace zelkor {

// Called from a catch block of a window procedure of ours.
void ParkHandlerError(HWND window, std::exception_ptr error);

// Shows each parked error in its window's error box (or in a box captioned
// "Zelkor" when the window is gone). Loops call it after every dispatch.
void ReportParkedErrors();
bool HasParkedErrors();

// The message of an exception as the user sees it.
std::wstring ErrorText(std::exception_ptr error);

// Runs body() and turns any exception into a parked error and the neutral
// result; used by every window procedure of ours.
template <class Body>
LRESULT GuardWindowProc(HWND window, LRESULT neutral, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    ParkHandlerError(window, std::current_exception());
    return neutral;
  }
}

}  // namespace zelkor
