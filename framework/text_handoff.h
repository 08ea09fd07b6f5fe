#pragma once
// Text handed from a worker thread to a window in parts, with a bound on what
// waits between them: a worker whose results come faster than the window
// shows them waits while the queue is full, so the memory a long run keeps is
// the window's, not the worker's pace times its running time. Closing wakes a
// waiting worker and refuses every later part, so a stop reaches a worker
// that waits as well as one that works.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace zelkor {

class TTextHandoff {
 public:
  // A part is always taken whole, so the queue holds at most
  // capacity + (the longest part - 1) characters.
  explicit TTextHandoff(std::size_t capacity) : capacity_(capacity) {}
  TTextHandoff(const TTextHandoff&) = delete;
  TTextHandoff& operator=(const TTextHandoff&) = delete;

  // Empties the queue and takes parts again.
  void Open();
  // Worker: waits while the queue holds capacity characters or more, then
  // queues the part. False once closed (the part is dropped): the worker
  // then ends.
  bool Put(std::string_view part);
  // Window: everything queued, in order; a waiting worker goes on.
  std::string Take();
  // Wakes a waiting worker; Put refuses from now on. What is queued stays
  // there for a last Take.
  void Close();
  std::size_t Size() const;
  std::size_t Capacity() const { return capacity_; }

 private:
  const std::size_t capacity_;
  mutable std::mutex lock_;
  std::condition_variable taken_;
  std::string text_;
  bool closed_ = false;
};

}  // namespace zelkor
