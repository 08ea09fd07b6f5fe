#pragma once
// Puts a long text into an edit field piece by piece. An edit field takes
// about a second and a half for a million characters (much longer for some
// characters), all that time without answering; a window that shows long
// engine output hands it to a TFieldFeeder instead, which appends one bounded
// piece per tick of a timer. Timer messages come only when no input, paint or
// posted message waits, so the window's buttons, its menu and its close box
// work between the pieces, and the feeding can be stopped. A piece ends at a
// line end where it holds one, so a stopped field ends in whole lines.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "framework/ui/edit.h"

namespace zelkor {

// Appends at the end of an edit field's text, without setting it whole.
void AppendToField(TMiniAppEdit* field, const std::wstring& text);

class TFieldFeeder {
 public:
  // The most characters appended at once.
  static constexpr std::size_t kPieceChars = 16384;

  // window: whose timer `timer` ticks for each next piece; the window passes
  // its WM_TIMER messages to Continue.
  TFieldFeeder(HWND window, UINT_PTR timer) : window_(window), timer_(timer) {}
  ~TFieldFeeder() { Stop(); }
  TFieldFeeder(const TFieldFeeder&) = delete;
  TFieldFeeder& operator=(const TFieldFeeder&) = delete;

  // Empties the field and starts to fill it with the text; done is called
  // once the whole text is in.
  void Start(TMiniAppEdit* field, std::wstring text, std::function<void()> done = {});
  // The same for a text that arrives in parts: Open empties the field, each
  // Append queues a part, and after Close done is called once all is in.
  void Open(TMiniAppEdit* field);
  void Append(std::wstring_view part);
  void Close(std::function<void()> done = {});
  // A WM_TIMER with its wParam: true when it was this feeder's (the next
  // piece is then in).
  bool Continue(WPARAM wParam);
  // Ends the feeding; the field keeps what it holds.
  void Stop();
  bool Feeding() const { return field_ != nullptr; }
  // While feeding: characters of the text already in the field, and all of
  // them (read before a Stop, which forgets the text).
  std::size_t Shown() const { return dropped_ + next_; }
  std::size_t Total() const { return dropped_ + text_.size(); }
  // Characters queued and not yet in the field.
  std::size_t Pending() const { return text_.size() - next_; }

 private:
  void AppendPiece();
  void Schedule();

  HWND window_;
  UINT_PTR timer_;
  TMiniAppEdit* field_ = nullptr;
  // The text not yet in the field, from next_ on; what is in the field is
  // dropped from its front as it grows, so an open feed keeps no second copy
  // of the field.
  std::wstring text_;
  std::size_t next_ = 0;
  std::size_t dropped_ = 0;
  std::function<void()> done_;
  bool open_ = false;       // more parts may come
  bool scheduled_ = false;  // the timer is set for the next piece
};

}  // namespace zelkor
