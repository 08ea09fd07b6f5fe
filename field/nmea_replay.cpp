#include "field/nmea_replay.h"

#include <algorithm>
#include <cmath>

#include "field/gps_fix_assembler.h"
#include "field/nmea_sentence.h"

namespace zelkor {

double ClampReplayRate(double epochs_per_second) {
  if (!(epochs_per_second > 0)) return kDefaultReplayRate;  // NaN too
  return std::clamp(epochs_per_second, kMinReplayRate, kMaxReplayRate);
}

uint32_t ReplayPauseMs(double epochs_per_second) {
  return static_cast<uint32_t>(std::lround(1000 / ClampReplayRate(epochs_per_second)));
}

TNmeaReplay::TNmeaReplay(std::string_view log) {
  int32_t epochTime = -1;
  size_t inEpoch = 0;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = log.size();
    const std::string_view line = log.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line.size() > kMaxLineLength) continue;
    const auto sentence = ParseNmeaSentence(line);
    if (!sentence) continue;
    int32_t time = -1;
    if (sentence->Type == "GGA" || sentence->Type == "RMC") time = ParseNmeaTimeOfDay(sentence->Field(1));
    const bool starts = lines_.empty() || (time >= 0 && epochTime >= 0 && time != epochTime) ||
                        inEpoch == kMaxEpochSentences;
    if (time >= 0) epochTime = time;
    inEpoch = starts ? 1 : inEpoch + 1;
    lines_.push_back(TLine{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(line.size()), starts});
    text_.append(line);
  }
  text_.shrink_to_fit();
  lines_.shrink_to_fit();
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
