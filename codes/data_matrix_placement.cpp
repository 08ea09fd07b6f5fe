// Where each bit of each code word goes in the mapping matrix: the diagonal
// sweep of eight-module shapes from row 4, column 0, with the four corner
// shapes and the wrap-around at the edges.
#include "codes/data_matrix.h"

namespace zelkor {
namespace {

class TPlacer {
 public:
  TPlacer(std::vector<int>& cells, int rows, int columns) : cells_(cells), rows_(rows), columns_(columns) {}

  void Run() {
    int word = 1, row = 4, column = 0;
    do {
      if (row == rows_ && column == 0) Corner1(word++);
      if (row == rows_ - 2 && column == 0 && columns_ % 4 != 0) Corner2(word++);
      if (row == rows_ - 2 && column == 0 && columns_ % 8 == 4) Corner3(word++);
      if (row == rows_ + 4 && column == 2 && columns_ % 8 == 0) Corner4(word++);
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

  void Corner1(int word) {
    Module(rows_ - 1, 0, word, 1);
    Module(rows_ - 1, 1, word, 2);
    Module(rows_ - 1, 2, word, 3);
    Module(0, columns_ - 2, word, 4);
    Module(0, columns_ - 1, word, 5);
    Module(1, columns_ - 1, word, 6);
    Module(2, columns_ - 1, word, 7);
    Module(3, columns_ - 1, word, 8);
  }

  void Corner2(int word) {
    Module(rows_ - 3, 0, word, 1);
    Module(rows_ - 2, 0, word, 2);
    Module(rows_ - 1, 0, word, 3);
    Module(0, columns_ - 4, word, 4);
    Module(0, columns_ - 3, word, 5);
    Module(0, columns_ - 2, word, 6);
    Module(0, columns_ - 1, word, 7);
    Module(1, columns_ - 1, word, 8);
  }

  void Corner3(int word) {
    Module(rows_ - 3, 0, word, 1);
    Module(rows_ - 2, 0, word, 2);
    Module(rows_ - 1, 0, word, 3);
    Module(0, columns_ - 2, word, 4);
    Module(0, columns_ - 1, word, 5);
    Module(1, columns_ - 1, word, 6);
    Module(2, columns_ - 1, word, 7);
    Module(3, columns_ - 1, word, 8);
  }

  void Corner4(int word) {
    Module(rows_ - 1, 0, word, 1);
    Module(rows_ - 1, columns_ - 1, word, 2);
    Module(0, columns_ - 3, word, 3);
    Module(0, columns_ - 2, word, 4);
    Module(0, columns_ - 1, word, 5);
    Module(1, columns_ - 3, word, 6);
    Module(1, columns_ - 2, word, 7);
    Module(1, columns_ - 1, word, 8);
  }

  std::vector<int>& cells_;
  int rows_;
  int columns_;
};

}  // namespace

void TDataMatrix::PlaceModules() { TPlacer(placement_, mappingRows_, mappingColumns_).Run(); }

}  // namespace zelkor
