// The 8-bit code pages a GPX file may declare, against Python's codecs run
// side by side: every byte of each table, and seeded random byte strings
// decoded whole. Native build only.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "field/eight_bit_code_pages.h"
#include "field/fast_xml.h"
#include "framework/unicode_text.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

// Python's codec of each code page held, by the name the program gives it.
const char* PythonCodec(std::string_view page) {
  const struct {
    std::string_view page;
    const char* codec;
  } codecs[] = {{"Windows-1252", "cp1252"}, {"ISO-8859-15", "iso8859_15"}, {"ISO-8859-2", "iso8859_2"},
                {"Windows-1250", "cp1250"}, {"Windows-1251", "cp1251"},    {"KOI8-R", "koi8_r"}};
  for (const auto& c : codecs)
    if (c.page == page) return c.codec;
  return nullptr;
}

// Per input line "codec hex": the bytes decoded by Python's codec, as UTF-8
// in hex, then "strict" when the codec reads them all or "refused" when it
// refuses one. A byte the codec leaves undefined reads as U+FFFD (Python's
// "replace"): a character that shows it stood for none.
constexpr char kDecode[] = R"PY(
import sys
for line in sys.stdin:
    codec, hex_bytes = line.split()
    data = bytes.fromhex(hex_bytes) if hex_bytes != '-' else b''
    try:
        data.decode(codec); verdict = 'strict'
    except UnicodeDecodeError:
        verdict = 'refused'
    print(data.decode(codec, 'replace').encode('utf-8').hex() or '-', verdict)
)PY";

std::string Hex(std::string_view bytes) { return ::zelkor::test_support::LowerHex(bytes); }

// Python's decoding of each (page, bytes), in order.
std::vector<std::string> PythonDecodes(const std::vector<std::pair<std::string_view, std::string>>& inputs) {
  std::string input;
  for (const auto& [page, bytes] : inputs) input += std::string(PythonCodec(page)) + " " + (bytes.empty() ? "-" : Hex(bytes)) + "\n";
  const std::optional<std::string> output = ::zelkor::test_support::RunPython(kDecode, input);
  EXPECT_TRUE(output);
  return ::zelkor::test_support::SplitLines(output.value_or(""));
}

// Every code page held is one Python has, and each of its 256 bytes reads as
// Python's codec reads it; the bytes Python refuses are the ones the page
// leaves undefined.
TEST(EightBitCodePages, EveryByteReadsAsPythonsCodecReadsIt) {
  ZELKOR_REQUIRE_PEER(::zelkor::test_support::DebianPython() + " -c 'import codecs'");
  std::vector<std::pair<std::string_view, std::string>> inputs;
  for (const TEightBitCodePage& page : EightBitCodePages()) {
    ASSERT_NE(PythonCodec(page.name), nullptr) << page.name;
    for (int b = 0; b < 256; ++b) inputs.emplace_back(page.name, std::string(1, static_cast<char>(b)));
  }
  const std::vector<std::string> python = PythonDecodes(inputs);
  ASSERT_EQ(python.size(), inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i) {
    const TEightBitCodePage* page = FindEightBitCodePage(inputs[i].first);
    ASSERT_NE(page, nullptr) << inputs[i].first;
    const auto byte = static_cast<unsigned char>(inputs[i].second[0]);
    std::string ours;
    AppendUtf8(ours, EightBitCharacter(*page, byte));
    const std::string verdict = EightBitByteDefined(*page, byte) ? " strict" : " refused";
    EXPECT_EQ(Hex(ours) + verdict, python[i]) << inputs[i].first << " byte " << static_cast<int>(byte);
  }
}

// The invariant of the one decoding routine both GPX readers use: seeded
// random byte strings of every length up to a few hundred, of all 256 bytes
// or only of those beyond ASCII, decode in each code page as Python decodes
// them, and name an undefined byte exactly when Python refuses the string.
TEST(EightBitCodePages, RandomBytesDecodeAsPythonDecodesThem) {
  ZELKOR_REQUIRE_PEER(::zelkor::test_support::DebianPython() + " -c 'import codecs'");
  std::mt19937 random(20261217);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::vector<std::pair<std::string_view, std::string>> inputs;
  for (const TEightBitCodePage& page : EightBitCodePages()) {
    for (int round = 0; round < 200; ++round) {
      std::string bytes(static_cast<size_t>(pick(0, round % 10 == 0 ? 400 : 40)), '\0');
      const int low = round % 2 ? 0x80 : 0;
      for (char& c : bytes) c = static_cast<char>(pick(low, 255));
      inputs.emplace_back(page.name, bytes);
    }
  }
  const std::vector<std::string> python = PythonDecodes(inputs);
  ASSERT_EQ(python.size(), inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i) {
    const TEightBitCodePage* page = FindEightBitCodePage(inputs[i].first);
    ASSERT_NE(page, nullptr);
    TUndefinedBytes undefined;
    const std::string utf8 = EightBitToUtf8(*page, inputs[i].second, &undefined);
    const std::string verdict = undefined.Empty() ? " strict" : " refused";
    ASSERT_EQ((utf8.empty() ? std::string("-") : Hex(utf8)) + verdict, python[i])
        << inputs[i].first << " " << Hex(inputs[i].second);
  }
}

// The names a declaration gives each code page, in any case, stand for the
// code page Python's codecs find under them; the names of encodings not
// held find none. (ISO-8859-1's names stand for Windows-1252, which a
// Windows program writes under them: not Python's reading.)
TEST(EightBitCodePages, DeclaredNamesFindTheCodePagePythonFindsForThem) {
  ZELKOR_REQUIRE_PEER(::zelkor::test_support::DebianPython() + " -c 'import codecs'");
  const struct {
    const char* name;
    bool held;
  } names[] = {{"ISO-8859-15", true}, {"iso8859-15", true},    {"latin9", true},     {"ISO-8859-2", true},
               {"latin2", true},      {"L2", true},            {"Windows-1250", true}, {"CP1250", true},
               {"windows-1251", true}, {"WINDOWS-1251", true},    {"KOI8-R", true},      {"csKOI8R", true},
               {"windows-1252", true}, {"CP1252", true},       {"ISO-8859-5", false}, {"Shift_JIS", false},
               {"ISO-8859-9", false},  {"cp1253", false},      {"KOI8-U", false},     {"cp866", false}};
  std::string input;
  for (const auto& n : names) {
    const TEightBitCodePage* page = FindEightBitCodePage(n.name);
    EXPECT_EQ(page != nullptr, n.held) << n.name;
    if (page) input += std::string(n.name) + " " + PythonCodec(page->name) + "\n";
  }
  const std::optional<std::string> output = ::zelkor::test_support::RunPython(
      "import codecs, sys\n"
      "for line in sys.stdin:\n"
      "    name, codec = line.split()\n"
      "    print(name, codecs.lookup(name).name == codecs.lookup(codec).name)\n",
      input);
  ASSERT_TRUE(output);
  for (const std::string& line : ::zelkor::test_support::SplitLines(*output)) EXPECT_TRUE(line.ends_with(" True")) << line;
}

}  // namespace
}  // namespace zelkor
