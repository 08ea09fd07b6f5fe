// The progress of long work, told as the whole-number percentage done.
#pragma once

#include <cstdint>
#include <functional>

namespace zelkor {

// Called with the percentage done; false asks the work to stop. Empty: the
// work runs to its end untold. Work that has to undo what it did after a stop
// (or a failure) tells the undo's own percentage as UndoProgress(percent),
// a value below zero; its answer is not heeded.
using TWorkProgress = std::function<bool(int32_t percent)>;

inline constexpr int32_t UndoProgress(int32_t percent) { return -1 - percent; }
// The undo's percentage of a value told; below zero for the work's own.
inline constexpr int32_t UndonePercent(int32_t value) { return -1 - value; }

// Tells the progress each time the whole-number percentage of the work done
// changes (at most about a hundred times, whatever the work's size), and
// once at the start. With a bound, also after that many steps without a
// change, so that work whose steps take long (a look at a file on a slow
// card) still looks at a stop that often.
class TProgressSteps {
 public:
  TProgressSteps(const TWorkProgress& progress, uint64_t total, uint64_t most_untold = 0)
      : progress_(progress), total_(total), most_untold_(most_untold) {}
  // False when the progress asked to stop (then again at every later call).
  bool At(uint64_t done) {
    if (!progress_ || stopped_) return !stopped_;
    const auto percent = static_cast<int32_t>(total_ == 0 || done >= total_ ? 100 : done * 100 / total_);
    if (percent == told_ && (most_untold_ == 0 || ++untold_ < most_untold_)) return true;
    told_ = percent;
    untold_ = 0;
    stopped_ = !progress_(percent);
    return !stopped_;
  }

 private:
  const TWorkProgress& progress_;
  uint64_t total_;
  uint64_t most_untold_;
  uint64_t untold_ = 0;
  int32_t told_ = -1;
  bool stopped_ = false;
};

// One part of a whole work, from `from` to `to` percent of it: the part
// tells its own 0..100 and the whole hears its share. An undo's percentage
// goes to the whole as it is. Empty when the whole is.
inline TWorkProgress ProgressPart(const TWorkProgress& whole, int32_t from, int32_t to) {
  if (!whole) return {};
  return [whole, from, to](int32_t percent) {
    return whole(percent < 0 ? percent : from + (to - from) * percent / 100);
  };
}

}  // namespace zelkor
