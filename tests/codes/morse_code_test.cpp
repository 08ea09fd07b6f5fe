// Morse code and tap code both ways, including the accented letters (single
// Windows-1252 bytes at or above 0x80), "CH", the procedure signs and what the
// tables do not know.
#include "codes/morse_code.h"

#include <gtest/gtest.h>

#include <string>

namespace zelkor {
namespace {

struct MorseCase {
  std::string in, out;
};

TEST(MorseCode, Encode) {
  const MorseCase cases[] = {
      {"sos", "...---... "},  // a procedure sign: no letter gaps
      {"S O S", "... / --- / ... "},
      {"SOS HI", "...---... / .... .. "},
      {"ACH", ".- ---- "},  // CH is one code
      {"A ! B", ".- / -.-.-- / -... "},  // "!" in its usual code
      {"\xE4", ".-.- "},  // lower-case ä is upper-cased
      {"\xE9", ""},        // lower-case é is not, and is not in the table
      {"\xC9\xC0\xC5\xD1\xDF", "..-.. .--.- .--.- --.-- ...--.. "},
      {" A", ".- "},
      {"A ", ".- "},  // a blank at the end opens no word
      {"SOS \r\n", "...---... "},
      {"A + B", ".- .-.-. -... "},  // the blanks around + go: one word "A+B"
      {"A+C", ".- .-.-. -.-. "},
      {"a\r\nb", ".- / -... "},
      {"A   B", ".- / -... "},
      {"A|B", ".- / -... "},  // a typed bar separates words too
      {"hh", "........ "},
      {"0129", "----- .---- ..--- ----. "},
      {"\"(@)\"", ".-..-. -.--. .--.-. -.--.- .-..-. "},
      {"'A'", ".----. .- .----. "},
      {"", ""},
  };
  for (const MorseCase& c : cases) EXPECT_EQ(MorseEncode(c.in), c.out) << c.in;
}

TEST(MorseCode, Decode) {
  const MorseCase cases[] = {
      {".- / -...", "A B"},
      {"-...-", "BT"},       // a whole word that is a procedure sign
      {"-... -...-", "B="},  // inside a word the same code is "="
      {".--.-", "\xC0"},     // À and Å share a code: the first wins
      {".-.-.-.-", "(.-.-.-.-)"},
      {".- / / -... ", "A B"},
      {"...---...", "SOS"},
      {".-.-.", "AR"},
      {"..-- ---. .-.-", "\xDC\xD6\xC4"},
      {"....\r\n..", "HI"},
      {"  .-   -...  ", "AB"},
      {"-..-.", "/"},
      {"", ""},
  };
  for (const MorseCase& c : cases) EXPECT_EQ(MorseDecode(c.in), c.out) << c.in;
}

TEST(MorseCode, EveryCodeThatIsNotASignComesBackAsItsText) {
  for (size_t i = 2; i < MorseCodes.size(); ++i) {
    const TCode& entry = MorseCodes[i];
    const std::string morse = MorseEncode(std::string(entry.Text));
    EXPECT_EQ(morse, std::string(entry.Code) + " ") << entry.Text;
    // Two codes stand for two texts; the first entry, and a procedure sign
    // for the whole word, win when decoding.
    std::string expected(entry.Text);
    if (entry.Text == "\xC5") expected = "\xC0";
    if (entry.Text == "=") expected = "BT";
    if (entry.Text == "+") expected = "AR";
    if (entry.Text == "\xD7") expected = "X";
    if (entry.Text == "%") expected = "0/0";
    if (entry.Text == "\x84" || entry.Text == "\x93" || entry.Text == "\x94") expected = "\"";
    EXPECT_EQ(MorseDecode(morse), expected);
  }
}

// Every character of ITU-R M.1677-1 (section 1.1: letters, the accented
// E, figures and punctuation), copied from the recommendation: each is sent
// as its code and each code read back as its character. The plus sign and the
// double hyphen read back as their procedure signs when they stand alone, so
// they sit between two letters here.
TEST(MorseCode, EveryCharacterOfTheItuRecommendation) {
  const MorseCase itu[] = {
      {"A", ".-"},      {"B", "-..."},    {"C", "-.-."},    {"D", "-.."},     {"E", "."},
      {"\xC9", "..-.."}, {"F", "..-."},   {"G", "--."},     {"H", "...."},    {"I", ".."},
      {"J", ".---"},    {"K", "-.-"},     {"L", ".-.."},    {"M", "--"},      {"N", "-."},
      {"O", "---"},     {"P", ".--."},    {"Q", "--.-"},    {"R", ".-."},     {"S", "..."},
      {"T", "-"},       {"U", "..-"},     {"V", "...-"},    {"W", ".--"},     {"X", "-..-"},
      {"Y", "-.--"},    {"Z", "--.."},    {"1", ".----"},   {"2", "..---"},   {"3", "...--"},
      {"4", "....-"},   {"5", "....."},   {"6", "-...."},   {"7", "--..."},   {"8", "---.."},
      {"9", "----."},   {"0", "-----"},   {".", ".-.-.-"},  {",", "--..--"},  {":", "---..."},
      {"?", "..--.."},  {"'", ".----."},  {"-", "-....-"},  {"/", "-..-."},   {"(", "-.--."},
      {")", "-.--.-"},  {"\"", ".-..-."}, {"=", "-...-"},   {"+", ".-.-."},   {"@", ".--.-."},
  };
  for (const MorseCase& c : itu) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(MorseEncode("E" + c.in + "E"), ". " + c.out + " . ");
    EXPECT_EQ(MorseDecode(". " + c.out + " ."), "E" + c.in + "E");
  }
}

TEST(MorseCode, SentencesSurviveTheRoundTrip) {
  const std::string texts[] = {"HALLO WELT", "N 52 31.123 E 013 24.456", "DER SCHATZ LIEGT UNTER DEM STEIN?",
                               "GR\xDC\xDF" "E AUS K\xD6LN"};
  for (const std::string& t : texts) EXPECT_EQ(MorseDecode(MorseEncode(t)), t);
}

// The signs ITU-R M.1677-1 sends with the codes of others (x as the
// multiplication sign, 0/0 for per cent, the quotation mark for the German and
// English ones) and the usual codes of ! & $ _ are sent; decoding gives each
// code's first meaning. What Morse cannot send is left out and named once
// each, in order; a text Morse sends whole names nothing.
TEST(MorseCode, SendsTheUsualCodesAndNamesWhatItCannot) {
  const struct {
    std::string text, code, leftOut, back;
  } cases[] = {
      {"Hi!", ".... .. -.-.-- ", "", "HI!"},
      {"A&B", ".- .-... -... ", "", "A&B"},
      {"2\xD7" "3", "..--- -..- ...-- ", "", "2X3"},
      {"50%", "..... ----- ----- -..-. ----- ", "", "500/0"},
      {"\x84Hi\x93", ".-..-. .... .. .-..-. ", "", "\"HI\""},
      {"\x84Hi\x94", ".-..-. .... .. .-..-. ", "", "\"HI\""},
      {"5$ a_b", "..... ...-..- / .- ..--.- -... ", "", "5$ A_B"},
      {"#1 ~a# b", ".---- / .- / -... ", "#~", "1 A B"},
      {"\xA7\xB0" "C", "-.-. ", "\xA7\xB0", "C"},
      {"\x01X", "-..- ", "\x01", "X"},
      {"SOS", "...---... ", "", "SOS"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string leftOut = "stale";
    EXPECT_EQ(MorseEncode(c.text, &leftOut), c.code);
    EXPECT_EQ(leftOut, c.leftOut);
    EXPECT_EQ(MorseDecode(c.code), c.back);
  }
  EXPECT_EQ(MorseDecode("-.-.--"), "!");
}

TEST(MorseCode, Lookups) {
  EXPECT_EQ(MorseFindText("ch", MorseCodes), 46);
  EXPECT_EQ(MorseFindText("\xFC", MorseCodes), 44);  // ü upper-cased to Ü
  EXPECT_EQ(MorseFindText("sk", ProSigns), 4);
  EXPECT_EQ(MorseFindText("JJ", MorseCodes), -1);
  EXPECT_EQ(MorseFindCode("-...-", MorseCodes), 57);
  EXPECT_EQ(MorseFindCode("-...-", ProSigns), 1);
  EXPECT_EQ(MorseFindCode(".-.-.-.-", MorseCodes), -1);
  EXPECT_EQ(MorseCodes.size(), 71u);
  EXPECT_EQ(ProSigns.size(), 7u);
}

TEST(TapCode, BothWays) {
  const struct {
    std::string plain, tap, back;
  } cases[] = {
      {"Jazz 7", "IHEE5555 7", "IAZZ 7"},
      {"AB", "EEEI", "AB"},
      {"SOS", "HSSHHS", "SOS"},
      {"gik", "IIIHI5", "GIK"},
      {"\xE4\xDF!", "\xC4\xDF!", "\xC4\xDF!"},  // umlauts and ß are copied
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TapCodeEncode(c.plain), c.tap) << c.plain;
    EXPECT_EQ(TapCodeDecode(c.tap), c.back) << c.tap;
  }
  const MorseCase decodeOnly[] = {
      {"E E", " A"},   // the pending E waits across the blank
      {"EEE", "A"},    // a half pair at the end is dropped
      {"ee", "ee"},    // only capitals count
      {"55", "Z"},
  };
  for (const MorseCase& c : decodeOnly) EXPECT_EQ(TapCodeDecode(c.in), c.out) << c.in;
}

// Every byte: exactly the 26 letters of either case become a pair of tap
// digits that reads back as the capital (J as I); every other byte, the
// neighbours of the letter ranges included, stays one character.
TEST(TapCode, EveryByteEitherTapsAsALetterOrStaysOneCharacter) {
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    const bool capital = c >= 'A' && c <= 'Z', small = c >= 'a' && c <= 'z';
    const std::string tapped = TapCodeEncode(std::string(1, c));
    if (!capital && !small) {
      EXPECT_EQ(tapped.size(), 1u) << code;
      continue;
    }
    ASSERT_EQ(tapped.size(), 2u) << code;
    EXPECT_EQ(tapped.find_first_not_of("EISH5"), std::string::npos) << code;
    const char letter = capital ? c : static_cast<char>(c - 'a' + 'A');
    EXPECT_EQ(TapCodeDecode(tapped), std::string(1, letter == 'J' ? 'I' : letter)) << code;
  }
}

TEST(TapCode, ThroughMorseAsTheToolUsesIt) {
  const std::string morse = MorseEncode(TapCodeEncode("SOS"));
  EXPECT_EQ(morse, ".... ... ... .... .... ... ");
  EXPECT_EQ(TapCodeDecode(MorseDecode(morse)), "SOS");
}

}  // namespace
}  // namespace zelkor
