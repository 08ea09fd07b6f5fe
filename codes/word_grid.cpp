/*
 * Hides a picture in word pairs and redraws it. Encoding splits the grid into lines, draws one
 * sorted word set for the columns and another for the rows, and writes a shuffled pair for each
 * '#'. Decoding collects the pairs, sorts their column and row words again and uses each word's
 * position as its coordinate. The two directions fit together because TSortedWords puts the words
 * in the same order on both sides.
 */
#include "codes/word_grid.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "codes/word_list.h"

namespace zelkor {
namespace {

// Lines split at CR LF, CR or LF; a line break at the very end starts no
// further line, so "#.\r\n##\r\n" holds two lines and "" none.
std::vector<std::string_view> GridLines(std::string_view text) {
  // The views point into text, which must outlive them.
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    // Steps over the LF of a CR LF; otherwise each such break would add an empty line and the
    // widths would differ.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
  }
  return lines;
}

// count distinct words of the list, uniformly at random, in list order.
TSortedWords DrawWords(const TSortedWords& list, size_t count, std::mt19937& random) {
  // A partial shuffle: step i swaps a random index from the not yet used part into place i, so no
  // index is taken twice. count must not exceed the list's size, which SchiffeEncode checks
  // beforehand.
  std::vector<size_t> index(list.Size());
  for (size_t i = 0; i < index.size(); ++i) index[i] = i;
  std::vector<std::string> chosen;
  for (size_t i = 0; i < count; ++i) {
    std::uniform_int_distribution<size_t> pick(i, index.size() - 1);
    std::swap(index[i], index[pick(random)]);
    chosen.push_back(list[index[i]]);
  }
  return TSortedWords(std::move(chosen));
}

bool IsBlank(char c) { return c == ' ' || c == '\r' || c == '\n'; }

class PairReader {
 public:
  PairReader(std::string_view text, int32_t maxWordLength) : text_(text), maxWordLength_(maxWordLength) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  bool At(char c) const { return !AtEnd() && text_[pos_] == c; }
  void Next() { ++pos_; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
  }
  // Stops at a blank, a comma or the end without consuming it, and may return an empty word. The
  // limit counts bytes: with 3, "Tiger" becomes "Tig".
  std::string Token() {
    const size_t start = pos_;
    while (!AtEnd() && !IsBlank(text_[pos_]) && text_[pos_] != ',') ++pos_;
    std::string word(text_.substr(start, pos_ - start));
    if (maxWordLength_ > 0 && word.size() > static_cast<size_t>(maxWordLength_)) word.resize(maxWordLength_);
    return word;
  }

 private:
  std::string_view text_;
  int32_t maxWordLength_;
  size_t pos_ = 0;
};

}  // namespace

int32_t SchiffeEncode(const std::filesystem::path& wordFile, std::string_view grid, int32_t, std::string& code,
                      std::mt19937& random) {
  code.clear();
  std::error_code error;
  // The error_code form does not throw, so a missing path and a folder both end here.
  if (!std::filesystem::is_regular_file(wordFile, error)) return kSchiffeNoWordFile;
  const TSortedWords list = LoadWordList(wordFile);
  const std::vector<std::string_view> lines = GridLines(grid);
  if (lines.empty()) return kSchiffeNoLine;
  const size_t width = lines[0].size();
  for (std::string_view line : lines) {
    if (line.size() != width) return kSchiffeUnequalLines;
  }
  // Columns and rows are drawn separately and may share words, so a grid of 10 by 6 needs 10
  // words, not 16.
  if (list.Size() < width || list.Size() < lines.size()) return kSchiffeTooFewWords;

  const TSortedWords columns = DrawWords(list, width, random);
  const TSortedWords rows = DrawWords(list, lines.size(), random);
  std::vector<std::string> entries;
  for (size_t r = 0; r < lines.size(); ++r) {
    for (size_t c = 0; c < width; ++c) {
      if (lines[r][c] == '#') entries.push_back(columns[c] + "," + rows[r] + "\r\n");
    }
  }
  // Without this the pairs would stand row by row, in the picture's own order.
  std::shuffle(entries.begin(), entries.end(), random);
  for (const std::string& entry : entries) code += entry + "\r\n";
  return kSchiffeEncoded;
}

std::string SchiffeDecode(std::string_view code, int32_t maxWordLength) {
  PairReader reader(code, maxWordLength);
  std::vector<std::pair<std::string, std::string>> pairs;
  std::vector<std::string> columnWords, rowWords;
  while (!reader.AtEnd()) {
    reader.SkipBlanks();
    std::string column = reader.Token();
    reader.SkipBlanks();
    if (!reader.At(',')) continue;  // a word without its pair is dropped
    reader.Next();
    // No blanks skipped here: "Hund, Katze" pairs Hund with the empty word.
    std::string row = reader.Token();
    // Copied first, because the pair takes over both strings two lines further on.
    columnWords.push_back(column);
    rowWords.push_back(row);
    pairs.emplace_back(std::move(column), std::move(row));
  }
  // For "B,x A,y" the columns sort to A, B and the rows to x, y, so the pairs mark row 0 column 1
  // and row 1 column 0: ".#" above "#.".
  const TSortedWords columns(std::move(columnWords));
  const TSortedWords rows(std::move(rowWords));
  // Checked before the grid is allocated, as n pairs can name n * n cells: 2000 pairs of distinct
  // words just pass, 2001 are refused.
  if (static_cast<int64_t>(columns.Size()) * static_cast<int64_t>(rows.Size()) > kMaxDecodedCells) {
    throw WordGridTooLarge("The pair list names " + std::to_string(columns.Size()) + " columns and " +
                           std::to_string(rows.Size()) + " rows");
  }
  std::vector<std::string> grid(rows.Size(), std::string(columns.Size(), '.'));
  // Both lookups succeed because the sets were built from these same pairs; a repeated pair marks
  // the same cell again.
  for (const auto& [column, row] : pairs) grid[rows.IndexOf(row)][columns.IndexOf(column)] = '#';
  std::string result;
  for (const std::string& line : grid) result += line + "\r\n";
  return result;
}

}  // namespace zelkor
