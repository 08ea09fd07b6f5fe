// The coordinate pair reader on two kinds of pasted text of about 200 KB:
//   BENCH find-coordinate-pair-text ...        ordinary cache descriptions:
//     words, coordinates in several spellings, HTML entities and tags, NMEA
//     sentences, short numbers and dates;
//   BENCH find-coordinate-pair-digit-runs ...  the same with digit runs of up
//     to 60 digits, where a backtracking engine is at its worst.
// The peer is Python's re module finding every number, mark and letter of a
// position in the same text (a lower bound of a reading in Python). And the
// reader stays linear in the length of the text:
//   BENCH find-coordinate-pair-linear ...  the text ten times in one read
//     against ten reads of the text: a ratio near 1.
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
                                   u"N 48&deg; 51.496<br />E 002&deg; 17.670",
                                   u"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
                                   u"<coordinates>2.2944991,48.8582602,0</coordinates>",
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

// Python code that reads the text and defines work(): every number with its
// marks, signs and hemisphere letters.
std::string PythonSetup(const std::filesystem::path& text) {
  return "import re\n"
         "pattern = re.compile(r'[NSEWO]?\\s*[-+\\u2212]?\\d+(?:[.,]\\d+)?\\s*[\\u00b0\\'\\\"]?')\n"
         "text = open('" + text.string() + "', encoding='utf-8', newline='').read()\n"
         "def work():\n"
         "    return str(len(pattern.findall(text)))\n";
}

void Compare(const std::string& name, const std::u16string& text) {
  const auto textPath = std::filesystem::temp_directory_path() / ("zelkor_" + name + ".txt");
  std::ofstream(textPath, std::ios::binary) << Utf8(text);
  bench::TPythonWorker python(PythonSetup(textPath));
  std::vector<bench::Contender> contenders = {
      {"ours", [&] { benchmark::DoNotOptimize(ReadCoordinatePair(text)); }, {}},
      {"python-re", nullptr, {}, [&] { return python.Timed(); }},
  };
  bench::CompareInRounds(name, contenders, 11, 1, "chars=" + std::to_string(text.size()));
  std::filesystem::remove(textPath);
}

// One read of the text ten times over against ten reads of the text.
void CompareLinear(const std::u16string& text) {
  std::u16string tenfold;
  for (int i = 0; i < 10; ++i) tenfold += text;
  std::vector<bench::Contender> contenders = {
      {"ours", [&] { benchmark::DoNotOptimize(ReadCoordinatePair(tenfold)); }, {}},
      {"ten-reads", [&] {
         for (int i = 0; i < 10; ++i) benchmark::DoNotOptimize(ReadCoordinatePair(text));
       }, {}},
  };
  bench::CompareInRounds("find-coordinate-pair-linear", contenders, 5, 1, "chars=" + std::to_string(tenfold.size()));
}

}  // namespace

int main() {
  Compare("find-coordinate-pair-text", PastedText(200 * 1024, 4, 11));
  const std::u16string runs = PastedText(200 * 1024, 60, 7);
  Compare("find-coordinate-pair-digit-runs", runs);
  CompareLinear(runs);
  return 0;
}
