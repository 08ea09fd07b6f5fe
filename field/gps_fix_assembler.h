// Turns the NMEA sentences of a receiver into position records. Sentences
// arrive in bursts, one burst per fix: the sentences of one burst (one epoch)
// are gathered and the epoch is complete when a sentence with another time
// stamp arrives or the line stays quiet. A complete epoch updates the fix;
// each field of the fix remembers when it was last set, so that a caller can
// ask for fields no older than a given age.
//
// GGA gives position, fix quality, satellites used, HDOP and altitudes; RMC
// time and date, position, speed, heading and magnetic variation; GSA fix
// type, the used satellites and the three dilutions; GSV the satellites in
// view. Any talker counts; a position without fix (GGA quality 0, RMC status
// V) is not taken.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "field/gps_records.h"
#include "field/nmea_sentence.h"

namespace zelkor {

class TGpsFixAssembler {
 public:
  TGpsFixAssembler();

  // Takes one line (times in milliseconds of any steady clock). True when it
  // completed the previous epoch, so a new fix is ready. Lines that are no
  // valid sentence are counted and dropped.
  bool Feed(std::string_view line, int64_t nowMs);
  // Completes the gathered epoch when no line came for idleMs; true when it did.
  bool FlushIfIdle(int64_t nowMs, int64_t idleMs);

  // The fix as the record of the size the caller set in record->dwSize:
  // 0 with the fields set no more than maxAgeMs ago marked valid, or 87 for
  // a missing record or a size other than 344 and 376 (344 too when
  // acceptSmall is false). The bytes after the first 344 stay zero.
  uint32_t GetPosition(GPS_POSITION* record, uint32_t maxAgeMs, int64_t nowMs, bool acceptSmall = true) const;

  int64_t LastSentenceMs() const { return lastSentenceMs_; }  // -1: none yet
  uint64_t AcceptedCount() const { return accepted_; }
  uint64_t DroppedCount() const { return dropped_; }

 private:
  struct Epoch {
    GPS_POSITION fields{};
    uint32_t valid = 0;
    int32_t timeOfDayMs = -1;  // from the first timed sentence, -1: none
    bool ggaCount = false;     // the satellite count came from GGA
    uint32_t usedCount = 0;    // PRNs gathered from GSA
    uint32_t inViewCount = 0;  // satellites listed by GSV
    // GSV totals per talker, so GPS and GLONASS sets add up.
    uint16_t gsvTalkers[4]{};
    uint32_t gsvTotals[4]{};
    int gsvTalkerCount = 0;
  };

  void Take(const TNmeaSentence& s, int64_t nowMs);
  void TakeGga(const TNmeaSentence& s);
  void TakeRmc(const TNmeaSentence& s);
  void TakeGsa(const TNmeaSentence& s);
  void TakeGsv(const TNmeaSentence& s);
  void Commit(int64_t nowMs);

  Epoch pending_;
  bool pendingHasData_ = false;
  GPS_POSITION fix_{};
  std::array<int64_t, 18> setAtMs_;  // per valid-field bit, -1: never
  int32_t lastDate_[3] = {0, 0, 0};  // year, month, day from RMC; 0: none
  int64_t lastSentenceMs_ = -1;
  uint64_t accepted_ = 0, dropped_ = 0;
};

// Milliseconds of the day from an "hhmmss.sss" field; -1 when malformed. A
// leap second (23:59:60) reads as the day's last millisecond.
int32_t ParseNmeaTimeOfDay(std::string_view value);

}  // namespace zelkor
