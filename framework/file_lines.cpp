#include "framework/file_lines.h"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace zelkor {

TFileLines::TFileLines(std::filesystem::path file, TFileCap cap) : file_(std::move(file)), cap_(cap) { Index(); }

void TFileLines::Index() {
  index_ = {};
  size_ = 0;
  std::error_code unknown;
  // The time first: a change while the file is read shows as a later one.
  time_ = std::filesystem::last_write_time(file_, unknown);
  const std::uintmax_t size = std::filesystem::file_size(file_, unknown);
  if (!unknown && size > cap_.bytes) throw FileException(FileTooLargeMessage(file_, cap_), file_);
  std::ifstream in(file_, std::ios::binary);
  if (!in) throw FileException("Cannot open \"" + PathToText(file_) + "\"", file_, FileAction::Open);
  index_.Reserve(unknown ? 0 : static_cast<size_t>(size));
  // A small buffer, used again for every piece: only the index grows.
  std::vector<char> piece(64 * 1024);
  while (in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    const auto got = static_cast<size_t>(in.gcount());
    if (got == 0) break;
    size_ += got;
    if (size_ > cap_.bytes) throw FileException(FileTooLargeMessage(file_, cap_), file_);
    index_.Add(piece.data(), got);
  }
  if (in.bad()) throw FileException("Cannot read \"" + PathToText(file_) + "\"", file_, FileAction::Read);
  index_.Finish();
}

void TFileLines::IndexAgain() {
  ++generation_;
  try {
    Index();
  } catch (const FileException&) {
    // Gone, unreadable or grown past the cap: no lines.
    index_ = {};
    size_ = 0;
  }
}

bool TFileLines::Changed() const {
  std::error_code failed;
  const std::uintmax_t size = std::filesystem::file_size(file_, failed);
  if (failed) return true;
  const auto time = std::filesystem::last_write_time(file_, failed);
  return failed || size != size_ || time != time_;
}

std::optional<std::string> TFileLines::Line(size_t i) {
  if (file_.empty()) return std::nullopt;
  if (Changed()) IndexAgain();
  // A short read means a change the size and time did not show: once more
  // on a fresh index.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (i >= index_.size()) return std::nullopt;
    const size_t start = index_.Start(i);
    std::string span(index_.SpanEnd(i) - start, '\0');
    std::ifstream in(file_, std::ios::binary);
    if (in.seekg(static_cast<std::streamoff>(start)) &&
        in.read(span.data(), static_cast<std::streamsize>(span.size()))) {
      span.resize(WithoutLineEnd(span).size());
      return span;
    }
    IndexAgain();
  }
  return std::nullopt;
}

}  // namespace zelkor
