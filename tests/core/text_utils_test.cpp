#include "framework/text_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "framework/file_error.h"
#include "framework/text_encoding.h"
#include "framework/unicode_text.h"
#include "framework/wrapped_output.h"
#include "framework/wide_layout.h"
#include "tests/core/temp_folder.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

struct WrapCase {
  std::string text;
  int32_t width;
  std::string expected;
};

TEST(TextUtils, WordWrap) {
  const WrapCase cases[] = {
      {"hello world foo", 8, "hello\r\nworld\r\nfoo"},
      {"abcdefghij", 5, "abcdefghij\r\n"},             // a long word, nothing after it
      {"abcdefghij klm", 5, "abcdefghij\r\nklm"},      // cut at the first blank after it
      {"short", 10, "short"},
      {"a\r\nb  c   d    e", 80, "a b c  d  e"},       // pairs of blanks halved in one pass
      {"one two", 4, "one\r\ntwo"},
      {" leading", 3, "\r\nleading\r\n"},              // a blank at position 1: an empty line
      {"ab cd", 0, "ab\r\ncd\r\n"},                     // width below 1 counts as 1
      {"", 5, ""},
      {"aaaa bbbb cccc", 9, "aaaa\r\nbbbb cccc"},
      // At the width exactly: a word as wide as the line, a blank at the
      // width, a blank just after it, a text as long as the width.
      {"abcde fgh", 5, "abcde\r\nfgh"},
      {"abcd efgh", 5, "abcd\r\nefgh"},
      {"abcd efghi", 5, "abcd\r\nefghi"},
      {"abcdef gh", 5, "abcdef\r\ngh"},
      {"ab cde fg", 6, "ab\r\ncde fg"},
      {"abcde", 5, "abcde"},
      {"abcde ", 5, "abcde\r\n"},
      {"a b", 1, "a\r\nb"},
      {"abc de fghij kl", 5, "abc\r\nde\r\nfghij\r\nkl"},
      // One byte short of the width and one past it; a text exactly as wide.
      {"abcd", 5, "abcd"},
      {"abcdef", 5, "abcdef\r\n"},
      {"abc de", 6, "abc de"},
      {"abc def", 6, "abc\r\ndef"},
  };
  for (const auto& c : cases) EXPECT_EQ(WordWrap(c.text, c.width), c.expected) << c.text << " / " << c.width;
}

// A text that arrives in parts wraps as the whole does, wherever the parts
// end: in a word, on a blank, at a line's end, empty parts included.
TEST(TextUtils, WordWrapInPartsEqualsWordWrapOfTheWhole) {
  std::mt19937 random(1920);
  for (int round = 0; round < 3000; ++round) {
    const int32_t width = static_cast<int32_t>(random() % 40) - 2;
    std::string text;
    const size_t words = random() % 60;
    for (size_t i = 0; i < words; ++i) {
      // Words of 0 to 50 bytes (longer than the line at times) and single
      // blanks: what a hit list or other wrapped output is made of.
      text += std::string(random() % 51, static_cast<char>('0' + random() % 10));
      if (random() % 4 != 0 && (text.empty() || text.back() != ' ')) text += ' ';
    }
    TWordWrapper wrapper(width);
    std::string parts;
    for (size_t at = 0; at < text.size();) {
      const size_t length = std::min<size_t>(text.size() - at, random() % 12);
      parts += wrapper.Add(std::string_view(text).substr(at, length));
      at += length;
    }
    parts += wrapper.Finish();
    ASSERT_EQ(parts, WordWrap(text, width)) << "width " << width << ": " << text;
  }
}

TEST(TextUtils, HardWrapAndGroups) {
  const WrapCase cases[] = {
      {"abcdefghij", 5, "abcde\r\nfghij"},
      {"abcdefghijk", 5, "abcde\r\nfghij\r\nk"},
      {"ab\r\ncd", 3, "ab \r\ncd"},
      {"abc", 1, "a\r\nb\r\nc"},
      {"", 4, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HardWrap(c.text, c.width), c.expected) << c.text;
  EXPECT_EQ(GroupByFive("ABCDEFGHIJK"), "ABCDE FGHIJ K");
  EXPECT_EQ(GroupByFive("ABCDEFGHIJ"), "ABCDE FGHIJ");
  EXPECT_EQ(GroupByFive("ABCDE"), "ABCDE");
  EXPECT_EQ(GroupByFive("AB"), "AB");
  EXPECT_EQ(GroupByFour("ABCDEFGHI"), "ABCD EFGH I");
  EXPECT_EQ(GroupByFour(""), "");
}

TEST(TextUtils, SpacesAndLineBreaks) {
  EXPECT_EQ(CollapseSpaces("a   b", 1), "a b");
  EXPECT_EQ(CollapseSpaces("a   b  c", 2), "a  b  c");
  EXPECT_EQ(CollapseSpaces(" a  b ", 0), "ab");
  EXPECT_EQ(CollapseSpaces("a  b", -4), "ab");
  EXPECT_EQ(SeparateAndWrap("AB XC", 'X', 80), "AB X C");
  EXPECT_EQ(SeparateAndWrap("A\r\nXXB", 'X', 80), "A X X B");
  EXPECT_EQ(RemoveLineBreaks("a\r\nb\rc\nd"), "ab\rc\nd");
  // Only the pair is a line break here: a lone LF or CR stays, before and
  // after a pair and at the ends of the text.
  EXPECT_EQ(RemoveLineBreaks("\n\r\n\r"), "\n\r");
  EXPECT_EQ(RemoveLineBreaks("x\ny\r"), "x\ny\r");
  EXPECT_EQ(LineBreaksToSpaces("a\nb\r"), "a\nb\r");
  EXPECT_EQ(LineBreaksToSpaces("\r\r\n\n"), "\r \n");
  EXPECT_EQ(SeparateAndWrap("1X2X3", 'X', 80), "1 X 2 X 3");
  EXPECT_EQ(SeparateAndWrap("X", 'X', 80), " X ");
  EXPECT_EQ(LineBreaksToSpaces("a\r\nb\r\n\r\n"), "a b  ");
  EXPECT_EQ(RemoveSpaces(" a b  c "), "abc");
  EXPECT_EQ(KeepChars("Hello, World!", "lo W"), "llo Wol");
}

TEST(TextUtils, GermanTexts) {
  struct Case {
    std::string (*routine)(std::string_view);
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {UpperCaseGerman, "abz\xE4\xF6\xFC\xDF AZ\xC4 1", "ABZ\xC4\xD6\xDC\xDF AZ\xC4 1"},
      {UpperCaseGerman, "\xE9\xFF", "\xE9\xFF"},  // other accented letters stay
      {ReplaceUmlauts, "\xC4\xE4\xD6\xF6\xDC\xFC\xDF", "AEaeOEoeUEuess"},
      {ReplaceUmlauts, "Stra\xDF" "e", "Strasse"},
      {SpellOutSymbols, "5\x80", "5 euro "},
      {SpellOutSymbols, "$\xB0'().,", " dollar  grad  minute  klammer auf  klammer zu  punkt  komma "},
      {SpellOutDigits, "N52", "N f\xFCnf  zwei "},
      {SpellOutDigits, "0123456789",
       " null  eins  zwei  drei  vier  f\xFCnf  sechs  sieben  acht  neun "},
  };
  for (const auto& c : cases) EXPECT_EQ(c.routine(c.text), c.expected) << c.text;
}

TEST(TextUtils, XorText) {
  EXPECT_EQ(XorText(std::string("\x01\x02\x03", 3), std::string("\x01\x01", 2)), std::string("\x00\x03\x02", 3));
  EXPECT_EQ(XorText("ab", "\x01\x02\x04\x08"), "``");  // a longer key: only its first bytes
  EXPECT_EQ(XorText("text", ""), "text");
  std::string text = "Geocaching \xE4\xF6\xFC", key = "Schl\xFCssel";
  EXPECT_EQ(XorText(XorText(text, key), key), text);
}

TEST(TextUtils, ShuffleIsAPermutation) {
  std::mt19937_64 random(99);
  std::string text = "The quick brown fox jumps over the lazy dog \xE4\xF6\xFC";
  std::string sorted = text;
  std::sort(sorted.begin(), sorted.end());
  bool changed = false;
  for (int i = 0; i < 20; ++i) {
    std::string shuffled = ShuffleText(text, random);
    changed |= shuffled != text;
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, sorted);
  }
  EXPECT_TRUE(changed);
  EXPECT_EQ(ShuffleText("", random), "");
  EXPECT_EQ(ShuffleText("x"), "x");
}

TEST(TextUtils, ShuffleIsUniform) {
  // All 6 orders of 3 bytes, each about 1/6 of the time.
  std::mt19937_64 random(5);
  std::map<std::string, int> counts;
  for (int i = 0; i < 60000; ++i) ++counts[ShuffleText("abc", random)];
  ASSERT_EQ(counts.size(), 6u);
  for (const auto& [order, count] : counts) EXPECT_NEAR(count, 10000, 500) << order;
}

TEST(TextUtils, TextFiles) {
  test::TempFolder folder;
  struct Case {
    std::string file;
    std::string loaded;
  };
  const Case cases[] = {
      {"", ""},
      {"a", "a\r\n"},
      {"a\nb\rc\r\nd", "a\r\nb\r\nc\r\nd\r\n"},
      {"a\r\n", "a\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"\xE4\xF6\xFC\r\n", "\xE4\xF6\xFC\r\n"},
  };
  for (const auto& c : cases) {
    folder.Write("in.txt", c.file);
    EXPECT_EQ(LoadTextFile(folder / "in.txt"), c.loaded);
    SaveTextFile(folder / "out.txt", c.file);
    EXPECT_EQ(folder.Read("out.txt"), c.loaded);
  }
  EXPECT_THROW(LoadTextFile(folder / "missing.txt"), FileException);
  EXPECT_THROW(SaveTextFile(folder / "no" / "dir.txt", "x"), FileException);
}

// Engine output for an edit field: every control byte but the tab becomes
// "#" and its code (a 0 byte would end the field's text), the rest stays.
TEST(TextUtils, VisibleControls) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"Hello", "Hello"},
      {std::string("a\0b", 3), "a#0b"},
      {"\x01\x01", "#1#1"},
      {"x\r\ny\tz\x1F\x7F\x80\xFF", "x#13#10y\tz#31#127\x80\xFF"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleControls(c.in), c.out);
}

// The output bytes a field holds after the first `shown` characters of the
// wrapped, visible output went in: every byte whose whole visible form is
// among those characters (line breaks not counted), and not one more. On
// seeded random outputs, control bytes frequent, at every width and every
// length shown, the blank-free text read back from the field checks it.
TEST(TextUtils, WrappedVisibleBytesShownCountsTheOutputNotTheField) {
  std::mt19937 random(2026);
  for (int round = 0; round < 200; ++round) {
    std::string output(random() % 60, '\0');
    for (char& c : output) c = static_cast<char>(random() % 3 == 0 ? random() % 33 : random() % 256);
    const int32_t width = static_cast<int32_t>(random() % 12);  // 0 counts as 1
    const std::string wrapped = HardWrap(VisibleControls(output), width);
    for (size_t shown = 0; shown <= wrapped.size(); ++shown) {
      std::string field = wrapped.substr(0, shown);
      std::erase(field, '\r');
      std::erase(field, '\n');
      const size_t bytes = WrappedVisibleBytesShown(output, width, shown);
      ASSERT_LE(bytes, output.size());
      EXPECT_TRUE(field.starts_with(VisibleControls(output.substr(0, bytes)))) << round << " " << shown;
      if (bytes < output.size()) {
        EXPECT_FALSE(field.starts_with(VisibleControls(output.substr(0, bytes + 1)))) << round << " " << shown;
      }
    }
  }
  // 500,000 bytes of 1 printed, "#1" each, at 28 characters a line: the
  // whole field is the whole output, and half the lines are half of it.
  const std::string ones(500000, '\x01');
  const std::string wrapped = HardWrap(VisibleControls(ones), 28);
  EXPECT_EQ(wrapped.size(), 1000000u + 2 * (1000000u / 28));
  EXPECT_EQ(WrappedVisibleBytesShown(ones, 28, wrapped.size()), 500000u);
  EXPECT_EQ(WrappedVisibleBytesShown(ones, 28, 30), 14u);
  EXPECT_EQ(WrappedVisibleBytesShown(ones, 28, 29), 14u);  // the line's CR without its LF
  EXPECT_EQ(WrappedVisibleBytesShown(ones, 28, 27), 13u);  // "#1" cut after its "#"
  EXPECT_EQ(WrappedVisibleBytesShown("", 28, 0), 0u);
}

// Text files keep every character: Windows-1252 while the text fits (the
// bytes older versions wrote and read), else UTF-8 after a byte-order mark; a
// text that would read back as something else in Windows-1252 goes the UTF-8
// way too. Python's codecs read every file back as an independent reader.
TEST(TextUtils, UnicodeTextFilesKeepEveryCharacter) {
#ifndef _WIN32  // the Windows build runs under Wine, without the peer
  ZELKOR_REQUIRE_PEER(test_support::DebianPython() + " -c pass");
#endif
  test::TempFolder folder;
  const std::string kMark = "\xEF\xBB\xBF";
  struct Case {
    std::u16string text;
    std::string bytes;  // on disk
  };
  const Case cases[] = {
      {u"plain", "plain\r\n"},
      {u"Gr\u00FC\u00DFe \u20AC\r\nzwei", "Gr\xFC\xDF" "e \x80\r\nzwei\r\n"},
      {u"\u03A9mega \u010D\u0161\u017E \U0001F600 \u20AC",
       kMark + "\xCE\xA9mega \xC4\x8D\xC5\xA1\xC5\xBE \xF0\x9F\x98\x80 \xE2\x82\xAC\r\n"},
      {u"\u00C3\u00A4", kMark + "\xC3\x83\xC2\xA4\r\n"},           // "Ã¤" in 1252 would read as UTF-8 "ä"
      {u"\u00EF\u00BB\u00BFx", kMark + "\xC3\xAF\xC2\xBB\xC2\xBFx\r\n"},  // "ï»¿" would read as a mark
      {u"\u00FF\u00FEab", kMark + "\xC3\xBF\xC3\xBE" "ab\r\n"},          // "ÿþ" would read as UTF-16
      {u"", ""},
  };
  for (const auto& c : cases) {
    SaveUnicodeTextFile(folder / "out.txt", c.text);
    const std::string bytes = folder.Read("out.txt");
    EXPECT_EQ(test_support::LowerHex(bytes), test_support::LowerHex(c.bytes));
    std::u16string expected = c.text;
    if (!expected.empty()) expected += u"\r\n";
    EXPECT_EQ(LoadUnicodeTextFile(folder / "out.txt"), expected);
#ifndef _WIN32
    const auto python = test_support::RunPython(
        "import sys\n"
        "b = open('" + (folder / "out.txt").string() + "', 'rb').read()\n"
        "t = b[3:].decode('utf-8') if b.startswith(b'\\xef\\xbb\\xbf') else b.decode('cp1252')\n"
        "sys.stdout.buffer.write(t.encode('utf-8'))\n");
    ASSERT_TRUE(python.has_value());
    EXPECT_EQ(*python, Utf16ToUtf8(expected));
#endif
  }
}

// Every file a user may bring: the byte-order marks of UTF-8 and UTF-16 (both
// orders), UTF-8 without a mark, and older Windows-1252 files byte for byte.
// The 8-bit reader gives engines the same text, "?" where 1252 has no byte.
TEST(TextUtils, TextFilesOfEveryEncodingLoad) {
  using namespace std::string_literals;
  test::TempFolder folder;
  struct Case {
    std::string bytes;
    std::u16string text;
    std::string ansi;
  };
  const Case cases[] = {
      {"Gr\xFC\xDF" "e \x80\x81", u"Gr\u00FC\u00DF" "e \u20AC\u0081\r\n", "Gr\xFC\xDF" "e \x80\x81\r\n"},
      {"\xEF\xBB\xBF\xCE\xA9 \xC3\xA4", u"\u03A9 \u00E4\r\n", "? \xE4\r\n"},
      {"\xCE\xA9 \xC3\xA4\n", u"\u03A9 \u00E4\r\n", "? \xE4\r\n"},
      {"\xFF\xFE\xA9\x03\r\x00\n\x00\x3D\xD8\x00\xDE"s, u"\u03A9\r\n\U0001F600\r\n", "?\r\n?\r\n"},
      {"\xFE\xFF\x03\xA9\x00\x20\x00\xE4"s, u"\u03A9 \u00E4\r\n", "? \xE4\r\n"},
      {"\xEF\xBB\xBF" "a\xFF" "b", u"a\uFFFDb\r\n", "a?b\r\n"},  // a broken byte after the mark
      {"\xEF\xBB\xBF", u"", ""},
  };
  for (const auto& c : cases) {
    folder.Write("in.txt", c.bytes);
    EXPECT_EQ(LoadUnicodeTextFile(folder / "in.txt"), c.text) << test_support::LowerHex(c.bytes);
    EXPECT_EQ(LoadTextFile(folder / "in.txt"), c.ansi) << test_support::LowerHex(c.bytes);
  }
  EXPECT_THROW(LoadUnicodeTextFile(folder / "missing.txt"), FileException);
  EXPECT_THROW(SaveUnicodeTextFile(folder / "no" / "dir.txt", u"x"), FileException);
}

// A UTF-8 file saved back is the text it held, where the text is whole; cut
// anywhere inside its last character, the rest of it still reads as UTF-8.
// Seeded random characters over the whole range, and random bytes of every
// value: what is loaded reads back the same after saving.
TEST(TextUtils, LoadedTextsSaveBackTheSame) {
  std::mt19937 random(20261215);
  const auto utf8 = [](char32_t cp) {
    std::string out;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | cp >> 6);
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | cp >> 18);
      out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
  };
  const auto utf16 = [](char32_t cp) {
    if (cp < 0x10000) return std::u16string(1, static_cast<char16_t>(cp));
    return std::u16string{static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)),
                          static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
  };
  for (int round = 0; round < 3000; ++round) {
    // Characters from every plane (no zero, no surrogate), then one of two
    // to four bytes to cut.
    std::string bytes;
    std::u16string text;
    const int length = std::uniform_int_distribution<int>(1, 12)(random);
    for (int i = 0; i < length; ++i) {
      char32_t cp = 0;
      do {
        const int plane = std::uniform_int_distribution<int>(0, 3)(random);
        const char32_t top[] = {0x7F, 0x7FF, 0xFFFF, 0x10FFFF};
        cp = std::uniform_int_distribution<char32_t>(1, top[plane])(random);
      } while (cp >= 0xD800 && cp <= 0xDFFF);
      bytes += utf8(cp);
      text += utf16(cp);
    }
    const char32_t last = std::uniform_int_distribution<char32_t>(0x80, 0x10FFFF)(random);
    const std::string tail = utf8(last >= 0xD800 && last <= 0xDFFF ? last + 0x800 : last);
    const bool beyond_ascii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; });
    // Whole: the text itself, and saved it reads back the same.
    const TDecodedText whole = DecodeText(bytes);
    ASSERT_EQ(whole.text, text) << ::testing::PrintToString(bytes);
    ASSERT_EQ(whole.decoding, TTextDecoding::Plain);
    ASSERT_EQ(DecodeText(EncodeTextBytes(whole.text)).text, whole.text);
    // Cut: the whole characters as they are and the cut one marked, when the
    // part before it shows that the file is UTF-8.
    const size_t keep = std::uniform_int_distribution<size_t>(1, tail.size() - 1)(random);
    const TDecodedText cut = DecodeText(bytes + tail.substr(0, keep));
    if (beyond_ascii) {
      ASSERT_EQ(cut.text, text + u"\uFFFD") << ::testing::PrintToString(bytes + tail.substr(0, keep));
      ASSERT_EQ(cut.decoding, TTextDecoding::CutCharacter);
    }
    ASSERT_EQ(DecodeText(EncodeTextBytes(cut.text)).text, cut.text);
  }
  // Bytes of every value: whatever they read as reads back the same.
  for (int round = 0; round < 3000; ++round) {
    std::string bytes(std::uniform_int_distribution<size_t>(0, 24)(random), '\0');
    for (char& c : bytes) c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    const TDecodedText decoded = DecodeText(bytes);
    ASSERT_EQ(DecodeText(EncodeTextBytes(decoded.text)).text, decoded.text) << ::testing::PrintToString(bytes);
    // Windows-1252 text (no zero byte, not read another way) saves byte for byte.
    if (decoded.decoding == TTextDecoding::Plain && DecodeText(bytes).text == Cp1252ToUtf16(bytes)) {
      ASSERT_EQ(EncodeTextBytes(decoded.text), bytes) << ::testing::PrintToString(bytes);
    }
  }
}

// Wrapping a wide text with the 8-bit routines keeps what 1252 cannot hold.
TEST(TextUtils, LayOutWideText) {
  struct Case {
    std::u16string text;
    std::function<std::string(std::string_view)> layout;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"\u03A9mega \u010D\u0161\u017E \U0001F600 \u20AC", [](std::string_view t) { return WordWrap(t, 6); },
       u"\u03A9mega\r\n\u010D\u0161\u017E \U0001F600\r\n\u20AC"},
      {u"\u0410\u0411\u0412\u0413\u0414\u0415\u0416", [](std::string_view t) { return GroupByFive(t); },
       u"\u0410\u0411\u0412\u0413\u0414 \u0415\u0416"},
      {u"a\u0081b\u03A9", [](std::string_view t) { return HardWrap(t, 2); }, u"a\u0081\r\nb\u03A9"},
      // A routine that drops characters leaves no place for them: "?".
      {u"x\u03A9y", [](std::string_view t) { return std::string(t) + std::string(t); }, u"x?yx?y"},
      {u"x\u03A9y", [](std::string_view t) { return KeepChars(t, "xy"); }, u"xy"},
  };
  for (const auto& c : cases) EXPECT_EQ(LayOutWideText(c.text, c.layout), c.expected);
}

}  // namespace
}  // namespace zelkor
