// The rows of the tool-table walk for the field tools (cache logger, script
// editor, phone list, text messages) and the other tools of the table
// (picture tables, Sudoku). None of them has an edit field that is read as a
// number: the logger's fields are its log text and remark, its position comes
// from the cache list or a GPX file, and its one number, the finds so far, is
// asked in an input box (its window test walks that); the script editor's
// pane is the program (numbers a script READs are checked by the run, its
// own tests walk them); the phone list, the picture tables and the Sudoku
// grid take no typed text; the text-message number is a phone number whose
// other characters the service drops. A tool that gains a number field gets
// its row here.
#include "tests/app/hostile_input_rows.h"

namespace zelkor::test {

const std::vector<THostileTool>& FieldAndOtherHostileInputRows() {
  static const std::vector<THostileTool> rows = {};
  return rows;
}

}  // namespace zelkor::test
