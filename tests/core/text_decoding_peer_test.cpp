// The text decoder against Python's codecs, the independent encoder: seeded
// random texts of every plane must decode to exactly their characters. It
// starts python3, so it runs in the native build only.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/text_encoding.h"
#include "framework/text_utils.h"
#include "framework/unicode_text.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

using namespace std::string_literals;
using enum TTextDecoding;

// Seeded random texts over the whole range, encoded by Python's codecs in
// every form: UTF-8 with and without its mark, UTF-16 and UTF-32 of both
// byte orders with their marks, and without them for texts that say what
// they are by their zero bytes (for UTF-16 three in four characters Latin-1
// and the rest of the Basic Multilingual Plane without a zero low byte; for
// UTF-32 at least every other character of that plane). Each decodes to
// exactly its characters.
TEST(TextDecoding, EveryUnicodeTextDecodesToItsCharactersAsPythonEncodesIt) {
  ZELKOR_REQUIRE_PEER(::zelkor::test_support::DebianPython() + " -c 'import codecs'");
  std::mt19937 random(20261216);
  const auto pick = [&](char32_t low, char32_t high) { return std::uniform_int_distribution<char32_t>(low, high)(random); };
  // Any character but zero and the surrogates, from one of four ranges, at
  // times one at the edge of a range.
  const auto any_char = [&] {
    const char32_t tops[] = {0x7F, 0x7FF, 0xFFFF, 0x10FFFF};
    const char32_t edges[] = {1, 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF, 0x10000, 0x10FFFF};
    if (pick(0, 7) == 0) return edges[pick(0, std::size(edges) - 1)];
    for (;;) {
      const char32_t cp = pick(1, tops[pick(0, 3)]);
      if (cp < 0xD800 || cp > 0xDFFF) return cp;
    }
  };
  // A first character that would read as a byte-order mark in some form.
  const auto looks_like_mark = [](char32_t cp) {
    return (cp & 0xFFFF) == 0xFEFF || (cp & 0xFFFF) == 0xFFFE || cp == 0xBBEF || cp == 0xEFBB;
  };
  enum Domain { kAny, kLatin, kBasic };
  struct Text {
    Domain domain;
    std::vector<char32_t> chars;
  };
  std::vector<Text> texts;
  for (int round = 0; round < 600; ++round) {
    Text t{static_cast<Domain>(round % 3), {}};
    const size_t length = pick(t.domain == kLatin ? 2 : 1, 24);
    for (size_t i = 0; i < length; ++i) {
      char32_t cp = any_char();
      if (t.domain == kLatin) {
        // Three in four Latin-1, the rest of the Basic Multilingual Plane
        // with no zero low byte (which would count against UTF-16).
        cp = i % 4 != 3 ? pick(1, 0xFF) : (cp & 0xFFFF) | 1;
      } else if (t.domain == kBasic && i % 2 == 0) {
        cp &= 0xFFFF;  // every other one of the Basic Multilingual Plane
      }
      if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 'x';
      if (i == 0 && looks_like_mark(cp)) cp = 'M';
      t.chars.push_back(cp);
    }
    texts.push_back(t);
  }
  std::string input;
  for (const Text& t : texts) {
    for (char32_t cp : t.chars) input += std::to_string(cp) + " ";
    input += "\n";
  }
  const std::string program =
      "import codecs, sys\n"
      "forms = [('utf-8', b''), ('utf-8', codecs.BOM_UTF8), ('utf-16-le', codecs.BOM_UTF16_LE),\n"
      "         ('utf-16-be', codecs.BOM_UTF16_BE), ('utf-32-le', codecs.BOM_UTF32_LE),\n"
      "         ('utf-32-be', codecs.BOM_UTF32_BE), ('utf-16-le', b''), ('utf-16-be', b''),\n"
      "         ('utf-32-le', b''), ('utf-32-be', b'')]\n"
      "for line in sys.stdin:\n"
      "    text = ''.join(chr(int(n)) for n in line.split())\n"
      "    print(' '.join((mark + text.encode(name)).hex() for name, mark in forms))\n";
  const std::optional<std::string> output = ::zelkor::test_support::RunPython(program, input);
  ASSERT_TRUE(output);
  const std::vector<std::string> lines = ::zelkor::test_support::SplitLines(*output);
  ASSERT_EQ(lines.size(), texts.size());
  const char* const form_names[] = {"UTF-8",           "UTF-8 with its mark",  "UTF-16LE with its mark",
                                    "UTF-16BE with its mark", "UTF-32LE with its mark", "UTF-32BE with its mark",
                                    "UTF-16LE",        "UTF-16BE",             "UTF-32LE",
                                    "UTF-32BE"};
  for (size_t k = 0; k < texts.size(); ++k) {
    std::u16string expected;
    for (char32_t cp : texts[k].chars) AppendUtf16(expected, cp);
    std::istringstream forms(lines[k]);
    std::string hex;
    for (int form = 0; forms >> hex; ++form) {
      // The unmarked UTF-16 and UTF-32 forms for the texts that can be told.
      if ((form == 6 || form == 7) && texts[k].domain != kLatin) continue;
      if ((form == 8 || form == 9) && texts[k].domain != kBasic) continue;
      std::string bytes;
      for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
      const TDecodedText decoded = DecodeText(bytes);
      ASSERT_EQ(decoded.text, expected) << form_names[form] << ": " << hex;
      const TTextDecoding how = form == 6 || form == 7 ? Utf16WithoutMark : form >= 8 ? Utf32WithoutMark : Plain;
      ASSERT_EQ(decoded.decoding, how) << form_names[form] << ": " << hex;
    }
  }
}

// The bytes as hexadecimal digits, and back.
std::string Hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    hex += kDigits[static_cast<unsigned char>(c) >> 4];
    hex += kDigits[static_cast<unsigned char>(c) & 15];
  }
  return hex;
}

std::string Utf16BigEndianHex(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit >> 8);
    bytes += static_cast<char>(unit & 0xFF);
  }
  return Hex(bytes);
}

// Files that are not plain text in one encoding, each read as Python's codecs
// read it, run side by side:
// - UTF-8 lines with broken characters of every kind, weighed as UTF-8 by a
//   valid multi-byte character after each: overlong forms ("C0 AF",
//   "E0 80 AF"), surrogates, values beyond U+10FFFF, lead bytes no character
//   has (F5 to F7) with their continuation bytes, characters cut short. Each
//   broken piece is one U+FFFD, as decode('utf-8', 'replace') marks it; a
//   lone byte that begins no character (between blanks) reads as its
//   Windows-1252 letter, as decode('cp1252') reads it.
// - The same after a UTF-8 mark ('utf-8-sig' with 'replace').
// - Windows-1252 text with every byte of the table between ASCII letters
//   (0x93 and 0x94 among them): no valid multi-byte character, so
//   Windows-1252 throughout ('cp1252').
// - UTF-32 of both byte orders without a mark, cut by one to three bytes:
//   its characters and one U+FFFD ('utf-32-le' / 'utf-32-be' with 'replace').
TEST(TextDecoding, DamagedFilesReadAsPythonsCodecsReadThem) {
  ZELKOR_REQUIRE_PEER(::zelkor::test_support::DebianPython() + " -c 'import codecs'");
  std::mt19937 random(20261217);
  const auto pick = [&](unsigned low, unsigned high) { return std::uniform_int_distribution<unsigned>(low, high)(random); };
  const auto byte = [](unsigned value) { return static_cast<char>(value); };
  const auto continuation = [&] { return byte(pick(0x80, 0xBF)); };
  const auto valid_char = [&] {
    char32_t cp;
    do {
      const char32_t tops[] = {0x7FF, 0xFFFF, 0x10FFFF};
      cp = pick(0x80, tops[pick(0, 2)]);
    } while (cp >= 0xD800 && cp <= 0xDFFF);
    std::string bytes;
    AppendUtf8(bytes, cp);
    return bytes;
  };
  const auto ascii_word = [&] {
    std::string word(pick(1, 4), 'a');
    for (char& c : word) c = byte(pick('a', 'z'));
    return word;
  };
  // Bytes Windows-1252 leaves undefined: Python's cp1252 has no character
  // for them (ours are the C1 controls, as Windows reads them).
  const auto defined_in_1252 = [](unsigned b) { return b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D; };
  const auto broken = [&]() -> std::string {
    switch (pick(0, 6)) {
      case 0: return {byte(pick(0xC0, 0xC1)), continuation()};                            // overlong, two bytes
      case 1: return {byte(0xE0), byte(pick(0x80, 0x9F)), continuation()};               // overlong, three bytes
      case 2: return {byte(0xF0), byte(pick(0x80, 0x8F)), continuation(), continuation()};  // overlong, four bytes
      case 3: return {byte(0xED), byte(pick(0xA0, 0xBF)), continuation()};               // a surrogate
      case 4: return {byte(0xF4), byte(pick(0x90, 0xBF)), continuation(), continuation()};  // beyond U+10FFFF
      case 5: return {byte(pick(0xF5, 0xF7)), continuation(), continuation(), continuation()};
      default: {
        const std::string whole = valid_char();
        return whole.substr(0, pick(1, static_cast<unsigned>(whole.size()) - 1));  // cut short
      }
    }
  };
  const auto lone_byte = [&] {
    unsigned b;
    do b = pick(0, 1) ? pick(0x80, 0xC1) : pick(0xF5, 0xFF);
    while (!defined_in_1252(b));
    return std::string(1, byte(b));
  };
  struct File {
    std::string codec, bytes;
  };
  std::vector<File> files = {
      {"mixed", "K\xC3\xB6ln \xC0\xAF x"},
      {"mixed", "\xC3\xA4\na\xE0\x80\xAF" "b"},
      {"utf-8-sig", "\xEF\xBB\xBF" "a\xE0\x80\xAF" "b"},
  };
  for (int round = 0; round < 300; ++round) {
    std::string text = ascii_word();
    const int lines = static_cast<int>(pick(1, 3));
    for (int line = 0; line < lines; ++line) {
      if (line > 0) text += pick(0, 1) ? "\r\n" : "\n";
      text += ascii_word() + valid_char();
      for (int token = static_cast<int>(pick(1, 5)); token > 0; --token) {
        text += pick(0, 2) ? broken() : " " + lone_byte() + " ";
        text += ascii_word() + valid_char() + ascii_word();
      }
    }
    files.push_back({round % 3 ? "mixed" : "utf-8-sig", (round % 3 ? "" : "\xEF\xBB\xBF") + text});
    std::string ansi;
    for (int letter = 0; letter < 12; ++letter) {
      unsigned b;
      do b = pick(0x80, 0xFF);
      while (!defined_in_1252(b));
      ansi += ascii_word() + byte(b);
    }
    files.push_back({"cp1252", ansi + "\x93" "a\x94"});
    std::u16string chars;
    for (int i = static_cast<int>(pick(2, 8)); i > 0; --i) chars += static_cast<char16_t>(pick(0x20, 0x17F));
    for (const bool big_endian : {false, true}) {
      std::string utf32;
      for (const char16_t c : chars) {
        const char unit[4] = {byte(c & 0xFF), byte(c >> 8), 0, 0};
        for (int k = 0; k < 4; ++k) utf32 += unit[big_endian ? 3 - k : k];
      }
      utf32.resize(utf32.size() - pick(1, 3));
      files.push_back({big_endian ? "utf-32-be" : "utf-32-le", utf32});
    }
  }
  files.push_back({"utf-32-le", std::string("G\0\0\0r\0\0\0\xFC\0\0\0\xDF\0\0\0e\0\0\0", 20).substr(0, 19)});
  std::string input;
  for (const File& f : files) input += f.codec + " " + Hex(f.bytes) + "\n";
  // A lone byte that begins no character, between ASCII bytes, reads as its
  // Windows-1252 letter; every other broken piece as U+FFFD.
  const std::string program =
      "import codecs, sys\n"
      "def lone(e):\n"
      "    b, s, t = e.object, e.start, e.end\n"
      "    alone = t - s == 1 and not 0xC2 <= b[s] <= 0xF4 and (s == 0 or b[s - 1] < 0x80) and (t == len(b) or b[t] < 0x80)\n"
      "    return (b[s:t].decode('cp1252') if alone else '\\ufffd', t)\n"
      "codecs.register_error('lone1252', lone)\n"
      "for line in sys.stdin:\n"
      "    codec, hex = line.split()\n"
      "    data = bytes.fromhex(hex)\n"
      "    if codec == 'mixed':\n"
      "        text = data.decode('utf-8', 'lone1252')\n"
      "    else:\n"
      "        text = data.decode(codec, 'replace')\n"
      "    print(text.encode('utf-16-be').hex())\n";
  const std::optional<std::string> output = ::zelkor::test_support::RunPython(program, input);
  ASSERT_TRUE(output);
  const std::vector<std::string> lines = ::zelkor::test_support::SplitLines(*output);
  ASSERT_EQ(lines.size(), files.size());
  for (size_t k = 0; k < files.size(); ++k) {
    const TDecodedText decoded = DecodeText(files[k].bytes);
    ASSERT_EQ(Utf16BigEndianHex(decoded.text), lines[k]) << files[k].codec << ": " << Hex(files[k].bytes);
    const TTextDecoding how = files[k].codec == "cp1252"        ? Plain
                              : files[k].codec.starts_with("utf-32") ? Utf32WithoutMarkCut
                                                                      : MixedUtf8;
    ASSERT_EQ(decoded.decoding, how) << files[k].codec << ": " << Hex(files[k].bytes);
  }
}

}  // namespace
}  // namespace zelkor
