#include "framework/file_lines.h"

#include <algorithm>
#include <fstream>

#include "framework/file_chunks.h"

namespace zelkor {
namespace {
// The most bytes read at once for the lines after the one asked for: a page
// of a list and some more, a small part of a large file.
constexpr size_t kBlockBytes = 64 * 1024;
}  // namespace

TFileLines::TFileLines(std::filesystem::path file, TFileCap cap) : file_(std::move(file)), cap_(cap) { Index(); }

void TFileLines::Index() {
  index_ = {};
  size_ = 0;
  count_ = 0;
  block_.clear();
  std::error_code unknown;
  // The time first: a change while the file is read shows as a later one.
  time_ = std::filesystem::last_write_time(file_, unknown);
  const std::uintmax_t size = std::filesystem::file_size(file_, unknown);
  index_.Reserve(unknown ? 0 : static_cast<size_t>(std::min<std::uintmax_t>(size, cap_.bytes)));
  // The chunks go through one buffer, used again for each: only the index grows.
  ReadFileChunks(file_, cap_, [this](std::string_view chunk) {
    size_ += chunk.size();
    index_.Add(chunk.data(), chunk.size());
    return true;
  });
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
    count_ = 0;
    block_.clear();
  }
}

bool TFileLines::Changed() const {
  std::error_code failed;
  const std::uintmax_t size = std::filesystem::file_size(file_, failed);
  if (failed) return true;
  const auto time = std::filesystem::last_write_time(file_, failed);
  return failed || size != size_ || time != time_;
}

bool TFileLines::ReadBlock(size_t i) {
  count_ = 0;
  const size_t start = index_.Start(i);
  size_t last = i;  // at least line i, however long
  while (last + 1 < index_.size() && index_.SpanEnd(last + 1) - start <= kBlockBytes) ++last;
  block_.assign(index_.SpanEnd(last) - start, '\0');
  std::ifstream in(file_, std::ios::binary);
  if (!in.seekg(static_cast<std::streamoff>(start)) ||
      !in.read(block_.data(), static_cast<std::streamsize>(block_.size())))
    return false;
  first_ = i;
  count_ = last + 1 - i;
  return true;
}

std::optional<std::string> TFileLines::Line(size_t i) {
  if (file_.empty()) return std::nullopt;
  if (Changed()) IndexAgain();
  // A short read means a change the size and time did not show: once more
  // on a fresh index.
  const auto held = [&] { return i >= first_ && i - first_ < count_; };
  for (int attempt = 0; attempt < 2 && !held(); ++attempt) {
    if (i >= index_.size()) return std::nullopt;
    if (!ReadBlock(i)) IndexAgain();
  }
  if (!held()) return std::nullopt;
  const size_t start = index_.Start(i);
  const std::string_view span = std::string_view(block_).substr(start - index_.Start(first_), index_.SpanEnd(i) - start);
  return std::string(WithoutLineEnd(span));
}

}  // namespace zelkor
