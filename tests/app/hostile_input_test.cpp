// Walks the tool table: every editable input field of the tools in
// HostileInputRows() gets hostile values (empty, letters, an exponent beyond
// a double, "nan", an integer beyond 32 bits, -1, a 100,000-character paste,
// and the field's domain edges) and the tool's computation is pressed. Each
// value the field's domain refuses ends in an error box or a visibly
// rewritten field, and no result field shows a value computed from it; each
// value inside the domain gives results and no error box. What the German
// interface shows differs from what the English one shows for the same value.
// The walk runs in parts, a few per row file, so that each CTest entry stays
// short.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <set>

#include "app/ui/app_text.h"
#include "app/ui/tool_table.h"
#include "framework/character_names.h"
#include "framework/decimal_comma.h"
#include "framework/language_message.h"
#include "framework/lingua.h"
#include "framework/number_field.h"
#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "tests/app/app_fixture.h"
#include "tests/app/hostile_input_rows.h"
#include "tests/framework/typed_outside.h"

namespace zelkor::test {
namespace {

// The row sets of the walk, each cut into slices of rows that follow each
// other; every slice is a CTest part of its own (tests/app/CMakeLists.txt),
// named after its row set and its number from 1.
const struct {
  const char* name;
  const std::vector<THostileTool>& (*rows)();
  size_t slices;
} kRowFiles[] = {
    {"ScienceCoordinatesSettings", &HostileInputRows, 3},
    {"Codes", &CodeHostileInputRows, 3},
    {"Ciphers", &CipherHostileInputRows, 4},
};

struct TWalkPart {
  size_t file;
  size_t slice;
};

std::vector<TWalkPart> WalkParts() {
  std::vector<TWalkPart> parts;
  for (size_t f = 0; f < std::size(kRowFiles); ++f) {
    for (size_t s = 0; s < kRowFiles[f].slices; ++s) parts.push_back({f, s});
  }
  return parts;
}

// Where slice k of a row set starts: never between two rows of one tool, so
// that the check of a tool's unwalked fields sees all of its rows.
size_t SliceStart(const std::vector<THostileTool>& rows, size_t k, size_t slices) {
  size_t start = rows.size() * k / slices;
  while (start > 0 && start < rows.size() && rows[start].base == rows[start - 1].base) ++start;
  return start;
}

// The rows of one part: its slice of its row set.
std::vector<THostileTool> PartRows(const TWalkPart& part) {
  const std::vector<THostileTool>& all = kRowFiles[part.file].rows();
  const size_t slices = kRowFiles[part.file].slices;
  const size_t begin = SliceStart(all, part.slice, slices), end = SliceStart(all, part.slice + 1, slices);
  return {all.begin() + static_cast<std::ptrdiff_t>(begin), all.begin() + static_cast<std::ptrdiff_t>(end)};
}

class HostileInputTest : public AppTest, public testing::WithParamInterface<TWalkPart> {};

const wchar_t kMarker[] = L"#";

// The window's own children of one class, in creation order.
std::vector<HWND> Children(HWND window, const wchar_t* kind) {
  std::vector<HWND> found;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[32] = {};
    GetClassNameW(child, name, 32);
    if (_wcsicmp(name, kind) == 0) found.push_back(child);
  }
  return found;
}

void Press(TMiniAppWindow& w, const THostileTool& tool) {
  if (tool.press) {
    tool.press(w);
  } else {
    const std::wstring caption = LanguageText(tool.button);
    HWND button = nullptr;
    int skip = tool.nth;
    for (HWND b : Children(w.Handle, L"Button")) {
      if (WindowText(b) == caption && skip-- == 0) {
        button = b;
        break;
      }
    }
    ASSERT_NE(button, nullptr) << "no button " << tool.button;
    SendMessageW(w.Handle, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  }
  // A dialog that accepted posts its own closing; the test keeps it open.
  MSG m;
  while (PeekMessageW(&m, w.Handle, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
  }
}

// The value pasted over the field's whole text, as the user's paste puts it
// there: the field keeps what its text limit allows (a pasted run of 100,000
// digits arrives cut to that limit). Setting the whole text bypassed the limit
// and made Wine's edit lay out 100,000 characters, seconds per case.
void PasteOver(HWND edit, const std::wstring& value) {
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(value.c_str()));
}

std::vector<std::wstring> CommonHostileValues() {
  return {L"", L"abc", L"1e400", L"nan", L"99999999999", L"-1", std::wstring(100000, L'9')};
}

// The cases of the rule every number field follows: a stray character is
// refused with the error box (never a default computed in its place), a
// space Windows-1252 cannot hold by a box naming it and its place, a decimal
// comma where a point belongs with a box that says so; full-width digits are
// read and blanks, tabs and no-break spaces around a number are ignored. An angle field reads a decimal
// comma as a point; the Caesar shift makes every text a shift, shown.
// A text refused for a character Windows-1252 cannot hold, and what the box
// must name: that character, and its place from 1.
struct TNamedCase {
  std::wstring text;
  char32_t code;
  size_t place;
};

struct TRuleCases {
  std::vector<std::wstring> boxed;  // refused with an error box
  std::wstring comma;               // the valid number with a decimal comma
  std::vector<std::wstring> taken;  // computed like the valid text
  std::vector<TNamedCase> named;    // refused with an error box naming the character
};

TRuleCases RuleCases(const THostileField& field) {
  TRuleCases cases;
  if (field.notation == TNotation::NotANumber) return cases;
  // A letter no number holds, in Windows-1252 and outside it, is refused;
  // the valid text in full-width digits (an East Asian keyboard's) is read.
  const std::wstring stray = field.valid + L"x", foreign = field.valid + L"\u03a9";
  std::wstring fullWidth;
  for (wchar_t c : field.valid) fullWidth += c >= L'0' && c <= L'9' ? static_cast<wchar_t>(0xff10 + (c - L'0')) : c;
  std::wstring comma = field.valid;
  if (const size_t point = comma.find(L'.'); point != std::wstring::npos) {
    comma[point] = L',';
  } else {
    comma += L",0";
  }
  cases.taken = {L" " + field.valid + L" ", L"\t" + field.valid, fullWidth};
  if (field.notation == TNotation::AnyText) {
    cases.taken.push_back(stray);  // rewritten to the default, shown
    return cases;
  }
  cases.boxed = {stray, foreign};
  // A space Windows-1252 cannot hold is no blank: wherever it stands (after
  // the number, inside it, before it) the box names it and its place, as it
  // names any other such character. The no-break space, which Windows-1252
  // holds, is a blank around the number.
  const size_t middle = field.valid.size() / 2;
  cases.named = {{field.valid + L"\u3000", 0x3000, field.valid.size() + 1},
                 {field.valid.substr(0, middle) + L"\u202F" + field.valid.substr(middle), 0x202F, middle + 1},
                 {L"\u2009" + field.valid, 0x2009, 1}};
  // And any other character Windows-1252 cannot hold, at any place.
  static std::mt19937 rng(8303);
  const TTypedOutside anywhere = WithOutsideCharacter(field.valid, rng);
  cases.named.push_back({anywhere.text, anywhere.code, anywhere.place});
  cases.taken.push_back(L"\u00A0" + field.valid + L"\u00A0");
  if (field.notation == TNotation::Angle) {
    cases.taken.push_back(comma);  // "52 31" is degrees and minutes there
  } else {
    cases.comma = comma;
    cases.boxed.push_back(L"19 94");
  }
  return cases;
}

// The box of language text `number` after the field's name, up to its next
// directive.
bool Says(const std::wstring& box, int number) {
  const std::u16string text = Lingua.GetText(number);
  const size_t name = text.find(u"%s");
  const size_t next = text.find(u'%', name + 2);
  const std::wstring after = WideFromU16(text.substr(name + 2, next == std::u16string::npos ? next : next - name - 2));
  return box.find(after) != std::wstring::npos;
}

// The decimal comma's box, and the box of a whole-number field, which says
// that a whole number is needed there instead.
bool SaysDecimalComma(const std::wstring& box) { return Says(box, 1820); }
bool SaysWholeNumber(const std::wstring& box) { return Says(box, 2002); }

// The box of a field's unreadable character ends in that character's name
// and place as the language says them (after the field's name).
bool NamesTheCharacter(const std::wstring& box, char32_t code, size_t place) {
  const std::u16string marker = u"\x01";
  const std::u16string text =
      LanguageFormat(2000, {marker, CharacterName(code), static_cast<int64_t>(place)});
  const std::wstring tail = WideFromU16(text.substr(text.find(marker) + 1));
  return box.size() >= tail.size() && box.compare(box.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Shown(const std::wstring& value) {
  return value.size() > 20 ? AnsiFromWide(value.substr(0, 8)) + "... (" + std::to_string(value.size()) + ")"
                           : "\"" + AnsiFromWide(value) + "\"";
}

TEST_P(HostileInputTest, EveryInputFieldRefusesOrShowsWhatItTookAndNothingIsComputedFromABadValue) {
  auto main = MakeMain();
  Settings.AppDir = Settings.DataDir = U(std::wstring(L"" ZELKOR_BIN_DIR) + L"\\");
  // What each case showed the user (an error box, or a tool display that is
  // no number), per language: the German interface must not show the same
  // text as the English one, which would be English in the German window.
  std::map<std::string, std::wstring> shownIn[2];
  int languageIndex = -1;
  for (const wchar_t* language : {L"germany", L"english"}) {
    ++languageIndex;
    CreateLingua();
    Lingua.LoadFromFile(std::filesystem::path(ZELKOR_BIN_DIR) / (std::wstring(language) + L".lng"));
    for (const THostileTool& tool : PartRows(GetParam())) {
      const TToolRow* row = FindToolRow(tool.base);
      ASSERT_NE(row, nullptr) << AnsiFromWide(tool.base);
      std::unique_ptr<TMiniAppWindow> w = row->factory(main.get());
      ASSERT_TRUE(w && w->Handle);
      const std::vector<HWND> edits = Children(w->Handle, L"Edit");
      for (const THostileField& field : tool.fields) {
        const TRuleCases rule = RuleCases(field);
        std::vector<std::wstring> values = CommonHostileValues();
        values.insert(values.end(), field.refused.begin(), field.refused.end());
        values.insert(values.end(), field.accepted.begin(), field.accepted.end());
        values.insert(values.end(), rule.boxed.begin(), rule.boxed.end());
        values.insert(values.end(), rule.taken.begin(), rule.taken.end());
        if (!rule.comma.empty()) values.push_back(rule.comma);
        for (const TNamedCase& named : rule.named) values.push_back(named.text);
        for (const std::wstring& value : values) {
          const auto named = std::find_if(rule.named.begin(), rule.named.end(),
                                          [&value](const TNamedCase& c) { return c.text == value; });
          const bool inDomain =
              std::find(field.accepted.begin(), field.accepted.end(), value) != field.accepted.end() ||
              std::find(rule.taken.begin(), rule.taken.end(), value) != rule.taken.end();
          const bool mustBox =
              std::find(rule.boxed.begin(), rule.boxed.end(), value) != rule.boxed.end() ||
              (!rule.comma.empty() && value == rule.comma) || named != rule.named.end();
          SCOPED_TRACE(testing::Message() << AnsiFromWide(language) << " " << AnsiFromWide(tool.base) << " edit "
                                          << field.edit << " value " << Shown(value));
          for (const THostileField& other : tool.fields) {
            ASSERT_LT(static_cast<size_t>(other.edit), edits.size());
            SetWindowTextW(edits[other.edit], other.valid.c_str());
            for (int r : other.results) SetWindowTextW(edits[r], kMarker);
          }
          for (const auto& [edit, text] : tool.presets) SetWindowTextW(edits[edit], text.c_str());
          PasteOver(edits[field.edit], value);
          const std::wstring pasted = WindowText(edits[field.edit]);
          MessageBoxRecorder boxes;
          Press(*w, tool);
          bool errorBox = false;
          for (const auto& box : boxes.boxes) errorBox = errorBox || (box.flags & MB_ICONMASK) == MB_ICONERROR;
          const std::string key = AnsiFromWide(tool.base) + " edit " + std::to_string(field.edit) + " " + Shown(value);
          if (!boxes.boxes.empty()) shownIn[languageIndex][key] = boxes.boxes[0].text;
          const bool rewritten = WindowText(edits[field.edit]) != pasted;
          if (tool.display) {
            // The tool's own display: a number for a value of the domain,
            // none for a refused one.
            const std::wstring shown = tool.display(*w);
            const bool number = ParseDecimalNumber(TrimControlAndBlank(AnsiFromWide(shown))).has_value();
            if (!number && !shown.empty()) shownIn[languageIndex][key] = shown;
            const bool ownEdge = std::find(field.refused.begin(), field.refused.end(), value) != field.refused.end();
            EXPECT_FALSE(errorBox);
            EXPECT_EQ(number, inDomain) << "display \"" << AnsiFromWide(shown) << "\"";
            if (ownEdge) {
              EXPECT_FALSE(shown.empty()) << "the display shows no message";
            }
          } else if (field.emptyIsNotGiven && value.empty()) {
            EXPECT_FALSE(errorBox) << (boxes.boxes.empty() ? "" : AnsiFromWide(boxes.boxes[0].text));
            for (int r : field.results) EXPECT_EQ(WindowText(edits[r]), L"") << "result edit " << r;
          } else if (inDomain) {
            EXPECT_FALSE(errorBox) << (boxes.boxes.empty() ? "" : AnsiFromWide(boxes.boxes[0].text));
            for (int r : field.results) {
              const std::wstring result = WindowText(edits[r]);
              EXPECT_TRUE(result != kMarker && !result.empty()) << "result edit " << r;
            }
          } else {
            EXPECT_TRUE(errorBox || rewritten);
            // A typo is refused with a box, never replaced by a default.
            if (mustBox) {
              EXPECT_TRUE(errorBox) << "no error box; the field shows \"" << AnsiFromWide(WindowText(edits[field.edit]))
                                    << "\"";
            }
            if (errorBox && field.notation == TNotation::Number) {
              const std::wstring& box = boxes.boxes[0].text;
              if (HasDecimalComma(AnsiFromWide(value))) {
                EXPECT_TRUE(SaysDecimalComma(box) || SaysWholeNumber(box)) << AnsiFromWide(box);
              } else {
                EXPECT_FALSE(SaysDecimalComma(box)) << AnsiFromWide(box);
              }
            }
            // Every error box says which field it refused.
            if (errorBox) {
              EXPECT_EQ(boxes.boxes.size(), 1u);
            }
            if (errorBox && named != rule.named.end()) {
              EXPECT_TRUE(NamesTheCharacter(boxes.boxes[0].text, named->code, named->place))
                  << AnsiFromWide(boxes.boxes[0].text);
            }
            for (int r : field.results) {
              const std::wstring result = WindowText(edits[r]);
              EXPECT_TRUE(result == kMarker || result.empty() || (rewritten && !errorBox))
                  << "result edit " << r << " shows \"" << AnsiFromWide(result) << "\"";
            }
          }
        }
      }
    }
  }
  for (const auto& [key, german] : shownIn[0]) {
    const auto english = shownIn[1].find(key);
    EXPECT_FALSE(english != shownIn[1].end() && english->second == german)
        << key << ": the German window shows the English \"" << AnsiFromWide(german) << "\"";
  }
}

// The edit fields of the walked tools that take text and are not walked: no
// number field may hide among them, so each is named here with what it takes.
// (A result field the walk watches, a preset text pane and a read-only or
// disabled field need no name.)
const std::map<std::wstring, std::map<int, const char*>>& NotNumberFields() {
  static const std::map<std::wstring, std::map<int, const char*>> fields = {
      {L"AFFINE", {{2, "the alphabet"}}},
      {L"ENIGMA", {{4, "the group separator: one character"}, {5, "the plain text pane"}}},
      {L"KENNY", {{0, "the text pane"}, {4, "the code pane"}, {5, "the decoded pane"}}},
      {L"ROT13", {{2, "the cipher text pane"}, {3, "the alphabet"}}},
      {L"SCHIFFEVERSENKEN", {{1, "the word-list file"}}},
      {L"OSTERN", {{2, "the digits searched for in the dates: a text pattern"}}},
      {L"PI", {{2, "the digits searched for in pi: a digit string of any length"}}},
      {L"PLANET", {{4, "GHA: a result of the body"}, {5, "declination: a result"}, {6, "parallax: a result"}}},
      {L"SETUP", {{0, "working folder"}, {1, "OziExplorer folder"}, {2, "OziExplorer data folder"},
                  {3, "phone-list file"}}},
      // Numbers read only with air drag on, through the same reader as the
      // walked fields (ReadNumberOrDefault); the walk presses the throw
      // without drag.
      {L"WURF", {{3, "mass (drag only)"}, {4, "drag coefficient (drag only)"}, {5, "diameter (drag only)"}}},
  };
  return fields;
}

TEST_P(HostileInputTest, EveryEditFieldOfAWalkedToolIsWalkedOrNamedAsNoNumberField) {
  auto main = MakeMain();
  Settings.AppDir = Settings.DataDir = U(std::wstring(L"" ZELKOR_BIN_DIR) + L"\\");
  CreateLingua();
  Lingua.LoadFromFile(std::filesystem::path(ZELKOR_BIN_DIR) / L"english.lng");
  std::map<std::wstring, std::set<int>> seen;
  for (const THostileTool& tool : PartRows(GetParam())) {
    std::set<int>& walked = seen[tool.base];
    for (const THostileField& field : tool.fields) {
      walked.insert(field.edit);
      walked.insert(field.results.begin(), field.results.end());
    }
    for (const auto& preset : tool.presets) walked.insert(preset.first);
  }
  for (const auto& [base, walked] : seen) {
    const TToolRow* row = FindToolRow(base);
    ASSERT_NE(row, nullptr);
    std::unique_ptr<TMiniAppWindow> w = row->factory(main.get());
    ASSERT_TRUE(w && w->Handle);
    const std::vector<HWND> edits = Children(w->Handle, L"Edit");
    const auto named = NotNumberFields().find(base);
    for (int i = 0; i < static_cast<int>(edits.size()); ++i) {
      const LONG style = GetWindowLongW(edits[i], GWL_STYLE);
      if ((style & ES_READONLY) || (style & WS_DISABLED) || walked.count(i)) continue;
      const bool isNamed = named != NotNumberFields().end() && named->second.count(i);
      EXPECT_TRUE(isNamed) << AnsiFromWide(base) << " edit " << i << " (\"" << AnsiFromWide(WindowText(edits[i]))
                           << "\") is neither walked nor named as no number field";
    }
  }
}

// Named after the row set and the slice: each is a CTest entry of its own.
INSTANTIATE_TEST_SUITE_P(Walk, HostileInputTest, testing::ValuesIn(WalkParts()),
                         [](const testing::TestParamInfo<TWalkPart>& info) {
                           return kRowFiles[info.param.file].name + std::to_string(info.param.slice + 1);
                         });

}  // namespace
}  // namespace zelkor::test
