// Journals of a log book laid out byte by byte as the journal's format says
// (log_book_journal.h), never through the program's own encoder: so a test
// can write what an earlier build or a damaged disk left, and names no
// encoder of the program would write. Little-endian numbers, each name as
// its UTF-16 units after the log's own name, and at the end the FNV-1a (64
// bits) of every byte before it; version 2 has a state byte after its first
// line that the check leaves out, version 1 none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelkor::test {

struct TJournalBytesEntry {
  // 0 the file's old bytes, 1 the file was absent, 2 a patch, 3 (version 2)
  // the file's old bytes and the edit removes it.
  int kind = 0;
  std::u16string file, staged;  // after the log's own name; staged none for a patch
  std::string old_bytes;        // none for kind 1
  std::uint64_t old_size = 0, offset = 0;  // a patch
};

// state: 1 under way, 2 made (version 2 only).
inline std::string JournalBytes(int version, char state, const std::vector<TJournalBytesEntry>& entries) {
  std::string bytes = "ZELKOR LOG BOOK JOURNAL " + std::to_string(version) + "\r\n";
  const size_t state_at = bytes.size();
  const auto number = [&](std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  const auto name = [&](const std::u16string& text) {
    number(text.size(), 4);
    for (const char16_t c : text) number(c, 2);
  };
  if (version >= 2) bytes += state;
  number(entries.size(), 4);
  for (const TJournalBytesEntry& entry : entries) {
    bytes += static_cast<char>(entry.kind);
    name(entry.file);
    name(entry.staged);
    if (entry.kind == 2) {
      number(entry.old_size, 8);
      number(entry.offset, 8);
    }
    if (entry.kind != 1) {
      number(entry.old_bytes.size(), 8);
      bytes += entry.old_bytes;
    }
  }
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (size_t i = 0; i < bytes.size(); ++i)
    if (version < 2 || i != state_at) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ULL;
  number(hash, 8);
  return bytes;
}

}  // namespace zelkor::test
