// The text decoder: which encoding a file's bytes are read in, what it met,
// and where (the check against Python's codecs is text_decoding_peer_test.cpp).
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/text_encoding.h"
#include "framework/text_utils.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

using namespace std::string_literals;
using enum TTextDecoding;

// "Hello world" in UTF-16 (either byte order) without a mark.
std::string HelloWorldUtf16(bool big_endian) {
  std::string bytes;
  for (char c : std::string("Hello world")) bytes += big_endian ? "\0"s + c : std::string(1, c) + '\0';
  return bytes;
}

// What each file reads as and how: UTF-8 with a broken character or a line
// of Windows-1252 in it, UTF-16 and UTF-32 without their marks (UTF-16 cut
// at an odd byte), and the first characters beyond the 16-bit range in
// UTF-32 of both byte orders, where a slip of one would make a zero unit.
// Files that are no plain text are read as far as they make sense: a file
// cut inside its last character keeps its UTF-8 (not every umlaut doubled
// as Windows-1252) with the cut one marked; UTF-16 without its mark reads as
// UTF-16, not as one letter; zero bytes are told (a window marks them
// instead of ending the text at the first one).
TEST(TextDecoding, EachFileReadsAsWhatItIs) {
  const struct {
    const char* what;
    std::string bytes;
    std::u16string text;
    TTextDecoding decoding;
  } cases[] = {
      {"UTF-8 with the first byte of an Omega amid it", "Gr\xC3\xBC\xC3\x9F" "e \xCE aus K\xC3\xB6ln",
       u"Gr\u00FC\u00DFe \uFFFD aus K\u00F6ln", MixedUtf8},
      {"UTF-8 with two bytes of a three-byte euro sign amid it", "\xC3\xA4 \xE2\x82 \xC3\xB6",
       u"\u00E4 \uFFFD \u00F6", MixedUtf8},
      {"UTF-8 with a lone Windows-1252 u-umlaut", "Gr\xC3\xBC\xC3\x9F" "e aus K\xFCln", u"Gr\u00FC\u00DFe aus K\u00FCln",
       MixedUtf8},
      {"UTF-8 lines and a line of Windows-1252", "\xC3\xA4\r\nK\xE4se f\xFCr Stra\xDF" "e\r\n\xC3\xB6\r\n",
       u"\u00E4\r\nK\u00E4se f\u00FCr Stra\u00DFe\r\n\u00F6\r\n", MixedUtf8},
      {"Windows-1252 with one chance UTF-8 pair among its letters", "Gr\xFC\xDF" "e \xC3\xA9 K\xE4se f\xFCr",
       u"Gr\u00FC\u00DFe \u00C3\u00A9 K\u00E4se f\u00FCr", Plain},
      {"a program with zero bytes and a chance UTF-8 pair", "MZ\xC3\xA9\0\0\x90\xFF"s, u"MZ\u00C3\u00A9\0\0\u0090\u00FF"s,
       ZeroBytes},
      {"UTF-16 (little end first) without a mark, cut at an odd byte", HelloWorldUtf16(false).substr(0, 21),
       u"Hello worl\uFFFD", Utf16WithoutMarkCut},
      {"UTF-16 (big end first) without a mark, cut at an odd byte", HelloWorldUtf16(true).substr(0, 21),
       u"Hello worl\uFFFD", Utf16WithoutMarkCut},
      {"UTF-16 without a mark, whole", HelloWorldUtf16(false), u"Hello world", Utf16WithoutMark},
      {"UTF-16 without a mark, an unpaired surrogate kept", "A\0B\0\x01\xDC"s, u"AB\xDC01", Utf16WithoutMark},
      {"one zero byte is no UTF-16", "x\0y\r\n z"s, u"x\0y\r\n z"s, ZeroBytes},
      {"UTF-32 (little end first) with its mark, U+FFFF", "\xFF\xFE\0\0\xFF\xFF\0\0"s, u"\uFFFF", Plain},
      {"UTF-32 (little end first) with its mark, U+10000", "\xFF\xFE\0\0\0\0\x01\0"s, u"\U00010000", Plain},
      {"UTF-32 (big end first) with its mark, U+FFFF", "\0\0\xFE\xFF\0\0\xFF\xFF"s, u"\uFFFF", Plain},
      {"UTF-32 (big end first) with its mark, U+10000", "\0\0\xFE\xFF\0\x01\0\0"s, u"\U00010000", Plain},
      {"UTF-32 (little end first) with its mark, U+10FFFF and beyond", "\xFF\xFE\0\0\xFF\xFF\x10\0\0\0\x11\0"s,
       u"\U0010FFFF\uFFFD", Plain},
      {"UTF-32 (little end first) without a mark", "H\0\0\0\xFF\xFF\0\0\0\0\x01\0"s, u"H\uFFFF\U00010000",
       Utf32WithoutMark},
      {"UTF-32 (big end first) without a mark", "\0\0\0H\0\0\xFF\xFF\0\x01\0\0"s, u"H\uFFFF\U00010000",
       Utf32WithoutMark},
      {"UTF-8 cut in its last character", "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln \xCE",
       u"Gr\u00FC\u00DFe aus K\u00F6ln \uFFFD", CutCharacter},
      {"UTF-8 cut after three of four bytes", "\xC3\xA4\xF0\x9F\x98", u"\u00E4\uFFFD", CutCharacter},
      {"UTF-8 with its mark, cut", "\xEF\xBB\xBF\xC3\xA4\xE2\x82", u"\u00E4\uFFFD", CutCharacter},
      {"UTF-16 with its mark, cut", "\xFF\xFE\x41\x00\x42"s, u"A\uFFFD", CutCharacter},
      {"UTF-32 with its mark", "\xFF\xFE\0\0\x3D\xF6\x01\0"s, u"\U0001F63D", Plain},
      {"UTF-16 (little end first) without a mark", "H\0a\0l\0l\0o\0 \0\xA9\x03"s, u"Hallo \u03A9", Utf16WithoutMark},
      {"UTF-16 (big end first) without a mark", "\0H\0i\x03\xA9"s, u"Hi\u03A9", Utf16WithoutMark},
      {"zero bytes in a binary file", "MZ\x90\0\x03\0\0\0\x04\0abc"s, u"MZ\u0090\0\u0003\0\0\0\u0004\0abc"s,
       ZeroBytes},
      // Windows-1252 whose only letter beyond ASCII stands last looks like a
      // cut lead byte, but nothing before it is UTF-8: it stays 1252.
      {"Windows-1252 ending in a letter beyond ASCII", "Kase \xE4", u"Kase \u00E4", Plain},
      {"Windows-1252 with a 1252 letter before the end", "K\xE4se \xC3", u"K\u00E4se \u00C3", Plain},
      {"UTF-8 whole", "\xC3\xA4\xCE\xA9", u"\u00E4\u03A9", Plain},
      // An overlong form is no character: after a valid one it is a broken
      // character of UTF-8 (one U+FFFD a piece, as Python's codecs mark it),
      // alone in a file it leaves Windows-1252 throughout.
      {"an overlong slash after a valid character", "K\xC3\xB6ln \xC0\xAF x", u"K\u00F6ln \uFFFD\uFFFD x", MixedUtf8},
      {"an overlong form in a UTF-8 line", "\xC3\xA4\na\xE0\x80\xAF" "b", u"\u00E4\na\uFFFD\uFFFD\uFFFD" "b", MixedUtf8},
      {"an overlong form after a UTF-8 mark", "\xEF\xBB\xBF" "a\xE0\x80\xAF" "b", u"a\uFFFD\uFFFD\uFFFD" "b", MixedUtf8},
      {"an overlong form alone", "a\xE0\x80\xAF" "b", u"a\u00E0\u20AC\u00AF" "b", Plain},
      {"a surrogate in a UTF-8 line", "\xC3\xA4 \xED\xA0\x80 x", u"\u00E4 \uFFFD\uFFFD\uFFFD x", MixedUtf8},
      {"Windows-1252 quotation marks", "\x93Hallo\x94", u"\u201CHallo\u201D", Plain},
      {"Windows-1252 quotation marks amid UTF-8", "\xC3\xA4\xC3\xB6\xC3\xBC \x93x\x94", u"\u00E4\u00F6\u00FC \u201Cx\u201D",
       MixedUtf8},
      // UTF-32 without its mark cut by one to three bytes, as a cut UTF-16
      // file: its characters and the cut one marked.
      {"UTF-32 (little end first) without a mark, cut by one", std::string("G\0\0\0\xFC\0\0\0" "e\0\0", 11),
       u"G\u00FC\uFFFD", Utf32WithoutMarkCut},
      {"UTF-32 (little end first) without a mark, cut by three", std::string("G\0\0\0\xFC\0\0\0" "e", 9),
       u"G\u00FC\uFFFD", Utf32WithoutMarkCut},
      {"UTF-32 (big end first) without a mark, cut by two", std::string("\0\0\0G\0\0\0\xFC\0\0", 10),
       u"G\u00FC\uFFFD", Utf32WithoutMarkCut},
  };
  for (const auto& c : cases) {
    const TDecodedText decoded = DecodeText(c.bytes);
    EXPECT_EQ(decoded.text, c.text) << c.what;
    EXPECT_EQ(decoded.decoding, c.decoding) << c.what;
  }
}

// A UTF-8 file with bytes that are no UTF-8 says where: the lines read as
// Windows-1252, the single bytes read as Windows-1252 characters (each
// character once), the lines with a broken character. A cut at the file's
// end alone is a cut character, as before.
TEST(TextDecoding, MixedUtf8SaysWhereEachKindOfByteWas) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<size_t> ansi_lines, ansi_char_lines;
    std::u16string ansi_chars;
    std::vector<size_t> marked_lines;
    TTextDecoding decoding;
  } cases[] = {
      {"a broken character", "Gr\xC3\xBC\xC3\x9F" "e \xCE aus K\xC3\xB6ln", {}, {}, u"", {1}, MixedUtf8},
      {"a script of five UTF-8 lines and one line of Windows-1252",
       "a := '\xC3\xA4';\r\nb := '\xC3\xB6';\r\nc := '\xC3\xBC';\r\nd := 'K\xE4se';\r\ne := '\xC3\x9F';\r\nf := "
       "'\xE2\x82\xAC';\r\n",
       {4}, {}, u"", {}, MixedUtf8},
      {"lone bytes beyond UTF-8 in two lines, LF and CR line ends",
       "\xC3\xA4 \xFC\n\xC3\xB6\xC3\xA4 \xFC \xB0\r\xC3\xA9", {}, {1, 2}, u"\u00FC\u00B0", {}, MixedUtf8},
      {"every kind", "\xC3\xA4\n\xE4\n\xC3\xB6\xC3\xA4 \xCE \xFC\n", {2}, {3}, u"\u00FC", {3}, MixedUtf8},
      {"a cut at the end only", "\xC3\xA4\n\xF0\x9F", {}, {}, u"", {}, CutCharacter},
      {"an overlong form and a lone Windows-1252 byte", "\xC3\xA4\xC3\xB6 \xFC\n\xC3\xB6 \xC1\xBF", {}, {1}, u"\u00FC",
       {2}, MixedUtf8},
      {"broken characters after a UTF-8 mark", "\xEF\xBB\xBF" "a\r\n\xC3\xA4\xC0\xAF\r\nb\n\xFC", {}, {}, u"", {2, 4},
       MixedUtf8},
  };
  for (const auto& c : cases) {
    const TDecodedText decoded = DecodeText(c.bytes);
    EXPECT_EQ(decoded.decoding, c.decoding) << c.what;
    EXPECT_EQ(decoded.ansiLines, c.ansi_lines) << c.what;
    EXPECT_EQ(decoded.ansiCharLines, c.ansi_char_lines) << c.what;
    EXPECT_EQ(decoded.ansiChars, c.ansi_chars) << c.what;
    EXPECT_EQ(decoded.markedLines, c.marked_lines) << c.what;
    // What is read saves and reads back the same.
    EXPECT_EQ(DecodeText(EncodeTextBytes(decoded.text)).text, decoded.text) << c.what;
  }
}

// Zero bytes four at a time are no UTF-32: a unit of four zero bytes is
// U+0000, which no text holds, so a file of zero bytes (padding, a file
// cleared by a crash) or one that ends in them after a character reads as
// its bytes, one U+0000 each, of the zero-bytes kind; never as one UTF-32
// character per four bytes.
TEST(TextDecoding, ZeroBytesAreOneZeroCharacterEachNotUtf32) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"four zero bytes", std::string(4, '\0')},
      {"eight zero bytes", std::string(8, '\0')},
      {"twelve zero bytes", std::string(12, '\0')},
      {"a character in UTF-32 (little end first), then four zero bytes", "A\0\0\0\0\0\0\0"s},
      {"four zero bytes, then a character in UTF-32 (big end first)", "\0\0\0\0\0\0\0A"s},
      {"two letters, then six zero bytes", "Hi\0\0\0\0\0\0"s},
      {"a line of text, then eight zero bytes", "Hello\r\n\0\0\0\0\0\0\0\0"s},
  };
  for (const auto& c : cases) {
    const TDecodedText decoded = DecodeText(c.bytes);
    // Each byte one character of its own value.
    std::u16string bytes_as_characters;
    for (const char b : c.bytes) bytes_as_characters += static_cast<char16_t>(static_cast<unsigned char>(b));
    EXPECT_EQ(decoded.text, bytes_as_characters) << c.what;
    EXPECT_EQ(decoded.decoding, ZeroBytes) << c.what;
  }
}

// A text with an unpaired surrogate (read from UTF-16, or a file name)
// saves in a form that holds it, and reads back the same.
TEST(TextDecoding, AnUnpairedSurrogateSavesBackTheSame) {
  for (const std::u16string& text : {u"\xD800"s, u"\0\xDC00x"s, u"Gr\u00FC\u00DFe \xD83D"s, u"\xDE00\U0001F600"s}) {
    EXPECT_EQ(DecodeText(EncodeTextBytes(text)).text, text) << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace zelkor
