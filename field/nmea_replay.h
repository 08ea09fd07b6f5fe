// An NMEA log replayed as a receiver would send it: epoch by epoch, with a
// pause after each. An epoch is the run of sentences from one time stamp
// (GGA or RMC) up to the next other one, and never longer than a receiver
// sends in one epoch (kMaxEpochSentences); the end of the log ends an epoch
// too, so a log of one epoch is one epoch per pass, and a long log without a
// new time stamp pauses every kMaxEpochSentences sentences. Only valid sentences of a sensible length are kept: bad
// checksums, garbage and overlong lines are dropped when the log is read,
// so a pass never runs without its pause, whatever the file holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

// A replay log larger than this is refused (a day at ten sentences a second).
inline constexpr std::uintmax_t kMaxReplayFileBytes = 64u << 20;

// The replay pace as receivers send: a configured rate (epochs per second)
// is taken within kMinReplayRate..kMaxReplayRate, a rate that is no positive
// number gives kDefaultReplayRate; the pause after an epoch in whole
// milliseconds.
inline constexpr double kMinReplayRate = 0.1;
inline constexpr double kMaxReplayRate = 20;
inline constexpr double kDefaultReplayRate = 1;
double ClampReplayRate(double epochs_per_second);
uint32_t ReplayPauseMs(double epochs_per_second);

class TNmeaReplay {
 public:
  // A valid sentence is at most 82 characters; longer lines are dropped.
  static constexpr size_t kMaxLineLength = 100;
  // More sentences than a receiver sends in one epoch (every constellation's
  // satellites in view with the fix sentences); a longer run is cut.
  static constexpr size_t kMaxEpochSentences = 64;

  explicit TNmeaReplay(std::string_view log);

  // No valid sentence: nothing to replay.
  bool Empty() const { return lines_.empty(); }
  size_t LineCount() const { return lines_.size(); }

  // The next line of the current epoch (without its line end), or, when the
  // epoch is over, an empty view: the caller pauses, and the next call starts
  // the next epoch (after the last one, the first again).
  std::string_view Next();

 private:
  struct TLine {
    uint32_t begin;
    uint32_t length;
    bool startsEpoch;
  };
  std::string text_;
  std::vector<TLine> lines_;
  size_t next_ = 0;
  bool inEpoch_ = false;
};

}  // namespace zelkor
