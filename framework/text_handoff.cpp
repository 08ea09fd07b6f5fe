/*
 * Each method works on the shared queue under one lock, and both Take and Close wake the worker
 * that Put keeps waiting.
 */
#include "framework/text_handoff.h"

#include <utility>

namespace zelkor {

void TTextHandoff::Open() {
  std::lock_guard<std::mutex> lock(lock_);
  text_.clear();
  closed_ = false;
}

bool TTextHandoff::Put(std::string_view part) {
  std::unique_lock<std::mutex> lock(lock_);
  // The test ignores the new part's length, so a part longer than the capacity still goes in once
  // less than the capacity is queued.
  taken_.wait(lock, [this] { return closed_ || text_.size() < capacity_; });
  if (closed_) return false;
  text_.append(part);
  return true;
}

std::string TTextHandoff::Take() {
  std::string taken;
  {
    std::lock_guard<std::mutex> lock(lock_);
    taken.swap(text_);
    // The next parts start a buffer of their own size, not the largest one seen.
    text_.reserve(capacity_);
  }
  // Notified after the lock is released, so a woken worker does not run straight into it.
  taken_.notify_all();
  return taken;
}

void TTextHandoff::Close() {
  {
    std::lock_guard<std::mutex> lock(lock_);
    closed_ = true;
  }
  taken_.notify_all();
}

std::size_t TTextHandoff::Size() const {
  std::lock_guard<std::mutex> lock(lock_);
  return text_.size();
}

}  // namespace zelkor
