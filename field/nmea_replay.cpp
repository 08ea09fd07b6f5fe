/*
 * Condenses a log into one string of valid sentences and a table of their offsets, then hands them
 * out in an endless loop. Add cuts the bytes into lines and AddLine decides which to keep and
 * where an epoch starts; Finish has to follow the last Add, or an unended line is lost. Next
 * returns views into the stored string, so they must not be used after more is added.
 */
#include "field/nmea_replay.h"

#include <algorithm>
#include <cmath>

#include "field/gps_fix_assembler.h"
#include "field/nmea_sentence.h"
#include "framework/file_chunks.h"

namespace zelkor {

double ClampReplayRate(double epochs_per_second) {
  if (!(epochs_per_second > 0)) return kDefaultReplayRate;  // NaN too
  return std::clamp(epochs_per_second, kMinReplayRate, kMaxReplayRate);
}

uint32_t ReplayPauseMs(double epochs_per_second) {
  // The clamped rate is never zero, so the pause stays between 50 ms (rate 20) and 10000 ms (rate
  // 0.1).
  return static_cast<uint32_t>(std::lround(1000 / ClampReplayRate(epochs_per_second)));
}

TNmeaReplay::TNmeaReplay(std::string_view log) {
  Add(log);
  Finish();
}

void TNmeaReplay::Add(std::string_view bytes) {
  size_t start = 0;
  while (start < bytes.size()) {
    // CR and LF each end a line, so CR LF gives an extra empty piece, which AddLine drops.
    const size_t end = bytes.find_first_of("\r\n", start);
    const std::string_view piece = bytes.substr(start, end == std::string_view::npos ? end : end - start);
    if (partLine_.empty() && !overlong_ && end != std::string_view::npos) {
      AddLine(piece);  // a whole line within this part: no copy
    } else if (!overlong_) {
      // Tested before appending, so the buffer never outgrows the limit; the rest of the line is
      // then skipped up to its end.
      overlong_ = partLine_.size() + piece.size() > kMaxLineLength;
      if (overlong_) {
        partLine_.clear();
      } else {
        partLine_.append(piece);
      }
      if (end != std::string_view::npos) EndLine();
    } else if (end != std::string_view::npos) {
      EndLine();
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

void TNmeaReplay::EndLine() {
  if (!overlong_) AddLine(partLine_);
  partLine_.clear();
  overlong_ = false;
}

void TNmeaReplay::Finish() {
  EndLine();
  text_.shrink_to_fit();
  lines_.shrink_to_fit();
}

void TNmeaReplay::AddLine(std::string_view line) {
  if (line.empty() || line.size() > kMaxLineLength) return;
  const auto sentence = ParseNmeaSentence(line);
  if (!sentence) return;
  int32_t time = -1;
  if (sentence->Type == "GGA" || sentence->Type == "RMC") time = ParseNmeaTimeOfDay(sentence->Field(1));
  // A sentence without a time joins the current epoch, and so does the first time stamp after
  // untimed ones. With times 100, 100, 101 the third sentence starts a new epoch.
  const bool starts = lines_.empty() || (time >= 0 && epochTime_ >= 0 && time != epochTime_) ||
                      inEpochLines_ == kMaxEpochSentences;
  if (time >= 0) epochTime_ = time;
  inEpochLines_ = starts ? 1 : inEpochLines_ + 1;
  // Offsets instead of views, because text_ may move while it grows.
  lines_.push_back(TLine{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(line.size()), starts});
  text_.append(line);
}

std::unique_ptr<TNmeaReplay> LoadNmeaReplay(const std::filesystem::path& path, const std::function<bool()>& stopped) {
  auto replay = std::make_unique<TNmeaReplay>();
  const bool read = ReadFileChunks(path, TFileCap{kMaxReplayFileBytes, "replay log"}, [&](std::string_view piece) {
    replay->Add(piece);
    return !stopped();
  });
  if (!read) return nullptr;
  replay->Finish();
  return replay;
}

std::string_view TNmeaReplay::Next() {
  if (lines_.empty()) return {};
  if (next_ == lines_.size()) next_ = 0;
  const TLine& line = lines_[next_];
  if (line.startsEpoch && inEpoch_) {
    inEpoch_ = false;
    return {};
  }
  inEpoch_ = true;
  ++next_;
  return std::string_view(text_).substr(line.begin, line.length);
}

}  // namespace zelkor
