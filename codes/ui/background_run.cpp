/*
 * Keeps at most one worker thread; error_ needs no lock, as the calling side touches it only after
 * join.
 */
#include "codes/ui/background_run.h"

#include <utility>

namespace zelkor {

void TBackgroundRun::Start(HWND window, TWork work) {
  // Must come first: assigning over a joinable std::thread terminates the program, and clearing
  // stop_ earlier could let the old work run on.
  StopAndWait();
  stop_ = false;
  thread_ = std::thread([this, window, run = ++run_, work = std::move(work)] {
    try {
      work(stop_);
    } catch (...) {
      error_ = std::current_exception();
    }
    PostMessageW(window, kBackgroundRunEnded, run, 0);
  });
}

void TBackgroundRun::Finish() {
  if (thread_.joinable()) thread_.join();
  // The exchange empties error_, so an exception is raised only once.
  if (std::exception_ptr error = std::exchange(error_, nullptr)) std::rethrow_exception(error);
}

void TBackgroundRun::StopAndWait() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  error_ = nullptr;  // nobody waits for the result any more
}

}  // namespace zelkor
