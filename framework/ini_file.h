// Ini files as the program writes them: "[Section]" lines and "Key=Value"
// lines of Windows-1252 text, CR LF line ends.
//
// - Section and key names match without regard to ASCII letter case; blanks
//   around a key name are ignored. The first section and the first key of a
//   name count.
// - A value is kept exactly as written: no blanks trimmed, no quotes removed.
// - A value holding a CR or LF byte must not split its line. Such a value (and
//   a value that starts and ends with a double quote, which would otherwise
//   read back as quoted) is written in double quotes with the escapes \r, \n,
//   \" and \\; every other value is written as it is. A quoted value is read
//   back escaped only when it is exactly such a text, so everything written
//   reads back as it was.
// - Writing keeps every other line of the file (other sections, keys,
//   comments) and its order; a new key goes after the last line of its
//   section, a new section at the end.
// - Lines may be of any length and hold any byte; lines split at CR LF, CR or
//   LF. A file larger than kMaxIniFileBytes, or with more than kMaxIniLines
//   lines or kMaxIniSections sections, is refused.
// - A lookup by section and key takes constant time whatever the file holds
//   (each section keeps an index of its keys); reading and writing the file
//   are linear.
// - Encoding: a file is Windows-1252 text unless it begins with the UTF-8
//   byte-order mark. A file is written in Windows-1252 as long as everything
//   in it fits (byte for byte what older programs wrote and read); once a
//   value holds a character outside it, the file is written as UTF-8 after
//   the mark, on a line of its own (a reader that does not know the mark sees
//   one line without "=" and skips it). In a marked file a line that is not
//   well-formed UTF-8 (written by a reader that kept the mark but wrote
//   Windows-1252) is read as Windows-1252. The std::string interface speaks
//   Windows-1252 (a character it cannot hold reads as "?"); the Utf8 one
//   keeps every character.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zelkor {

// Settings, remembered tool values and data tables: far below this.
inline constexpr std::uintmax_t kMaxIniFileBytes = 32u << 20;
// A file with more lines or sections is refused too: each one is kept with
// its own bookkeeping, so memory stays a small multiple of the cap whatever
// the file holds (long values are fine: a value is one line).
inline constexpr size_t kMaxIniLines = 1u << 19;
inline constexpr size_t kMaxIniSections = 1u << 16;

class TIniFile {
 public:
  TIniFile();
  ~TIniFile();
  TIniFile(TIniFile&&) noexcept;
  TIniFile& operator=(TIniFile&&) noexcept;
  // Reads the file; a missing file is an empty one. Throws FileException when
  // the file exists but cannot be read, or is larger than kMaxIniFileBytes
  // or holds more than kMaxIniLines lines or kMaxIniSections sections.
  explicit TIniFile(std::filesystem::path path);

  static TIniFile FromText(std::string_view text);
  // The file's text as UpdateFile writes it.
  std::string ToText() const;

  const std::filesystem::path& FileName() const { return path_; }

  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view default_value) const;
  // A value that is not a 32-bit decimal integer counts as missing.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t default_value) const;
  // The same in UTF-8: names and values keep every character.
  std::optional<std::string> ReadUtf8(std::string_view section, std::string_view key) const;
  bool SectionExists(std::string_view section) const;
  // The keys of the section with their values, in file order (a key that
  // comes again counts once, with its first value); empty when there is no
  // such section.
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(std::string_view section) const;

  // Names must not hold CR or LF; a key must not hold "=" and a section not
  // "]" (std::invalid_argument otherwise: they would break the file).
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  // The same in UTF-8.
  void WriteUtf8(std::string_view section, std::string_view key, std::string_view value);
  // UTF-16 text kept whole: a value with an unpaired surrogate (a file name
  // may hold one, UTF-8 has no form for it) is written in the quoted form
  // with each such surrogate as \uXXXX; every other value as WriteUtf8.
  void WriteUtf16(std::string_view section, std::string_view key, std::u16string_view value);
  std::optional<std::u16string> ReadUtf16(std::string_view section, std::string_view key) const;

  // Writes the file when something was written. Throws FileException.
  void UpdateFile();
  bool Modified() const { return modified_; }

 private:
  // The lines from one "[name]" line up to the next (lines[0] is that line;
  // the block before the first section has none), and the index of its keys:
  // lower-case name to the line of its first occurrence. A new key goes after
  // the last line that is not blank, so indexed lines never move.
  struct Section {
    std::vector<std::string> lines;
    std::unordered_map<std::string, size_t> keys;
    size_t insert_line = 0;
  };
  void SetLines(std::vector<std::string> lines);
  // The lines of the file's bytes (with or without the byte-order mark).
  void SetText(std::string_view bytes);
  void AddLine(std::string line);
  // The value as it stands in the line, not decoded.
  std::optional<std::string_view> StoredUtf8(std::string_view section, std::string_view key) const;
  // Writes the stored (encoded) value of the key.
  void WriteStored(std::string_view section, std::string_view key, const std::string& stored);
  // The first section of the name, or nullptr.
  const Section* FindSection(std::string_view name) const;
  Section* FindSection(std::string_view name);

  std::filesystem::path path_;
  // Lines in UTF-8, whatever the file's encoding.
  std::vector<std::unique_ptr<Section>> sections_;  // [0]: the lines before the first section
  std::unordered_map<std::string, Section*> section_index_;
  bool modified_ = false;
  bool utf8_file_ = false;  // the file began with the byte-order mark
};

// The value encoding of one line, exposed for tests and fuzzing.
std::string EncodeIniValue(std::string_view value);
std::string DecodeIniValue(std::string_view stored);
// The quoted form with unpaired surrogates as \uXXXX (uppercase hex), and
// back; nothing when the stored value is no such form.
std::string EncodeIniText(std::u16string_view text);
std::optional<std::u16string> DecodeIniText(std::string_view stored);

}  // namespace zelkor
