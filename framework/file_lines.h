// TFileLines: the lines of a file, indexed in one pass through a small
// buffer and read from the file when asked, so that a file of hundreds of
// thousands of lines opens without its text held in memory. A line asked
// for is read together with the lines after it, up to a small block: a list
// that shows a page of lines opens and reads the file once for the page.
//
// Another program may shrink, grow or rewrite the file meanwhile. A line
// given is always one whole line of the file as it was read: never a place
// past its end, never parts of two lines. A change shows as another size or
// time, or, for a file rewritten at the same size with its time kept, in
// the bytes read for a line: each read takes the whole regions the lines lie
// in and compares them with hashes kept of the regions indexed, and checks
// that each line still starts after a line end and ends at one. A change
// has the file indexed again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/file_error.h"
#include "framework/region_hashes.h"
#include "framework/text_lines.h"

namespace zelkor {

class TFileLines {
 public:
  TFileLines() = default;
  // Indexes the file's lines (those TLineIndex finds). Throws FileException
  // when it cannot be opened or read, holds more than the cap, or is no
  // ordinary file (a pipe, a device: file_kind.h).
  TFileLines(std::filesystem::path file, TFileCap cap);

  size_t size() const { return index_.size(); }
  bool empty() const { return index_.size() == 0; }
  // Line i without its line end, read from the file (or from the block read
  // with a line before it, since the last Check). When the file changed since
  // it was indexed it is indexed again first, and line i is that of what it
  // holds now; none past its end, or when it can no longer be read.
  std::optional<std::string> Line(size_t i);
  // Looks whether the file changed since it was indexed or since the lines
  // held were read (its size, its time, the bytes of the held lines'
  // regions), and indexes it again when it did: true then. A list that shows
  // the file calls it now and then, so that a file grown while no row was
  // asked for, or one rewritten under the rows in view, is shown as it is.
  bool Check();
  // Counts the times the file was indexed again: the number of lines may
  // have changed.
  int Generation() const { return generation_; }

 private:
  void Index();
  void IndexAgain();
  void Forget();
  bool Changed() const;
  // Reads line i and the lines after it that fit in a block; false when the
  // file no longer holds there what was indexed.
  bool ReadBlock(size_t i);

  std::filesystem::path file_;
  TFileCap cap_{0, ""};
  TLineIndex index_;
  TRegionHashes hashes_;  // of the bytes indexed
  // What the file's size and time were at the last index (the size: the
  // bytes indexed); missing_ when it could not be looked at then.
  std::uintmax_t size_ = 0;
  std::filesystem::file_time_type time_{};
  bool missing_ = false;
  int generation_ = 0;
  // The bytes of the lines first_ .. first_ + count_ - 1, as last read.
  std::string block_;
  size_t first_ = 0;
  size_t count_ = 0;
};

}  // namespace zelkor
