// Sorted word lists of 8-bit Windows-1252 words, ordered and made unique
// ignoring case, as the word-grid code and the digit-file list need them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

// Orders as a dictionary does: first by the letters without case and accents
// (Ä with A, ß as SS), then by the letters without case only. 0 exactly when
// the two are equal ignoring case.
int CompareIgnoringCase(std::string_view a, std::string_view b);

// Words in CompareIgnoringCase order, each once.
class TSortedWords {
 public:
  TSortedWords() = default;
  // Sorted; of words equal ignoring case the first one stays.
  explicit TSortedWords(std::vector<std::string> words);
  // False when an equal word (ignoring case) is there already.
  bool Add(const std::string& word);
  // Index of the word ignoring case, -1 when it is not there.
  int IndexOf(std::string_view word) const;
  size_t Size() const { return words_.size(); }
  const std::string& operator[](size_t i) const { return words_[i]; }
  const std::vector<std::string>& Words() const { return words_; }

 private:
  std::vector<std::string> words_;
};

// The words of a file with one word per line (lines end at CR LF, CR or LF).
// Lines that are empty or hold a blank or a comma are left out: the pair list
// of the word-grid code separates its words with exactly those. Throws
// std::runtime_error when the file cannot be read.
inline constexpr std::uintmax_t kMaxWordListBytes = 16u << 20;
// Throws FileException, also for a file larger than kMaxWordListBytes.
TSortedWords LoadWordList(const std::filesystem::path& file);

}  // namespace zelkor
