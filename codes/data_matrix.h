// A Data Matrix (ECC 200) symbol built from the code words of one encodation:
// size choice, padding, Reed-Solomon error correction, module placement, and a
// painted picture with finder and clock patterns and a quiet zone. Callers run
// the steps in order: Clear, Encode, a size (ChooseSize or SizeIndex),
// AddPadding, AddErrorCorrection, BuildMatrix, FillModules, Paint.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codes/data_matrix_encodation.h"

namespace zelkor {

struct TDataMatrixSize {
  int rows, columns;
  int regionsVertical, regionsHorizontal;
  int errorWords, blocks;
};

// A painted symbol: Width x Height pixels, rows from the top, 1 = black.
struct TSymbolPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Black;
  bool IsBlack(int x, int y) const { return Black[static_cast<std::size_t>(y) * Width + x] != 0; }
};

// The ECI designator of UTF-8.
inline constexpr int kEciUtf8 = 26;

// The largest number of data code words any symbol holds (144x144).
inline constexpr int kMaxDataCodeWords = 1558;
// The module sizes Paint accepts, in pixels: the largest symbol then stays a
// picture of a few megapixels.
inline constexpr int kMinModulePixels = 1;
inline constexpr int kMaxModulePixels = 20;

// Check words of one Reed-Solomon block over GF(256) with the given prime
// polynomial: words holds dataCount data words followed by room for
// checkCount check words, which are written there, highest coefficient first.
void ReedSolomonBlock(std::uint8_t* words, int dataCount, int checkCount, int fieldSize = 256,
                      int polynomial = 301);

class TDataMatrix {
 public:
  static constexpr int SizeCount = 30;
  static constexpr int EncodationCount = kEncodationCount;

  // -1 when ChooseSize found no size; the steps after it then do nothing.
  int SizeIndex = 0;

  void Clear() {
    list_.Clear();
    utf8_ = false;
  }
  // The bytes as they are: a reader takes them as ISO 8859-1, the code's
  // own character set.
  void Encode(int encodation, std::string_view text) { list_.EncodeWith(encodation, text); }
  // A Windows-1252 text, so that a scanner reads what was typed: a text
  // ISO 8859-1 holds as its bytes; one with a character only Windows-1252
  // has (the codes 0x80 to 0x9F: €, –, „, “, … and the like) as UTF-8 after
  // the ECI designator of UTF-8.
  void EncodeText(int encodation, std::string_view text);
  // True when the symbol's text is UTF-8 after its ECI designator.
  bool UsesUtf8() const { return utf8_; }
  int CodeWordCount() const { return list_.Size(); }
  // The data code words the symbol must hold (see TCodeWordList).
  int NeededCapacity() const { return list_.NeededCapacity(); }
  const std::vector<std::uint8_t>& CodeWords() const { return list_.Words(); }
  // The text as the symbol holds it (see TCodeWordList::HeldText), in
  // Windows-1252 again after EncodeText wrote it as UTF-8.
  std::string HeldText() const;

  static const char* EncodationName(int index) { return zelkor::EncodationName(index); }
  static const TDataMatrixSize& Size(int index);
  // "RowsxColumns" ("10x10", "8x18"); empty for an index outside the table.
  static std::string SizeText(int index);
  std::string CurrentSizeText() const { return SizeText(SizeIndex); }
  // Data code words the size holds; 0 outside the table.
  static int DataCapacity(int index);

  // The size that leaves the fewest spare data code words for count words
  // (the lower index on a tie), or -1 when none holds them; also SizeIndex.
  int ChooseSize(int count);
  // Cuts the list to the capacity of SizeIndex, or fills it up with pad
  // code words.
  void AddPadding();
  void AddErrorCorrection();
  // Places the code words' bits; false when the mapping size is unusable.
  bool BuildMatrix();
  void FillModules();
  // Paints the symbol with modulePixels pixels per module (clamped into
  // kMinModulePixels to kMaxModulePixels) and a quiet zone of two modules.
  void Paint(int modulePixels);

  int MappingRows() const { return mappingRows_; }
  int MappingColumns() const { return mappingColumns_; }
  // Cell values: 10 * code word (from 1) + bit (1 = most significant), or 1
  // and 0 for the fixed corner pattern.
  const std::vector<int>& Placement() const { return placement_; }
  // 1 = dark; mapping rows x mapping columns, row by row.
  const std::vector<std::uint8_t>& Modules() const { return modules_; }
  // Every module of the symbol with its finder and clock patterns, without
  // the quiet zone: symbol rows x symbol columns, 1 = dark.
  std::vector<std::uint8_t> SymbolModules() const;
  const TSymbolPicture& Bitmap() const { return bitmap_; }

 private:
  bool ValidSize() const { return SizeIndex >= 0 && SizeIndex < SizeCount; }
  void PlaceModules();

  TCodeWordList list_;
  bool utf8_ = false;
  int mappingRows_ = 0;
  int mappingColumns_ = 0;
  std::vector<int> placement_;
  std::vector<std::uint8_t> modules_;
  TSymbolPicture bitmap_;
};

}  // namespace zelkor
