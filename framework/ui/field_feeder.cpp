#include "framework/ui/field_feeder.h"

#include <algorithm>
#include <utility>

namespace zelkor {

void AppendToField(TMiniAppEdit* field, const std::wstring& text) {
  const LRESULT length = SendMessageW(field->Handle, WM_GETTEXTLENGTH, 0, 0);
  SendMessageW(field->Handle, EM_SETSEL, static_cast<WPARAM>(length), static_cast<LPARAM>(length));
  SendMessageW(field->Handle, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void TFieldFeeder::Start(TMiniAppEdit* field, std::wstring text, std::function<void()> done) {
  Open(field);
  text_ = std::move(text);
  Close(std::move(done));
}

void TFieldFeeder::Open(TMiniAppEdit* field) {
  Stop();
  field->SetText(L"");
  // Appending obeys the field's text limit; setting the text does not.
  SendMessageW(field->Handle, EM_SETLIMITTEXT, 0, 0);
  field_ = field;
  open_ = true;
}

void TFieldFeeder::Append(std::wstring_view part) {
  if (!field_ || part.empty()) return;
  text_.append(part);
  Schedule();
}

void TFieldFeeder::Close(std::function<void()> done) {
  if (!field_) return;
  open_ = false;
  done_ = std::move(done);
  AppendPiece();
}

bool TFieldFeeder::Continue(WPARAM wParam) {
  if (wParam != timer_) return false;
  scheduled_ = false;
  KillTimer(window_, timer_);
  if (field_) AppendPiece();
  return true;
}

void TFieldFeeder::Stop() {
  if (field_) KillTimer(window_, timer_);
  field_ = nullptr;
  text_ = std::wstring();
  next_ = 0;
  dropped_ = 0;
  done_ = nullptr;
  open_ = false;
  scheduled_ = false;
}

void TFieldFeeder::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  SetTimer(window_, timer_, USER_TIMER_MINIMUM, nullptr);
}

void TFieldFeeder::AppendPiece() {
  std::size_t end = std::min(text_.size(), next_ + kPieceChars);
  if (end < text_.size()) {
    // A line end and a surrogate pair stay whole; a piece that holds a line
    // end stops after its last one.
    const std::size_t lineEnd = std::wstring_view(text_).substr(next_, end - next_).rfind(L'\n');
    if (lineEnd != std::wstring_view::npos) {
      end = next_ + lineEnd + 1;
    } else if (end > next_ && (text_[end - 1] == L'\r' || (text_[end - 1] >= 0xD800 && text_[end - 1] < 0xDC00))) {
      --end;
    }
  }
  if (end > next_) {
    AppendToField(field_, text_.substr(next_, end - next_));
    next_ = end;
    if (next_ >= kPieceChars && next_ * 2 >= text_.size()) {
      text_.erase(0, next_);
      dropped_ += next_;
      next_ = 0;
    }
  }
  if (next_ < text_.size()) {
    Schedule();
    return;
  }
  if (open_) return;  // all in so far: the next part schedules the next piece
  const HWND field = field_->Handle;
  auto done = std::move(done_);
  Stop();
  // The start of the text in view, as setting it whole would leave it.
  SendMessageW(field, EM_SETSEL, 0, 0);
  SendMessageW(field, EM_SCROLLCARET, 0, 0);
  if (done) done();
}

}  // namespace zelkor
