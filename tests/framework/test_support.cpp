/*
 * Lets a test drive real windows, mostly from the test's own thread. What must happen inside a
 * modal loop is set as a timer: RunLater keeps the action in a map under the timer's id, and
 * WhenReady arms itself again through RunLater until its condition holds. Pump and WaitUntil
 * handle messages where no loop is running, and Snapshot pumps before it saves a picture. Message
 * boxes are answered either by a hook that takes their place or by a second thread that posts a
 * command to the real box.
 */
#include "tests/framework/test_support.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "framework/lingua.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/registries.h"
#include "framework/ui/standard_controls.h"
#include "tests/framework/message_box_probe.h"
#include "tests/framework/png_writer.h"

namespace zelkor::test {

MessageBoxRecorder::MessageBoxRecorder(std::deque<int> answers) : answers_(std::move(answers)) {
  // The hook holds `this`, so it must not outlive the recorder; the destructor puts the previous
  // hook back. Recorders may nest if they go in reverse order.
  previous_ = SetMessageBoxHook([this](HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) {
    boxes.push_back({owner, text, caption, flags});
    if (answers_.empty()) return IDOK;
    int a = answers_.front();
    answers_.pop_front();
    return a;
  });
}

MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxHook(previous_); }

namespace {

// No lock guards the map, so RunLater is for one thread only.
std::map<UINT_PTR, std::function<void()>>& Pending() {
  static std::map<UINT_PTR, std::function<void()>> pending;
  return pending;
}

void CALLBACK RunLaterProc(HWND, UINT, UINT_PTR id, DWORD) {
  // A system timer repeats until it is killed. Killing it first keeps it from firing again while
  // the action runs a modal loop.
  KillTimer(nullptr, id);
  auto it = Pending().find(id);
  if (it == Pending().end()) return;
  // Moved out and erased before it runs: the action may call RunLater or start a nested loop that
  // runs other timers, and both change the map.
  auto action = std::move(it->second);
  Pending().erase(it);
  action();
}

}  // namespace

RealMessageBoxAnswerer::RealMessageBoxAnswerer(int button) {
  thread_ = std::thread([this, button] {
    // 500 looks with 20 ms between them give the box about ten seconds to appear.
    for (int i = 0; i < 500 && !stop_; ++i) {
      if (HWND box = FindShownMessageBox()) {
        // Posted, so that this thread does not wait for the box to handle it.
        PostMessageW(box, WM_COMMAND, button, 0);
        answered_ = true;
        return;
      }
      Sleep(20);
    }
  });
}

RealMessageBoxAnswerer::~RealMessageBoxAnswerer() {
  // Set before the join, or the destructor could wait out the rest of the ten seconds.
  stop_ = true;
  thread_.join();
}

void RunLater(int milliseconds, std::function<void()> action) {
  // Without a window the system picks the id. Storing the action afterwards is early enough, as
  // the timer fires only when this thread next handles messages.
  UINT_PTR id = SetTimer(nullptr, 0, milliseconds, RunLaterProc);
  Pending()[id] = std::move(action);
}

void WhenReady(std::function<bool()> ready, std::function<void()> action) {
  // Each check uses up its timer and a failed one sets another, so other messages get their turn
  // in between. The lambda is mutable because both functions are moved on to the next round.
  RunLater(1, [ready = std::move(ready), action = std::move(action)]() mutable {
    if (ready()) {
      action();
    } else {
      WhenReady(std::move(ready), std::move(action));
    }
  });
}

void SendKeys(const std::vector<std::pair<WORD, bool>>& keys) {
  std::vector<INPUT> input;
  for (const auto& [key, down] : keys) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = key;
    i.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    input.push_back(i);
  }
  // One call for the whole batch keeps other input from getting between the keys.
  SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

void Pump(int milliseconds) {
  // The unsigned difference stays right when the tick count wraps round to zero. Messages are
  // handled at least once, even for a time of 0.
  DWORD start = GetTickCount();
  do {
    ProcessMessages();
    Sleep(5);
  } while (GetTickCount() - start < static_cast<DWORD>(milliseconds));
  ProcessMessages();
}

bool PostedCloseEndsTheLoop(TMiniAppWindow&) {
  // Not filtered by window or message: Wine hands the quit only to a peek
  // that takes every message.
  MSG m;
  bool ended = false;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      ended = true;
      // The messages behind the quit are still handled, so none is left for the next loop.
      continue;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  ClearQuitPending();
  return ended;
}

bool WaitUntil(const std::function<bool()>& done, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  // The condition is looked at before the clock, so one that already holds costs no wait.
  while (!done()) {
    if (GetTickCount() - start > milliseconds) return false;
    Pump(5);
  }
  return true;
}

TTestWindow::TTestWindow(TMiniAppWindow* owner, const std::wstring& key, bool scrollable)
    : TMiniAppWindow(owner, scrollable) {
  SetCaption(key);
  CreateWnd(key, 8, false, false);
}

bool TTestWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Recorded before onMessage is asked, so the list also has the messages a test takes over. False
  // means the message was not handled here.
  handled.push_back(message);
  return onMessage ? onMessage(message, wParam, lParam, result) : false;
}

namespace {

// The clipboard wants movable memory and owns it once SetClipboardData succeeds, so it is not
// freed here.
HGLOBAL GlobalCopy(const void* data, size_t bytes) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  memcpy(GlobalLock(memory), data, bytes);
  GlobalUnlock(memory);
  return memory;
}

}  // namespace

void SetClipboardText(const std::wstring& text, const std::string& ansi) {
  if (!OpenClipboard(nullptr)) {
    ADD_FAILURE() << "the clipboard cannot be opened";
    return;
  }
  EmptyClipboard();
  if (!text.empty()) SetClipboardData(CF_UNICODETEXT, GlobalCopy(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
  if (!ansi.empty()) SetClipboardData(CF_TEXT, GlobalCopy(ansi.c_str(), ansi.size() + 1));
  CloseClipboard();
}

std::wstring ComboItem(TMiniAppComboBox* box, int item) {
  // Holds 255 characters and the end mark; the item's text must fit.
  wchar_t text[256] = {};
  SendMessageW(box->Handle, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text));
  return text;
}

void ChooseFile(const std::wstring& name, std::wstring* patterns, std::wstring* prompt, const std::wstring& folder) {
  // The hook runs after ChooseFile has returned, so the strings are copied into it. `patterns` and
  // `prompt` must stay valid until the chooser is shown.
  SetDialogShownHook([name, patterns, prompt, folder](TMiniAppWindow* dialog) {
    auto* chooser = dynamic_cast<TGC_SelectFile*>(dialog);
    ASSERT_NE(chooser, nullptr);
    if (patterns) *patterns = chooser->Patterns;
    if (prompt) *prompt = chooser->Prompt->GetText();
    RunLater(30, [chooser, name, folder] {
      if (!folder.empty()) chooser->SetFolder(folder);
      chooser->SetFileName(name);
      chooser->Accept();
    });
  });
}

std::wstring SnapshotPath(const std::wstring& name) {
  wchar_t dir[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, dir);
  return std::wstring(dir) + L"\\" + name;
}

void LoadLanguageTexts(const std::filesystem::path& dataDir, const std::string& language) {
  CreateLingua();
  Lingua.LoadFromFile(dataDir / (language + ".lng"));
}

void LoadEnglishTexts(const std::filesystem::path& dataDir) { LoadLanguageTexts(dataDir, "english"); }

std::string HelpPageText(const std::filesystem::path& dataDir, const std::string& page) {
  std::ifstream in(dataDir / "help" / page, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Snapshot(TMiniAppWindow& w, const std::wstring& name) {
  ShowWindow(w.Handle, SW_SHOW);
  UpdateWindow(w.Handle);
  Pump(150);
  EXPECT_TRUE(WriteWindowPng(w.Handle, SnapshotPath(name)));
}

void Click(TMiniAppWindow& w, TMiniAppControl* button) {
  // Sent with the control's handle and number 0, so the window finds the button by its handle. The
  // handler has run when this returns.
  SendMessageW(w.Handle, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(button->Handle));
}

void Select(TMiniAppWindow& w, TMiniAppComboBox* box, int item) {
  // CB_SETCURSEL tells the parent nothing, so the notification is sent by hand.
  SendMessageW(box->Handle, CB_SETCURSEL, item, 0);
  SendMessageW(w.Handle, WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box->Handle));
}

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  // GetWindowTextW also writes an end mark; the extra place is cut off again below.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

SIZE DrawnTextSize(HWND control, const std::wstring& text) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size;
}

int DrawnTextWidth(HWND control, const std::wstring& text) { return DrawnTextSize(control, text).cx; }

int ShownReach(HWND window, int bar) {
  RECT client{};
  GetClientRect(window, &client);
  const int shown = bar == SB_HORZ ? client.right : client.bottom;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE;
  if (!(GetWindowLongW(window, GWL_STYLE) & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) ||
      !GetScrollInfo(window, bar, &si)) {
    return shown;
  }
  // Scrolled to the end, the bar stands a page before the range's end: what
  // shows then is the client area from there (a page longer than the client
  // area, as when another bar took some of it, stops short of the range).
  const int last = std::max<int>(si.nMin, si.nMax - std::max<int>(static_cast<int>(si.nPage), 1) + 1);
  // With a range of 0 to 499, a page of 200 and a client size of 200, `last` is 300 and the reach
  // 500.
  return std::max(shown, last + shown);
}

RECT RectInWindow(HWND window, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  // A null source window means screen coordinates; the rectangle is passed as its two corner
  // points.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace zelkor::test
