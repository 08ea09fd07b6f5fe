// Checks the tool window tests of several areas make alike: a tool opened
// from its row of the tool table, the one box of a tool whose data file is
// missing, waiting for a worker while messages are handled, checking that a
// window answers while its worker runs, and closing a window while its
// worker runs.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/ui/tool_table.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {

// The window of the tool table's row with this base name, made by its
// factory; none (and a failure) when the row or its factory is missing.
inline std::unique_ptr<TMiniAppWindow> OpenToolRow(const std::wstring& base, TMiniAppWindow* owner) {
  const TToolRow* row = FindToolRow(base);
  if (!row || !row->factory) {
    ADD_FAILURE() << "no window for the tool row " << std::string(base.begin(), base.end());
    return nullptr;
  }
  return row->factory(owner);
}

// Each row of the tool table opens a window of its class.
struct TToolRowClass {
  const wchar_t* base;
  const wchar_t* windowClass;
};
inline void ExpectToolRowsOpenTheirWindows(const std::vector<TToolRowClass>& rows, TMiniAppWindow* owner) {
  for (const TToolRowClass& r : rows) {
    const std::unique_ptr<TMiniAppWindow> w = OpenToolRow(r.base, owner);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ClassName(), r.windowClass);
  }
}

// One box was shown, and it names the file (a data file the tool misses).
inline void ExpectOneBoxNaming(const MessageBoxRecorder& boxes, const std::wstring& file) {
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(file), std::wstring::npos) << boxes.boxes[0].text;
}

// Sends the window an empty message again and again from a thread of its own
// while it lives, each with a generous limit: every one must be answered.
// End runs on the window's thread and answers the last message while it waits
// for the watch to end: a message sent just before the end would otherwise
// wait for its limit and count as unanswered.
class TAnswerWatch {
 public:
  explicit TAnswerWatch(HWND window)
      : end_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), thread_([this, window] {
          do {
            DWORD_PTR result = 0;
            if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result)) ++answered_;
            else ++unanswered_;
          } while (WaitForSingleObject(end_, 20) == WAIT_TIMEOUT);
          ended_ = true;
        }) {}
  ~TAnswerWatch() { End(); }
  void End() {
    if (!end_) return;
    SetEvent(end_);
    while (!ended_) {
      // Sent messages only: what else waits for the window stays queued.
      MSG m;
      PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_SENDMESSAGE);
    }
    if (thread_.joinable()) thread_.join();
    CloseHandle(std::exchange(end_, nullptr));
  }
  int Answered() const { return answered_; }
  int Unanswered() const { return unanswered_; }

 private:
  HANDLE end_;
  std::atomic<int> answered_{0}, unanswered_{0};
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

// What a window's worker was doing when the window was closed.
struct TWorkAtClose {
  bool busy = false;  // the worker still ran
  int shown = -1;     // the length of the watched field's text
};

// Shows the window modally, presses start in it and closes it once ready()
// holds (checked between the window's messages). Once the window is closed
// the worker must have ended.
template <class Window>
TWorkAtClose CloseWhenReady(Window& w, TMiniAppControl* start, TMiniAppControl* watched,
                            const std::function<bool()>& ready, const std::function<bool()>& busy) {
  TWorkAtClose at_close;
  RunLater(1, [&] {
    Click(w, start);
    WhenReady(ready, [&] {
      at_close = {busy(), GetWindowTextLengthW(watched->Handle)};
      PostMessageW(w.Handle, WM_CLOSE, 0, 0);
    });
  });
  w.ShowModal();
  EXPECT_FALSE(busy()) << "the worker runs on after the close";
  return at_close;
}

}  // namespace zelkor::test
