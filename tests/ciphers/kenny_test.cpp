// Kenny's code: both tables, encoding and decoding with their case and
// filtering rules, tables from typed symbols, taps on a symbol, restored
// values that do not fit, and the two breaking aids.
#include "ciphers/kenny.h"

#include <gtest/gtest.h>

#include <set>

namespace zelkor {
namespace {

const std::string kMpf = "#MPF";
const std::string kSymbols = "#\xFE\xB5\xA5";

// A short German paragraph: the blank, E, N and I are its most frequent
// characters, in that order (47, 45, 26 and 21 times).
const char* const kParagraph =
    "Ja, wir treffen uns morgen so um zwei bei der alten Eiche am Waldrand. Die Dose liegt unter einem Stein neben dem Weg, "
    "in einer kleinen Grube. Bitte nehmt einen Stift mit, denn der alte ist leider verloren gegangen. Viel "
    "Spass beim Suchen und beim Finden des Schatzes.";

TEST(Kenny, LetterTableIsBaseThree) {
  const TKennyTable table = KennyLetterTable();
  ASSERT_EQ(table.count, 26);
  for (int i = 0; i < 26; ++i) {
    const std::string code = {"MPF"[i / 9], "MPF"[i / 3 % 3], "MPF"[i % 3]};
    EXPECT_EQ(table.codes[i], code) << char('A' + i);
  }
  EXPECT_EQ(KennyCodesText(table), kKennyLetterCodes);
}

TEST(Kenny, SymbolTableUsesEveryTripletOnce) {
  const TKennyTable table = KennySymbolTable();
  ASSERT_EQ(table.count, 27);
  EXPECT_EQ(table.letters.back(), ' ');
  std::set<std::string> seen;
  for (const std::string& code : table.codes) {
    ASSERT_EQ(code.size(), 3u);
    for (char c : code) EXPECT_NE(kKennySymbolSymbols.find(c), std::string_view::npos);
    seen.insert(code);
  }
  EXPECT_EQ(seen.size(), 27u);
  // Not the base-3 order of the letter table.
  TKennyTable base3 = table;
  KennyBuildFromSymbols(base3, kSymbols);
  EXPECT_NE(base3.codes, table.codes);
}

TEST(Kenny, EncodesAndDecodes) {
  const TKennyTable letters = KennyLetterTable();
  const TKennyTable symbols = KennySymbolTable();
  struct Case {
    const TKennyTable& table;
    const std::string& symbolString;
    std::string plain;
    bool normalise;
    std::string decoded;  // of the encoded text
  } cases[] = {
      {letters, kMpf, "Ab c", false, "ABC"},
      {letters, kMpf, "Geo-Cache 2!", false, "GEOCACHE"},
      {letters, kMpf, "1 Tag", true, "EINSTAG"},
      {letters, kMpf, "\xC4pfel", true, "AEPFEL"},
      {symbols, kSymbols, "Hallo Welt 42!", false, "HALLO WELT "},
      {symbols, kSymbols, "zwei  Blanks", true, "ZWEI BLANKS"},
  };
  for (const Case& c : cases) {
    const std::string code = KennyEncode(c.table, c.plain, c.normalise);
    EXPECT_EQ(KennyDecode(c.table, code, c.symbolString), c.decoded) << c.plain;
  }
  EXPECT_EQ(KennyEncode(letters, "Ab c", false), "Mmmmmp mmf");
  EXPECT_EQ(KennyEncode(letters, "Ab\r\nc", false), "Mmmmmp mmf");
}

TEST(Kenny, DecodingKeepsWhatItCannotRead) {
  const TKennyTable table = KennyLetterTable();
  struct Case {
    const char* cipher;
    const char* plain;
  } cases[] = {
      {"mmm mmp", "AB"},
      {"MMM ### FFF", "A###FFF"},  // no letter for these triplets
      {"MMMMP", "A"},              // a last one or two symbols are dropped
      {"Mm-M x P\r\nP P", "AN"},   // everything but the symbols is left out
  };
  for (const Case& c : cases) EXPECT_EQ(KennyDecode(table, c.cipher, kMpf), c.plain) << c.cipher;
  // A symbol typed in lower case never matches: the cipher is upper-cased.
  TKennyTable typed = table;
  const std::string lower = KennySymbols("x", "y", "z");
  KennyBuildFromSymbols(typed, lower);
  EXPECT_EQ(KennyDecode(typed, "xxx", lower), "");
}

TEST(Kenny, TablesFromSymbolsAndTaps) {
  TKennyTable table = KennyLetterTable();
  const std::string xyz = KennySymbols("X", "Yes", "Z");
  EXPECT_EQ(xyz, "#XYZ");
  EXPECT_EQ(KennySymbols("", "P", ""), "##P#");
  KennyBuildFromSymbols(table, xyz);
  EXPECT_EQ(KennyCodesText(table).substr(0, 12), "XXXXXYXXZXYX");
  EXPECT_EQ(table.codes[25], "ZZY");

  TKennyTable shuffled = KennyLetterTable();
  TSeededRandom random(11);
  KennyShuffle(shuffled, kMpf, random);
  const TKennyTable original = KennyLetterTable();
  EXPECT_EQ(std::multiset<std::string>(shuffled.codes.begin(), shuffled.codes.end()),
            std::multiset<std::string>(original.codes.begin(), original.codes.end()));
  EXPECT_NE(shuffled.codes, original.codes);

  // A tap cycles "#", M, P, F; any other character becomes "#".
  const char cycle[][2] = {{'M', 'P'}, {'P', 'F'}, {'F', '#'}, {'#', 'M'}, {'Q', '#'}};
  for (const auto& step : cycle) EXPECT_EQ(KennyNextSymbol(step[0], kMpf), step[1]) << step[0];

  // After clearing, "###" is the code of every letter and reads as the first.
  KennyClear(table);
  EXPECT_EQ(KennyDecode(table, "###", kMpf), "A");
}

TEST(Kenny, RestoredValuesAreMadeToFit) {
  struct Case {
    bool symbolTable;
    int32_t count;
    std::string letters;
    int32_t fixedCount;
    std::string fixedLetters;
  } cases[] = {
      {false, 26, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {true, 99, "ABC", 27, "ABCDEFGHIJKLMNOPQRSTUVWXYZ "},
      {false, -1, "", 26, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {false, 27, "ZYX", 27, "ZYXDEFGHIJKLMNOPQRSTUVWXYZ "},
      // 26 and 27 are kept as they are, whatever the kind of table; their
      // neighbours are not.
      {true, 26, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {false, 25, "", 26, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {false, 28, "", 26, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
  };
  for (const Case& c : cases) {
    TKennyTable table;
    table.symbolTable = c.symbolTable;
    table.count = c.count;
    table.letters = c.letters;
    KennyRepair(table);
    EXPECT_EQ(table.count, c.fixedCount) << c.count;
    EXPECT_EQ(table.letters, c.fixedLetters) << c.count;
  }
  TKennyTable shortCodes = KennyLetterTable();
  KennySetCodesText(shortCodes, "PPPFF");
  EXPECT_EQ(shortCodes.codes[0], "PPP");
  EXPECT_EQ(shortCodes.codes[1], "FF");
  EXPECT_EQ(shortCodes.codes[2], "");
}

// The remembered codes hold the blank's code of a table of 27, so that a
// restored table decodes blanks as before; codes remembered without it get
// it back when the other 26 leave one triplet of their symbols over.
TEST(Kenny, RememberedCodesKeepTheBlanksCode) {
  TSeededRandom random(107);
  TKennyTable shuffled = KennySymbolTable();
  KennyShuffle(shuffled, "#XYZ", random);
  TKennyTable cleared = KennySymbolTable();
  KennyClear(cleared);
  struct Case {
    const char* name;
    TKennyTable table;
    std::string symbols;
  } cases[] = {
      {"letter table", KennyLetterTable(), kMpf},
      {"symbol table", KennySymbolTable(), kSymbols},
      {"shuffled from typed symbols", shuffled, "#XYZ"},
      {"cleared", cleared, kSymbols},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = KennyCodesText(c.table);
    EXPECT_EQ(text.size(), c.table.count == 27 ? 81u : 78u);
    TKennyTable restored = KennyLetterTable();
    restored.symbolTable = c.table.symbolTable;
    restored.count = c.table.count;
    restored.letters = c.table.letters;
    KennySetCodesText(restored, text);
    for (int32_t i = 0; i < c.table.count; ++i) EXPECT_EQ(restored.codes[i], c.table.codes[i]) << i;
    const std::string cipher = KennyEncode(c.table, "HALLO WELT", false);
    EXPECT_EQ(KennyDecode(restored, cipher, c.symbols), KennyDecode(c.table, cipher, c.symbols));
    // Only the 26 codes, as remembered before: the blank's code is the triplet
    // left over, where there is one.
    TKennyTable old = restored;
    KennySetCodesText(old, text.substr(0, 78));
    EXPECT_EQ(old.codes[26], "");
    KennyCompleteBlankCode(old, c.symbols);
    if (c.table.count == 27) EXPECT_EQ(old.codes[26], std::string(c.name) == "cleared" ? "" : c.table.codes[26]);
  }
  // Codes that leave no single triplet over, or symbols that are not three
  // different ones, leave the blank's code empty.
  TKennyTable twice = KennySymbolTable();
  twice.codes[1] = twice.codes[0];
  twice.codes[26].clear();
  KennyCompleteBlankCode(twice, kSymbols);
  EXPECT_EQ(twice.codes[26], "");
  TKennyTable sameSymbols = KennySymbolTable();
  sameSymbols.codes[26].clear();
  KennyCompleteBlankCode(sameSymbols, "#\xFE\xFE\xA5");
  EXPECT_EQ(sameSymbols.codes[26], "");
  // A symbol field left empty ("#") is no symbol: no code is made of it.
  for (const std::string symbols : {"#XYZ", "#X#Z"}) {
    TKennyTable typed = KennySymbolTable();
    KennyBuildFromSymbols(typed, symbols);
    typed.codes[26].clear();
    KennyCompleteBlankCode(typed, symbols);
    EXPECT_EQ(typed.codes[26], symbols == "#XYZ" ? "ZZZ" : "") << symbols;
  }
}

// Equal counts come out in the order the quicksort leaves them.
TEST(Kenny, FrequencyCountsSortLikeTheClassicQuicksort) {
  TAnaCharList list;
  for (const char* s : {"XXX", "YYY", "ZZZ", "no", "ZZZZ"}) list.CountSymbol(s);
  ASSERT_EQ(list.Size(), 3u);
  list.SortByCount();
  EXPECT_EQ(list.GetItem(0).Symbol, "ZZZ");
  EXPECT_EQ(list.GetItem(1).Symbol, "YYY");
  EXPECT_EQ(list.GetItem(2).Symbol, "XXX");
  EXPECT_EQ(list.IndexOfSymbol("YYY"), 1);
  EXPECT_EQ(list.IndexOfSymbol("yyy"), -1);
}

TEST(Kenny, FrequencySolverFindsTheCommonLetters) {
  for (bool symbolTable : {false, true}) {
    const TKennyTable truth = symbolTable ? KennySymbolTable() : KennyLetterTable();
    const std::string& symbols = symbolTable ? kSymbols : kMpf;
    const std::string cipher = KennyEncode(truth, kParagraph, false);
    TKennyTable table = truth;
    KennySolveByFrequency(table, cipher, symbols);
    const std::string solved = symbolTable ? " EN" : "ENI";
    for (int32_t i = 0; i < table.count; ++i) {
      const bool assigned = solved.find(table.letters[i]) != std::string::npos;
      EXPECT_EQ(table.codes[i], assigned ? truth.codes[i] : "###") << table.letters[i];
    }
  }
  TKennyTable empty = KennyLetterTable();
  KennySolveByFrequency(empty, "no symbols here", kMpf);
  EXPECT_EQ(KennyCodesText(empty), std::string(78, '#'));
}

TEST(Kenny, WordSearchFitsThePatternOfTriplets) {
  const TKennyTable truth = KennyLetterTable();
  TKennyTable table = truth;
  // TAT needs t1 t2 t1: first at the ABA, then (searching on) at the very end.
  const std::string cipher = KennyEncode(truth, "XY ABA QR CDC", false);
  int32_t start = 1;
  ASSERT_TRUE(KennySearchWord(table, cipher, kMpf, "tat", start));
  EXPECT_EQ(table.codes['T' - 'A'], truth.codes['A' - 'A']);
  EXPECT_EQ(table.codes['A' - 'A'], truth.codes['B' - 'A']);
  EXPECT_EQ(table.codes['B' - 'A'], "###");
  EXPECT_EQ(start, 3 * 2 + 1 + 3);
  ASSERT_TRUE(KennySearchWord(table, cipher, kMpf, "TAT", start));
  EXPECT_EQ(table.codes['T' - 'A'], truth.codes['C' - 'A']);
  // No further match: table and start stay.
  const TKennyTable before = table;
  const int32_t startBefore = start;
  EXPECT_FALSE(KennySearchWord(table, cipher, kMpf, "TAT", start));
  EXPECT_EQ(start, startBefore);
  EXPECT_EQ(table.codes, before.codes);

  // With the symbol table the word stands between blanks.
  const TKennyTable symbols = KennySymbolTable();
  TKennyTable found = symbols;
  start = 1;
  ASSERT_TRUE(KennySearchWord(found, KennyEncode(symbols, "DA ES IST", false), kSymbols, "es", start));
  EXPECT_EQ(found.codes[26], symbols.codes[26]);
  EXPECT_EQ(found.codes['E' - 'A'], symbols.codes['E' - 'A']);
  EXPECT_EQ(found.codes['S' - 'A'], symbols.codes['S' - 'A']);
}

}  // namespace
}  // namespace zelkor
