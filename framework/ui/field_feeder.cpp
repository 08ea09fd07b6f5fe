#include "framework/ui/field_feeder.h"

#include <algorithm>
#include <utility>

namespace zelkor {

void TFieldFeeder::Start(TMiniAppEdit* field, std::wstring text, std::function<void()> done) {
  Stop();
  field->SetText(L"");
  // Appending obeys the field's text limit; setting the text does not.
  SendMessageW(field->Handle, EM_SETLIMITTEXT, 0, 0);
  field_ = field;
  text_ = std::move(text);
  next_ = 0;
  done_ = std::move(done);
  AppendPiece();
}

bool TFieldFeeder::Continue(WPARAM wParam) {
  if (wParam != timer_) return false;
  if (field_) AppendPiece();
  return true;
}

void TFieldFeeder::Stop() {
  if (field_) KillTimer(window_, timer_);
  field_ = nullptr;
  text_.clear();
  next_ = 0;
  done_ = nullptr;
}

void TFieldFeeder::AppendPiece() {
  std::size_t end = std::min(text_.size(), next_ + kPieceChars);
  // A line end and a surrogate pair stay whole.
  if (end < text_.size() && end > next_ && (text_[end - 1] == L'\r' || (text_[end - 1] >= 0xD800 && text_[end - 1] < 0xDC00))) {
    --end;
  }
  if (end > next_) {
    const std::wstring piece = text_.substr(next_, end - next_);
    const LRESULT length = SendMessageW(field_->Handle, WM_GETTEXTLENGTH, 0, 0);
    SendMessageW(field_->Handle, EM_SETSEL, static_cast<WPARAM>(length), static_cast<LPARAM>(length));
    SendMessageW(field_->Handle, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(piece.c_str()));
    next_ = end;
  }
  if (next_ < text_.size()) {
    SetTimer(window_, timer_, USER_TIMER_MINIMUM, nullptr);
    return;
  }
  const HWND field = field_->Handle;
  auto done = std::move(done_);
  Stop();
  // The start of the text in view, as setting it whole would leave it.
  SendMessageW(field, EM_SETSEL, 0, 0);
  SendMessageW(field, EM_SCROLLCARET, 0, 0);
  if (done) done();
}

}  // namespace zelkor
