// Every character the user types comes back: each tool of the tool table is
// opened, its remembered edit fields (those a plain text comes back in) get
// "Ωmega čšž 😀 €", and the window is closed and opened again the way the
// main window does it, through Zelkor_dlg.ini. The tools are walked in parts
// (every kPartCount-th tool of the table each), each part a CTest entry of its
// own (tests/app/CMakeLists.txt lists Part0 to Part9), so that each stays short
// on a busy machine, where opening a window can take seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/tool_table.h"
#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_state.h"
#include "tests/framework/test_support.h"
#include "tests/framework/tool_window_fixture.h"

namespace zelkor::test {
namespace {

constexpr int kPartCount = 10;

bool Walked(const TToolRow& row) {
  return row.factory && row.action == TToolAction::Window && row.need == TToolNeed::Nothing;
}

// The walked tools of one part: every kPartCount-th one, from the part's number on.
std::vector<const TToolRow*> PartRows(int part) {
  std::vector<const TToolRow*> rows;
  int index = 0;
  for (const TToolRow& row : ToolTable()) {
    if (Walked(row) && index++ % kPartCount == part) rows.push_back(&row);
  }
  return rows;
}

class UnicodeValuesTest : public ToolWindowTest, public testing::WithParamInterface<int> {};

const std::wstring kTyped = L"\u03A9mega \u010D\u0161\u017E \U0001F600 \u20AC";

// The window's edit fields, its own and those of panels inside it, in
// creation order (the edit of a drop-down list is not a field of its own).
std::vector<HWND> EditFields(HWND window) {
  std::vector<HWND> found;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM list) -> BOOL {
        wchar_t name[32] = {}, parent[32] = {};
        GetClassNameW(child, name, 32);
        GetClassNameW(GetParent(child), parent, 32);
        if (_wcsicmp(name, L"Edit") == 0 && _wcsicmp(parent, L"ComboBox") != 0) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

TEST_P(UnicodeValuesTest, EveryRememberedFieldOfEveryToolKeepsEveryCharacter) {
  const std::wstring ini = (dir / "Zelkor_dlg.ini").wstring();
  Settings.DialogIniFile = U16FromWide(ini);
  Settings.WorkDir = U16FromWide(dir.wstring() + L"\\");
  MessageBoxRecorder boxes;
  int checked = 0;
  for (const TToolRow* tool : PartRows(GetParam())) {
    const TToolRow& row = *tool;
    SCOPED_TRACE(AnsiFromWide(row.base));
    // Which fields a plain text comes back in: those the tool remembers as
    // typed (a number field rewritten on opening does not count).
    auto reopened = [&](const std::vector<std::wstring>& texts) {
      std::unique_ptr<TMiniAppWindow> w = row.factory(owner.get());
      std::vector<HWND> edits = EditFields(w->Handle);
      for (size_t i = 0; i < edits.size() && i < texts.size(); ++i) SetWindowTextW(edits[i], texts[i].c_str());
      SaveState(*w, ini, w->ClassName(), kLongestRememberedValue);
      w->DestroyHandle();
      w = row.factory(owner.get());
      LoadState(*w, ini, w->ClassName(), kLongestRememberedValue);
      std::vector<std::wstring> back;
      for (HWND edit : EditFields(w->Handle)) back.push_back(WindowText(edit));
      w->DestroyHandle();
      return back;
    };
    std::vector<std::wstring> probes;
    for (size_t i = 0; i < 40; ++i) probes.push_back(L"probe " + std::to_wstring(i));
    const std::vector<std::wstring> plain = reopened(probes);
    std::vector<std::wstring> typed;
    for (size_t i = 0; i < plain.size(); ++i) typed.push_back(kTyped + L" " + std::to_wstring(i));
    const std::vector<std::wstring> back = reopened(typed);
    ASSERT_EQ(back.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
      if (plain[i] != probes[i]) continue;
      ++checked;
      EXPECT_EQ(back[i], typed[i]) << "edit " << i;
    }
  }
  // Fields of every part are checked: the cipher panes, the code tools'
  // texts, the calculator... are among them.
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Walk, UnicodeValuesTest, testing::Range(0, kPartCount),
                         [](const testing::TestParamInfo<int>& info) { return "Part" + std::to_string(info.param); });

}  // namespace
}  // namespace zelkor::test
