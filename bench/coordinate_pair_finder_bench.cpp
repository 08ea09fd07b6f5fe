// The coordinate pair finder against Python's re on the same pattern and text,
// on two kinds of pasted text of about 200 KB:
//   BENCH find-coordinate-pair-text ...        ordinary cache descriptions:
//     words, coordinates in several spellings, short numbers and dates;
//   BENCH find-coordinate-pair-digit-runs ...  the same with digit runs of up
//     to 60 digits, where a backtracking engine is at its worst.
// Ours finds every match and reads the last pair (FindCoordinatePair); Python
// runs finditer over the text and reads both groups of every match. Before
// timing, the match lists of both sides must agree.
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
                                   u"N 47° 3.5 E 8° 17.25"};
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

std::string OurSpans(const std::u16string& text) {
  std::string out;
  for (const auto& m : FindCoordinatePairMatches(text)) {
    out += std::to_string(m.latitude_begin) + " " + std::to_string(m.latitude_end) + " " +
           std::to_string(m.longitude_begin) + " " + std::to_string(m.longitude_end) + ";";
  }
  return out;
}

// Python code that reads the pattern and the text and defines work(): the
// spans of every match when `spans`, else the groups of every match read.
std::string PythonSetup(const std::filesystem::path& pattern, const std::filesystem::path& text, bool spans) {
  return "import re\n"
         "p = open('" + pattern.string() + "', encoding='utf-8').read()\n"
         "p = p.replace(r'\\d', '[0-9]').replace(r'[\\s,]', '[ \\t\\n\\r\\f,]')\n"
         "regex = re.compile(p)\n"
         "text = open('" + text.string() + "', encoding='utf-8', newline='').read()\n" +
         (spans ? "def work():\n"
                  "    return ''.join('%d %d %d %d;' % (m.start(1), m.end(1), m.start(2), m.end(2))\n"
                  "                   for m in regex.finditer(text))\n"
                : "def work():\n"
                  "    last = None\n"
                  "    for m in regex.finditer(text): last = (m.group(1), m.group(2))\n"
                  "    return ''\n");
}

bool Compare(const std::string& name, const std::u16string& text) {
  const auto folder = std::filesystem::temp_directory_path();
  const auto textPath = folder / ("zelkor_" + name + ".txt");
  const auto patternPath = folder / ("zelkor_" + name + "_pattern.txt");
  std::ofstream(textPath, std::ios::binary) << Utf8(text);
  std::ofstream(patternPath, std::ios::binary) << Utf8(std::u16string(CoordinatePairPattern));
  const std::string spans = OurSpans(text);
  const bool same = bench::TPythonWorker(PythonSetup(patternPath, textPath, true)).Result() == spans;
  if (!same || spans.empty()) {
    std::printf("BENCH %s FAILED: the matches differ from Python's re\n", name.c_str());
  } else {
    bench::TPythonWorker python(PythonSetup(patternPath, textPath, false));
    std::vector<bench::Contender> contenders = {
        {"ours",
         [&] {
           double latitude = 0, longitude = 0;
           benchmark::DoNotOptimize(FindCoordinatePair(text, CoordinatePairPattern, latitude, longitude));
         },
         {}},
        {"python-re", nullptr, {}, [&] { return python.Timed(); }},
    };
    bench::CompareInRounds(name, contenders, 11, 1, "chars=" + std::to_string(text.size()));
  }
  std::filesystem::remove(textPath);
  std::filesystem::remove(patternPath);
  return same;
}

}  // namespace

int main() {
  const bool text = Compare("find-coordinate-pair-text", PastedText(200 * 1024, 4, 11));
  const bool runs = Compare("find-coordinate-pair-digit-runs", PastedText(200 * 1024, 60, 7));
  return text && runs ? 0 : 1;
}
