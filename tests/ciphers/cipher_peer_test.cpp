// The Caesar and Vigenere engines side by side with independent tools on
// random texts: bsdgames' caesar and rot13, coreutils' tr, and the npm package
// caesar-salad run with node.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ciphers/caesar.h"
#include "ciphers/cipher_text.h"
#include "ciphers/vigenere.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

using test_support::RunPeerText;
using test_support::SplitLines;

const std::string kAZ(kAlphabetAZ);

// Printable ASCII lines without tabs, joined by LF.
std::vector<std::string> RandomLines(uint32_t seed, int count) {
  std::mt19937 random(seed);
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    std::string line;
    for (int j = 1 + random() % 60; j > 0; --j) line += static_cast<char>(32 + random() % 95);
    lines.push_back(line);
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string CaesarForward(std::string_view alphabet, int32_t shift, std::string_view text) {
  // The engine moves letters back for a positive shift: forward is negative.
  return CaesarEncrypt(CaesarSetup(alphabet, -shift, "", 0), text);
}

TEST(CipherPeers, BsdGamesCaesarAndRot13) {
  ZELKOR_REQUIRE_PEER("command -v /usr/games/caesar");
  ZELKOR_REQUIRE_PEER("command -v /usr/games/rot13");
  const std::string text = Joined(RandomLines(1051, 200));
  // caesar keeps the case; the A-Z engine upper-cases first.
  for (int shift : {1, 3, 13, 25}) {
    const auto peer = RunPeerText("/usr/games/caesar " + std::to_string(shift), text);
    ASSERT_TRUE(peer.has_value()) << shift;
    EXPECT_EQ(AsciiUpperCase(*peer), CaesarForward(kAZ, shift, text)) << shift;
  }
  const auto rot13 = RunPeerText("/usr/games/rot13", text);
  ASSERT_TRUE(rot13.has_value());
  EXPECT_EQ(AsciiUpperCase(*rot13), CaesarForward(kAZ, 13, text));
}

TEST(CipherPeers, TrForShiftsAndRot47) {
  ZELKOR_REQUIRE_PEER("command -v tr");
  const std::string text = Joined(RandomLines(1052, 200));
  const auto rot47 = RunPeerText("tr '!-~' 'P-~!-O'", text);
  ASSERT_TRUE(rot47.has_value());
  EXPECT_EQ(*rot47, CaesarForward(CharacterRange(33, 126), 47, text));
  // tr's A-Z XYZA-W is the engine's own direction: shift 3.
  const std::string upper = AsciiUpperCase(text);
  const auto back3 = RunPeerText("tr A-Z XYZA-W", upper);
  ASSERT_TRUE(back3.has_value());
  EXPECT_EQ(*back3, CaesarEncrypt(CaesarSetup(kAZ, 3, "", 0), upper));
}

TEST(CipherPeers, CaesarSaladCaesarRot47AndVigenere) {
  ZELKOR_REQUIRE_PEER("command -v node");
  const std::vector<std::string> lines = RandomLines(1053, 150);
  std::mt19937 random(1054);
  std::string input;
  std::vector<std::string> expected;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& text = lines[i];
    switch (i % 3) {
      case 0: {
        const int shift = static_cast<int>(random() % 26);
        input += "Caesar\t" + std::to_string(shift) + "\t" + text + "\n";
        expected.push_back(CaesarForward(kAZ, shift, text));
        break;
      }
      case 1:
        input += "ROT47\t-\t" + text + "\n";
        expected.push_back(CaesarForward(CharacterRange(33, 126), 47, text));
        break;
      default: {
        std::string key;
        for (int j = 1 + random() % 9; j > 0; --j) key += static_cast<char>('A' + random() % 26);
        input += "Vigenere\t" + key + "\t" + text + "\n";
        // caesar-salad keeps the case and uses no key letter on other
        // characters: mode 0 without the advance option.
        expected.push_back(VigenereEncrypt(text, key, TVigenereOptions{false, false, 0}));
        break;
      }
    }
  }
  const auto peer = RunPeerText(std::string("node ") + ZELKOR_CIPHER_PEER_SCRIPT + " " + ZELKOR_CAESAR_SALAD, input);
  ASSERT_TRUE(peer.has_value()) << "caesar-salad not installed in " << ZELKOR_CAESAR_SALAD;
  const std::vector<std::string> got = SplitLines(*peer);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    const std::string peerText = (i % 3 == 1) ? got[i] : AsciiUpperCase(got[i]);
    EXPECT_EQ(peerText, expected[i]) << "line " << i << ": " << lines[i];
  }
}

}  // namespace
}  // namespace zelkor
