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
#include <filesystem>
#include <functional>
#include <memory>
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

  // An empty replay, to be given its log in parts (Add, then Finish).
  TNmeaReplay() = default;
  // The whole log at once.
  explicit TNmeaReplay(std::string_view log);

  // The next bytes of the log: a line may go on into the next part.
  void Add(std::string_view bytes);
  // The log is over: its last line, if it ended without a line end, is taken.
  void Finish();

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
  void AddLine(std::string_view line);
  void EndLine();

  std::string text_;
  std::vector<TLine> lines_;
  // While the log is added: the time stamp of the current epoch, its
  // sentences so far, and a line begun in an earlier part (dropped once
  // longer than a sentence may be).
  int32_t epochTime_ = -1;
  size_t inEpochLines_ = 0;
  std::string partLine_;
  bool overlong_ = false;
  size_t next_ = 0;
  bool inEpoch_ = false;
};

// Reads and parses a replay log in pieces, asking `stopped` between them, so
// that a reader thread told to stop does not first go through 64 MB: nullptr
// when it said yes. A log larger than kMaxReplayFileBytes (a pipe or a device
// that never ends too) is refused with a FileException that names it and the
// cap; an unreadable one throws a FileException too.
std::unique_ptr<TNmeaReplay> LoadNmeaReplay(const std::filesystem::path& path, const std::function<bool()>& stopped);

}  // namespace zelkor
