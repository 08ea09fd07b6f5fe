// RC4 side by side with independent implementations on random keys: Python's
// pycryptodome (keys of 5 to 256 bytes) and cryptography (keys of 5, 7, 8,
// 10, 16, 20, 24 or 32 bytes), and OpenSSL's command line (its legacy
// provider; -rc4-40 takes 5-byte keys, -rc4 16-byte ones).
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ciphers/rc4.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

using test_support::RunPeerText;
using test_support::RunPython;
using test_support::LowerHex;
using test_support::SplitLines;

// Fills a string with n bytes from the caller's generator, zero bytes and line ends included, so
// what it returns can only go to a line-based peer as hexadecimal. Each call moves the generator
// on, so adding or reordering calls changes all later cases.
std::string RandomBytes(std::mt19937& draw, size_t n) {
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(draw() % 256);
  return bytes;
}

TEST(Rc4Peers, PythonLibraries) {
  ZELKOR_REQUIRE_PEER(test_support::DebianPython() + " -c 'import Cryptodome.Cipher.ARC4'");
  ZELKOR_REQUIRE_PEER(test_support::DebianPython() + " -c 'import cryptography'");
  std::mt19937 draw(6229);
  std::vector<std::pair<std::string, std::string>> cases;
  std::string input;
  for (int i = 0; i < 120; ++i) {
    static const size_t kCommonLengths[] = {5, 7, 8, 10, 16, 20, 24, 32};
    // Odd cases walk the table in order: i = 1 gives 5 bytes, i = 15 gives 32, and i = 17 starts
    // again at 5. Case 0 takes the longest key, 256 bytes, and the other even cases draw 5 to 256.
    const size_t keyLength = i % 2 ? kCommonLengths[i / 2 % 8] : i == 0 ? 256 : 5 + draw() % 252;
    cases.emplace_back(RandomBytes(draw, keyLength), RandomBytes(draw, draw() % 700));
    // The text may be empty, which leaves only the key on the line; the script then fills in an
    // empty second field.
    input += LowerHex(cases.back().first) + " " + LowerHex(cases.back().second) + "\n";
  }
  // Prints two words per case, so the reader below can split at blanks: "." stands for an empty
  // result and "-" for a key length that cryptography does not take.
  const auto out = RunPython(R"(
import sys
from Cryptodome.Cipher import ARC4
try:
    from cryptography.hazmat.decrepit.ciphers.algorithms import ARC4 as Arc4Algorithm
except ImportError:
    from cryptography.hazmat.primitives.ciphers.algorithms import ARC4 as Arc4Algorithm
from cryptography.hazmat.primitives.ciphers import Cipher
for line in sys.stdin:
    key, data = (bytes.fromhex(part) for part in (line.split() + [''])[:2])
    one = ARC4.new(key).encrypt(data)
    two = '-'
    if len(key) * 8 in Arc4Algorithm.key_sizes:
        two = Cipher(Arc4Algorithm(key), mode=None).encryptor().update(data).hex()
    print(one.hex() or '.', two or '.')
)", input);
  ASSERT_TRUE(out.has_value());
  const std::vector<std::string> lines = SplitLines(*out);
  ASSERT_EQ(lines.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    // The pairs hold key then text, while Rc4Crypt takes the text first.
    std::string ours = LowerHex(Rc4Crypt(cases[i].second, cases[i].first));
    if (ours.empty()) ours = ".";  // an empty text prints as "."
    std::istringstream peers(lines[i]);
    std::string pycryptodome, cryptography;
    peers >> pycryptodome >> cryptography;
    EXPECT_EQ(ours, pycryptodome) << "key " << LowerHex(cases[i].first);
    // cryptography takes only some key lengths; those of the odd cases.
    if (i % 2) {
      // Without this check a "-" would silently skip the comparison below. Even cases may also hit
      // a supported length and are then compared too.
      EXPECT_NE(cryptography, "-") << "key " << LowerHex(cases[i].first);
    }
    if (cryptography != "-") {
      EXPECT_EQ(ours, cryptography) << "key " << LowerHex(cases[i].first);
    }
  }
}

TEST(Rc4Peers, OpensslCommandLine) {
  ZELKOR_REQUIRE_PEER("command -v openssl");
  std::mt19937 draw(40);
  for (int i = 0; i < 6; ++i) {
    // The key length must match the cipher name chosen in the command: 5 bytes for -rc4-40, 16 for
    // -rc4.
    const bool short_key = i % 2 == 0;
    const std::string key = RandomBytes(draw, short_key ? 5 : 16);
    const std::string data = RandomBytes(draw, 1 + draw() % 300);
    // With -K the key is used directly, with no password or salt header, so the output is as long
    // as the input and can be compared whole.
    const auto out = RunPeerText(std::string("openssl enc ") + (short_key ? "-rc4-40" : "-rc4") + " -K " + LowerHex(key) +
                                     " -provider legacy -provider default 2>/dev/null",
                                 data);
    ASSERT_TRUE(out.has_value()) << LowerHex(key);
    EXPECT_EQ(LowerHex(*out), LowerHex(Rc4Crypt(data, key))) << LowerHex(key);
  }
}

}  // namespace
}  // namespace zelkor
