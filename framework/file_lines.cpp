#include "framework/file_lines.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include "framework/file_chunks.h"
#include "framework/file_kind.h"

namespace zelkor {
namespace {

// The most bytes read at once for the lines after the one asked for: a page
// of a list and some more, a small part of a large file.
constexpr size_t kBlockBytes = 64 * 1024;
constexpr size_t kRegion = TRegionHashes::kRegionBytes;
constexpr size_t kPassBytes = 16 * 1024;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Whether text[start, end) is one whole line with its line end, as
// TLineIndex finds lines in the file that text is a part of: it starts at
// the text's start (the file's) or after a line end that does not go on
// into it (the CR of a CR LF); it holds no line end but its own; and that
// ends it, a CR not followed by an LF, or the file ends there (file_end:
// the text reaches the file's end).
bool IsWholeLine(std::string_view text, size_t start, size_t end, bool file_end) {
  if (start >= end || end > text.size()) return false;
  if (start > 0 && !(text[start - 1] == '\n' || (text[start - 1] == '\r' && text[start] != '\n'))) return false;
  const std::string_view line = WithoutLineEnd(text.substr(start, end - start));
  if (std::any_of(line.begin(), line.end(), IsLineEnd)) return false;
  if (line.size() == end - start) return file_end && end == text.size();
  return !(text[end - 1] == '\r' && end < text.size() && text[end] == '\n');
}

}  // namespace

TFileLines::TFileLines(std::filesystem::path file, TFileCap cap) : file_(std::move(file)), cap_(cap) { Index(); }

void TFileLines::Forget() {
  index_ = {};
  hashes_ = {};
  count_ = 0;
  block_.clear();
}

void TFileLines::Index() {
  Forget();
  // A pipe would hold the reader in its open until a writer comes.
  RefuseUnlessOrdinaryFile(file_);
  std::error_code unknown;
  // The time first: a change while the file is read shows as a later one.
  time_ = std::filesystem::last_write_time(file_, unknown);
  missing_ = static_cast<bool>(unknown);
  const std::uintmax_t size = std::filesystem::file_size(file_, unknown);
  // Kept when the file cannot be indexed: it is tried again once it changes.
  size_ = unknown ? 0 : size;
  index_.Reserve(unknown ? 0 : static_cast<size_t>(std::min<std::uintmax_t>(size, cap_.bytes)));
  // The chunks go through one buffer, used again for each: only the index
  // and the regions' hashes grow.
  std::uintmax_t read = 0;
  ReadFileChunks(file_, cap_, [&](std::string_view chunk) {
    read += chunk.size();
    // Both passes over a piece small enough to stay in the processor's
    // nearest cache: the hashes then cost little beside the index.
    for (size_t at = 0; at < chunk.size(); at += kPassBytes) {
      const size_t n = std::min(kPassBytes, chunk.size() - at);
      index_.Add(chunk.data() + at, n);
      hashes_.Add(chunk.data() + at, n);
    }
    return true;
  });
  index_.Finish();
  hashes_.Finish();
  size_ = read;
}

void TFileLines::IndexAgain() {
  ++generation_;
  try {
    Index();
  } catch (const FileException&) {
    // Gone, unreadable or grown past the cap: no lines.
    Forget();
  }
}

bool TFileLines::Changed() const {
  std::error_code failed;
  const auto time = std::filesystem::last_write_time(file_, failed);
  if (failed) return !missing_;  // gone: a change unless it was gone before
  const std::uintmax_t size = std::filesystem::file_size(file_, failed);
  return failed || missing_ || size != size_ || time != time_;
}

bool TFileLines::ReadBlock(size_t i) {
  count_ = 0;
  block_.clear();
  const size_t start = index_.Start(i);
  size_t last = i;  // at least line i, however long
  while (last + 1 < index_.size() && index_.SpanEnd(last + 1) - start <= kBlockBytes) ++last;
  const size_t end = index_.SpanEnd(last);
  // The whole regions that hold the lines, the line end before them and the
  // byte after them (a CR there may be the first half of a CR LF), and one
  // byte more where the file ended: it must end there still.
  const size_t from = (start > 0 ? start - 1 : 0) / kRegion * kRegion;
  const size_t to = static_cast<size_t>(std::min<std::uintmax_t>((end / kRegion + 1) * kRegion, size_));
  std::string bytes(to - from + 1, '\0');
  std::ifstream in(file_, std::ios::binary);
  if (!in.seekg(static_cast<std::streamoff>(from))) return false;
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const auto got = static_cast<size_t>(in.gcount());
  if (got < to - from || (to == size_ && got > to - from)) return false;
  bytes.resize(to - from);
  const std::string_view read(bytes);
  for (size_t r = from / kRegion; r * kRegion < to; ++r) {
    if (r >= hashes_.size() || TRegionHashes::Of(read.substr(r * kRegion - from, kRegion)) != hashes_[r]) return false;
  }
  // Sure with the hashes; certain with this.
  for (size_t k = i; k <= last; ++k) {
    if (!IsWholeLine(read, index_.Start(k) - from, index_.SpanEnd(k) - from, to == size_)) return false;
  }
  block_.assign(read.substr(start - from, end - start));
  first_ = i;
  count_ = last + 1 - i;
  return true;
}

std::optional<std::string> TFileLines::Line(size_t i) {
  if (file_.empty()) return std::nullopt;
  if (Changed()) IndexAgain();
  // A read that finds other bytes than those indexed: once more on a fresh
  // index.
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

bool TFileLines::Check() {
  if (file_.empty()) return false;
  if (!Changed() && (count_ == 0 || ReadBlock(first_))) return false;
  IndexAgain();
  return true;
}

}  // namespace zelkor
