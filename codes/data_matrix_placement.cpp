// Where each bit of each code word goes in the mapping matrix: the diagonal
// sweep of eight-module shapes from row 4, column 0, with the four corner
// shapes and the wrap-around at the edges.
#include <array>

#include "codes/data_matrix.h"

namespace zelkor {
namespace {

class TPlacer {
 public:
  TPlacer(std::vector<int>& cells, int rows, int columns) : cells_(cells), rows_(rows), columns_(columns) {}

  void Run() {
    int word = 1, row = 4, column = 0;
    do {
      if (row == rows_ && column == 0) Corner(kCorner1, word++);
      if (row == rows_ - 2 && column == 0 && columns_ % 4 != 0) Corner(kCorner2, word++);
      if (row == rows_ - 2 && column == 0 && columns_ % 8 == 4) Corner(kCorner3, word++);
      if (row == rows_ + 4 && column == 2 && columns_ % 8 == 0) Corner(kCorner4, word++);
      // Up and to the right...
      do {
        if (row < rows_ && column >= 0 && Cell(row, column) == 0) Shape(row, column, word++);
        row -= 2;
        column += 2;
      } while (row >= 0 && column < columns_);
      row += 1;
      column += 3;
      // ...then down and to the left.
      do {
        if (row >= 0 && column < columns_ && Cell(row, column) == 0) Shape(row, column, word++);
        row += 2;
        column -= 2;
      } while (row < rows_ && column >= 0);
      row += 3;
      column += 1;
    } while (row < rows_ || column < columns_);
    // Four modules no code word reaches: a fixed pattern.
    if (Cell(rows_ - 1, columns_ - 1) == 0) {
      Cell(rows_ - 1, columns_ - 1) = 1;
      Cell(rows_ - 2, columns_ - 2) = 1;
    }
  }

 private:
  int& Cell(int row, int column) { return cells_[static_cast<std::size_t>(row) * columns_ + column]; }

  void Module(int row, int column, int word, int bit) {
    if (row < 0) {
      row += rows_;
      column += 4 - ((rows_ + 4) % 8);
    }
    if (column < 0) {
      column += columns_;
      row += 4 - ((columns_ + 4) % 8);
    }
    Cell(row, column) = 10 * word + bit;
  }

  // The usual shape: bits 1 to 8 from the top left, ending at (row, column).
  void Shape(int row, int column, int word) {
    Module(row - 2, column - 2, word, 1);
    Module(row - 2, column - 1, word, 2);
    Module(row - 1, column - 2, word, 3);
    Module(row - 1, column - 1, word, 4);
    Module(row - 1, column, word, 5);
    Module(row, column - 2, word, 6);
    Module(row, column - 1, word, 7);
    Module(row, column, word, 8);
  }

  // A corner shape's eight cells, bit 1 first; a negative row or column
  // counts from the far edge (-1 is the last one).
  using TCornerShape = std::array<std::array<int, 2>, 8>;
  static constexpr TCornerShape kCorner1 = {{{-1, 0}, {-1, 1}, {-1, 2}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}};
  static constexpr TCornerShape kCorner2 = {{{-3, 0}, {-2, 0}, {-1, 0}, {0, -4}, {0, -3}, {0, -2}, {0, -1}, {1, -1}}};
  static constexpr TCornerShape kCorner3 = {{{-3, 0}, {-2, 0}, {-1, 0}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}};
  static constexpr TCornerShape kCorner4 = {{{-1, 0}, {-1, -1}, {0, -3}, {0, -2}, {0, -1}, {1, -3}, {1, -2}, {1, -1}}};

  void Corner(const TCornerShape& shape, int word) {
    for (int bit = 0; bit < 8; ++bit) {
      const auto [row, column] = shape[static_cast<std::size_t>(bit)];
      Module(row < 0 ? rows_ + row : row, column < 0 ? columns_ + column : column, word, bit + 1);
    }
  }

  std::vector<int>& cells_;
  int rows_;
  int columns_;
};

}  // namespace

void TDataMatrix::PlaceModules() { TPlacer(placement_, mappingRows_, mappingColumns_).Run(); }

}  // namespace zelkor
