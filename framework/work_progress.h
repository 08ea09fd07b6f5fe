// The progress of long work, told as the whole-number percentage done.
#pragma once

#include <cstdint>
#include <functional>

namespace zelkor {

// Called with the percentage done; false asks the work to stop. Empty: the
// work runs to its end untold.
using TWorkProgress = std::function<bool(int32_t percent)>;

// Tells the progress each time the whole-number percentage of the work done
// changes (at most about a hundred times, whatever the work's size), and
// once at the start.
class TProgressSteps {
 public:
  TProgressSteps(const TWorkProgress& progress, uint64_t total) : progress_(progress), total_(total) {}
  // False when the progress asked to stop (then again at every later call).
  bool At(uint64_t done) {
    if (!progress_ || stopped_) return !stopped_;
    const auto percent = static_cast<int32_t>(total_ == 0 || done >= total_ ? 100 : done * 100 / total_);
    if (percent == told_) return true;
    told_ = percent;
    stopped_ = !progress_(percent);
    return !stopped_;
  }

 private:
  const TWorkProgress& progress_;
  uint64_t total_;
  int32_t told_ = -1;
  bool stopped_ = false;
};

// One part of a whole work, from `from` to `to` percent of it: the part
// tells its own 0..100 and the whole hears its share. Empty when the whole
// is.
inline TWorkProgress ProgressPart(const TWorkProgress& whole, int32_t from, int32_t to) {
  if (!whole) return {};
  return [whole, from, to](int32_t percent) { return whole(from + (to - from) * percent / 100); };
}

}  // namespace zelkor
