#include "framework/literal_text.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "tests/core/temp_folder.h"

namespace zelkor {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

TEST(LiteralText, Decode) {
  struct Case {
    std::string text;
    std::string bytes;
  };
  const Case cases[] = {
      {"'It''s'#13#10", "It's\r\n"},
      {"'a'#13", "a\r"},
      {"'it''s'", "it's"},
      {"'abc", "abc"},  // unclosed quote
      {"300", Bytes({44})},
      {"$41 42", "A*"},  // the blank returns to base 10
      {"65 66", "AB"},
      {"#65#66", "AB"},
      {"$41$42", "AB"},
      {"%1000001 %1000010", "AB"},
      {"$G1", Bytes({241})},
      {"'#$% '", "#$% "},  // codes are plain text inside quotes
      {"'a''", "a'"},      // a doubled quote at the end
      {"''", ""},
      {"'a'66", "aB"},
      {"$ff", Bytes({255})},  // hex digits in either case
      {"$fF $Ab", Bytes({255, 171})},
      {"#1a", Bytes({(1 * 10 + 10) & 0xFF})},  // a hex digit above the base counts as typed
      {"$fg", Bytes({(15 * 16 - 1) & 0xFF})},
      {"4294967297", Bytes({1})},              // 2^32 + 1 wraps around
      {"", ""},
      {std::string("1\x00" "2", 3), Bytes({1, 2})},  // control bytes separate
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeLiteralText(c.text), c.bytes) << c.text;
}

TEST(LiteralText, Encode) {
  struct Case {
    std::string bytes;
    int32_t base;
    std::string text;
  };
  const Case cases[] = {
      {"It's\r\n", 256, "'It''s'#13#10"},
      {Bytes({0, 10, 255}), 16, "$00 $0A $FF "},
      {"A", 2, "%01000001 "},
      {"A", 10, "065 "},
      {"A", 7, "065 "},  // every other base is the decimal style
      {Bytes({1, 2, 3, 65}), 26, "'ABC'#65"},
      {Bytes({27, 36}), 36, "'09'"},
      {Bytes({0, 37, 1}), 36, "#0#37'A'"},
      {Bytes({0, 31, 32, 255}), 256, "#0#31' \xFF'"},
      {"", 256, ""},
      {"", 2, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeLiteralText(c.bytes, c.base), c.text) << c.base;
}

TEST(LiteralText, StylesReadBackUnchanged) {
  std::mt19937 random(1234);
  for (int round = 0; round < 500; ++round) {
    std::string bytes(random() % 24, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    for (int32_t base : {2, 16, 256, 10}) {
      EXPECT_EQ(DecodeLiteralText(EncodeLiteralText(bytes, base)), bytes) << base;
    }
  }
}

}  // namespace
}  // namespace zelkor

#ifndef _WIN32
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

// A small Python model of the decoding rules, run side by side on random texts
// made of the bytes that matter (codes, quotes, digits, separators, others).
TEST(LiteralText, DecodeMatchesPythonModel) {
  const char* model = R"PY(
import sys
DIGITS = b"0123456789ABCDEF"
def decode(t):
    out = bytearray(); tok = bytearray(); base = 10; quoted = False
    def flush(nb):
        nonlocal tok, base, quoted
        if tok:
            if base == 256:
                out.extend(tok)
            else:
                v = 0
                for b in tok:
                    v = (v * base + DIGITS.find(bytes([b]).upper())) % 2**32
                out.append(v % 256)
        tok = bytearray(); quoted = False; base = nb
    i = 0
    while i < len(t):
        b = t[i]
        if quoted:
            if b != 39: tok.append(b)
            elif i + 1 < len(t) and t[i + 1] == 39: tok.append(39); i += 1
            else: flush(10)
        elif b == 35: flush(10)
        elif b == 36: flush(16)
        elif b == 37: flush(2)
        elif b == 39: flush(256); quoted = True
        elif b <= 32: flush(10)
        else: tok.append(b)
        i += 1
    flush(base)
    return bytes(out)
for line in sys.stdin.buffer.read().split(b"\n"):
    if line: print(decode(bytes.fromhex(line.decode())).hex())
)PY";
  test::TempFolder folder;
  folder.Write("model.py", model);
  std::mt19937 random(42);
  const std::string alphabet = std::string("#$%''09AFGafgz \t\x01\xB0\xFF") + '\0';
  std::vector<std::string> texts;
  std::string input;
  static const char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 3000; ++i) {
    std::string t(1 + random() % 16, ' ');
    for (char& c : t) c = alphabet[random() % alphabet.size()];
    texts.push_back(t);
    for (char c : t) {
      input += kHex[static_cast<unsigned char>(c) >> 4];
      input += kHex[static_cast<unsigned char>(c) & 15];
    }
    input += "\n";
  }
  const std::string command = ::zelkor::test_support::DebianPython() + " '" + (folder / "model.py").string() + "'";
  const std::optional<std::string> peer = ::zelkor::test_support::RunPeerText(command, input);
  ASSERT_TRUE(peer) << command;
  const std::string& output = *peer;
  std::istringstream lines(output);
  for (const auto& t : texts) {
    std::string expected_hex;
    ASSERT_TRUE(std::getline(lines, expected_hex));
    std::string got = DecodeLiteralText(t), got_hex;
    for (char c : got) {
      got_hex += kHex[static_cast<unsigned char>(c) >> 4];
      got_hex += kHex[static_cast<unsigned char>(c) & 15];
    }
    EXPECT_EQ(got_hex, expected_hex) << "text: " << t;
  }
}

// Fields whose bytes must be what the user wrote read the notation strictly:
// a code that is no byte is named with its place, never taken modulo 256; a
// prefix without digits and a quote never closed are no bytes either.
TEST(LiteralText, DecodeBytesRefusesCodesThatAreNoByte) {
  using K = TLiteralFault;
  const struct {
    std::string text;
    std::optional<std::string> bytes;
    std::string badCode;
    K::TKind kind = K::NotAByte;
    std::size_t place = 0;
  } cases[] = {
      {"255 $FF %11111111 #0", Bytes({255, 255, 255, 0}), ""},
      {"#65#66 'it''s' 999", std::nullopt, "999", K::NotAByte, 16},
      {"'999'", std::string("999"), ""},
      {"", std::string(), ""},
      {"999", std::nullopt, "999", K::NotAByte, 1},
      {"256", std::nullopt, "256", K::NotAByte, 1},
      {"255", Bytes({255}), ""},
      {"$1FF", std::nullopt, "$1FF", K::NotAByte, 1},
      {"$ff $0a", Bytes({255, 10}), ""},
      {"$1ff", std::nullopt, "$1ff", K::NotAByte, 1},
      {"#ff", std::nullopt, "#ff", K::NotAByte, 1},
      {"%1b", std::nullopt, "%1b", K::NotAByte, 1},
      {"$100", std::nullopt, "$100", K::NotAByte, 1},
      {"-5", std::nullopt, "-5", K::NotAByte, 1},
      {"$G1", std::nullopt, "$G1", K::NotAByte, 1},
      {"%102", std::nullopt, "%102", K::NotAByte, 1},
      {"#2A", std::nullopt, "#2A", K::NotAByte, 1},
      {"65 #4294967361", std::nullopt, "#4294967361", K::NotAByte, 4},  // 2^32 + 65 would wrap to "A"
      {"1 2 300 400", std::nullopt, "300", K::NotAByte, 5},
      // A prefix alone, at the end, before a blank, another code or a quote.
      {"$", std::nullopt, "$", K::NoDigits, 1},
      {"#", std::nullopt, "#", K::NoDigits, 1},
      {"%", std::nullopt, "%", K::NoDigits, 1},
      {"65 $ 66", std::nullopt, "$", K::NoDigits, 4},
      {"#65#", std::nullopt, "#", K::NoDigits, 4},
      {"#$41", std::nullopt, "#", K::NoDigits, 1},
      {"%'a'", std::nullopt, "%", K::NoDigits, 1},
      {"$0", Bytes({0}), ""},
      {"%0 #0", Bytes({0, 0}), ""},
      {"'$' '#' '%'", std::string("$#%"), ""},
      // A quote never closed: named with the text after it.
      {"'Key", std::nullopt, "'Key", K::OpenQuote, 1},
      {"65 'a''b", std::nullopt, "'a'b", K::OpenQuote, 4},
      {"'", std::nullopt, "'", K::OpenQuote, 1},
      {"'Key'", std::string("Key"), ""},
      {"'a''b'", std::string("a'b"), ""},
      {"''", std::string(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TLiteralFault fault;
    const std::optional<std::string> bytes = DecodeLiteralBytes(c.text, fault);
    EXPECT_EQ(bytes, c.bytes);
    if (!c.bytes) {
      EXPECT_EQ(fault.code, c.badCode);
      EXPECT_EQ(fault.kind, c.kind);
      EXPECT_EQ(fault.place, c.place);
    } else if (bytes) {
      // What is accepted reads as the lenient reader reads it.
      EXPECT_EQ(*bytes, DecodeLiteralText(c.text));
    }
  }
}

// Typed text: a character Windows-1252 has no byte for is no byte the user
// wrote, in quotes or as a code, and is named as typed with its place; a
// fault before it is named first.
TEST(LiteralText, DecodeTypedBytesNamesACharacterWithNoByte) {
  using K = TLiteralFault;
  struct Case {
    std::u16string typed;
    std::optional<std::string> bytes;
    K::TKind kind = K::NoByte;
    std::size_t place = 0;
    char32_t character = 0;
  };
  const Case cases[] = {
      {u"$41 \u03A9", std::nullopt, K::NoByte, 5, 0x3A9},           // a code "?" before
      {u"#65 \u2192", std::nullopt, K::NoByte, 5, 0x2192},
      {u"'a\u03A9b'", std::nullopt, K::NoByte, 3, 0x3A9},           // "a?b" before
      {u"12\u03A9", std::nullopt, K::NoByte, 3, 0x3A9},             // inside the code "12?"
      {u"'\U0001F600' 65", std::nullopt, K::NoByte, 2, 0x1F600},    // a pair is one character
      {u"65 '\u0301'", std::nullopt, K::NoByte, 5, 0x301},
      {u"'a' \u200B", std::nullopt, K::NoByte, 5, 0x200B},
      {u"999 \u03A9", std::nullopt, K::NotAByte, 1},                // the earlier fault
      {u"'Key \u03A9", std::nullopt, K::OpenQuote, 1},
      {u"$41 '\u20AC\u00E4'", std::string("\x41\x80\xE4"), K::NoByte},  // Windows-1252's own
      {u"'Key'", std::string("Key"), K::NoByte},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
    TLiteralFault fault;
    EXPECT_EQ(DecodeLiteralBytes(c.typed, fault), c.bytes);
    if (c.bytes) continue;
    EXPECT_EQ(fault.kind, c.kind);
    EXPECT_EQ(fault.place, c.place);
    if (c.kind == K::NoByte) {
      EXPECT_EQ(fault.character, c.character);
    }
  }
}

}  // namespace
}  // namespace zelkor
#endif
