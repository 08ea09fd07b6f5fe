#pragma once
// Puts a long text into an edit field piece by piece. An edit field takes
// about a second and a half for a million characters (much longer for some
// characters), all that time without answering; a window that shows long
// engine output hands it to a TFieldFeeder instead, which appends one bounded
// piece per posted message, so the window's buttons, its menu and its close
// box work between the pieces, and the feeding can be stopped.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>

#include "framework/ui/edit.h"

namespace zelkor {

class TFieldFeeder {
 public:
  // The most characters appended at once.
  static constexpr std::size_t kPieceChars = 16384;

  // window: where the message `message` is posted for each next piece; the
  // window passes it to Continue. done: called once the whole text is in.
  TFieldFeeder(HWND window, UINT message) : window_(window), message_(message) {}

  // Empties the field and starts to fill it with the text.
  void Start(TMiniAppEdit* field, std::wstring text, std::function<void()> done = {});
  // Appends the next piece: the message arrived, with its wParam. A message
  // left from a feeding that was stopped or replaced does nothing.
  void Continue(WPARAM wParam);
  // Ends the feeding; the field keeps what it holds.
  void Stop();
  bool Feeding() const { return field_ != nullptr; }

 private:
  void AppendPiece();

  HWND window_;
  UINT message_;
  TMiniAppEdit* field_ = nullptr;
  std::wstring text_;
  std::size_t next_ = 0;
  WPARAM generation_ = 0;  // tells a feeding's messages from an earlier one's
  std::function<void()> done_;
};

}  // namespace zelkor
