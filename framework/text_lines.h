// TLineIndex: where the lines of a text start, found in one pass over its
// pieces, at four bytes a line: a file of hundreds of thousands of lines is
// indexed without holding its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zelkor {

// Lines end at CR LF, CR or LF; a last line without a line end counts when
// it is not empty. The pieces of the text are given in order, of any size (a
// CR LF split between two pieces is one line end).
class TLineIndex {
 public:
  // An empty index for a text of about size bytes (it may grow past that).
  void Reserve(size_t size);
  // The text's next piece; a text of 4 GB or more is refused with
  // std::length_error.
  void Add(const char* piece, size_t size);
  // After the last piece.
  void Finish();

  size_t size() const { return starts_.size(); }
  size_t Start(size_t i) const { return starts_[i]; }
  // Where line i's bytes with its line end end: the next line's start (the
  // text's end past its last line end for the last line).
  size_t SpanEnd(size_t i) const { return i + 1 < starts_.size() ? starts_[i + 1] : lastEnd_; }

 private:
  // Where each line starts (four bytes a line: a large file's index stays
  // small).
  std::vector<uint32_t> starts_;
  size_t lastEnd_ = 0;  // where the last line and its line end end
  size_t offset_ = 0;   // the text's bytes given so far
  size_t start_ = 0;    // where the line being scanned started
  bool afterCr_ = false;  // the last piece ended in a CR
};

// The line in the bytes from its start to its span end, without its line end.
std::string_view WithoutLineEnd(std::string_view span);

}  // namespace zelkor
