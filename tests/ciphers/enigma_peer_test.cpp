// The Enigma engine side by side with Debian's python3-enigma on random
// settings of the Enigma I and M3 (rotors I to VIII, reflectors B and C) and
// the M4 (thin reflectors, Beta and Gamma), among them M4 keys whose left
// rotor starts at its notch or steps onto it (where a fourth wheel that moved
// would garble everything after), and its pyenigma.py command on the 1941
// message.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ciphers/enigma.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

using test_support::RunPeerText;
using test_support::RunPython;
using test_support::SplitLines;

constexpr const char* kRotorNames[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};

// How the three rotors of an M4 key start: anywhere, or with the left rotor
// at its notch, or one before it while the middle rotor is about to step it.
enum class LeftRotor { kAnywhere, kAtNotch, kStepsOntoNotch };

struct Setting {
  LeftRotor left = LeftRotor::kAnywhere;
  std::string wheels, rings, positions, plugs, text;
  std::string peerLine;  // rotors|reflector|rings|plugboard|display|text
};

std::string RandomLetters(std::mt19937& random, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += static_cast<char>('A' + random() % 26);
  return s;
}

Setting RandomSetting(std::mt19937& random, bool fourRotors, LeftRotor left = LeftRotor::kAnywhere) {
  Setting s;
  s.left = left;
  std::vector<int> rotors = {0, 1, 2, 3, 4, 5, 6, 7};
  std::shuffle(rotors.begin(), rotors.end(), random);
  std::string peerRotors, peerRings, peerReflector;
  if (fourRotors) {
    const bool thinB = random() % 2 == 0, beta = random() % 2 == 0;
    s.wheels = std::string(thinB ? "P" : "Q") + (beta ? "N" : "O");
    peerReflector = thinB ? "B-Thin" : "C-Thin";
    peerRotors = beta ? "Beta " : "Gamma ";
  } else {
    const bool b = random() % 2 == 0;
    s.wheels = b ? "K" : "L";
    peerReflector = b ? "B" : "C";
  }
  for (int i = 0; i < 3; ++i) {
    s.wheels += static_cast<char>('B' + rotors[i]);
    peerRotors += std::string(kRotorNames[rotors[i]]) + (i < 2 ? " " : "");
  }
  s.wheels += fourRotors ? "M" : "A";
  const int moving = fourRotors ? 4 : 3;
  const std::string rings = RandomLetters(random, moving);
  std::string start = RandomLetters(random, moving);
  if (left != LeftRotor::kAnywhere) {
    const auto notchOf = [&](int rotor) {
      const std::string notches = kEnigmaWheels['B' + rotors[rotor] - 'A'].notches;
      return notches[random() % notches.size()] - 'A';
    };
    const int back = left == LeftRotor::kAtNotch ? 0 : 1;
    start[1] = static_cast<char>('A' + (notchOf(0) + 26 - back) % 26);
    if (back) start[2] = static_cast<char>('A' + (notchOf(1) + 26 - static_cast<int>(random() % 2)) % 26);
  }
  s.rings = "A" + rings + "A";
  s.positions = "A" + start + "A";
  for (char r : rings) peerRings += std::string(1, r) + " ";
  std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::shuffle(letters.begin(), letters.end(), random);
  std::string peerPlugs;
  for (int p = 0, pairs = random() % 11; p < pairs; ++p) {
    s.plugs += letters.substr(2 * p, 2);
    peerPlugs += letters.substr(2 * p, 2) + " ";
  }
  // Long enough for a left rotor one before its notch to step onto it.
  s.text = RandomLetters(random, (left == LeftRotor::kAnywhere ? 1 : 30) + random() % 300);
  s.peerLine = peerRotors + "|" + peerReflector + "|" + peerRings + "|" + peerPlugs + "|" + start + "|" + s.text;
  return s;
}

TEST(EnigmaPeer, RandomSettingsAgreeWithPythonEnigma) {
  ZELKOR_REQUIRE_PEER(test_support::DebianPython() + " -c 'import enigma.machine'");
  std::mt19937 random(5103);
  std::vector<Setting> settings;
  std::string input;
  for (int i = 0; i < 360; ++i) {
    const LeftRotor left = i < 300 ? LeftRotor::kAnywhere : i % 2 ? LeftRotor::kAtNotch : LeftRotor::kStepsOntoNotch;
    Setting s = RandomSetting(random, i % 2 == 1 || i >= 300, left);
    input += s.peerLine + "\n";
    settings.push_back(std::move(s));
  }
  const auto out = RunPython(
      "import sys\n"
      "from enigma.machine import EnigmaMachine\n"
      "for line in sys.stdin.read().split('\\n')[:-1]:\n"
      "    rotors, reflector, rings, plugs, start, text = line.split('|')\n"
      "    m = EnigmaMachine.from_key_sheet(rotors=rotors, reflector=reflector,\n"
      "                                     ring_settings=rings.strip(), plugboard_settings=plugs.strip())\n"
      "    m.set_display(start)\n"
      "    print(m.process_text(text))\n",
      input);
  ASSERT_TRUE(out.has_value());
  const std::vector<std::string> lines = SplitLines(*out);
  ASSERT_EQ(lines.size(), settings.size());
  for (size_t i = 0; i < settings.size(); ++i) {
    const Setting& s = settings[i];
    TEnigmaMachine m;
    ASSERT_EQ(m.Setup(s.wheels, s.rings, s.positions, s.plugs), kEnigmaOk);
    EXPECT_EQ(m.EncryptText(s.text, false), lines[i]) << s.peerLine;
    if (s.left == LeftRotor::kStepsOntoNotch) EXPECT_NE(m.PositionsText()[2], s.positions[2]) << "left rotor never stepped";
  }
}

// Wheel orders that make no machine: python3-enigma cannot build them (it
// takes a reflector and three or four rotors by name), and the set-up refuses
// them with its own result, whatever the other fields say. The working order
// beside them is built by both and enciphers alike.
TEST(EnigmaPeer, MachinesPythonEnigmaCannotBuildAreRefused) {
  ZELKOR_REQUIRE_PEER(test_support::DebianPython() + " -c 'import enigma.machine'");
  struct Case {
    const char* wheels;     // ours: reflector first, entry wheel last
    const char* rotors;     // the same wheels by the peer's names
    const char* reflector;
    int32_t result;
  } cases[] = {
      {"KBCDA", "I II III", "B", kEnigmaOk},
      {"", "", "", kEnigmaNoRotor},
      {"KA", "", "B", kEnigmaNoRotor},
      {"BCDA", "II III", "I", kEnigmaNoReflector},    // rotor I where the reflector belongs
      {"KKKKA", "B B B", "B", kEnigmaMisplacedReflector},
      {"KBLDA", "I C III", "B", kEnigmaMisplacedReflector},
  };
  std::string input;
  for (const Case& c : cases) input += std::string(c.rotors) + "|" + c.reflector + "\n";
  const auto out = RunPython(
      "import sys\n"
      "from enigma.machine import EnigmaMachine\n"
      "for line in sys.stdin.read().split('\\n')[:-1]:\n"
      "    rotors, reflector = line.split('|')\n"
      "    try:\n"
      "        m = EnigmaMachine.from_key_sheet(rotors=rotors, reflector=reflector)\n"
      "        print(m.process_text('GEOCACHE'))\n"
      "    except Exception:\n"
      "        print('refused')\n",
      input);
  ASSERT_TRUE(out.has_value());
  const std::vector<std::string> lines = SplitLines(*out);
  ASSERT_EQ(lines.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.wheels);
    const std::string n(std::string(c.wheels).size(), 'A');
    TEnigmaMachine m;
    EXPECT_EQ(m.Setup(c.wheels, n, n, "AB CD"), c.result);
    if (c.result == kEnigmaOk) {
      TEnigmaMachine plain;
      ASSERT_EQ(plain.Setup(c.wheels, n, n, ""), kEnigmaOk);
      EXPECT_EQ(plain.EncryptText("GEOCACHE", false), lines[i]);
    } else {
      EXPECT_EQ(lines[i], "refused");
      EXPECT_FALSE(m.IsSetUp());
    }
  }
}

TEST(EnigmaPeer, PyenigmaCommandOnThe1941Message) {
  ZELKOR_REQUIRE_PEER("command -v pyenigma.py");
  const std::string cipher = "EDPUDNRGYSZRCXNUYTPOMRMBOFKTBZREZKMLXLVEFGUEYSIOZVEQMIKUBPMMYLKLTTDEISMDICAGYKUACTCDOMOHWX";
  const auto peer = RunPeerText("pyenigma.py -r II IV V -i B U L -p AV BS CG DL FU HZ IN KM OW RX -u B -s BLA -t " +
                                cipher);
  ASSERT_TRUE(peer.has_value());
  TEnigmaMachine m;
  ASSERT_EQ(m.Setup("KCEFA", "ABULA", "ABLAA", "AV BS CG DL FU HZ IN KM OW RX"), kEnigmaOk);
  EXPECT_EQ(m.EncryptText(cipher, false) + "\n", *peer);
  EXPECT_EQ(peer->substr(0, 15), "AUFKLXABTEILUNG");
}

}  // namespace
}  // namespace zelkor
