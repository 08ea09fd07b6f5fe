// Free routines on 8-bit Windows-1252 texts shared by the tools: wrapping,
// grouping, filtering, whole text files, shuffling, a repeating-key XOR, German
// upper-casing and spelling out, and the factorial as decimal text. CR LF means
// the two bytes 13, 10.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

// Breaks the text into lines of at most width - 1 bytes, cut at blanks, joined
// by CR LF. First every CR LF becomes a blank and every pair of blanks one
// blank (one pass: three blanks become two). A line is cut at the last blank
// at or before position width (the blank is dropped); a word longer than the
// width stands alone on its line, and when no blank follows it the result
// ends in CR LF. A width below 1 counts as 1.
std::string WordWrap(std::string_view text, int32_t width);

// WordWrap for a text that arrives in parts (a hit list that grows): the
// parts, joined, give what WordWrap gives for the whole. The parts must hold
// no CR LF and no pair of blanks, across their borders too.
class TWordWrapper {
 public:
  explicit TWordWrapper(int32_t width);
  // The lines this part completes, each ending in CR LF.
  std::string Add(std::string_view part);
  // The rest, once no part follows.
  std::string Finish();

 private:
  std::string Lines(bool final);
  size_t width_;
  std::string rest_;
};

// Every CR LF becomes a blank, then the text is cut into pieces of exactly
// width bytes joined by CR LF (the last piece is the rest, without CR LF).
std::string HardWrap(std::string_view text, int32_t width);

// Removes every CR LF and every blank, puts a blank on both sides of every
// separator byte, shortens runs of blanks to one, then WordWrap.
std::string SeparateAndWrap(std::string_view text, char separator, int32_t width);

// Every control byte (0-31 but the tab, and 127) as "#" and its decimal code,
// as the literal byte notation writes it ("#1", "#10"): engine output shown in
// an edit field, which has no sign for them (and ends at a 0 byte).
std::string VisibleControls(std::string_view text);

// Each run of blanks shortened to at most n blanks (n below 0 counts as 0).
std::string CollapseSpaces(std::string_view text, int32_t n);

// Groups of 5 (4) bytes separated by one blank; the last group holds the rest.
std::string GroupByFive(std::string_view text);
std::string GroupByFour(std::string_view text);

// The bytes of the text that occur in allowed, in their order.
std::string KeepChars(std::string_view text, std::string_view allowed);
// Every CR LF pair deleted; single CR or LF bytes stay.
std::string RemoveLineBreaks(std::string_view text);
// Every CR LF pair replaced by one blank.
std::string LineBreaksToSpaces(std::string_view text);
std::string RemoveSpaces(std::string_view text);
// Outside text (clipboard, files) quoted in a message: at most limit
// characters, then "..." when there was more; a surrogate pair is never cut.
std::u16string QuoteOutsideText(std::u16string_view text, size_t limit = 80);

// Text files keep every character the user typed. A text that Windows-1252
// can hold is written in it, byte for byte as before (older readers see what
// they always saw); any other text is written as UTF-8 after a byte-order
// mark (UTF-16 when it holds an unpaired surrogate). Reading follows the bytes: a UTF-8, UTF-16 or UTF-32 byte-order mark
// names the encoding; without one, UTF-32 and UTF-16 are told by their zero
// bytes, UTF-8 by its multi-byte characters, and everything else is
// Windows-1252 (so every older file reads as it did).
//
// A file of UTF-8 with bytes that are no UTF-8 (a broken character, a line
// written by an editor in Windows-1252) is read line by line: a line whose
// valid multi-byte characters weigh at least as much as its stray bytes is
// UTF-8, and in it a byte that can begin a UTF-8 character (C2 to F4) but
// lacks its rest is taken for a broken character and marked U+FFFD, while a
// byte that can begin none (80 to C1, F5 to FF: "\xFC" for "\u00FC") is read
// as its Windows-1252 character when it stands alone; any other line is
// Windows-1252 as a whole. Bytes shaped as a character that UTF-8 forbids (an
// overlong form such as "C0 AF", a surrogate, a value beyond U+10FFFF) are a
// broken character too. Each broken piece is one U+FFFD, as Python's codecs
// mark them (mixed_utf8.h).
// A file without one valid multi-byte character is Windows-1252 throughout.
std::u16string DecodeTextBytes(std::string_view bytes);
// What reading a text file's bytes met besides plain text; the window that
// shows the text says so.
enum class TTextDecoding {
  Plain,
  // The bytes end inside a character (a file cut short): the text before it
  // reads as what it is, the cut character as U+FFFD.
  CutCharacter,
  // Zero bytes in every other place and no byte-order mark: read as UTF-16.
  Utf16WithoutMark,
  // Zero characters, as in a program or a picture: no text file. They are
  // kept (8-bit engines take the bytes as they are); a window shows each as
  // U+FFFD, since an edit field would end the text at the first one.
  ZeroBytes,
  // UTF-8 with bytes that are no UTF-8 (see above): the details say where.
  MixedUtf8,
  // UTF-16 without its mark and an odd number of bytes: the cut last
  // character reads as U+FFFD.
  Utf16WithoutMarkCut,
  // Three zero bytes in every four and no byte-order mark: read as UTF-32.
  Utf32WithoutMark,
  // UTF-32 without its mark, its last one to three bytes a cut character,
  // which reads as U+FFFD.
  Utf32WithoutMarkCut,
};
struct TDecodedText {
  std::u16string text;
  TTextDecoding decoding = TTextDecoding::Plain;
  // For MixedUtf8, lines counted from 1, each once, in order: the lines read
  // as Windows-1252 as a whole; the lines where single bytes were read as
  // Windows-1252 characters, and those characters (each once); the lines
  // that hold a broken character marked U+FFFD.
  std::vector<size_t> ansiLines;
  std::vector<size_t> ansiCharLines;
  std::u16string ansiChars;
  std::vector<size_t> markedLines;
};
// DecodeTextBytes with what it met.
TDecodedText DecodeText(std::string_view bytes);
// Windows-1252 when the text fits and reads back the same, else the mark and
// UTF-8; a text with an unpaired surrogate, which UTF-8 cannot hold, the
// UTF-16 mark and UTF-16 (big end first).
std::string EncodeTextBytes(std::u16string_view text);

// The file's lines (split at CR LF, CR or LF) joined with CR LF, with a CR LF
// after the last line too; an empty file gives the empty text. Throws
// FileException, also for a file larger than kMaxTextFileBytes (text files
// go into edit fields, which cannot show more with any use).
inline constexpr std::uintmax_t kMaxTextFileBytes = 16u << 20;
struct TFileCap;
std::u16string LoadUnicodeTextFile(const std::filesystem::path& path);
// The same with the cap of the file's own kind.
std::u16string LoadUnicodeTextFile(const std::filesystem::path& path, TFileCap cap);
// The same with what the decoding met.
TDecodedText LoadDecodedTextFile(const std::filesystem::path& path, TFileCap cap);
// The same of a file's bytes read already.
TDecodedText DecodeTextFileBytes(std::string_view bytes);
// The bytes SaveUnicodeTextFile writes for the text.
std::string UnicodeTextFileBytes(std::u16string_view text);
// Writes the text's lines (split at CR LF, CR or LF), each followed by CR LF,
// replacing the file. Throws FileException.
void SaveUnicodeTextFile(const std::filesystem::path& path, std::u16string_view text);

// The same as Windows-1252 text, for engines bound to it: a character it
// cannot hold reads as "?". Throws FileException.
std::string LoadTextFile(const std::filesystem::path& path);
std::string LoadTextFile(const std::filesystem::path& path, TFileCap cap);
// The bytes SaveTextFile writes for the text.
std::string TextFileBytes(std::string_view text);
// Writes the Windows-1252 text's lines as SaveUnicodeTextFile. Throws
// FileException.
void SaveTextFile(const std::filesystem::path& path, std::string_view text);

// A uniformly random permutation of the bytes (without a generator: from
// RandomService()).
std::string ShuffleText(std::string_view text, std::mt19937_64& random);
std::string ShuffleText(std::string_view text);

// Byte i of the text XOR byte (i mod key length) of the key. An empty key
// leaves the text unchanged.
std::string XorText(std::string_view text, std::string_view key);

// a-z and the umlauts ä ö ü to upper case; every other byte (ß too) unchanged.
std::string UpperCaseGerman(std::string_view text);
// The same for typed UTF-16 text; every other character is kept as typed.
std::u16string UpperCaseGerman(std::u16string_view text);
// Ä Ö Ü ä ö ü ß as AE OE UE ae oe ue ss.
std::string ReplaceUmlauts(std::string_view text);
// € $ ° ' ( ) . , as German words between blanks (" euro ", " klammer auf "...).
std::string SpellOutSymbols(std::string_view text);
// Each digit as its German word between blanks (" null " ... " neun ").
std::string SpellOutDigits(std::string_view text);

class FactorialException : public std::range_error {
 public:
  using std::range_error::range_error;
};

// The largest argument BigFactorial accepts: above it the answer would take
// more than about a second.
inline constexpr int32_t kMaxFactorialArgument = 50000;

// n! as decimal text ("1" for 0 and 1). Throws FactorialException for a
// negative n, which has no factorial, and for n above kMaxFactorialArgument.
std::string BigFactorial(int32_t n);

}  // namespace zelkor
