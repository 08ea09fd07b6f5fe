// Where the driver's NMEA comes from: a serial port, gpsd over TCP, or a log
// file replayed at a fixed pace. Every source hands out bytes with a short
// time-out, so the reader thread sees its stop event promptly.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "field/gpsapi/driver_config.h"

namespace zelkor::gpsapi {

class TNmeaSource {
 public:
  virtual ~TNmeaSource() = default;
  // False when the source cannot be reached now (the caller tries again).
  virtual bool Open() = 0;
  // Bytes read into buffer: more than 0; 0 when nothing came within about
  // 100 ms; below 0 when the source is lost (closed, unplugged, at its end).
  virtual int Read(char* buffer, int size) = 0;
  // True right after a Read that gave 0 because the source's epoch is over
  // (a replayed log pauses between epochs): what came before is one epoch.
  virtual bool EpochEnded() const { return false; }
  // True after an Open that failed because the source is there but holds no
  // NMEA sentence (a replay log of something else).
  virtual bool HoldsNoSentence() const { return false; }
  // Why the last Open failed, for the page (gps_records.h): empty when the
  // source cannot be reached, kGpsSourceHoldsNoSentence, or
  // kGpsSourceTooLarge with the log's size.
  virtual std::u16string OffReason() const;
  virtual void Close() = 0;
};

// The source of the settings; stop: an event that ends waits early.
std::unique_ptr<TNmeaSource> MakeNmeaSource(const TDriverConfig& config, HANDLE stop);

}  // namespace zelkor::gpsapi
