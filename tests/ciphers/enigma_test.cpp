// The rotor machine: the published Enigma I and M4 messages, stepping with the
// double step, the text preparation, the report, the set-up checks and the
// wheel table itself.
#include "ciphers/enigma.h"

#include <gtest/gtest.h>

#include <set>

namespace zelkor {
namespace {

TEST(Enigma, EveryWiringIsAPermutationAndEveryReflectorAnInvolutionWithoutFixedPoints) {
  for (size_t i = 0; i < kEnigmaWheels.size(); ++i) {
    const TEnigmaWheel& w = kEnigmaWheels[i];
    SCOPED_TRACE(w.name);
    EXPECT_EQ(w.code, static_cast<char>('A' + i));
    const std::string wiring = w.wiring;
    ASSERT_EQ(wiring.size(), 26u);
    EXPECT_EQ(std::set<char>(wiring.begin(), wiring.end()).size(), 26u);
    for (char c : wiring) EXPECT_TRUE(c >= 'A' && c <= 'Z');
    for (const char* n = w.notches; *n; ++n) EXPECT_TRUE(*n >= 'A' && *n <= 'Z');
    if (w.kind != TEnigmaWheelKind::Reflector) continue;
    for (int k = 0; k < 26; ++k) {
      EXPECT_NE(wiring[k] - 'A', k);
      EXPECT_EQ(wiring[wiring[k] - 'A'] - 'A', k);
    }
  }
}

TEST(Enigma, EnigmaIBasicSettingAndBack) {
  TEnigmaMachine m;
  ASSERT_EQ(m.Setup("KBCDA", "AAAAA", "AAAAA", ""), kEnigmaOk);
  EXPECT_EQ(m.EncryptText("AAAAA", false), "BDZGO");
  ASSERT_EQ(m.Setup("KBCDA", "AAAAA", "AAAAA", ""), kEnigmaOk);
  EXPECT_EQ(m.EncryptText("BDZGO", false), "AAAAA");
}

// Operation Barbarossa, 1941 (Enigma I: UKW B, II IV V, rings B U L): the
// message key is enciphered at the indicator, then the message at the key.
TEST(Enigma, Barbarossa1941) {
  struct Part {
    const char* indicator;
    const char* encryptedKey;
    const char* cipher;
    const char* plain;
  } parts[] = {
      {"WXC", "KCH",
       "EDPUDNRGYSZRCXNUYTPOMRMBOFKTBZREZKMLXLVEFGUEYSIOZVEQMIKUBPMMYLKLTTDEISMDICAGYKUACTCDOMOHWXMUUIAUBSTSLRNBZS"
       "ZWNRFXWFYSSXJZVIJHIDISHPRKLKAYUPADTXQSPINQMATLPIFSVKDASCTACDPBOPVHJK",
       "AUFKLXABTEILUNGXVONXKURTINOWAXKURTINOWAXNORDWESTLXSEBEZXSEBEZXUAFFLIEGERSTRASZERIQTUNGXDUBROWKIXDUBROWKIX"
       "OPOTSCHKAXOPOTSCHKAXUMXEINSAQTDREINULLXUHRANGETRETENXANGRIFFXINFXRGTX"},
      {"CRS", "YPJ",
       "SFBWDNJUSEGQOBHKRTAREEZMWKPPRBXOHDROEQGBBGTQVPGVKBVVGBIMHUSZYDAJQIROAXSSSNREHYGGRPISEZBOVMQIEMMZCYSGQDGRERV"
       "BILEKXYQIRGIRQNRDNVRXCYYTNJR",
       "DREIGEHTLANGSAMABERSIQERVORWAERTSXEINSSIEBENNULLSEQSXUHRXROEMXEINSXINFRGTXDREIXAUFFLIEGERSTRASZEMITANFANGX"
       "EINSSEQSXKMXKMXOSTWXKAMENECXK"},
  };
  const std::string plugs = "AVBSCGDLFUHZINKMOWRX";
  for (const Part& p : parts) {
    SCOPED_TRACE(p.indicator);
    TEnigmaMachine m;
    ASSERT_EQ(m.Setup("KCEFA", "ABULA", std::string("A") + p.indicator + "A", plugs), kEnigmaOk);
    const std::string key = m.EncryptText(p.encryptedKey, false);
    ASSERT_EQ(m.Setup("KCEFA", "ABULA", "A" + key + "A", plugs), kEnigmaOk);
    EXPECT_EQ(m.EncryptText(p.cipher, false), p.plain);
  }
  // Plugboard pairs written with blanks between them work the same.
  TEnigmaMachine m;
  ASSERT_EQ(m.Setup("KCEFA", "ABULA", "AWXCA", "AV BS CG DL FU HZ IN KM OW RX"), kEnigmaOk);
  EXPECT_EQ(m.EncryptText("KCH", false), "BLA");
}

// The last message of the Kriegsmarine under Donitz, 1945 (M4: thin
// reflector B, Beta, II IV I, rings A A A V).
TEST(Enigma, Donitz1945FourRotors) {
  const std::string cipher =
      "NCZWVUSXPNYMINHZXMQXSFWXWLKJAHSHNMCOCCAKUQPMKCSMHKSEINJUSBLKIOSXCKUBHMLLXCSJUSRRDVKOHULXWCCBGVLIYXEOAHXRHKKFVDR"
      "EWEZLXOBAFGYUJQUKGRTVUKAMEURBVEKSUHHVOYHABCJWMAKLFKLMYFVNRIZRVVRTKOFDANJMOLBGFFLEOPRGTFLVRHOWOPBEKVWMUQFMPWPARM"
      "FHAGKXIIBG";
  const std::string plain =
      "VONVONJLOOKSJHFFTTTEINSEINSDREIZWOYYQNNSNEUNINHALTXXBEIANGRIFFUNTERWASSERGEDRUECKTYWABOSXLETZTERGEGNERSTANDNUL"
      "ACHTDREINULUHRMARQUANTONJOTANEUNACHTSEYHSDREIYZWOZWONULGRADYACHTSMYSTOSSENACHXEKNSVIERMBFAELLTYNNNNNNOOOVIERYS"
      "ICHTEINSNULL";
  TEnigmaMachine m;
  ASSERT_EQ(m.Setup("PNCEBM", "AAAAVA", "AVJNAA", "ATBLDFGJHMNWOPQYRZVX"), kEnigmaOk);
  EXPECT_EQ(m.EncryptText(cipher, false), plain);
}

TEST(Enigma, ThinReflectorWithBetaAtAActsAsReflectorB) {
  TEnigmaMachine three, four;
  ASSERT_EQ(three.Setup("KBCDA", "AMGQA", "AXYZA", "QWERTY"), kEnigmaOk);
  ASSERT_EQ(four.Setup("PNBCDM", "AAMGQA", "AAXYZA", "QWERTY"), kEnigmaOk);
  const std::string text(500, 'E');
  EXPECT_EQ(four.EncryptText(text, false), three.EncryptText(text, false));
}

TEST(Enigma, DoubleStepOfTheMiddleRotor) {
  // Rotors III II I at K D O: the middle rotor II reaches its notch E and
  // moves again on the next letter, taking the left rotor with it.
  TEnigmaMachine m;
  ASSERT_EQ(m.Setup("KDCBA", "AAAAA", "AKDOA", ""), kEnigmaOk);
  std::vector<std::string> windows;
  for (int i = 0; i < 6; ++i) {
    m.EncryptText("A", false);
    windows.push_back(m.PositionsText().substr(1, 3));
  }
  EXPECT_EQ(windows, (std::vector<std::string>{"KDP", "KDQ", "KER", "LFS", "LFT", "LFU"}));
  // The leftmost rotor's notch moves nothing: rotor I standing at Q on the left.
  ASSERT_EQ(m.Setup("KBDDA", "AAAAA", "AQAAA", ""), kEnigmaOk);
  m.EncryptText("AAA", false);
  EXPECT_EQ(m.PositionsText(), "AQADA");
  // With six slots the fourth wheel never moves: the left rotor's notch moves
  // nothing there either, while the three rotors keep their double step.
  ASSERT_EQ(m.Setup("PNBCDM", "AAAAAA", "AAQAAA", ""), kEnigmaOk);
  m.EncryptText("A", false);
  EXPECT_EQ(m.PositionsText(), "AAQABA");
  ASSERT_EQ(m.Setup("PNBCDM", "AAAAAA", "AZPDUA", ""), kEnigmaOk);
  windows.clear();
  for (int i = 0; i < 4; ++i) {
    m.EncryptText("A", false);
    windows.push_back(m.PositionsText());
  }
  EXPECT_EQ(windows, (std::vector<std::string>{"AZPDVA", "AZPEWA", "AZQFXA", "AZQFYA"}));
}

TEST(Enigma, PreparationCaseAndGroups) {
  TEnigmaMachine a, b;
  ASSERT_EQ(a.Setup("KBCDA", "AAAAA", "AAAAA", ""), kEnigmaOk);
  ASSERT_EQ(b.Setup("KBCDA", "AAAAA", "AAAAA", ""), kEnigmaOk);
  // Umlauts and ß as two letters, digits as words, blanks and punctuation dropped.
  EXPECT_EQ(a.EncryptText("Stra\xDF" "e \xC4pfel, 12!", false), b.EncryptText("StrasseAEpfelEINZWEI", false));
  ASSERT_EQ(a.Setup("KBCDA", "AAAAA", "AAAAA", ""), kEnigmaOk);
  EXPECT_EQ(a.EncryptText("aaaaa", false), "bdzgo");
  // Grouped: upper case in groups of four, whatever the case came in.
  ASSERT_EQ(a.Setup("KBCDA", "AAAAA", "AAAAA", ""), kEnigmaOk);
  ASSERT_EQ(b.Setup("KBCDA", "AAAAA", "AAAAA", ""), kEnigmaOk);
  const std::string grouped = a.EncryptText("aaaaaAAAA", true);
  const std::string plain = b.EncryptText("AAAAAAAAA", false);
  EXPECT_EQ(grouped, plain.substr(0, 4) + " " + plain.substr(4, 4) + " " + plain.substr(8));
  EXPECT_EQ(grouped.substr(0, 6), "BDZG O");
  // The machine goes on from where it stopped: the same text twice differs.
  EXPECT_NE(a.EncryptText("AAAA", true), a.EncryptText("AAAA", true));
}

TEST(Enigma, PlugboardPairsAreReciprocalAndALetterIsPluggedOnce) {
  TEnigmaMachine plain, plugged;
  ASSERT_EQ(plain.Setup("KBCDA", "AAAAA", "AAAAA", ""), kEnigmaOk);
  // A-B and C-D swap the letters on the way in and on the way out.
  ASSERT_EQ(plugged.Setup("KBCDA", "AAAAA", "AAAAA", "ab CD"), kEnigmaOk);
  const std::string through = plain.EncryptText("BADCEFGHIJKLMNOPQRSTUVWXYZ", false);
  std::string expected = through;
  for (char& c : expected) c = c == 'A' ? 'B' : c == 'B' ? 'A' : c == 'C' ? 'D' : c == 'D' ? 'C' : c;
  EXPECT_EQ(plugged.EncryptText("ABCDEFGHIJKLMNOPQRSTUVWXYZ", false), expected);
  // A letter named twice has no meaning on a plugboard: with the first
  // pairing alone C and D would go to A one way only, and deciphering would
  // no longer give the text back.
  for (const char* plugs : {"abACAD", "AA", "ABBA", "AB CD EF GA", "aBAc"}) {
    TEnigmaMachine m;
    EXPECT_EQ(m.Setup("KBCDA", "AAAAA", "AAAAA", plugs), kEnigmaPlugboardRepeated) << plugs;
    EXPECT_FALSE(m.IsSetUp()) << plugs;
  }
}

TEST(Enigma, ReportShowsWheelsRingsAndPlugboard) {
  TEnigmaMachine m;
  ASSERT_EQ(m.Setup("PNCEBM", "AAAAVZ", "AVJNAA", ""), kEnigmaOk);
  EXPECT_EQ(m.Report(),
            "Enigma Walzen: \r\n"
            " 1: UKW B d\xFCnn M4 A-01 A\r\n"
            " 2: Beta M4 A-01 V\r\n"
            " 3: II      A-01 J\r\n"
            " 4: IV      A-01 N\r\n"
            " 5: I       V-22 A\r\n"
            " 6: ETW M4  Z-26 A\r\n"
            "Enigma Steckbrett:\r\n"
            " -- unbenutzt --\r\n");
  EXPECT_EQ(m.PositionsText(), "AVJNAA");
  ASSERT_EQ(m.Setup("kbcda", "aaaaa", "aaaaa", "av bs"), kEnigmaOk);
  EXPECT_TRUE(m.Report().ends_with("Enigma Steckbrett:\r\n AVBS\r\n"));
}

TEST(Enigma, SetupErrorsInTheirOrderLeaveTheMachineAsItWas) {
  struct Case {
    const char *wheels, *rings, *positions, *plugs;
    int32_t result;
  } cases[] = {
      {"KBCDAAA", "AAAAAAA", "AAAAAAA", "", kEnigmaTooManyWheels},
      {"KBCDA", "AAAA", "AAAAA", "ABC", kEnigmaRingCount},
      {"KBCDA", "AAAAA", "AAAAA", "ABC", kEnigmaPlugboardOdd},
      {"KBCDA", "AAAAA", "AAAAA", "AB C", kEnigmaPlugboardOdd},
      {"KBWDA", "AAAAA", "AAAAA", "", kEnigmaBadWheel},
      {"KB DA", "AAAAA", "AAAAA", "", kEnigmaBadWheel},
      {"KBCDA", "AA1AA", "AAAAA", "", kEnigmaBadRing},
      {"KBCDA", "AAAAA", "", "", kEnigmaBadPosition},
      {"KBCDA", "AAAAA", "AAAA", "", kEnigmaBadPosition},
      {"KBCDA", "AAAAA", "AA-AA", "", kEnigmaBadPosition},
      {"KBCDA", "AAAAA", "AAAAA", "A1", kEnigmaPlugboardNotLetter},
      {"KBCDA", "AAAAA", "AAAAA", "A\xC4", kEnigmaPlugboardNotLetter},
      {"KBCDA", "AAAAA", "AAAAA", "ABCA", kEnigmaPlugboardRepeated},
      // Each field's fault is blamed on that field, and a letter too many is
      // refused in the rings and the start positions alike.
      {" KBCDA", "AAAAA", "AAAAA", "", kEnigmaBadWheel},
      {"KBCDA ", "AAAAA", "AAAAA", "", kEnigmaBadWheel},
      {"KB DA", "AAAA", "AAAAA", "", kEnigmaBadWheel},
      {"KBCDA", "AAAA1", "AAAAA", "", kEnigmaBadRing},
      {"KBCDA", " AAAAA", "AAAAA", "", kEnigmaBadRing},
      {"KBCDA", "AAAAAA", "AAAAA", "", kEnigmaRingCount},
      {"KBCDA", "AAAAA", "AAAAAXYZ", "", kEnigmaBadPosition},
      {"KBCDA", "AAAAA", "AAAAAA", "", kEnigmaBadPosition},
      {"KBCDA", "AAAAA", "AAAAA ", "", kEnigmaBadPosition},
      {"KBCDA", "AAAAA", "AAAA", "ABC", kEnigmaBadPosition},
      // Machines that cannot encipher: no wheels at all (every letter would
      // stay itself), no rotor, no reflector in front (nothing deciphers), a
      // reflector as a rotor or as the entry wheel. The other checks come first.
      {"", "", "", "", kEnigmaNoRotor},
      {"", "", "", "ABCD", kEnigmaNoRotor},
      {"KA", "AA", "AA", "", kEnigmaNoRotor},
      {"BCDA", "AAAA", "AAAA", "", kEnigmaNoReflector},
      {"ABCDK", "AAAAA", "AAAAA", "", kEnigmaNoReflector},
      {"BCDA", "AAA", "AAAA", "", kEnigmaRingCount},
      {"KKKKA", "AAAAA", "AAAAA", "", kEnigmaMisplacedReflector},
      {"KKCDA", "AAAAA", "AAAAA", "", kEnigmaMisplacedReflector},  // the second slot alone
      {"PKBCDM", "AAAAAA", "AAAAAA", "", kEnigmaMisplacedReflector},
      {"KBVDA", "AAAAA", "AAAAA", "", kEnigmaMisplacedReflector},
      {"PNBCDQ", "AAAAAA", "AAAAAA", "", kEnigmaMisplacedReflector},
      {"KBCK", "AAAA", "AAAA", "", kEnigmaMisplacedReflector},
      // The last wheel is an entry wheel, and only the last: the machine
      // needs a reflector, at least one rotor and the entry wheel.
      {"KBC", "AAA", "AAA", "", kEnigmaMisplacedEntryWheel},
      {"KBCD", "AAAA", "AAAA", "", kEnigmaMisplacedEntryWheel},
      {"PNBCDE", "AAAAAA", "AAAAAA", "", kEnigmaMisplacedEntryWheel},
      {"KAA", "AAA", "AAA", "", kEnigmaMisplacedEntryWheel},
      {"KBMA", "AAAA", "AAAA", "", kEnigmaMisplacedEntryWheel},
      {"KRBCA", "AAAAA", "AAAAA", "", kEnigmaMisplacedEntryWheel},
  };
  TEnigmaMachine good, m;
  ASSERT_EQ(good.Setup("KCEFA", "ABULA", "ABLAA", "AVBSCGDLFUHZINKMOWRX"), kEnigmaOk);
  ASSERT_EQ(m.Setup("KCEFA", "ABULA", "ABLAA", "AVBSCGDLFUHZINKMOWRX"), kEnigmaOk);
  EXPECT_EQ(good.EncryptText("GEOCACHE", false), m.EncryptText("GEOCACHE", false));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wheels) + "/" + c.rings + "/" + c.positions + "/" + c.plugs);
    EXPECT_EQ(m.Setup(c.wheels, c.rings, c.positions, c.plugs), c.result);
    EXPECT_EQ(m.PositionsText(), good.PositionsText());
    EXPECT_EQ(m.EncryptText("GEOCACHE", false), good.EncryptText("GEOCACHE", false));
  }
  // A refused character's place in its field, from 1; none for the other
  // results, and none left over from an earlier refusal.
  const struct {
    const char *wheels, *rings, *positions;
    int32_t result;
    std::size_t place;
  } places[] = {
      {"KBC DA", "AAAAA", "AAAAA", kEnigmaBadWheel, 4}, {"KBCDA ", "AAAAA", "AAAAA", kEnigmaBadWheel, 6},
      {" KBCDA", "AAAAA", "AAAAA", kEnigmaBadWheel, 1}, {"KBWDA", "AAAAA", "AAAAA", kEnigmaBadWheel, 3},
      {"KBCDV", "AAAAA", "AAAAA", kEnigmaMisplacedReflector, 0},  // V, the last code, is a wheel
      {"KBCDA", "AAAA1", "AAAAA", kEnigmaBadRing, 5},   {"KBCDA", "AAAAA", "AA AA", kEnigmaBadPosition, 3},
      {"KBCDA", "AAAAA", "AAAA", kEnigmaBadPosition, 0}, {"KBCDA", "AAAA", "AAAAA", kEnigmaRingCount, 0},
  };
  for (const auto& c : places) {
    SCOPED_TRACE(std::string(c.wheels) + "/" + c.rings + "/" + c.positions);
    EXPECT_EQ(m.Setup(c.wheels, c.rings, c.positions, ""), c.result);
    EXPECT_EQ(m.FaultPlace(), c.place);
  }
  EXPECT_EQ(m.Setup("KCEFA", "ABULA", "ABLAA", ""), kEnigmaOk);
  EXPECT_EQ(m.FaultPlace(), 0u);

  // A single rotor, each entry wheel at the right end, and rotors in the
  // fourth wheel's place make machines that decipher what they encipher.
  for (const char* wheels : {"KBA", "LBCDM", "JNBR", "VSTUBR", "QOCDEA"}) {
    SCOPED_TRACE(wheels);
    const std::string n(std::string(wheels).size(), 'C');
    TEnigmaMachine a, b;
    ASSERT_EQ(a.Setup(wheels, n, n, "AZ"), kEnigmaOk);
    ASSERT_EQ(b.Setup(wheels, n, n, "AZ"), kEnigmaOk);
    const std::string cipher = a.EncryptText("GEHEIMERGEOCACHE", false);
    EXPECT_NE(cipher, "GEHEIMERGEOCACHE");
    EXPECT_EQ(b.EncryptText(cipher, false), "GEHEIMERGEOCACHE");
  }
}

TEST(Enigma, BeforeAnySetUpTheMachineSaysSo) {
  TEnigmaMachine m;
  EXPECT_FALSE(m.IsSetUp());
  EXPECT_EQ(m.Setup("KBCDA", "AAAA", "AAAAA", ""), kEnigmaRingCount);
  EXPECT_FALSE(m.IsSetUp());
  EXPECT_EQ(m.Setup("KBCDA", "AAAAA", "AAAAA", ""), kEnigmaOk);
  EXPECT_TRUE(m.IsSetUp());
}

TEST(Enigma, EnigmaGIsItsOwnInverse) {
  TEnigmaMachine a, b;
  const std::string text = "DIEGEHEIMSCHREIBMASCHINEGHATEINENHEBELANTRIEBUNDVIELEKERBEN";
  for (const char* wheels : {"VSTUR", "VUTSR", "VTSUA"}) {
    SCOPED_TRACE(wheels);
    ASSERT_EQ(a.Setup(wheels, "ABCDE", "AQRSA", ""), kEnigmaOk);
    ASSERT_EQ(b.Setup(wheels, "ABCDE", "AQRSA", ""), kEnigmaOk);
    const std::string cipher = a.EncryptText(text, false);
    for (size_t i = 0; i < text.size(); ++i) EXPECT_NE(cipher[i], text[i]);
    EXPECT_EQ(b.EncryptText(cipher, false), text);
  }
  // Its many notches move the middle rotor often: after 26 letters all three
  // rotors have left their start letters.
  ASSERT_EQ(a.Setup("VSTUR", "AAAAA", "AAAAA", ""), kEnigmaOk);
  a.EncryptText(std::string(26, 'A'), false);
  const std::string windows = a.PositionsText();
  EXPECT_NE(windows[1], 'A');
  EXPECT_NE(windows[2], 'A');
}

}  // namespace
}  // namespace zelkor
