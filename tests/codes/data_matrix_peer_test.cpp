// The Data Matrix engine against independent tools: libdmtx's dmtxwrite for
// the ASCII code words and module grids, ZXingReader and dmtxread decoding
// our pictures back to the text in every encodation, and a small Python model
// of the Reed-Solomon code over GF(256) for the interleaved check words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "codes/data_matrix.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

using test_support::RunPeerText;
using test_support::RunPython;
using test_support::SplitLines;

TDataMatrix Build(int encodation, const std::string& text, int size = -1) {
  TDataMatrix dm;
  dm.Clear();
  dm.Encode(encodation, text);
  if (size < 0) dm.ChooseSize(dm.NeededCapacity());
  else dm.SizeIndex = size;
  dm.AddPadding();
  dm.AddErrorCorrection();
  dm.BuildMatrix();
  dm.FillModules();
  return dm;
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::filesystem::path TempFolder() {
  auto folder = std::filesystem::temp_directory_path() /
                ("zelkor_dm_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(&TempFolder)));
  std::filesystem::create_directories(folder);
  return folder;
}

// The painted symbol as a grey-level picture both readers take.
std::string WritePgm(const TSymbolPicture& picture, const std::string& name) {
  static const std::filesystem::path folder = TempFolder();
  const std::string path = (folder / name).string();
  std::ofstream out(path, std::ios::binary);
  out << "P5\n" << picture.Width << " " << picture.Height << "\n255\n";
  for (std::uint8_t black : picture.Black) out.put(black ? char(0) : char(255));
  return path;
}

// dmtxwrite's preview: two characters per module, "XX" dark; every symbol
// row has a dark left finder module, so the lines with an "X" are its rows.
std::vector<std::string> PeerGrid(const std::string& text, const std::string& size) {
  const auto out = RunPeerText("dmtxwrite -e a -s " + size + " -p", text);
  if (!out) return {};
  std::vector<std::string> rows;
  std::size_t indent = std::string::npos;
  for (const std::string& line : SplitLines(*out))
    if (line.find('X') != std::string::npos) {
      rows.push_back(line);
      indent = std::min(indent, line.find('X'));
    }
  for (std::string& row : rows) {
    std::string cells;
    for (std::size_t i = indent; i < row.size(); i += 2) cells += row[i] == 'X' ? '1' : '0';
    row = cells;
  }
  return rows;
}

std::vector<std::string> OurGrid(const TDataMatrix& dm) {
  const TDataMatrixSize& s = TDataMatrix::Size(dm.SizeIndex);
  const std::vector<std::uint8_t> modules = dm.SymbolModules();
  std::vector<std::string> rows;
  for (int r = 0; r < s.rows; ++r) {
    std::string cells;
    for (int c = 0; c < s.columns; ++c) cells += modules[static_cast<std::size_t>(r) * s.columns + c] ? '1' : '0';
    // The preview leaves off light modules at the end of a row.
    while (!cells.empty() && cells.back() == '0') cells.pop_back();
    rows.push_back(cells);
  }
  return rows;
}

TEST(DataMatrixPeer, AsciiCodeWordsEqualDmtxwrite) {
  ZELKOR_REQUIRE_PEER("command -v dmtxwrite");
  for (const std::string text : {"123456", "A", "Hallo Welt 123", "Eile mit Weile", "geocaching N52 31.123"}) {
    const auto out = RunPeerText("dmtxwrite -e a -c", text);
    ASSERT_TRUE(out) << text;
    std::string expected;
    for (const std::string& line : SplitLines(*out))
      if (line.size() > 2 && (line[0] == 'd' || line[0] == 'e') && line[1] == ':')
        expected += std::to_string(std::stoi(line.substr(2))) + " ";
    // dmtxwrite picks the smallest square that holds the text.
    TCodeWordList list;
    list.EncodeWith(kEncodeAscii, text);
    int square = 0;
    while (TDataMatrix::DataCapacity(square) < list.Size()) ++square;
    const TDataMatrix dm = Build(kEncodeAscii, text, square);
    std::string ours;
    for (std::uint8_t w : dm.CodeWords()) ours += std::to_string(w) + " ";
    EXPECT_EQ(ours, expected) << text;
  }
}

TEST(DataMatrixPeer, AsciiModulesEqualDmtxwriteInEverySquareSize) {
  ZELKOR_REQUIRE_PEER("command -v dmtxwrite");
  const std::string texts[] = {"A", "123456", "Eile mit Weile"};
  for (int size = 0; size < 24; ++size) {
    for (const std::string& text : texts) {
      TCodeWordList list;
      list.EncodeWith(kEncodeAscii, text);
      if (list.Size() > TDataMatrix::DataCapacity(size)) continue;
      const TDataMatrix dm = Build(kEncodeAscii, text, size);
      const std::vector<std::string> peer = PeerGrid(text, TDataMatrix::SizeText(size));
      std::vector<std::string> ours = OurGrid(dm);
      ASSERT_EQ(peer.size(), ours.size()) << TDataMatrix::SizeText(size);
      for (std::size_t r = 0; r < ours.size(); ++r) {
        std::string p = peer[r];
        while (!p.empty() && p.back() == '0') p.pop_back();
        EXPECT_EQ(ours[r], p) << text << " " << TDataMatrix::SizeText(size) << " row " << r;
      }
    }
  }
  // The rectangles and a text that fills larger symbols.
  for (int size = 24; size < TDataMatrix::SizeCount; ++size) {
    const TDataMatrix dm = Build(kEncodeAscii, "A", size);
    const std::vector<std::string> peer = PeerGrid("A", TDataMatrix::SizeText(size));
    std::vector<std::string> ours = OurGrid(dm);
    ASSERT_EQ(peer.size(), ours.size()) << TDataMatrix::SizeText(size);
    for (std::size_t r = 0; r < ours.size(); ++r) {
      std::string p = peer[r];
      while (!p.empty() && p.back() == '0') p.pop_back();
      EXPECT_EQ(ours[r], p) << TDataMatrix::SizeText(size) << " row " << r;
    }
  }
}

struct DecodeCase {
  int encodation;
  std::string text;
  int size;          // -1: automatic
  std::string read;  // what the readers get, when it is not the text
};

std::string ZxingBytes(const std::string& path) {
  const auto out = RunPeerText("ZXingReader -format DataMatrix -bytes " + ShellQuote(path));
  return out ? *out : std::string("<no result>");
}

// n bytes of every value 1 to 255 in a seeded order (dmtxread prints
// through a C string: no 0 byte).
std::string EveryByte(std::size_t n) {
  std::mt19937 rng(static_cast<unsigned>(n));
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(1 + rng() % 255);
  return bytes;
}

TEST(DataMatrixPeer, EveryEncodationDecodesBackToTheText) {
  ZELKOR_REQUIRE_PEER("command -v ZXingReader");
  ZELKOR_REQUIRE_PEER("command -v dmtxread");
  std::string latin, latinWithoutSmallLetters;
  for (int c = 1; c < 256; ++c) {
    latin += static_cast<char>(c);
    // X12 and EDIFACT write small letters as capitals.
    if (c < 'a' || c > 'z') latinWithoutSmallLetters += static_cast<char>(c);
  }
  const DecodeCase cases[] = {
      {kEncodeAscii, "N 52 31.123 E 013 24.456 \xE4\xF6\xFC\xDF", -1},
      {kEncodeAscii, latin, -1},
      {kEncodeC40, "GEOCACHE 2026 N52", -1},
      {kEncodeC40, "Mixed case, punct: [x]!", -1},
      {kEncodeC40, "ABCD", -1},
      {kEncodeC40, "AB", -1},
      {kEncodeC40, "A", -1},
      {kEncodeC40, "ABCD\xE9", -1},  // upper shift: a shifted pair after shift 2, 30
      {kEncodeC40, "Gr\xFC\xDF""e \xC4\xD6 N52\xB0", -1},
      {kEncodeC40, latin, -1},
      {kEncodeC40, "AB.", -1},       // a lone left-over value ends a shifted pair
      {kEncodeText, "eile mit weile", -1},
      {kEncodeText, "Abc", -1},
      {kEncodeText, "abcd", -1},
      {kEncodeText, "gr\xFC\xDF""e \xE9t\xE9", -1},
      {kEncodeText, "ab\xE9", -1},
      {kEncodeX12, "ABC*DEF>123 45", -1},
      {kEncodeX12, "ABCDE", -1},
      {kEncodeX12, "AB12", -1},
      {kEncodeX12, "ABCD", -1},
      // Characters outside X12 and EDIFACT go in ASCII between the runs.
      {kEncodeX12, "ABCDE!", -1},
      {kEncodeX12, "AB!", -1},
      {kEncodeX12, "N52 31.123 E013 24.456", -1},
      {kEncodeX12, "ABC!ABCDEFGHIJKL", -1},
      {kEncodeX12, "GR\xDC\xDF""E AUS K\xD6LN 123456789 *>", -1},
      {kEncodeX12, "\xC4", -1},
      {kEncodeX12, latinWithoutSmallLetters, -1},
      {kEncodeEdifact, "N52 31.123 E013?", -1},
      {kEncodeEdifact, "ABC", -1},
      {kEncodeEdifact, "ABCDE", -1},
      // A last group of one or two words needs room behind it.
      {kEncodeEdifact, "A", -1},
      {kEncodeEdifact, "ABCD", -1},
      {kEncodeEdifact, "A\xC4""B", -1},
      {kEncodeEdifact, "\xC4", -1},
      {kEncodeEdifact, "N52\xB0 31.123 E013\xB0 24.456 {~} WEG\xDF", -1},
      {kEncodeEdifact, "A\xC4""BCDEFGHIJKLMNOPQRSTU\x7F", -1},
      {kEncodeEdifact, latinWithoutSmallLetters, -1},
      {kEncodeBase256, "bytes \x01\x02\xFF and more", -1},
      {kEncodeBase256, std::string(300, 'z'), -1},
      // The length field changes form at 250 bytes.
      {kEncodeBase256, EveryByte(249), -1},
      {kEncodeBase256, EveryByte(250), -1},
      {kEncodeBase256, EveryByte(251), -1},
      {kEncodeAscii, std::string(500, '7'), 15},  // 64x64: two blocks, four regions
      {kEncodeAscii, std::string(1000, 'q'), 21},  // 120x120
      {kEncodeAscii, "Eile mit Weile", 26},        // 12x26
      {kEncodeC40, "RECTANGLE 16X48 SYMBOL", 29},
      // X12 and EDIFACT have no small letters: the run the text begins with
      // holds them as capitals, as the engine says; later ones stay as they are.
      {kEncodeX12, "Geocache im Wald", -1, "GEOCACHE IM WALd"},
      {kEncodeX12, "AB!cdefghijkl", -1},
      // (the one or two letters that fill no triplet go in ASCII as they are)
      {kEncodeX12, "N52 hier! ABCDEFGHIJKLMNOP gefunden", -1, "N52 HIer! ABCDEFGHIJKLMNOP gefunden"},
      {kEncodeEdifact, "Gr\xFC\xDF" "e", -1, "GR\xFC\xDF" "e"},
      {kEncodeEdifact, "\xC4 N52 31.123 E013 24.456 im Wald", -1},
  };
  int n = 0;
  for (const DecodeCase& c : cases) {
    TDataMatrix dm = Build(c.encodation, c.text, c.size);
    dm.Paint(4);
    const std::string path = WritePgm(dm.Bitmap(), "case" + std::to_string(n++) + ".pgm");
    const std::string& read = c.read.empty() ? c.text : c.read;
    EXPECT_EQ(ZxingBytes(path), read) << EncodationName(c.encodation) << " " << c.text;
    const auto dmtx = RunPeerText("dmtxread -N1 -m 20000 " + ShellQuote(path));
    EXPECT_EQ(dmtx.value_or("<no result>"), read) << EncodationName(c.encodation) << " " << c.text;
    EXPECT_EQ(dm.HeldText(), read) << EncodationName(c.encodation) << " " << c.text;
  }
}

// Every printable character alone: a single C40 or TEXT value (a digit, a
// blank, a capital or a small letter) once came out as a latch followed at
// once by its unlatch, which libdmtx misread ("N5" for "A"). Each reader takes
// all the pictures in one run and prints their texts one after the other.
TEST(DataMatrixPeer, EverySingleCharacterInC40AndTextDecodesBack) {
  ZELKOR_REQUIRE_PEER("command -v ZXingReader");
  ZELKOR_REQUIRE_PEER("command -v dmtxread");
  std::string paths, expected;
  for (int encodation : {kEncodeC40, kEncodeText}) {
    for (int c = ' '; c < 127; ++c) {
      const std::string text(1, static_cast<char>(c));
      TDataMatrix dm = Build(encodation, text);
      dm.Paint(4);
      paths += " " + ShellQuote(WritePgm(dm.Bitmap(), "single" + std::to_string(expected.size()) + ".pgm"));
      expected += text;
    }
  }
  for (const std::string reader : {"ZXingReader -format DataMatrix -bytes", "dmtxread -N1 -m 20000"})
    EXPECT_EQ(RunPeerText(reader + paths).value_or("<no result>"), expected) << reader;
}

TEST(DataMatrixPeer, LargestSymbolDecodesWithDmtxread) {
  ZELKOR_REQUIRE_PEER("command -v dmtxread");
  // Ten interleaved blocks of unequal length: eight of 156, two of 155.
  std::string text;
  std::mt19937 rng(144);
  for (int i = 0; i < 1500; ++i) text += static_cast<char>('A' + rng() % 26);
  TDataMatrix dm = Build(kEncodeAscii, text);
  ASSERT_EQ(dm.CurrentSizeText(), "144x144");
  dm.Paint(3);
  const std::string path = WritePgm(dm.Bitmap(), "largest.pgm");
  EXPECT_EQ(RunPeerText("dmtxread -N1 -m 20000 " + ShellQuote(path)).value_or("<no result>"), text);
}

// Check words computed by an independent model: the generator's roots 2^1 to
// 2^n, polynomial division, blocks of every b-th data word.
constexpr const char* kReedSolomonModel = R"(
import sys
exp = [0] * 512; log = [0] * 256; x = 1
for i in range(255):
    exp[i] = x; log[x] = i; x <<= 1
    if x & 0x100: x ^= 0x12D
for i in range(255, 512): exp[i] = exp[i - 255]
def mul(a, b): return 0 if a == 0 or b == 0 else exp[log[a] + log[b]]
def checks(data, n):
    g = [1]
    for i in range(1, n + 1):
        r = [0] * (len(g) + 1)
        for j, c in enumerate(g):
            r[j] ^= c; r[j + 1] ^= mul(c, exp[i])
        g = r
    rem = list(data) + [0] * n
    for i in range(len(data)):
        c = rem[i]
        if c:
            for j in range(1, n + 1): rem[i + j] ^= mul(g[j], c)
    return rem[len(data):]
for line in sys.stdin:
    blocks, nc, *data = map(int, line.split())
    out = [0] * nc
    for k in range(blocks):
        for j, w in enumerate(checks(data[k::blocks], nc // blocks)): out[j * blocks + k] = w
    print(' '.join(map(str, out)))
)";

TEST(DataMatrixPeer, CheckWordsEqualAnIndependentModel) {
  std::mt19937 rng(16022);
  std::string input;
  std::vector<std::string> ours;
  for (int size = 0; size < TDataMatrix::SizeCount; ++size) {
    std::string text;
    const int length = static_cast<int>(rng() % (TDataMatrix::DataCapacity(size) + 1));
    for (int i = 0; i < length; ++i) text += static_cast<char>(rng() % 128);
    const TDataMatrix dm = Build(kEncodeBase256, text, size);
    const TDataMatrixSize& s = TDataMatrix::Size(size);
    const auto& words = dm.CodeWords();
    const int dataCount = static_cast<int>(words.size()) - s.errorWords;
    input += std::to_string(s.blocks) + " " + std::to_string(s.errorWords);
    for (int i = 0; i < dataCount; ++i) input += " " + std::to_string(words[i]);
    input += "\n";
    std::string checks;
    for (std::size_t i = static_cast<std::size_t>(dataCount); i < words.size(); ++i)
      checks += (checks.empty() ? "" : " ") + std::to_string(words[i]);
    ours.push_back(checks);
  }
  const auto out = RunPython(kReedSolomonModel, input);
  ASSERT_TRUE(out);
  EXPECT_EQ(SplitLines(*out), ours);
}

// What the tool makes of a Windows-1252 text: ZXingReader reads the typed
// text (UTF-8 after the ECI designator, or ISO 8859-1 without one) and says
// whether it saw an ECI; dmtxread, which does not interpret an ECI, writes the
// designator as a byte and then the UTF-8 bytes as they are. Every encodation,
// with the characters only Windows-1252 has among others.
TEST(DataMatrixPeer, TypedTextIsReadAsTypedBeyondLatin1) {
  ZELKOR_REQUIRE_PEER("command -v ZXingReader");
  ZELKOR_REQUIRE_PEER("command -v dmtxread");
  std::string cp1252Only;
  for (int c = 0x80; c <= 0x9F; ++c) {
    if (c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) cp1252Only += static_cast<char>(c);
  }
  const struct {
    int encodation;
    std::string text;
    std::string utf8;  // the text as ZXingReader shows it; empty: checked through Python only
    bool eci;
  } cases[] = {
      {kEncodeAscii, "\x80 5", "\xE2\x82\xAC 5", true},
      {kEncodeAscii, "\x96 \x84" "Cache\x93 \x85", "\xE2\x80\x93 \xE2\x80\x9E" "Cache\xE2\x80\x9C \xE2\x80\xA6", true},
      {kEncodeC40, "SCHATZ \x80 12", "SCHATZ \xE2\x82\xAC 12", true},
      {kEncodeText, "gr\xFC\xDF" "e \x84hier\x93", "gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x9Ehier\xE2\x80\x9C", true},
      {kEncodeX12, "ABCDEF \x80", "ABCDEF \xE2\x82\xAC", true},
      {kEncodeEdifact, "N52 \x85 E013", "N52 \xE2\x80\xA6 E013", true},
      {kEncodeBase256, "Preis: 5 \x80", "Preis: 5 \xE2\x82\xAC", true},
      {kEncodeAscii, cp1252Only, "", true},
      {kEncodeAscii, "\xE4\xF6\xFC\xDF \xB0", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F \xC2\xB0", false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EncodationName(c.encodation)) + " " + c.text);
    TDataMatrix dm;
    dm.Clear();
    dm.EncodeText(c.encodation, c.text);
    dm.ChooseSize(dm.NeededCapacity());
    dm.AddPadding();
    dm.AddErrorCorrection();
    dm.BuildMatrix();
    dm.FillModules();
    dm.Paint(4);
    EXPECT_EQ(dm.HeldText(), c.text);
    const std::string path = WritePgm(dm.Bitmap(), "typed" + std::to_string(n++) + ".pgm");
    const auto zxing = RunPeerText("ZXingReader -format DataMatrix " + ShellQuote(path));
    ASSERT_TRUE(zxing);
    // The text line: Text:       "..."
    const std::size_t line = zxing->find("Text:");
    ASSERT_NE(line, std::string::npos) << *zxing;
    const std::size_t open = zxing->find('"', line), close = zxing->find("\"\n", open + 1);
    const std::string read = zxing->substr(open + 1, close - open - 1);
    if (!c.utf8.empty()) EXPECT_EQ(read, c.utf8) << *zxing;
    EXPECT_EQ(zxing->find("HasECI:     true") != std::string::npos, c.eci) << *zxing;
    const std::string bytes = ZxingBytes(path);
    const auto dmtx = RunPeerText("dmtxread -N1 -m 20000 " + ShellQuote(path));
    ASSERT_TRUE(dmtx);
    if (c.eci) {
      EXPECT_EQ(*dmtx, std::string(1, static_cast<char>(kEciUtf8)) + bytes);
      // Python reads the UTF-8 bytes back to the typed Windows-1252 text.
      const auto back = RunPython("import sys\nsys.stdout.write(sys.stdin.buffer.read().decode('utf-8').encode('cp1252').hex())\n", bytes);
      ASSERT_TRUE(back);
      EXPECT_EQ(*back, test_support::LowerHex(c.text));
    } else {
      EXPECT_EQ(*dmtx, c.text);
      EXPECT_EQ(bytes, c.text);
    }
  }
}

}  // namespace
}  // namespace zelkor
