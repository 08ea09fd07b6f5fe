#include "codes/word_list.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "framework/file_error.h"
#include "framework/text_utils.h"

namespace zelkor {
namespace {

unsigned char UpperCp1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  switch (c) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    case 0xFF: return 0x9F;  // ÿ
    default: return c;
  }
}

// The upper-case letters without accents; ligatures and ß spelt out.
std::string PrimaryKey(std::string_view word) {
  std::string key;
  key.reserve(word.size());
  for (char ch : word) {
    const unsigned char c = UpperCp1252(static_cast<unsigned char>(ch));
    if (c >= 0xC0 && c <= 0xC5) key += 'A';
    else if (c == 0xC6) key += "AE";
    else if (c == 0xC7) key += 'C';
    else if (c >= 0xC8 && c <= 0xCB) key += 'E';
    else if (c >= 0xCC && c <= 0xCF) key += 'I';
    else if (c == 0xD0) key += 'D';
    else if (c == 0xD1) key += 'N';
    else if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8) key += 'O';
    else if (c >= 0xD9 && c <= 0xDC) key += 'U';
    else if (c == 0xDD || c == 0x9F) key += 'Y';
    else if (c == 0xDE) key += "TH";
    else if (c == 0xDF) key += "SS";
    else if (c == 0x8A) key += 'S';
    else if (c == 0x8C) key += "OE";
    else if (c == 0x8E) key += 'Z';
    else key += static_cast<char>(c);
  }
  return key;
}

int CompareBytes(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::string Folded(std::string_view word) {
  std::string folded(word);
  for (char& ch : folded) ch = static_cast<char>(UpperCp1252(static_cast<unsigned char>(ch)));
  return folded;
}

}  // namespace

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const int primary = CompareBytes(PrimaryKey(a), PrimaryKey(b));
  return primary != 0 ? primary : CompareBytes(Folded(a), Folded(b));
}

bool TSortedWords::Add(const std::string& word) {
  const auto at = std::lower_bound(words_.begin(), words_.end(), word,
                                   [](const std::string& x, const std::string& y) { return CompareIgnoringCase(x, y) < 0; });
  if (at != words_.end() && CompareIgnoringCase(*at, word) == 0) return false;
  words_.insert(at, word);
  return true;
}

int TSortedWords::IndexOf(std::string_view word) const {
  const auto at = std::lower_bound(words_.begin(), words_.end(), word,
                                   [](const std::string& x, std::string_view y) { return CompareIgnoringCase(x, y) < 0; });
  if (at == words_.end() || CompareIgnoringCase(*at, word) != 0) return -1;
  return static_cast<int>(at - words_.begin());
}

TSortedWords::TSortedWords(std::vector<std::string> words) {
  // Keys computed once per word: sorting a list of hundreds of thousands of
  // words stays quick.
  struct Keyed {
    std::string primary, folded, word;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(words.size());
  for (std::string& w : words) keyed.push_back({PrimaryKey(w), Folded(w), std::move(w)});
  // Stable: of words equal ignoring case, the first in the file is kept.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return a.primary != b.primary ? a.primary < b.primary : a.folded < b.folded;
  });
  for (size_t i = 0; i < keyed.size(); ++i) {
    if (i > 0 && keyed[i].folded == keyed[i - 1].folded) continue;
    words_.push_back(std::move(keyed[i].word));
  }
}

TSortedWords LoadWordList(const std::filesystem::path& file) {
  // Through the one text decoder: a list saved as UTF-8 or UTF-16 gives the
  // same words as one in Windows-1252.
  const std::string text = LoadTextFile(file, TFileCap{kMaxWordListBytes, "word list"});
  // Empty lines are dropped anyway, so every CR and LF simply ends a line.
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    if (end > start) {
      std::string line = text.substr(start, end - start);
      if (line.find_first_of(" ,") == std::string::npos) words.push_back(std::move(line));
    }
    start = end + 1;
  }
  return TSortedWords(std::move(words));
}

}  // namespace zelkor
