#include "framework/text_lines.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zelkor {

void TLineIndex::Reserve(size_t size) { starts_.reserve(std::min<size_t>(size, UINT32_MAX) / 64 + 1); }

void TLineIndex::Add(const char* p, size_t n) {
  if (n > UINT32_MAX - offset_) throw std::length_error("text too large for its line index");
  const size_t offset = offset_;
  offset_ += n;
  size_t i = 0;
  if (afterCr_ && n > 0) {
    afterCr_ = false;
    if (p[0] == '\n') {
      i = 1;
      start_ = offset + 1;
      lastEnd_ = start_;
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
    starts_.push_back(static_cast<uint32_t>(start_));
    if (c == '\r' && i + 1 == n) afterCr_ = true;
    i += c == '\r' && i + 1 < n && p[i + 1] == '\n' ? 2 : 1;
    start_ = offset + i;
    lastEnd_ = start_;
  }
}

void TLineIndex::Finish() {
  if (start_ < offset_) {
    starts_.push_back(static_cast<uint32_t>(start_));
    lastEnd_ = offset_;
  }
}

std::string_view WithoutLineEnd(std::string_view span) {
  // "\r\n" is always one line end, so a line's text never ends in CR or LF.
  if (span.size() >= 2 && span.substr(span.size() - 2) == "\r\n") return span.substr(0, span.size() - 2);
  if (!span.empty() && (span.back() == '\r' || span.back() == '\n')) span.remove_suffix(1);
  return span;
}

}  // namespace zelkor
