/*
 * Gathers NMEA sentences into a pending epoch and merges each finished epoch into a lasting fix
 * that callers copy out. Feed parses a line, commits the pending epoch when the time stamp
 * changes, and only then hands the sentence to Take, which passes it to the method for its type.
 * Those methods write values and valid bits into pending_ alone; Commit moves the marked fields
 * into fix_ and stamps them in setAtMs_, which GetPosition uses to judge age. FlushIfIdle must be
 * polled for the last epoch of a burst to appear before the next burst starts. Nothing here locks,
 * so calls from several threads need outside synchronisation.
 */
#include "field/gps_fix_assembler.h"

#include <bit>
#include <cstring>

#include "framework/calendar.h"

namespace zelkor {
namespace {

// The 18 lowest bits, one for each entry of setAtMs_. Commit masks with it so that a bit index
// cannot run past that array.
constexpr uint32_t kAllBits = 0x3FFFF;

// An empty string is not a number here, so empty NMEA fields are refused by the callers without a
// check of their own.
bool IsDigits(std::string_view s) {
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return !s.empty();
}

// Checks neither length nor characters: callers first make sure that both positions exist and hold
// digits.
int TwoDigitsAt(std::string_view s, size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); }

// 0 = Sunday, for the Gregorian calendar.
uint16_t FixDayOfWeek(int y, int m, int d) {
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count as months of the previous year, so that a leap day falls at the end
  // of the counted year. 15 March 2024: 2024 + 506 - 20 + 5 + 2 + 15 = 2532, and 2532 % 7 = 5, a
  // Friday.
  if (m < 3) y -= 1;
  return static_cast<uint16_t>((y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7);
}

// Reads an unsigned whole number. The limit of six digits keeps the result at 999999 or less, so
// the sum cannot overflow; signs, decimals and empty fields give nullopt.
std::optional<uint32_t> ParseCount(std::string_view value) {
  if (!IsDigits(value) || value.size() > 6) return std::nullopt;
  uint32_t n = 0;
  for (char c : value) n = n * 10 + static_cast<uint32_t>(c - '0');
  return n;
}

// The fields each valid bit stands for, copied from one record to another.
void CopyBit(uint32_t bit, const GPS_POSITION& from, GPS_POSITION& to) {
  switch (bit) {
    case kGpsValidUtcTime: to.stUTCTime = from.stUTCTime; break;
    case kGpsValidLatitude: to.dblLatitude = from.dblLatitude; break;
    case kGpsValidLongitude: to.dblLongitude = from.dblLongitude; break;
    case kGpsValidSpeed: to.flSpeed = from.flSpeed; break;
    case kGpsValidHeading: to.flHeading = from.flHeading; break;
    case kGpsValidMagneticVariation: to.dblMagneticVariation = from.dblMagneticVariation; break;
    case kGpsValidAltitudeSeaLevel: to.flAltitudeWRTSeaLevel = from.flAltitudeWRTSeaLevel; break;
    case kGpsValidAltitudeEllipsoid: to.flAltitudeWRTEllipsoid = from.flAltitudeWRTEllipsoid; break;
    case kGpsValidPdop: to.flPositionDilutionOfPrecision = from.flPositionDilutionOfPrecision; break;
    case kGpsValidHdop: to.flHorizontalDilutionOfPrecision = from.flHorizontalDilutionOfPrecision; break;
    case kGpsValidVdop: to.flVerticalDilutionOfPrecision = from.flVerticalDilutionOfPrecision; break;
    case kGpsValidSatelliteCount: to.dwSatelliteCount = from.dwSatelliteCount; break;
    // This bit carries the satellite count along with the PRN list, which is why Commit bypasses
    // this case when the count has a bit of its own.
    case kGpsValidSatellitesUsedPrns:
      to.dwSatelliteCount = from.dwSatelliteCount;
      std::memcpy(to.rgdwSatellitesUsedPRNs, from.rgdwSatellitesUsedPRNs, sizeof to.rgdwSatellitesUsedPRNs);
      break;
    case kGpsValidSatellitesInView: to.dwSatellitesInView = from.dwSatellitesInView; break;
    case kGpsValidSatellitesInViewPrn:
      std::memcpy(to.rgdwSatellitesInViewPRNs, from.rgdwSatellitesInViewPRNs, sizeof to.rgdwSatellitesInViewPRNs);
      break;
    case kGpsValidSatellitesInViewElevation:
      std::memcpy(to.rgdwSatellitesInViewElevation, from.rgdwSatellitesInViewElevation,
                  sizeof to.rgdwSatellitesInViewElevation);
      break;
    case kGpsValidSatellitesInViewAzimuth:
      std::memcpy(to.rgdwSatellitesInViewAzimuth, from.rgdwSatellitesInViewAzimuth,
                  sizeof to.rgdwSatellitesInViewAzimuth);
      break;
    case kGpsValidSatellitesInViewSnr:
      std::memcpy(to.rgdwSatellitesInViewSignalToNoiseRatio, from.rgdwSatellitesInViewSignalToNoiseRatio,
                  sizeof to.rgdwSatellitesInViewSignalToNoiseRatio);
      break;
    default: break;
  }
}

}  // namespace

// "123519.5" gives ((12 * 60 + 35) * 60 + 19) * 1000 + 500 = 45319500. The first six characters
// must be digits, and anything after them must be a point with digits or nothing behind it.
int32_t ParseNmeaTimeOfDay(std::string_view value) {
  if (value.size() < 6 || !IsDigits(value.substr(0, 6))) return -1;
  const int h = TwoDigitsAt(value, 0), m = TwoDigitsAt(value, 2), s = TwoDigitsAt(value, 4);
  // Second 60 only as a leap second, at the end of a UTC day: read as its
  // last millisecond, so the time stays within the day (a record's hour never
  // becomes 24).
  const bool leap = s == 60 && h == 23 && m == 59;
  if (h > 23 || m > 59 || (s > 59 && !leap)) return -1;
  int ms = 0;
  if (value.size() > 6) {
    if (value[6] != '.' || (value.size() > 7 && !IsDigits(value.substr(7)))) return -1;
    // The first fraction digit is worth 100 ms, the next 10, the third 1; then scale reaches 0 and
    // further digits are ignored, so the time is cut and not rounded.
    int scale = 100;
    for (size_t i = 7; i < value.size() && scale > 0; ++i, scale /= 10) ms += (value[i] - '0') * scale;
  }
  if (leap) return 86399999;
  return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

// Time 0 is a valid clock value, so "not set yet" has to be -1; the array has no initialiser in
// the class.
TGpsFixAssembler::TGpsFixAssembler() { setAtMs_.fill(-1); }

bool TGpsFixAssembler::Feed(std::string_view line, int64_t nowMs) {
  std::optional<TNmeaSentence> s = ParseNmeaSentence(line);
  if (!s) {
    // Lines of another protocol on the same stream (gpsd's JSON) are no loss.
    const size_t first = line.find_first_not_of(" \r\n");
    if (first != std::string_view::npos && line[first] == '$') ++dropped_;
    return false;
  }
  ++accepted_;
  // Any valid sentence counts as line activity, even of a type Take ignores, and so postpones
  // FlushIfIdle.
  lastSentenceMs_ = nowMs;
  int32_t t = -1;
  // Only these two types are read for a time. Others leave t at -1 and join whatever epoch is
  // pending.
  if (s->Type == "GGA" || s->Type == "RMC") t = ParseNmeaTimeOfDay(s->Field(1));
  bool completed = false;
  // The commit must come before Take, or the new sentence would mix its values into the old epoch.
  // With GGA 120000, RMC 120000, GGA 120001, the third line commits the first two and then opens
  // the next epoch.
  if (t >= 0 && pending_.timeOfDayMs >= 0 && t != pending_.timeOfDayMs && pendingHasData_) {
    Commit(nowMs);
    completed = true;
  }
  // Commit has reset the time to -1, so this also stamps the epoch just opened. An epoch begun by
  // an untimed sentence gets its time here without being split.
  if (t >= 0 && pending_.timeOfDayMs < 0) pending_.timeOfDayMs = t;
  Take(*s, nowMs);
  return completed;
}

// Commit clears pendingHasData_, so repeated polling returns true once per gathered epoch. A
// sentence that arrives after the flush opens a new epoch even if its time stamp is the same.
bool TGpsFixAssembler::FlushIfIdle(int64_t nowMs, int64_t idleMs) {
  if (!pendingHasData_ || lastSentenceMs_ < 0 || nowMs - lastSentenceMs_ < idleMs) return false;
  Commit(nowMs);
  return true;
}

void TGpsFixAssembler::Take(const TNmeaSentence& s, int64_t) {
  // The methods below only add bits to the mask, so any difference afterwards means that the
  // sentence brought a field not yet present.
  const uint32_t before = pending_.valid;
  if (s.Type == "GGA") {
    TakeGga(s);
  } else if (s.Type == "RMC") {
    TakeRmc(s);
  } else if (s.Type == "GSA") {
    TakeGsa(s);
  } else if (s.Type == "GSV") {
    TakeGsv(s);
  } else {
    return;
  }
  // A sentence that brought nothing (a receiver without fix) still starts
  // the epoch, so that its time ends the previous one.
  pendingHasData_ = pendingHasData_ || pending_.valid != before || pending_.timeOfDayMs >= 0;
}

void TGpsFixAssembler::TakeGga(const TNmeaSentence& s) {
  GPS_POSITION& p = pending_.fields;
  const auto quality = ParseCount(s.Field(6));
  const bool fix = quality && *quality > 0;
  if (fix) {
    p.FixQuality = *quality == 1   ? kGpsFixQualityGps
                   : (*quality == 2 || *quality == 4 || *quality == 5) ? kGpsFixQualityDgps
                                                                        : kGpsFixQualityUnknown;
    const auto lat = ParseNmeaAngle(s.Field(2), s.Field(3), 2);
    const auto lon = ParseNmeaAngle(s.Field(4), s.Field(5), 3);
    // Latitude and longitude are taken as a pair or not at all, so the record cannot combine
    // halves of two positions. RMC writes the same fields, and the later sentence of the epoch
    // wins.
    if (lat && lon) {
      p.dblLatitude = *lat;
      p.dblLongitude = *lon;
      pending_.valid |= kGpsValidLatitude | kGpsValidLongitude;
    }
    if (const auto hdop = ParseNmeaNumber(s.Field(8))) {
      p.flHorizontalDilutionOfPrecision = static_cast<float>(*hdop);
      pending_.valid |= kGpsValidHdop;
    }
    const auto altitude = ParseNmeaNumber(s.Field(9));
    if (altitude) {
      p.flAltitudeWRTSeaLevel = static_cast<float>(*altitude);
      pending_.valid |= kGpsValidAltitudeSeaLevel;
      // The height above the ellipsoid is the sea-level altitude plus the geoid separation: 545.4
      // and 46.9 give 592.3. Without a separation only the sea-level altitude is marked valid.
      if (const auto separation = ParseNmeaNumber(s.Field(11))) {
        p.flAltitudeWRTEllipsoid = static_cast<float>(*altitude + *separation);
        pending_.valid |= kGpsValidAltitudeEllipsoid;
      }
    }
  }
  // Outside the fix check on purpose of the data: a receiver without fix still reports its count,
  // often 0. ggaCount keeps Commit from replacing it with the number of GSA entries.
  if (const auto used = ParseCount(s.Field(7))) {
    p.dwSatelliteCount = *used;
    pending_.ggaCount = true;
    pending_.valid |= kGpsValidSatelliteCount;
  }
}

void TGpsFixAssembler::TakeRmc(const TNmeaSentence& s) {
  GPS_POSITION& p = pending_.fields;
  const std::string_view date = s.Field(9);
  const int32_t t = ParseNmeaTimeOfDay(s.Field(1));
  // Date and time are taken before the status check below, so the clock is available even while
  // the receiver has no position.
  if (t >= 0 && date.size() == 6 && IsDigits(date)) {
    const int day = TwoDigitsAt(date, 0), month = TwoDigitsAt(date, 2);
    // Two-digit years: GPS began in 1980.
    const int year = TwoDigitsAt(date, 4) + (TwoDigitsAt(date, 4) >= 80 ? 1900 : 2000);
    if (day >= 1 && day <= DaysInMonth(year, month)) {
      lastDate_[0] = year;
      lastDate_[1] = month;
      lastDate_[2] = day;
      // The day of the week stands between month and day in this structure. The rest splits t:
      // 45319500 gives hour 12, minute 35, second 19 and 500 ms.
      p.stUTCTime = {static_cast<uint16_t>(year), static_cast<uint16_t>(month), FixDayOfWeek(year, month, day),
                     static_cast<uint16_t>(day),  static_cast<uint16_t>(t / 3600000),
                     static_cast<uint16_t>(t / 60000 % 60), static_cast<uint16_t>(t / 1000 % 60),
                     static_cast<uint16_t>(t % 1000)};
      pending_.valid |= kGpsValidUtcTime;
    }
  }
  // Mode "N" (data not valid, NMEA 2.3) overrules an "A" status.
  if (s.Field(2) != "A" || s.Field(12) == "N") return;
  const auto lat = ParseNmeaAngle(s.Field(3), s.Field(4), 2);
  const auto lon = ParseNmeaAngle(s.Field(5), s.Field(6), 3);
  if (lat && lon) {
    p.dblLatitude = *lat;
    p.dblLongitude = *lon;
    pending_.valid |= kGpsValidLatitude | kGpsValidLongitude;
  }
  if (const auto speed = ParseNmeaNumber(s.Field(7)); speed && *speed >= 0) {
    p.flSpeed = static_cast<float>(*speed);
    pending_.valid |= kGpsValidSpeed;
  }
  if (const auto heading = ParseNmeaNumber(s.Field(8)); heading && *heading >= 0 && *heading <= 360) {
    p.flHeading = static_cast<float>(*heading);
    pending_.valid |= kGpsValidHeading;
  }
  const auto variation = ParseNmeaNumber(s.Field(10));
  const std::string_view side = s.Field(11);
  if (variation && *variation >= 0 && *variation <= 180 && (side == "E" || side == "W")) {
    // West is stored as negative: 3.1 with "W" becomes -3.1. Without a valid side letter the sign
    // would be unknown, so the value is dropped.
    p.dblMagneticVariation = side == "W" ? -*variation : *variation;
    pending_.valid |= kGpsValidMagneticVariation;
  }
}

void TGpsFixAssembler::TakeGsa(const TNmeaSentence& s) {
  GPS_POSITION& p = pending_.fields;
  const auto mode = ParseCount(s.Field(2));
  if (!mode || *mode < 2 || *mode > 3) {
    p.FixType = kGpsFixUnknown;
    return;
  }
  p.FixType = *mode == 2 ? kGpsFix2D : kGpsFix3D;
  // A receiver with several systems sends one GSA per system: the used
  // satellites add up within the epoch.
  for (size_t f = 3; f <= 14; ++f) {
    const auto prn = ParseCount(s.Field(f));
    if (!prn || *prn == 0 || pending_.usedCount >= kGpsMaxSatellites) continue;
    p.rgdwSatellitesUsedPRNs[pending_.usedCount++] = *prn;
  }
  // Set even when no PRN was listed, so that Commit replaces the older list with an empty one.
  pending_.valid |= kGpsValidSatellitesUsedPrns;
  if (const auto v = ParseNmeaNumber(s.Field(15))) {
    p.flPositionDilutionOfPrecision = static_cast<float>(*v);
    pending_.valid |= kGpsValidPdop;
  }
  if (const auto v = ParseNmeaNumber(s.Field(16))) {
    p.flHorizontalDilutionOfPrecision = static_cast<float>(*v);
    pending_.valid |= kGpsValidHdop;
  }
  if (const auto v = ParseNmeaNumber(s.Field(17))) {
    p.flVerticalDilutionOfPrecision = static_cast<float>(*v);
    pending_.valid |= kGpsValidVdop;
  }
}

void TGpsFixAssembler::TakeGsv(const TNmeaSentence& s) {
  GPS_POSITION& p = pending_.fields;
  const auto total = ParseCount(s.Field(3));
  if (!total) return;
  // Packs the two talker letters into one number for comparison; "GP" becomes 0x4750.
  const uint16_t talker = static_cast<uint16_t>(s.Talker[0] << 8 | s.Talker[1]);
  int slot = 0;
  while (slot < pending_.gsvTalkerCount && pending_.gsvTalkers[slot] != talker) ++slot;
  if (slot == pending_.gsvTalkerCount) {
    // There is room for four talkers; sentences of a fifth are ignored entirely.
    if (slot == 4) return;
    pending_.gsvTalkers[slot] = talker;
    ++pending_.gsvTalkerCount;
  }
  // Each sentence of a GSV group repeats the group's total, so it is overwritten per talker and
  // not added. Three GP sentences saying 11 and two GL sentences saying 8 make 19 in view.
  pending_.gsvTotals[slot] = *total;
  uint32_t inView = 0;
  for (int i = 0; i < pending_.gsvTalkerCount; ++i) inView += pending_.gsvTotals[i];
  p.dwSatellitesInView = inView;
  pending_.valid |= kGpsValidSatellitesInView;
  // Satellites come in groups of four fields: PRN, elevation, azimuth, signal. A group without PRN
  // is skipped, while a missing value in a listed group reads as 0. The four arrays share index k
  // and must be filled together.
  for (size_t f = 4; f < s.Fields.size(); f += 4) {
    const auto prn = ParseCount(s.Field(f));
    if (!prn || pending_.inViewCount >= kGpsMaxSatellites) continue;
    const uint32_t k = pending_.inViewCount++;
    p.rgdwSatellitesInViewPRNs[k] = *prn;
    p.rgdwSatellitesInViewElevation[k] = ParseCount(s.Field(f + 1)).value_or(0);
    p.rgdwSatellitesInViewAzimuth[k] = ParseCount(s.Field(f + 2)).value_or(0);
    p.rgdwSatellitesInViewSignalToNoiseRatio[k] = ParseCount(s.Field(f + 3)).value_or(0);
    pending_.valid |= kGpsValidSatellitesInViewPrn | kGpsValidSatellitesInViewElevation |
                      kGpsValidSatellitesInViewAzimuth | kGpsValidSatellitesInViewSnr;
  }
}

void TGpsFixAssembler::Commit(int64_t nowMs) {
  GPS_POSITION& p = pending_.fields;
  // Without a GGA count the used satellites are those GSA listed.
  if ((pending_.valid & kGpsValidSatellitesUsedPrns) && !pending_.ggaCount) p.dwSatelliteCount = pending_.usedCount;
  // CopyBit covers neither FixType nor FixQuality, so they follow related bits: the type goes with
  // the used PRNs, the quality with the position.
  if (pending_.valid & kGpsValidSatellitesUsedPrns) {
    fix_.FixType = p.FixType;
  }
  if (pending_.valid & (kGpsValidLatitude | kGpsValidLongitude)) fix_.FixQuality = p.FixQuality;
  // Visits the set bits from the lowest up: bits & (~bits + 1) isolates one and bits & (bits - 1)
  // removes it. From binary 0110 come 2 and then 4. Fields without a bit keep their old value and
  // time in fix_.
  for (uint32_t bits = pending_.valid & kAllBits; bits != 0; bits &= bits - 1) {
    const uint32_t bit = bits & (~bits + 1);
    // Used PRNs and the satellite count share dwSatelliteCount: GGA's count wins.
    if (bit == kGpsValidSatellitesUsedPrns && (pending_.valid & kGpsValidSatelliteCount)) {
      std::memcpy(fix_.rgdwSatellitesUsedPRNs, p.rgdwSatellitesUsedPRNs, sizeof fix_.rgdwSatellitesUsedPRNs);
    } else {
      CopyBit(bit, p, fix_);
    }
    // The age of a field counts from the commit, not from the arrival of its sentence. The bit's
    // position is the index that GetPosition turns back into a mask.
    setAtMs_[std::countr_zero(bit)] = nowMs;
  }
  // Lists shorter than before leave no stale entries behind.
  if (pending_.valid & kGpsValidSatellitesUsedPrns) {
    for (uint32_t k = pending_.usedCount; k < kGpsMaxSatellites; ++k) fix_.rgdwSatellitesUsedPRNs[k] = 0;
  }
  if (pending_.valid & kGpsValidSatellitesInViewPrn) {
    for (uint32_t k = pending_.inViewCount; k < kGpsMaxSatellites; ++k) {
      fix_.rgdwSatellitesInViewPRNs[k] = fix_.rgdwSatellitesInViewElevation[k] = 0;
      fix_.rgdwSatellitesInViewAzimuth[k] = fix_.rgdwSatellitesInViewSignalToNoiseRatio[k] = 0;
    }
  }
  pending_ = Epoch{};
  pendingHasData_ = false;
}

uint32_t TGpsFixAssembler::GetPosition(GPS_POSITION* record, uint32_t maxAgeMs, int64_t nowMs,
                                       bool acceptSmall) const {
  if (!record) return kGpsErrorInvalidParameter;
  // Size and version belong to the caller and are read first, because the clearing and copying
  // below overwrite them. The caller's buffer must really hold dwSize bytes.
  const uint32_t size = record->dwSize;
  if (size != kGpsPositionSizeLarge && !(acceptSmall && size == kGpsPositionSizeSmall)) {
    return kGpsErrorInvalidParameter;
  }
  const uint32_t version = record->dwVersion;
  std::memset(static_cast<void*>(record), 0, size);
  std::memcpy(static_cast<void*>(record), &fix_, kGpsPositionSizeSmall);
  record->dwVersion = version;
  record->dwSize = size;
  uint32_t valid = 0;
  for (size_t i = 0; i < setAtMs_.size(); ++i) {
    // The limit is inclusive: with maxAgeMs 1000, a field set at 5000 is valid at 6000 but not at
    // 6001. An expired field loses only its bit; its old value stays in the record, so callers
    // must check dwValidFields.
    if (setAtMs_[i] >= 0 && nowMs - setAtMs_[i] <= static_cast<int64_t>(maxAgeMs)) valid |= 1u << i;
  }
  record->dwValidFields = valid;
  record->dwFlags = 0;
  return 0;
}

}  // namespace zelkor
