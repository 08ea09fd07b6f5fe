/*
 * Each test gets a folder of its own, and process-wide state (settings, texts, tool table, shell
 * hook) is set up around it. Teardown restores the table and clears the hooks before it deletes
 * the folder. The value tool posts its own close after a delay unless a test has set whileOpen,
 * which then runs instead.
 */
#include "tests/app/app_fixture.h"

#include <fstream>

#include "app/ui/app_text.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/dialogs.h"

namespace zelkor::test {

void AppTest::SetUp() {
  FrameworkTest::SetUp();
  static int counter = 0;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // The process id separates test programs running at once, the counter the tests within one:
  // process 4711 starts with zelkor_app_4711_1.
  dir_ = std::filesystem::path(temp) /
         (L"zelkor_app_" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++counter));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  for (const char* name : {"germany.lng", "english.lng"}) {
    std::filesystem::copy_file(std::filesystem::path(ZELKOR_BIN_DIR) / name, dir_ / name);
  }
  Settings = StartSettings(U(DirText()));
  CreateLingua();
  EditMenuCaptions = DefaultEditMenuCaptions();
  savedTable_ = ToolTable();
  std::filesystem::copy(std::filesystem::path(ZELKOR_BIN_DIR) / "help", dir_ / "help",
                        std::filesystem::copy_options::recursive);
  // The hook captures this fixture, so it must be cleared before the fixture is destroyed.
  SetShellOpenHook([this](const std::wstring& target) { opened.push_back(target); });
  TValueTool::opened = 0;
  TValueTool::whileOpen = nullptr;
}

void AppTest::TearDown() {
  ToolTable() = savedTable_;
  SetShellOpenHook(nullptr);
  TValueTool::whileOpen = nullptr;
  std::error_code ignored;
  // The error code overload keeps a file still in use from throwing out of the teardown.
  std::filesystem::remove_all(dir_, ignored);
}

std::unique_ptr<TMainDlg> AppTest::MakeMain() {
  auto main = std::make_unique<TMainDlg>(nullptr);
  main->SlidePauseMs = 0;
  ShowWindow(main->Handle, SW_SHOW);
  UpdateWindow(main->Handle);
  return main;
}

std::vector<std::string> AppTest::FileLines(const std::wstring& name) const {
  // Binary mode leaves "\r" in place for the loop to strip; a missing file gives no lines.
  std::ifstream in(dir_ / name, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TValueTool::TValueTool(TMiniAppWindow* owner) : TMiniAppWindow(owner) {
  CreateWnd(L"ValueToolDlg", 8, false, false);
  line_ = AddEdit(new TMiniAppEdit(this, L"first", 4, 4, 200, 24, false, false));
  block_ = AddEdit(new TMiniAppEdit(this, L"", 4, 34, 200, 60, false, true));
  ++opened;
  // Tested now but called later, so whileOpen must be set before construction and stay set until
  // the delay ends.
  if (whileOpen) {
    RunLater(30, [this] { whileOpen(*this); });
  } else {
    RunLater(30, [this] { PostMessageW(Handle, WM_CLOSE, 0, 0); });
  }
}

TToolFactory ValueToolFactory() {
  return [](TMiniAppWindow* owner) -> std::unique_ptr<TMiniAppWindow> { return std::make_unique<TValueTool>(owner); };
}

}  // namespace zelkor::test
