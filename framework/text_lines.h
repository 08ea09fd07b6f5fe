// TTextLines: the lines of a text held as one buffer and the places of its
// lines, for files of hundreds of thousands of lines that a window shows a
// few at a time: no string per line, no copy of the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelkor {

class TTextLines {
 public:
  TTextLines() = default;
  // Lines end at CR LF, CR or LF; a last line without a line end counts when
  // it is not empty (the lines LoadTextFile gives, split at its CR LFs).
  // A text of 4 GB or more is refused with std::length_error.
  explicit TTextLines(std::string text);
  // The lines of up to `size` bytes that read(buffer, size) puts straight
  // into the text's own buffer piece by piece (the next bytes' count, 0 at
  // the end): each piece's line ends are found while it is fresh, so a large
  // file is gone through once. The text is what was read: less when the
  // file shrank meanwhile or a read failed, never more than size.
  // size 4 GB or more is refused with std::length_error.
  using TByteReader = std::function<size_t(char* buffer, size_t size)>;
  TTextLines(size_t size, const TByteReader& read);

  size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  // Line i without its line end; valid while this object lives.
  std::string_view operator[](size_t i) const;
  std::string_view at(size_t i) const;

 private:
  // Where the line being scanned started; whether the last piece ended in a
  // CR (whose line end takes the next piece's first byte if that is LF).
  struct TScan {
    size_t start = 0;
    bool afterCr = false;
  };
  // An empty index for a text of size bytes (refused when too large for it).
  void BeginIndex(size_t size);
  void Split();
  void Scan(TScan& scan, const char* piece, size_t size, size_t offset);
  void Finish(const TScan& scan, size_t size);

  std::shared_ptr<const char[]> owner_;  // keeps the text alive (copies share it)
  std::string_view text_;
  // Where each line starts (four bytes a line: a large file's index stays
  // small); a line ends where the next one starts, less its line end.
  std::vector<uint32_t> starts_;
  size_t lastEnd_ = 0;  // where the last line's text ends
};

}  // namespace zelkor
