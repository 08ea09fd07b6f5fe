// The coordinate pair reader against the tests' independent reading in Python
// (tests/ciphers/coordinate_pair_oracle.py) on the same text, on two kinds of
// pasted text of about 200 KB:
//   BENCH find-coordinate-pair-text ...        ordinary cache descriptions:
//     words, coordinates in several spellings, short numbers and dates;
//   BENCH find-coordinate-pair-digit-runs ...  the same with digit runs of up
//     to 60 digits, where a backtracking engine is at its worst.
// Both read the last pair of the whole text; before timing, the two readings
// must agree.
#include "ciphers/coordinate_pair_finder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_peer_timing.h"

namespace {

using namespace zelkor;

// About `size` characters of cache-description-like text. Digit runs are at
// most `longestRun` digits long.
std::u16string PastedText(std::size_t size, int longestRun, unsigned seed) {
  const char16_t* words[] = {u"the",  u"cache", u"is",  u"hidden", u"near", u"old", u"oak", u"Stage",
                             u"final", u"look", u"for", u"a",      u"small", u"box", u"O",   u"N",
                             u"E",    u"S",     u"W",   u"at",     u"Parkplatz:", u"(Tel.", u"m.", u"km"};
  const char16_t* coordinates[] = {u"N 52° 31.123 E 013° 24.456", u"S 33° 52.123, E 151° 12.456",
                                   u"N52°31,123'\r\nO13°24,456'", u"N 48 08.000 W 011 34.500",
                                   u"N 47° 3.5 E 8° 17.25", u"-33.9248685, 18.4240553",
                                   u"40°41'21.3\"N 74°02'40.2\"W"};
  const char16_t* numbers[] = {u"12.05.2019", u"14:30", u"3,50", u"1.5", u"2", u"250", u"0171 23456", u"1999"};
  std::mt19937 rng(seed);
  std::u16string text;
  while (text.size() < size) {
    switch (rng() % 12) {
      case 0: text += coordinates[rng() % std::size(coordinates)]; break;
      case 1:
        for (std::size_t n = 1 + rng() % longestRun; n > 0; --n) text += char16_t(u'0' + rng() % 10);
        break;
      case 2: text += numbers[rng() % std::size(numbers)]; break;
      default: text += words[rng() % std::size(words)];
    }
    text += (rng() % 8 == 0) ? u"\r\n" : u" ";
  }
  return text;
}

std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += char(c);
    } else {  // the generator uses nothing above U+07FF
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string OurReading(const std::u16string& text) {
  const TCoordinatePair r = ReadCoordinatePair(text);
  char buf[160];
  std::snprintf(buf, sizeof buf, "%d %d %.9f %.9f %zu %zu", static_cast<int>(r.reading), static_cast<int>(r.doubt),
                r.latitude, r.longitude, r.begin, r.end);
  return buf;
}

// Python code that loads the tests' independent reading and the text and
// defines work(): the reading of the whole text.
std::string PythonSetup(const std::filesystem::path& text) {
  return "import sys\n"
         "sys.path.insert(0, '" ZELKOR_SOURCE_DIR "/tests/ciphers')\n"
         "import coordinate_pair_oracle as oracle\n"
         "text = open('" + text.string() + "', encoding='utf-8', newline='').read()\n"
         "def work():\n"
         "    r = oracle.read(text)\n"
         "    return '%d %d %.9f %.9f %d %d' % r[:6]\n";
}

bool Compare(const std::string& name, const std::u16string& text) {
  const auto textPath = std::filesystem::temp_directory_path() / ("zelkor_" + name + ".txt");
  std::ofstream(textPath, std::ios::binary) << Utf8(text);
  const std::string ours = OurReading(text);
  bench::TPythonWorker python(PythonSetup(textPath));
  const bool same = python.Result() == ours;
  if (!same) {
    std::printf("BENCH %s FAILED: the reading differs from Python's\n", name.c_str());
  } else {
    std::vector<bench::Contender> contenders = {
        {"ours", [&] { benchmark::DoNotOptimize(ReadCoordinatePair(text)); }, {}},
        {"python", nullptr, {}, [&] { return python.Timed(); }},
    };
    bench::CompareInRounds(name, contenders, 11, 1, "chars=" + std::to_string(text.size()));
  }
  std::filesystem::remove(textPath);
  return same;
}

}  // namespace

int main() {
  const bool text = Compare("find-coordinate-pair-text", PastedText(200 * 1024, 4, 11));
  const bool runs = Compare("find-coordinate-pair-digit-runs", PastedText(200 * 1024, 60, 7));
  return text && runs ? 0 : 1;
}
