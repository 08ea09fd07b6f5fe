// TFileLines: the lines of a file, indexed in one pass through a small
// buffer and read from the file when asked, so that a file of hundreds of
// thousands of lines opens without its text held in memory. A line asked
// for is read together with the lines after it, up to a small block: a list
// that shows a page of lines opens and reads the file once for the page.
// Another program may shrink, grow or rewrite the file meanwhile: a line is
// never read past what was indexed, and a changed file is indexed again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/file_error.h"
#include "framework/text_lines.h"

namespace zelkor {

class TFileLines {
 public:
  TFileLines() = default;
  // Indexes the file's lines (those TLineIndex finds). Throws FileException
  // when it cannot be opened or read, or holds more than the cap.
  TFileLines(std::filesystem::path file, TFileCap cap);

  size_t size() const { return index_.size(); }
  bool empty() const { return index_.size() == 0; }
  // Line i without its line end, read from the file (or from the block read
  // with a line before it). When the file changed since it was indexed (its
  // size or last-write time differ, or the block comes back short) it is
  // indexed again first, and line i is that of what it holds now; none past
  // its end, or when it can no longer be read.
  std::optional<std::string> Line(size_t i);
  // Counts the times the file was indexed again: the number of lines may
  // have changed.
  int Generation() const { return generation_; }

 private:
  void Index();
  void IndexAgain();
  bool Changed() const;
  // Reads line i and the lines after it that fit in a block; false when the
  // file gave fewer bytes than the index promised.
  bool ReadBlock(size_t i);

  std::filesystem::path file_;
  TFileCap cap_{0, ""};
  TLineIndex index_;
  std::uintmax_t size_ = 0;  // the bytes indexed
  std::filesystem::file_time_type time_{};
  int generation_ = 0;
  // The bytes of the lines first_ .. first_ + count_ - 1, as last read.
  std::string block_;
  size_t first_ = 0;
  size_t count_ = 0;
};

}  // namespace zelkor
