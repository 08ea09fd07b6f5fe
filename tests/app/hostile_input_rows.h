// What the test that walks the tool table presses through each tool: its
// editable input fields (by their place among the window's edit fields, in
// creation order), a valid text for each, the values of its domain edges, the
// result fields that hang on it, and how its computation is started. Rows for
// more tools are added to HostileInputRows() in hostile_input_rows.cpp; the
// cipher and code tools have theirs in hostile_input_code_rows.cpp. A new row
// set is one more line in kRowFiles of hostile_input_test.cpp and one more
// part in tests/app/CMakeLists.txt.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zelkor {
class TMiniAppWindow;
}

namespace zelkor::test {

// How a walked field reads its text, for the cases every number field gets
// (a stray character, a full-width digit, a decimal comma, blanks around the
// number).
enum class TNotation {
  Number,      // a plain decimal or whole number: a decimal comma gets a box that says so
  Angle,       // a latitude, longitude or bearing: reads a decimal comma as a point
  AnyText,     // the Caesar shift: a text that is no number is the default, shown
  NotANumber,  // an alphabet, a key, a letter or code text: not walked by those cases
};

struct THostileField {
  int edit;                           // place among the window's edit fields
  std::wstring valid;                 // a text the tool computes with
  std::vector<std::wstring> accepted;  // values of the common hostile list and edges that are in the domain
  std::vector<std::wstring> refused;   // the edges just outside the domain
  std::vector<int> results;            // the result edits that hang on this field
  TNotation notation = TNotation::Number;
  // An empty text means "not given" (no box): the results that hang on the
  // field are left empty.
  bool emptyIsNotGiven = false;
};

struct THostileTool {
  std::wstring base;  // the tool table row ("SUNSET")
  // Starts the computation: the button with this language text, or `press`.
  int button = 0;
  std::function<void(TMiniAppWindow&)> press;
  std::vector<THostileField> fields;
  int nth = 0;  // which of the buttons with that text (both felt temperatures say "Compute")
  // Texts set into other edits before every case (the text a cipher works
  // on): fields that take any text and are not walked.
  std::vector<std::pair<int, std::wstring>> presets;
  // A tool that shows its errors in its own display instead of a box (the
  // calculator): the display's text. A refused value leaves no number there,
  // and the field's own refused values show their message.
  std::function<std::wstring(TMiniAppWindow&)> display = nullptr;
};

const std::vector<THostileTool>& HostileInputRows();
const std::vector<THostileTool>& CodeHostileInputRows();
const std::vector<THostileTool>& CipherHostileInputRows();

}  // namespace zelkor::test
