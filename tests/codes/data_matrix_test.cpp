// The Data Matrix engine on hand-checked vectors: code words of each
// encodation, size choice, padding, check words, placement and painting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codes/data_matrix.h"

namespace zelkor {
namespace {

using Words = std::vector<int>;

Words Encoded(int encodation, const std::string& text) {
  TCodeWordList list;
  list.EncodeWith(encodation, text);
  return Words(list.Words().begin(), list.Words().end());
}

struct EncodeCase {
  int encodation;
  std::string text;
  Words words;
};

TEST(DataMatrixEncodation, CodeWordsOfEachEncodation) {
  const EncodeCase cases[] = {
      {kEncodeAscii, "123456", {142, 164, 186}},
      {kEncodeAscii, "A", {66}},
      {kEncodeAscii, "\xE9", {235, 106}},
      {kEncodeAscii, "1A2", {50, 66, 51}},
      {kEncodeAscii, "", {}},
      {kEncodeC40, "AIM", {230, 91, 11, 254}},
      {kEncodeC40, "AB", {230, 89, 217, 254}},
      {kEncodeC40, "ABCD", {230, 89, 233, 254, 69}},
      // From 128 on: the upper shift (1, 30), then the character less 128 ("H").
      {kEncodeC40, std::string("AB") + char(200), {230, 89, 218, 190, 201, 254}},
      {kEncodeC40, "", {230, 254}},
      // A single value fills no triplet: no latch, the character in ASCII.
      {kEncodeC40, "A", {66}},
      {kEncodeC40, "6", {55}},
      {kEncodeText, "a", {98}},
      {kEncodeText, " ", {33}},
      // A single character of two values still packs a triplet.
      {kEncodeText, "A", {239, 12, 169, 254}},
      {kEncodeText, "Ab", {239, 12, 184, 254}},
      {kEncodeText, "", {239, 254}},
      {kEncodeX12, "", {238, 254}},
      {kEncodeEdifact, "A", {240, 5, 240}},
      {kEncodeEdifact, "", {240, 124}},
      {kEncodeBase256, "ab", {231, 46, 34, 185}},
      // No length form says "nothing": an empty text writes no latch.
      {kEncodeBase256, "", {}},
      // An upper-shifted character at the end: its shifted pair ends the data.
      {kEncodeC40, "ABCD\xE9", {230, 89, 233, 106, 135, 13, 233, 254}},
      // X12 has no value for "!": it steps out to ASCII with the characters
      // that fill no triplet, and stays there for a run ASCII writes as short.
      {kEncodeX12, "ABCDE!", {238, 89, 233, 254, 69, 70, 34}},
      // No triplet before the first such character: no latch at all.
      {kEncodeX12, "AB!", {66, 67, 34}},
      {kEncodeX12, "ABC!DEF", {238, 89, 233, 254, 34, 69, 70, 71}},
      // Nine X12 characters after the escape are shorter latched again.
      {kEncodeX12, "ABC!ABCDEFGHI", {238, 89, 233, 254, 34, 238, 89, 233, 109, 36, 128, 95, 254}},
      {kEncodeX12, "\xC4", {235, 69}},
      {kEncodeEdifact, "\xC4", {235, 69}},
      // EDIFACT: the unlatch value ends the run, ASCII follows at the next word.
      {kEncodeEdifact, "A\xC4" "B", {240, 5, 240, 235, 69, 67}},
      {kEncodeEdifact, "AB~123456", {240, 4, 39, 192, 127, 142, 164, 186}},
      // Two digits left over in X12 become one ASCII digit pair.
      {kEncodeX12, "ABC12", {238, 89, 233, 254, 142}},
  };
  for (const EncodeCase& c : cases) EXPECT_EQ(Encoded(c.encodation, c.text), c.words) << c.encodation << " " << c.text;
}

TEST(DataMatrixEncodation, LastShortEdifactGroupNeedsRoomBehindIt) {
  const struct {
    int encodation;
    std::string text;
    int size, needed;
  } cases[] = {
      {kEncodeEdifact, "A", 3, 4},     // 240 | 5 240: the group starts with two words left
      {kEncodeEdifact, "ABCD", 5, 7},  // 240 | three words | 124
      {kEncodeEdifact, "ABC", 4, 4},   // a whole group of three words
      {kEncodeEdifact, "A\xC4", 5, 5},  // ASCII follows the group
      {kEncodeAscii, "A", 1, 1},
  };
  for (const auto& c : cases) {
    TCodeWordList list;
    list.EncodeWith(c.encodation, c.text);
    EXPECT_EQ(list.Size(), c.size) << c.text;
    EXPECT_EQ(list.NeededCapacity(), c.needed) << c.text;
  }
}

// X12 and EDIFACT have no small letters: the run a text begins with holds
// them as capitals, as the sets define it, and the list says so. A run the
// encoder picks by itself after an escape to ASCII never holds one: small
// letters there stay in ASCII, unchanged.
TEST(DataMatrixEncodation, X12AndEdifactTakeSmallLettersAsCapitalsOnlyWhereChosen) {
  EXPECT_EQ(Encoded(kEncodeX12, "abc"), Encoded(kEncodeX12, "ABC"));
  const struct {
    int encodation;
    std::string text;
    std::string held;
  } cases[] = {
      {kEncodeX12, "abc", "ABC"},
      {kEncodeX12, "Geocache im Wald", "GEOCACHE IM WALd"},
      {kEncodeX12, "abcd", "ABCd"},  // the fourth letter fills no triplet: ASCII
      {kEncodeX12, "AB!cdefghijkl", "AB!cdefghijkl"},
      {kEncodeX12, "AB!CDEFGHIJKL", "AB!CDEFGHIJKL"},
      {kEncodeX12, "!geocache 123456789", "!geocache 123456789"},
      {kEncodeEdifact, "Gr\xFC\xDF" "e", "GR\xFC\xDF" "e"},
      {kEncodeEdifact, "\xC4hre mit Halm und Korn", "\xC4hre mit Halm und Korn"},
      {kEncodeEdifact, "\xC4HRE MIT halm", "\xC4HRE MIT halm"},
      {kEncodeAscii, "klein", "klein"},
      {kEncodeC40, "klein", "klein"},
      {kEncodeText, "KLEIN", "KLEIN"},
      {kEncodeBase256, "klein", "klein"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EncodationName(c.encodation)) + " " + c.text);
    TCodeWordList list;
    list.EncodeWith(c.encodation, c.text);
    EXPECT_EQ(list.HeldText(), c.held);
  }
  // A later run of capitals is still worth a latch; small letters go in ASCII.
  EXPECT_EQ(Encoded(kEncodeX12, "AB!cdefghijkl"),
            (Words{66, 67, 34, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109}));
  TCodeWordList twice;
  twice.EncodeWith(kEncodeX12, "abc");
  twice.EncodeWith(kEncodeAscii, "def");
  EXPECT_EQ(twice.HeldText(), "ABCdef");
  twice.Clear();
  EXPECT_EQ(twice.HeldText(), "");
}

TEST(DataMatrixEncodation, LatchOnlyWhenTheEncodationChanges) {
  TCodeWordList list;
  list.EncodeWith(kEncodeC40, "AIM");
  list.EncodeWith(kEncodeC40, "AIM");
  EXPECT_EQ(Words(list.Words().begin(), list.Words().end()), (Words{230, 91, 11, 254, 91, 11, 254}));
  list.Clear();
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(list.CurrentEncodation(), kEncodeAscii);
}

// The length field is one word below 250 bytes and two from 250 on: 249 is
// (249), 250 is (250, 0), 251 is (250, 1).
TEST(DataMatrixEncodation, Base256LengthFieldChangesFormAt250) {
  const struct {
    std::size_t length;
    Words field;
  } cases[] = {
      {1, {1}}, {22, {22}}, {249, {249}}, {250, {250, 0}}, {251, {250, 1}}, {300, {250, 50}}, {499, {250, 249}},
      {500, {251, 0}}, {1555, {255, 55}},
  };
  for (const auto& c : cases) {
    const Words words = Encoded(kEncodeBase256, std::string(c.length, 'x'));
    ASSERT_EQ(words.size(), 1 + c.field.size() + c.length) << c.length;
    // Undo the randomising of the length words (from position 2 on).
    auto plain = [&](std::size_t index) { return (words[index] - ((149 * (index + 1)) % 255 + 1) + 512) % 256; };
    EXPECT_EQ(words[0], 231);
    for (std::size_t k = 0; k < c.field.size(); ++k) EXPECT_EQ(plain(1 + k), c.field[k]) << c.length << " " << k;
    EXPECT_EQ(plain(1 + c.field.size()), 'x') << c.length;
  }
}

// A text with a character only Windows-1252 has goes as UTF-8 after the ECI
// designator 26 (code words 241, 27); any other text stays its own bytes,
// which readers take as ISO 8859-1. The held text is the typed text again.
TEST(DataMatrixEncodation, TextsBeyondLatin1GoAsUtf8AfterAnEci) {
  const struct {
    int encodation;
    std::string text;
    Words words;
  } cases[] = {
      {kEncodeAscii, "\x80", {241, 27, 235, 99, 235, 3, 235, 45}},  // the euro sign, E2 82 AC
      {kEncodeAscii, "\x9F", {241, 27, 235, 70, 235, 57}},         // Y with diaeresis, C5 B8
      {kEncodeAscii, "\xE4", {235, 101}},                            // ä: ISO 8859-1, no ECI
      {kEncodeAscii, "\xA0\xFF", {235, 33, 235, 128}},
      {kEncodeAscii, "7\x96", {241, 27, 56, 235, 99, 235, 1, 235, 20}},  // – is E2 80 93
      {kEncodeBase256, "\x85", {241, 27, 231, 90, 206, 2, 190}},           // … is E2 80 A6
  };
  for (const auto& c : cases) {
    TDataMatrix dm;
    dm.Clear();
    dm.EncodeText(c.encodation, c.text);
    EXPECT_EQ(Words(dm.CodeWords().begin(), dm.CodeWords().end()), c.words) << c.text;
    EXPECT_EQ(dm.UsesUtf8(), c.words[0] == 241) << c.text;
    EXPECT_EQ(dm.HeldText(), c.text);
  }
  TDataMatrix dm;
  dm.Clear();
  dm.EncodeText(kEncodeX12, "abcd\x84");  // X12's first triplet holds capitals
  EXPECT_EQ(dm.HeldText(), "ABCd\x84");
  dm.Clear();
  EXPECT_FALSE(dm.UsesUtf8());
}

TEST(DataMatrixEncodation, EciDesignatorWords) {
  const struct {
    int designator;
    Words words;
  } cases[] = {{0, {241, 1}}, {3, {241, 4}}, {26, {241, 27}}, {126, {241, 127}}, {127, {241, 128, 1}},
               {380, {241, 128, 254}}, {381, {241, 129, 1}}, {16382, {241, 191, 254}}};
  for (const auto& c : cases) {
    TCodeWordList list;
    list.AddEci(c.designator);
    EXPECT_EQ(Words(list.Words().begin(), list.Words().end()), c.words) << c.designator;
  }
}

TEST(DataMatrixEncodation, NamesInIndexOrder) {
  const char* names[] = {"ASCII", "C40", "TEXT", "X12", "EDIFACT", "BASE256"};
  for (int i = 0; i < kEncodationCount; ++i) EXPECT_STREQ(TDataMatrix::EncodationName(i), names[i]);
  EXPECT_STREQ(TDataMatrix::EncodationName(6), "");
}

TEST(DataMatrixSymbol, SizeTableCapacities) {
  EXPECT_EQ(TDataMatrix::DataCapacity(0), 3);
  EXPECT_EQ(TDataMatrix::DataCapacity(23), 1558);
  EXPECT_EQ(TDataMatrix::DataCapacity(29), 49);
  EXPECT_EQ(TDataMatrix::SizeText(0), "10x10");
  EXPECT_EQ(TDataMatrix::SizeText(24), "8x18");
  EXPECT_EQ(TDataMatrix::SizeText(29), "16x48");
  EXPECT_EQ(TDataMatrix::SizeText(-1), "");
  EXPECT_EQ(TDataMatrix::DataCapacity(-1), 0);
}

TEST(DataMatrixSymbol, ChooseSizeTakesTheTightestFit) {
  const std::pair<int, std::string> cases[] = {{0, "10x10"}, {4, "12x12"},      {5, "12x12"},
                                               {9, "8x32"},  {10, "8x32"},      {14, "12x26"},
                                               {1558, "144x144"}, {1559, ""}};
  TDataMatrix dm;
  for (const auto& [count, size] : cases) {
    dm.ChooseSize(count);
    EXPECT_EQ(dm.CurrentSizeText(), size) << count;
  }
  EXPECT_EQ(dm.ChooseSize(1559), -1);
}

// The whole order the tool runs, for a text in an encodation.
TDataMatrix Build(int encodation, const std::string& text, int size = -2) {
  TDataMatrix dm;
  dm.Clear();
  dm.Encode(encodation, text);
  if (size == -2) dm.ChooseSize(dm.CodeWordCount());
  else dm.SizeIndex = size;
  dm.AddPadding();
  dm.AddErrorCorrection();
  dm.BuildMatrix();
  dm.FillModules();
  return dm;
}

TEST(DataMatrixSymbol, PaddingAndCheckWords) {
  const TDataMatrix digits = Build(kEncodeAscii, "123456");
  EXPECT_EQ(digits.CurrentSizeText(), "10x10");
  EXPECT_EQ(Words(digits.CodeWords().begin(), digits.CodeWords().end()), (Words{142, 164, 186, 114, 25, 5, 88, 102}));
  const TDataMatrix letter = Build(kEncodeAscii, "A");
  EXPECT_EQ(Words(letter.CodeWords().begin(), letter.CodeWords().end()), (Words{66, 129, 70, 138, 234, 82, 82, 95}));
  const TDataMatrix eile = Build(kEncodeAscii, "Eile mit Weile");
  EXPECT_EQ(eile.CurrentSizeText(), "12x26");
  EXPECT_EQ(eile.CodeWordCount(), 16 + 14);
}

TEST(DataMatrixSymbol, TooSmallAChosenSizeKeepsTheFirstWords) {
  const TDataMatrix dm = Build(kEncodeAscii, std::string(40, 'x'), 0);
  ASSERT_EQ(dm.CodeWordCount(), 8);
  EXPECT_EQ(Words(dm.CodeWords().begin(), dm.CodeWords().begin() + 3), (Words{121, 121, 121}));
}

TEST(DataMatrixSymbol, FixedCornerOnlyWhereModulesAreSpare) {
  const TDataMatrix twelve = Build(kEncodeAscii, "A", 1);
  ASSERT_EQ(twelve.MappingRows(), 10);
  const auto& p = twelve.Placement();
  EXPECT_EQ(p[99], 1);   // last cell
  EXPECT_EQ(p[88], 1);   // up and left of it
  EXPECT_EQ(p[98], 0);
  EXPECT_EQ(p[89], 0);
  const TDataMatrix ten = Build(kEncodeAscii, "A", 0);
  EXPECT_GE(ten.Placement()[63], 11);
}

TEST(DataMatrixSymbol, EveryBitPlacedExactlyOnceInEverySize) {
  for (int size = 0; size < TDataMatrix::SizeCount; ++size) {
    const TDataMatrix dm = Build(kEncodeAscii, "", size);
    const int cells = dm.MappingRows() * dm.MappingColumns();
    std::vector<int> seen(static_cast<std::size_t>(cells / 8 * 10 + 20), 0);
    for (int v : dm.Placement())
      if (v >= 11) ++seen[static_cast<std::size_t>(v)];
    for (int word = 1; word <= cells / 8; ++word)
      for (int bit = 1; bit <= 8; ++bit) EXPECT_EQ(seen[10 * word + bit], 1) << TDataMatrix::SizeText(size);
  }
}

TEST(DataMatrixSymbol, PaintedFinderClockAndQuietZone) {
  TDataMatrix dm = Build(kEncodeAscii, "A");
  dm.Paint(2);
  const TSymbolPicture& pic = dm.Bitmap();
  ASSERT_EQ(pic.Width, 28);
  ASSERT_EQ(pic.Height, 28);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 28; ++x) EXPECT_FALSE(pic.IsBlack(x, y) || pic.IsBlack(y, x));
  EXPECT_TRUE(pic.IsBlack(4, 4) && pic.IsBlack(5, 5));
  EXPECT_FALSE(pic.IsBlack(4 + 9 * 2, 4));       // top-right module light
  EXPECT_TRUE(pic.IsBlack(4 + 9 * 2, 4 + 9 * 2));  // bottom-right dark
}

TEST(DataMatrixSymbol, ModuleSizeIsClamped) {
  TDataMatrix dm = Build(kEncodeAscii, "A");
  dm.Paint(0);
  EXPECT_EQ(dm.Bitmap().Width, 14 * kMinModulePixels);
  dm.Paint(100000);
  EXPECT_EQ(dm.Bitmap().Width, 14 * kMaxModulePixels);
}

TEST(DataMatrixSymbol, NoSizeMeansNoSymbol) {
  TDataMatrix dm;
  dm.Encode(kEncodeAscii, std::string(3200, 'x'));
  EXPECT_EQ(dm.ChooseSize(dm.CodeWordCount()), -1);
  dm.AddPadding();
  dm.AddErrorCorrection();
  EXPECT_FALSE(dm.BuildMatrix());
  dm.FillModules();
  dm.Paint(2);
  EXPECT_EQ(dm.Bitmap().Width, 0);
  EXPECT_EQ(dm.CurrentSizeText(), "");
}

}  // namespace
}  // namespace zelkor
