#include "framework/text_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace zelkor {

TTextLines::TTextLines(std::string text) {
  BeginIndex(text.size());
  // The text's own bytes, kept once (copies of the lines share them).
  auto held = std::make_shared<std::string>(std::move(text));
  text_ = *held;
  owner_ = std::shared_ptr<const char[]>(held, held->data());
  Split();
}

TTextLines::TTextLines(size_t size, const TByteReader& read) {
  BeginIndex(size);
  // Not filled first: every byte of it that counts is read into it.
  std::shared_ptr<char[]> buffer(new char[size == 0 ? 1 : size]);
  constexpr size_t kPiece = 256 * 1024;
  TScan scan;
  size_t offset = 0;
  while (offset < size) {
    const size_t wanted = std::min(kPiece, size - offset);
    const size_t got = read(buffer.get() + offset, wanted);
    if (got == 0 || got > wanted) break;
    Scan(scan, buffer.get() + offset, got, offset);
    offset += got;
  }
  Finish(scan, offset);
  text_ = std::string_view(buffer.get(), offset);
  owner_ = std::move(buffer);
}

void TTextLines::BeginIndex(size_t size) {
  if (size > UINT32_MAX) throw std::length_error("text too large for its line index");
  starts_.clear();
  lastEnd_ = 0;
  starts_.reserve(size / 64 + 1);
}

void TTextLines::Split() {
  TScan scan;
  Scan(scan, text_.data(), text_.size(), 0);
  Finish(scan, text_.size());
}

void TTextLines::Scan(TScan& scan, const char* p, size_t n, size_t offset) {
  size_t i = 0;
  if (scan.afterCr && n > 0) {
    scan.afterCr = false;
    if (p[0] == '\n') {
      i = 1;
      scan.start = offset + 1;
    }
  }
  // One pass; eight bytes at a time are skipped when none of them is below
  // 14, which every line end is.
  constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
  while (i < n) {
    if (i + 8 <= n) {
      uint64_t v;
      std::memcpy(&v, p + i, 8);
      if (((v - kOnes * 14) & ~v & kHighs) == 0) {
        i += 8;
        continue;
      }
    }
    const char c = p[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    starts_.push_back(static_cast<uint32_t>(scan.start));
    lastEnd_ = offset + i;
    if (c == '\r' && i + 1 == n) scan.afterCr = true;
    i += c == '\r' && i + 1 < n && p[i + 1] == '\n' ? 2 : 1;
    scan.start = offset + i;
  }
}

void TTextLines::Finish(const TScan& scan, size_t size) {
  if (scan.start < size) {
    starts_.push_back(static_cast<uint32_t>(scan.start));
    lastEnd_ = size;
  }
}

std::string_view TTextLines::operator[](size_t i) const {
  size_t end = lastEnd_;
  if (i + 1 < starts_.size()) {
    // The next line starts after this one's CR LF, CR or LF ("\r\n" is
    // always one line end, so a line's text never ends in CR before LF).
    end = starts_[i + 1];
    end -= end >= 2 && text_[end - 1] == '\n' && text_[end - 2] == '\r' ? 2 : 1;
    // Only a text changed under a mapping could put a line end before its
    // start: an empty line then.
    end = std::max<size_t>(end, starts_[i]);
  }
  return text_.substr(starts_[i], end - starts_[i]);
}

std::string_view TTextLines::at(size_t i) const {
  if (i >= starts_.size()) throw std::out_of_range("TTextLines::at");
  return (*this)[i];
}

}  // namespace zelkor
