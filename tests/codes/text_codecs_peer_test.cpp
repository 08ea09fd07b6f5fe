// Base64 and Ascii85 against Python's base64 module and coreutils' base64 on
// seeded random bytes. Python's a85encode differs from ours in two documented
// points: it abbreviates a zero group as "z" and writes "<~~>" for no bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "codes/ascii85.h"
#include "codes/base64.h"
#include "codes/shown_bytes.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

using test_support::RunPeerText;
using test_support::RunPython;
using test_support::LowerHex;
using test_support::SplitLines;

std::vector<std::string> RandomTexts(unsigned seed, int count) {
  std::mt19937 rng(seed);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    std::string text(rng() % 60, '\0');
    // Zero runs often, so that whole zero groups come up.
    const bool sparse = rng() % 3 == 0;
    for (char& c : text) c = static_cast<char>(sparse && rng() % 4 != 0 ? 0 : rng());
    texts.push_back(text);
  }
  return texts;
}

// Per input line (hex bytes): the Base64, the Ascii85, the Base64 wrapped in
// MIME lines (escaped newlines), and whether Python decodes our Ascii85 back.
constexpr const char* kTextCodecsPeer = R"(
import base64, sys
lines = sys.stdin.read().split('\n')
for i in range(0, len(lines) - 1, 2):
    data = bytes.fromhex(lines[i])
    ours85 = lines[i + 1]
    print(base64.b64encode(data).decode())
    print(base64.a85encode(data, adobe=True).decode())
    print(base64.encodebytes(data).decode().replace('\n', '|'))
    print(base64.a85decode(ours85, adobe=True) == data if ours85 else data == b'')
)";

std::string ExpandZeroGroups(std::string python85) {
  if (python85 == "<~~>") return "";
  std::string out;
  for (char c : python85) out += c == 'z' ? std::string("!!!!!") : std::string(1, c);
  return out;
}

TEST(TextCodecsPeer, Base64AndAscii85MatchPython) {
  const auto texts = RandomTexts(64, 3000);
  std::string input;
  for (const auto& t : texts) input += LowerHex(t) + "\n" + Base85Encode(t) + "\n";
  const auto out = RunPython(kTextCodecsPeer, input);
  ASSERT_TRUE(out) << "python3 failed: tools/setup.sh installs it";
  const auto lines = SplitLines(*out);
  ASSERT_EQ(lines.size(), 4 * texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string& text = texts[i];
    const std::string* peer = &lines[4 * i];
    ASSERT_EQ(Base64Encode(text), peer[0]) << LowerHex(text);
    const std::string python85 = ExpandZeroGroups(peer[1]);
    ASSERT_EQ(Base85Encode(text), python85) << LowerHex(text);
    ASSERT_EQ(Base85Decode(python85), text) << python85;
    std::string mime = peer[2];
    for (std::size_t p = 0; (p = mime.find('|', p)) != std::string::npos;) mime.replace(p, 1, "\r\n");
    ASSERT_EQ(Base64Decode(mime), text) << mime;
    ASSERT_EQ(peer[3], "True") << LowerHex(text);
  }
}

// Encode encodes the text the user typed: the window reads its upper field
// through TShownBytes, and a typed text, however much it looks like the byte
// notation ("#1", 'a'#10, $41), is its own bytes. Seeded random typed texts,
// half of them from the notation's signs, against Python's base64 module;
// the field has shown other decoded bytes before, or none.
TEST(TextCodecsPeer, TypedTextsEncodeAsPythonEncodesTheirBytes) {
  std::mt19937 rng(63);
  const std::string signs = "#$%'0123456789AaFz \t\r\n";
  std::vector<std::string> typed = {"#1", "#0", "#7", "#27", "'a'#10", "$41", "%1", "'Hi'#0'there'", "#", "''"};
  for (int i = 0; i < 2000; ++i) {
    std::string text(rng() % 40, ' ');
    const bool notationLike = i % 2 == 0;
    for (char& c : text) {
      c = notationLike ? signs[rng() % signs.size()] : static_cast<char>(32 + rng() % 224);
    }
    typed.push_back(text);
  }
  std::string input;
  for (const auto& t : typed) input += LowerHex(t) + "\n";
  const auto out = RunPython(
      "import base64, sys\n"
      "for line in sys.stdin.read().split('\\n')[:-1]:\n"
      "    data = bytes.fromhex(line)\n"
      "    print(base64.b64encode(data).decode())\n"
      "    print(base64.a85encode(data, adobe=True).decode())\n",
      input);
  ASSERT_TRUE(out) << "python3 failed: tools/setup.sh installs it";
  const auto lines = SplitLines(*out);
  ASSERT_EQ(lines.size(), 2 * typed.size());
  TShownBytes field;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    SCOPED_TRACE(typed[i]);
    if (i % 3 == 1) {
      const std::string decoded(1 + rng() % 8, static_cast<char>(rng() % 32));
      if (ShowBytes(decoded) != typed[i]) field.Keep(decoded, ShowBytes(decoded));
    }
    if (i % 3 == 2) field.Forget();
    const std::string bytes = field.Read(typed[i]);
    ASSERT_EQ(Base64Encode(bytes), lines[2 * i]);
    ASSERT_EQ(Base85Encode(bytes), ExpandZeroGroups(lines[2 * i + 1]));
  }
}

TEST(TextCodecsPeer, Base64MatchesCoreutils) {
  ZELKOR_REQUIRE_PEER("command -v base64");
  std::mt19937 rng(4648);
  std::string blob(100000, '\0');
  for (char& c : blob) c = static_cast<char>(rng());
  const auto encoded = RunPeerText("base64 -w 0", blob);
  ASSERT_TRUE(encoded);
  EXPECT_EQ(Base64Encode(blob), *encoded);
  const auto decoded = RunPeerText("base64 -d", Base64Encode(blob));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, blob);
  // coreutils wraps at 76 columns by default; the lines decode as one text.
  const auto wrapped = RunPeerText("base64", blob);
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(Base64Decode(*wrapped), blob);
}

// Coded texts with a character the decoder could only guess at: Python's
// strict decoders and coreutils' `base64 -d` refuse each one that we name, and
// read the others as we do (white space taken out for Python's Base64, which
// is strict about it too; the delimiters are Python's Adobe form).
TEST(TextCodecsPeer, TextsWeRefuseThePeersRefuse) {
  ZELKOR_REQUIRE_PEER("command -v base64");
  const struct {
    bool base85;
    std::string coded;
    bool refused;
  } cases[] = {
      {false, "QUJD*RA==", true}, {false, "QUJD-RA_", true},  {false, "QUJDRA=\xE4", true},
      {false, "=UJD", true},      {false, "Q=JDRA==", true},  {false, std::string("QU\0D", 4), true},
      {false, "QUJDRA==", false}, {false, "QUJD\r\nRA==", false},
      {true, "<~87cU{RDZ~>", true}, {true, "<~87c~URDZ~>", true}, {true, "<~uuuuu~>", true},
      {true, "<~87cURuu~>", true},  {true, "87cUR s8W-\"", true}, {true, "<~87cURDZ~>", false},
      {true, "<~s8W*~>", false},    {true, "87cU\r\nRDZ", false}, {true, "<~87cURDZ~>  x", true},
      {true, "<~87cURDZ~> A", true}, {true, "<~87cURDZ~>\n~>", true},
  };
  std::string input;
  for (const auto& c : cases) input += (c.base85 ? "85 " : "64 ") + LowerHex(c.coded) + "\n";
  const auto out = RunPython(
      "import base64, sys\n"
      "for line in sys.stdin.read().split('\\n')[:-1]:\n"
      "    kind, coded = line.split(' ')\n"
      "    coded = bytes.fromhex(coded)\n"
      "    try:\n"
      "        if kind == '85': print(base64.a85decode(coded, adobe=coded.endswith(b'~>')).hex())\n"
      "        else: print(base64.b64decode(bytes(b for b in coded if b not in b' \\r\\n\\t'), validate=True).hex())\n"
      "    except ValueError:\n"
      "        print('refused')\n",
      input);
  ASSERT_TRUE(out);
  const auto lines = SplitLines(*out);
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.coded);
    if (c.base85) {
      EXPECT_EQ(Base85Check(c.coded).fault != TBase85Fault::kNone, c.refused);
      EXPECT_EQ(lines[i], c.refused ? "refused" : LowerHex(Base85Decode(c.coded)));
    } else {
      EXPECT_EQ(Base64FirstFault(c.coded) != 0, c.refused);
      EXPECT_EQ(lines[i], c.refused ? "refused" : LowerHex(Base64Decode(c.coded)));
      // coreutils skips line feeds only; the edit field's lines end in CR LF.
      std::string lines = c.coded;
      std::erase(lines, '\r');
      const auto coreutils = RunPeerText("base64 -d", lines);
      EXPECT_EQ(!coreutils.has_value(), c.refused);
      if (coreutils) EXPECT_EQ(*coreutils, Base64Decode(c.coded));
    }
  }
}

// Base64 texts whose "=" were lost, and Base85 texts with white space around
// their delimiters: coreutils' base64 -d writes the bytes of a short last
// group before it complains (Python runs it and reads what it wrote, one
// text a line), Python decodes the text with its "=" put back, and Python's
// Ascii85 decoder reads the delimited text with the white space taken off.
// Seeded random bytes of every value, lengths 0 to 60.
std::vector<std::string> CoreutilsBytesHex(const std::vector<std::string>& coded) {
  std::string input;
  for (const auto& c : coded) input += c + "\n";
  const auto out = RunPython(
      "import subprocess, sys\n"
      "for line in sys.stdin.read().split('\\n')[:-1]:\n"
      "    print(subprocess.run(['base64', '-d'], input=line.encode(), capture_output=True).stdout.hex())\n",
      input);
  return out ? SplitLines(*out) : std::vector<std::string>{};
}

TEST(TextCodecsPeer, TextsWithoutPaddingOrWithSpaceAfterTheEndMark) {
  ZELKOR_REQUIRE_PEER("command -v base64");
  const struct {
    std::string coded, plain;
  } named[] = {{"R0MxMjM0NQ", "GC12345"}, {"SGVsbG8", "Hello"}, {"YQ", "a"}};
  for (const auto& c : named) {
    EXPECT_EQ(CoreutilsBytesHex({c.coded}), std::vector<std::string>{LowerHex(c.plain)}) << c.coded;
    EXPECT_EQ(Base64Decode(c.coded), c.plain);
    EXPECT_EQ(Base64FirstFault(c.coded), 0u);
  }
  const auto texts = RandomTexts(1890, 800);
  std::string input;
  std::vector<std::string> bares;
  for (const auto& t : texts) {
    std::string bare = Base64Encode(t);
    std::erase(bare, '=');
    bares.push_back(bare);
    input += bare + "\n" + Base85Encode(t) + "\r\n \n";
  }
  const std::vector<std::string> coreutils = CoreutilsBytesHex(bares);
  ASSERT_EQ(coreutils.size(), texts.size());
  const auto out = RunPython(
      "import base64, sys\n"
      "lines = sys.stdin.read().split('\\n')\n"
      "for i in range(0, len(lines) - 1, 3):\n"
      "    bare = lines[i]\n"
      "    print(base64.b64decode(bare + '=' * (-len(bare) % 4), validate=True).hex())\n"
      "    a85 = (lines[i + 1] + '\\n' + lines[i + 2]).strip()\n"
      "    print(base64.a85decode(a85, adobe=True).hex() if a85 else '')\n",
      input);
  ASSERT_TRUE(out);
  const auto lines = SplitLines(*out);
  ASSERT_EQ(lines.size(), 2 * texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string& bare = bares[i];
    const std::string spaced = Base85Encode(texts[i]) + "\r\n \n";
    ASSERT_EQ(lines[2 * i], LowerHex(texts[i])) << bare;
    ASSERT_EQ(LowerHex(Base64Decode(bare)), lines[2 * i]) << bare;
    ASSERT_EQ(LowerHex(Base85Decode(spaced)), lines[2 * i + 1]) << spaced;
    ASSERT_EQ(Base85Check(spaced).fault, TBase85Fault::kNone) << spaced;
    ASSERT_EQ(coreutils[i], lines[2 * i]) << bare;
  }
}

}  // namespace
}  // namespace zelkor
