// Number systems against Python's exact integers: standard digit sets (bases
// 2 to 36 as Python's int() reads them) and published alphabets (Base32 of
// RFC 4648, Base58), on seeded random values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "codes/number_system.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

using test_support::RunPython;
using test_support::SplitLines;

struct System {
  std::string spec;
  std::string digits;  // the digit alphabet, written out, for Python
};

std::vector<System> Systems() {
  const std::string standard = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::vector<System> systems;
  for (int base = 2; base <= 36; ++base) {
    std::string spec = base <= 10 ? "0.." + std::string(1, standard[base - 1])
                                  : "0..9A.." + std::string(1, standard[base - 1]);
    if (base == 2) spec = "01";
    if (base == 11) spec = "0..9A";
    systems.push_back({spec, standard.substr(0, base)});
  }
  systems.push_back({"A..Z2..7", "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567"});
  systems.push_back({"1..9A..HJ..NP..Za..km..z",
                     "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz"});
  return systems;
}

// Python writes |value| in the digits and reads the text back with int()
// where the alphabet is a standard one ("text back" a line; the value itself
// as "back" elsewhere). Bases 2, 8 and 16 are written by Python's own integer
// formatting ("b", "o", "X"), the other systems by divmod; integers of any
// length.
constexpr const char* kNumberSystemPeer = R"(
import sys
sys.set_int_max_str_digits(0) if hasattr(sys, 'set_int_max_str_digits') else None
standard = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ'
def write(n, digits):
    b = len(digits); s = ''
    while n > 0:
        n, d = divmod(n, b); s = digits[d] + s
    return s
for line in sys.stdin:
    digits, value = line.split()
    n = abs(int(value))
    b = len(digits)
    readable = digits == standard[:b]
    if readable and b in (2, 8, 16):
        text = format(n, {2: 'b', 8: 'o', 16: 'X'}[b]) if n else ''
    else:
        text = write(n, digits)
    back = int(text, b) if readable and text else n
    print(text if text else '-', back)
)";

// A value in one of the systems, as a line of the peer's input gives it.
struct Case {
  std::size_t system;
  double value;
};

// The peer's answer for each line of input, one line each.
void RunPeer(const std::string& input, std::vector<std::string>& lines) {
  const auto out = RunPython(kNumberSystemPeer, input);
  ASSERT_TRUE(out) << "python3 failed: tools/setup.sh installs it";
  lines = SplitLines(*out);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')));
}

// The digits of an answer line ("-" stands for none).
std::string PeerDigits(const std::string& line) {
  const std::string digits = line.substr(0, line.find(' '));
  return digits == "-" ? "" : digits;
}

TEST(NumberSystemPeer, ConversionsMatchPythonIntegers) {
  std::mt19937_64 rng(52);
  const auto systems = Systems();
  std::vector<Case> cases;
  std::string input;
  for (int i = 0; i < 4000; ++i) {
    const std::size_t s = rng() % systems.size();
    // Whole values below 2^52, where every base is exact; some negative.
    const int bits = 1 + static_cast<int>(rng() % 52);
    int64_t n = static_cast<int64_t>(rng() >> (64 - bits));
    if (rng() % 4 == 0) n = -n;
    cases.push_back({s, static_cast<double>(n)});
    input += systems[s].digits + " " + std::to_string(n) + "\n";
  }
  std::vector<std::string> lines;
  ASSERT_NO_FATAL_FAILURE(RunPeer(input, lines));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const System& system = systems[cases[i].system];
    const std::string expected = PeerDigits(lines[i]);
    double back = 0;  // what int() read back
    std::istringstream(lines[i].substr(lines[i].find(' ') + 1)) >> back;
    std::string text;
    ASSERT_EQ(DezimalToBasis(system.spec, cases[i].value, text), nsOk) << system.spec;
    ASSERT_EQ(text, expected) << system.spec << " " << cases[i].value;
    double value = -1;
    ASSERT_EQ(BasisToDezimal(system.spec, text, value), nsOk) << system.spec << " " << text;
    ASSERT_EQ(value, back) << system.spec << " " << text;
  }
}

TEST(NumberSystemPeer, BasesUpTo16MatchBc) {
  ZELKOR_REQUIRE_PEER("command -v bc");
  // bc writes bases up to 16 with the digits 0-9 and A-F, as our standard
  // digit sets do; no output line of a value below 2^52 reaches its wrap.
  std::mt19937_64 rng(16);
  const auto systems = Systems();
  std::vector<std::pair<int, double>> cases;
  std::string input;
  for (int i = 0; i < 3000; ++i) {
    const int base = 2 + static_cast<int>(rng() % 15);
    const int bits = 1 + static_cast<int>(rng() % 52);
    const int64_t n = 1 + static_cast<int64_t>(rng() >> (64 - bits)) % ((int64_t{1} << 52) - 1);
    cases.emplace_back(base, static_cast<double>(n));
    input += "obase=" + std::to_string(base) + "\n" + std::to_string(n) + "\n";
  }
  const auto out = test_support::RunPeerText("bc", input);
  ASSERT_TRUE(out);
  const auto lines = SplitLines(*out);
  ASSERT_EQ(lines.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const System& system = systems[static_cast<std::size_t>(cases[i].first - 2)];
    std::string text;
    ASSERT_EQ(DezimalToBasis(system.spec, cases[i].second, text), nsOk);
    ASSERT_EQ(text, lines[i]) << system.spec << " " << cases[i].second;
  }
}

TEST(NumberSystemPeer, PowerOfTwoBasesStayExactUpTo2Pow63) {
  std::mt19937_64 rng(63);
  std::vector<double> values;
  std::string input;
  for (int i = 0; i < 500; ++i) {
    // Whole doubles between 2^52 and 2^63: exact in every power-of-two base.
    const double v = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 11));
    values.push_back(v);
    std::ostringstream line;
    line.precision(0);
    line << std::fixed << "0123456789ABCDEF " << v << "\n";
    input += line.str();
  }
  std::vector<std::string> lines;
  ASSERT_NO_FATAL_FAILURE(RunPeer(input, lines));
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::string text;
    ASSERT_EQ(DezimalToBasis("0..9A..F", values[i], text), nsOk);
    ASSERT_EQ(text, PeerDigits(lines[i])) << values[i];
  }
}

// DEZIMALTOBASIS gives every digit of any whole double it takes (below
// 2^63), in every base: the far end, both sides of 2^53 and seeded values at
// every magnitude, against Python's exact integers; 2^63 is refused.
TEST(NumberSystemPeer, EveryBaseExactUpTo2Pow63) {
  std::mt19937_64 rng(253);
  auto systems = Systems();
  systems.push_back({"0..9A..Za..z", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"});
  std::vector<double> values = {std::ldexp(1, 53) - 1, std::ldexp(1, 53), std::ldexp(1, 53) + 2, std::ldexp(1, 62),
                                std::nextafter(std::ldexp(1, 63), 0), -std::ldexp(1, 62), 1, 0};
  for (int i = 0; i < 400; ++i) {
    const int bits = 1 + static_cast<int>(rng() % 63);
    values.push_back(static_cast<double>(rng() >> (64 - bits)));
  }
  std::vector<Case> cases;
  std::string input;
  for (std::size_t s = 0; s < systems.size(); ++s) {
    for (double v : values) {
      cases.push_back({s, v});
      input += systems[s].digits + " " + std::to_string(static_cast<uint64_t>(std::fabs(v))) + "\n";
    }
  }
  std::vector<std::string> lines;
  ASSERT_NO_FATAL_FAILURE(RunPeer(input, lines));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const System& system = systems[cases[i].system];
    const std::string expected = PeerDigits(lines[i]);
    std::string text;
    ASSERT_EQ(DezimalToBasis(system.spec, cases[i].value, text), nsOk) << system.spec;
    ASSERT_EQ(text, expected) << system.spec << " " << std::to_string(cases[i].value);
  }
  for (const System& system : systems) {
    std::string text = "x";
    EXPECT_EQ(DezimalToBasis(system.spec, std::ldexp(1, 63), text), nsOutOfRange) << system.spec;
    EXPECT_EQ(text, "");
  }
}

// The number base tool converts whole numbers exactly at any length its
// fields hold, against the peer's exact integers.
TEST(NumberSystemPeer, WholeNumbersOfAnyLengthConvertExactly) {
  std::mt19937_64 rng(2024);
  const auto systems = Systems();
  // Values beyond what a double holds exactly, beyond 64 bits, and as long
  // as a field holds (4096 decimal digits).
  std::vector<std::string> values = {"0", "1", "9007199254740993", "18446744073709551615", "18446744073709551616",
                                     "18446744073709551617", "340282366920938463463374607431768211457",
                                     std::string(4096, '9'), "1" + std::string(1000, '0')};
  for (int i = 0; i < 300; ++i) {
    std::string digits(1 + rng() % 700, '0');
    for (char& c : digits) c = static_cast<char>('0' + rng() % 10);
    digits[0] = static_cast<char>('1' + rng() % 9);
    values.push_back(digits);
  }
  struct Case {
    std::size_t system;
    std::string value;
  };
  std::vector<Case> cases;
  std::string input;
  for (std::size_t v = 0; v < values.size(); ++v) {
    // Every value in base 2, 8, 10 and 16, and in two other systems.
    for (std::size_t s : {std::size_t{0}, std::size_t{6}, std::size_t{8}, std::size_t{14},
                          static_cast<std::size_t>(rng() % systems.size()),
                          static_cast<std::size_t>(rng() % systems.size())}) {
      cases.push_back({s, values[v]});
      input += systems[s].digits + " " + values[v] + "\n";
    }
  }
  std::vector<std::string> lines;
  ASSERT_NO_FATAL_FAILURE(RunPeer(input, lines));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const System& system = systems[cases[i].system];
    const std::string expected = PeerDigits(lines[i]);
    ASSERT_EQ(lines[i].substr(lines[i].find(' ') + 1), cases[i].value) << "the peer read back another number";
    std::string text;
    ASSERT_EQ(DecimalDigitsToBasis(system.spec, cases[i].value, text), nsOk) << system.spec;
    ASSERT_EQ(text, expected) << system.spec << " " << cases[i].value;
    std::string back;
    ASSERT_EQ(BasisToDecimalDigits(system.spec, text, back), nsOk) << system.spec << " " << text;
    ASSERT_EQ(back, cases[i].value) << system.spec << " " << text;
  }
}

}  // namespace
}  // namespace zelkor
