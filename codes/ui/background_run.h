#pragma once
// One piece of long work (a Brainfuck or Turing run) on a worker thread for a
// window: the window stays responsive, asks the work to stop through a flag
// the work looks at, and learns of its end by a posted message
// (kBackgroundRunEnded, its wParam naming the run), on which it calls
// Finish. A window that closes
// during the work calls StopAndWait before it goes away; the message posted
// to the gone window is then simply lost.
#include <windows.h>

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace zelkor {

inline constexpr UINT kBackgroundRunEnded = WM_APP + 0x140;

class TBackgroundRun {
 public:
  using TWork = std::function<void(const std::atomic<bool>& stop)>;

  TBackgroundRun() = default;
  TBackgroundRun(const TBackgroundRun&) = delete;
  TBackgroundRun& operator=(const TBackgroundRun&) = delete;
  ~TBackgroundRun() { StopAndWait(); }

  void Start(HWND window, TWork work);
  void RequestStop() { stop_ = true; }
  bool StopRequested() const { return stop_; }
  // True from Start until Finish or StopAndWait.
  bool Running() const { return thread_.joinable(); }
  // The end message (its wParam) is the running work's, not that of one
  // stopped before: a window that starts new work at once gets both.
  bool IsCurrentEnd(WPARAM wParam) const { return Running() && wParam == run_; }
  // The work has ended (its message arrived): the thread is joined, and an
  // exception the work raised is raised again here, on the window's thread.
  void Finish();
  void StopAndWait();

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::exception_ptr error_;
  WPARAM run_ = 0;  // counts the runs started
};

}  // namespace zelkor
