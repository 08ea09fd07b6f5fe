#include "framework/text_lines.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace zelkor {

TTextLines::TTextLines(std::string text) {
  auto held = std::make_shared<const std::string>(std::move(text));
  text_ = *held;
  owner_ = std::move(held);
  Split();
}

TTextLines::TTextLines(std::shared_ptr<const void> owner, std::string_view text)
    : owner_(std::move(owner)), text_(text) {
  Split();
}

void TTextLines::Split() {
  const char* p = text_.data();
  const size_t n = text_.size();
  if (n > UINT32_MAX) throw std::length_error("text too large for its line index");
  starts_.reserve(n / 64 + 1);
  // One pass; eight bytes at a time are skipped when none of them is below
  // 14, which every line end is.
  constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
  size_t start = 0, i = 0;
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
    starts_.push_back(static_cast<uint32_t>(start));
    lastEnd_ = i;
    i += c == '\r' && i + 1 < n && p[i + 1] == '\n' ? 2 : 1;
    start = i;
  }
  if (start < n) {
    starts_.push_back(static_cast<uint32_t>(start));
    lastEnd_ = n;
  }
}

std::string_view TTextLines::operator[](size_t i) const {
  size_t end = lastEnd_;
  if (i + 1 < starts_.size()) {
    // The next line starts after this one's CR LF, CR or LF ("\r\n" is
    // always one line end, so a line's text never ends in CR before LF).
    end = starts_[i + 1];
    end -= end >= 2 && text_[end - 1] == '\n' && text_[end - 2] == '\r' ? 2 : 1;
  }
  return text_.substr(starts_[i], end - starts_[i]);
}

std::string_view TTextLines::at(size_t i) const {
  if (i >= starts_.size()) throw std::out_of_range("TTextLines::at");
  return (*this)[i];
}

}  // namespace zelkor
