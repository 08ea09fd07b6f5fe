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
  ZELKOR_REQUIRE_PEER(::zelkor::testing::DebianPython() + " -c 'import codecs'");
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
  const std::optional<std::string> output = ::zelkor::testing::RunPython(program, input);
  ASSERT_TRUE(output);
  const std::vector<std::string> lines = ::zelkor::testing::SplitLines(*output);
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

}  // namespace
}  // namespace zelkor
