/*
 * Carries one symbol from text to picture through shared members: SizeIndex picks the row of the
 * size table, list_ gathers the code words, and later steps read what earlier ones left there.
 * Padding brings the list to exactly the size's capacity; the check words are then appended to the
 * same list, so they must be added once, after the padding. BuildMatrix records which word and bit
 * each cell shows, FillModules looks those bits up, and Paint draws them within the patterns
 * SymbolModules adds.
 */
#include "codes/data_matrix.h"

#include <algorithm>

#include "framework/text_encoding.h"

namespace zelkor {
namespace {

// Rows, columns, data regions vertically and horizontally, error-correction
// words and interleaved blocks: the 24 square sizes, then the 6 rectangular.
constexpr TDataMatrixSize kSizes[TDataMatrix::SizeCount] = {
    {10, 10, 1, 1, 5, 1},       {12, 12, 1, 1, 7, 1},       {14, 14, 1, 1, 10, 1},     {16, 16, 1, 1, 12, 1},
    {18, 18, 1, 1, 14, 1},      {20, 20, 1, 1, 18, 1},      {22, 22, 1, 1, 20, 1},     {24, 24, 1, 1, 24, 1},
    {26, 26, 1, 1, 28, 1},      {32, 32, 2, 2, 36, 1},      {36, 36, 2, 2, 42, 1},     {40, 40, 2, 2, 48, 1},
    {44, 44, 2, 2, 56, 1},      {48, 48, 2, 2, 68, 1},      {52, 52, 2, 2, 84, 2},     {64, 64, 4, 4, 112, 2},
    {72, 72, 4, 4, 144, 4},     {80, 80, 4, 4, 192, 4},     {88, 88, 4, 4, 224, 4},    {96, 96, 4, 4, 272, 4},
    {104, 104, 4, 4, 336, 6},   {120, 120, 6, 6, 408, 6},   {132, 132, 6, 6, 496, 8},  {144, 144, 6, 6, 620, 10},
    {8, 18, 1, 1, 7, 1},        {8, 32, 1, 2, 11, 1},       {12, 26, 1, 1, 14, 1},     {12, 36, 1, 2, 18, 1},
    {16, 36, 1, 2, 24, 1},      {16, 48, 1, 2, 28, 1},
};

constexpr std::uint8_t kFirstPad = 129;

// Each region loses two modules per direction to its finder and clock patterns: 32x32 with 2 x 2
// regions leaves (32 - 4) / 2 = 14.
int RegionHeight(const TDataMatrixSize& s) { return (s.rows - 2 * s.regionsVertical) / s.regionsVertical; }
int RegionWidth(const TDataMatrixSize& s) { return (s.columns - 2 * s.regionsHorizontal) / s.regionsHorizontal; }

}  // namespace

// An index outside the table gives the nearest entry, so -1 reads as 10x10, while SizeText and
// DataCapacity answer it with empty and 0.
const TDataMatrixSize& TDataMatrix::Size(int index) { return kSizes[std::clamp(index, 0, SizeCount - 1)]; }

std::string TDataMatrix::SizeText(int index) {
  if (index < 0 || index >= SizeCount) return {};
  return std::to_string(kSizes[index].rows) + "x" + std::to_string(kSizes[index].columns);
}

int TDataMatrix::DataCapacity(int index) {
  if (index < 0 || index >= SizeCount) return 0;
  const TDataMatrixSize& s = kSizes[index];
  const int mappingRows = RegionHeight(s) * s.regionsVertical;
  const int mappingColumns = RegionWidth(s) * s.regionsHorizontal;
  // For 12x12 the mapping is 10 x 10: 100 / 8 = 12 whole words, less 7 check words, holds 5. The 4
  // modules left over carry no word.
  return mappingRows * mappingColumns / 8 - s.errorWords;
}

int TDataMatrix::ChooseSize(int count) {
  SizeIndex = -1;
  int best = 0;
  for (int i = 0; i < SizeCount; ++i) {
    const int spare = DataCapacity(i) - count;
    // The strict comparison keeps the lower index on a tie: 5 words fit both 12x12 and 8x18 with
    // none spare, and 12x12 wins.
    if (spare >= 0 && (SizeIndex < 0 || spare < best)) {
      SizeIndex = i;
      best = spare;
    }
  }
  return SizeIndex;
}

void TDataMatrix::EncodeText(int encodation, std::string_view text) {
  utf8_ = std::any_of(text.begin(), text.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 0x80 && code <= 0x9F;
  });
  if (!utf8_) {
    Encode(encodation, text);
    return;
  }
  // The designator must precede the text it describes, and goes in before Encode can latch out of
  // ASCII.
  list_.AddEci(kEciUtf8);
  Encode(encodation, Cp1252ToUtf8(text));
}

std::string TDataMatrix::HeldText() const { return utf8_ ? Utf8ToCp1252(list_.HeldText()) : list_.HeldText(); }

void TDataMatrix::AddPadding() {
  if (!ValidSize()) return;
  const int capacity = DataCapacity(SizeIndex);
  std::vector<std::uint8_t>& words = list_.MutableWords();
  // Cutting keeps the symbol well formed but loses the end of the data; a size from
  // ChooseSize(NeededCapacity()) avoids it.
  if (list_.Size() > capacity) {
    words.resize(static_cast<std::size_t>(capacity));
    return;
  }
  if (list_.Size() == capacity) return;
  list_.AddByte(kFirstPad);
  while (list_.Size() < capacity) {
    // Pads after the first are scrambled by their position, counted from 1: at position 3, 149 * 3
    // % 253 = 194, so 129 + 194 + 1 = 324, which wraps to 70.
    const int position = list_.Size() + 1;
    const int value = kFirstPad + (149 * position) % 253 + 1;
    list_.AddByte(static_cast<std::uint8_t>(value <= 254 ? value : value - 254));
  }
}

void TDataMatrix::AddErrorCorrection() {
  if (!ValidSize()) return;
  const TDataMatrixSize& s = kSizes[SizeIndex];
  std::vector<std::uint8_t>& words = list_.MutableWords();
  // Taken before the resize, as every word in the list now counts as data; a second call would
  // treat the check words as data too.
  const int dataCount = list_.Size();
  const int blocks = s.blocks;
  const int checkPerBlock = s.errorWords / blocks;
  words.resize(static_cast<std::size_t>(dataCount + s.errorWords), 0);
  // Each block's words are gathered (every blocks-th word), given their
  // check words, and the check words spread back the same way.
  std::vector<std::uint8_t> block;
  for (int k = 0; k < blocks; ++k) {
    block.clear();
    // Blocks may differ in length by one: 144x144 deals 1558 words to 10 blocks, 156 to each of
    // the first eight and 155 to the last two.
    for (int i = k; i < dataCount; i += blocks) block.push_back(words[static_cast<std::size_t>(i)]);
    const int blockData = static_cast<int>(block.size());
    block.resize(static_cast<std::size_t>(blockData + checkPerBlock), 0);
    ReedSolomonBlock(block.data(), blockData, checkPerBlock);
    for (int j = 0; j < checkPerBlock; ++j)
      words[static_cast<std::size_t>(dataCount + j * blocks + k)] = block[static_cast<std::size_t>(blockData + j)];
  }
}

bool TDataMatrix::BuildMatrix() {
  if (!ValidSize()) return false;
  const TDataMatrixSize& s = kSizes[SizeIndex];
  const int rows = s.rows - 2 * s.regionsVertical;
  const int columns = s.columns - 2 * s.regionsHorizontal;
  // The smallest mapping side in the table is 6, from the 8-row sizes. A refusal leaves the
  // earlier placement as it was.
  if (rows < 6 || columns < 6 || rows % 2 != 0 || columns % 2 != 0) return false;
  mappingRows_ = rows;
  mappingColumns_ = columns;
  placement_.assign(static_cast<std::size_t>(rows) * columns, 0);
  PlaceModules();
  return true;
}

void TDataMatrix::FillModules() {
  const std::vector<std::uint8_t>& words = list_.Words();
  modules_.assign(placement_.size(), 0);
  for (std::size_t i = 0; i < placement_.size(); ++i) {
    const int v = placement_[i];
    // Word 1, bit 1 is stored as 11, so smaller values are the fixed modules, 1 dark and 0 light.
    if (v < 11) {
      modules_[i] = v == 1;
      continue;
    }
    // A value of 28 gives word 17 / 10 = 1 and bit 7, the lowest bit of the second word; a word
    // beyond the list stays light.
    const std::size_t word = static_cast<std::size_t>((v - 11) / 10);
    const int bit = (v - 11) % 10;
    modules_[i] = word < words.size() && (words[word] & (128 >> bit)) != 0;
  }
}

std::vector<std::uint8_t> TDataMatrix::SymbolModules() const {
  if (!ValidSize()) return {};
  const TDataMatrixSize& s = kSizes[SizeIndex];
  std::vector<std::uint8_t> symbol(static_cast<std::size_t>(s.rows) * s.columns, 0);
  auto at = [&](int row, int column) -> std::uint8_t& {
    return symbol[static_cast<std::size_t>(row) * s.columns + column];
  };
  const int regionHeight = RegionHeight(s), regionWidth = RegionWidth(s);
  // Finder (left and bottom) and clock (top and right) patterns round every
  // data region.
  for (int j = 0; j < s.regionsVertical; ++j) {
    for (int k = 0; k < s.regionsHorizontal; ++k) {
      const int top = j * (regionHeight + 2), left = k * (regionWidth + 2);
      const int height = regionHeight + 2, width = regionWidth + 2;
      for (int r = 0; r < height; ++r) {
        at(top + r, left) = 1;
        // Region heights and widths are even, so the clock leaves the top right corner light and
        // ends dark at the bottom.
        if (r % 2 == 1) at(top + r, left + width - 1) = 1;
      }
      for (int c = 0; c < width; ++c) {
        at(top + height - 1, left + c) = 1;
        if (c % 2 == 0) at(top, left + c) = 1;
      }
    }
  }
  // If SizeIndex changed after BuildMatrix, or the modules were not filled, the cells do not fit
  // this size and only the patterns are returned.
  if (modules_.size() != static_cast<std::size_t>(mappingRows_) * mappingColumns_ ||
      mappingRows_ != regionHeight * s.regionsVertical || mappingColumns_ != regionWidth * s.regionsHorizontal)
    return symbol;
  for (int r = 0; r < mappingRows_; ++r) {
    for (int c = 0; c < mappingColumns_; ++c) {
      if (modules_[static_cast<std::size_t>(r) * mappingColumns_ + c])
        at(r + 2 * (r / regionHeight) + 1, c + 2 * (c / regionWidth) + 1) = 1;
    }
  }
  return symbol;
}

void TDataMatrix::Paint(int modulePixels) {
  // Emptied first, so that an invalid size leaves no earlier picture behind.
  bitmap_ = TSymbolPicture{};
  if (!ValidSize()) return;
  const int m = std::clamp(modulePixels, kMinModulePixels, kMaxModulePixels);
  const TDataMatrixSize& s = kSizes[SizeIndex];
  // The 4 extra modules are the quiet zone, two on each side: 10 columns at 5 pixels make 70.
  bitmap_.Width = (s.columns + 4) * m;
  bitmap_.Height = (s.rows + 4) * m;
  bitmap_.Black.assign(static_cast<std::size_t>(bitmap_.Width) * bitmap_.Height, 0);
  const std::vector<std::uint8_t> symbol = SymbolModules();
  for (int row = 0; row < s.rows; ++row) {
    for (int column = 0; column < s.columns; ++column) {
      if (!symbol[static_cast<std::size_t>(row) * s.columns + column]) continue;
      for (int y = 0; y < m; ++y) {
        std::uint8_t* line = &bitmap_.Black[static_cast<std::size_t>(2 * m + row * m + y) * bitmap_.Width];
        std::fill_n(line + 2 * m + column * m, m, std::uint8_t{1});
      }
    }
  }
}

}  // namespace zelkor
