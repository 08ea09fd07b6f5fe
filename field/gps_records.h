// The two records the GPS driver fills for its callers, byte for byte as the
// driver's callers lay them out: the position (344 bytes in its first
// version, 376 in the larger one) and the device state (216 bytes). Both
// builds share them, so the driver, the device class and the tests agree.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zelkor {

inline constexpr uint32_t kGpsMaxSatellites = 12;
inline constexpr uint32_t kGpsPositionSizeSmall = 344;
inline constexpr uint32_t kGpsPositionSizeLarge = 376;
inline constexpr uint32_t kGpsDeviceSize = 216;
// The driver's answer to a record size it does not accept.
inline constexpr uint32_t kGpsErrorInvalidParameter = 87;

// Valid-field bits of GPS_POSITION::dwValidFields.
enum : uint32_t {
  kGpsValidUtcTime = 0x1,
  kGpsValidLatitude = 0x2,
  kGpsValidLongitude = 0x4,
  kGpsValidSpeed = 0x8,
  kGpsValidHeading = 0x10,
  kGpsValidMagneticVariation = 0x20,
  kGpsValidAltitudeSeaLevel = 0x40,
  kGpsValidAltitudeEllipsoid = 0x80,
  kGpsValidPdop = 0x100,
  kGpsValidHdop = 0x200,
  kGpsValidVdop = 0x400,
  kGpsValidSatelliteCount = 0x800,
  kGpsValidSatellitesUsedPrns = 0x1000,
  kGpsValidSatellitesInView = 0x2000,
  kGpsValidSatellitesInViewPrn = 0x4000,
  kGpsValidSatellitesInViewElevation = 0x8000,
  kGpsValidSatellitesInViewAzimuth = 0x10000,
  kGpsValidSatellitesInViewSnr = 0x20000,
};

// Fix quality and fix type as the record counts them.
enum : uint32_t { kGpsFixQualityUnknown = 0, kGpsFixQualityGps = 1, kGpsFixQualityDgps = 2 };
enum : uint32_t { kGpsFixUnknown = 0, kGpsFix2D = 1, kGpsFix3D = 2 };

// Service and device states of GPS_DEVICE.
enum : uint32_t {
  kGpsStateOff = 0,
  kGpsStateOn = 1,
  kGpsStateStartingUp = 2,
  kGpsStateShuttingDown = 3,
  kGpsStateUnloading = 4,
  kGpsStateUninitialized = 5,
};

struct GpsSystemTime {  // the UTC time of the fix, field by field
  uint16_t wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

struct GPS_POSITION {
  uint32_t dwVersion;
  uint32_t dwSize;
  uint32_t dwValidFields;
  uint32_t dwFlags;
  GpsSystemTime stUTCTime;
  double dblLatitude;   // degrees, north positive
  double dblLongitude;  // degrees, east positive
  float flSpeed;        // knots
  float flHeading;      // degrees from true north
  double dblMagneticVariation;  // degrees, east positive
  float flAltitudeWRTSeaLevel;  // metres
  float flAltitudeWRTEllipsoid;  // metres
  uint32_t FixQuality;
  uint32_t FixType;
  uint32_t SelectionType;
  float flPositionDilutionOfPrecision;
  float flHorizontalDilutionOfPrecision;
  float flVerticalDilutionOfPrecision;
  uint32_t dwSatelliteCount;
  uint32_t rgdwSatellitesUsedPRNs[kGpsMaxSatellites];
  uint32_t dwSatellitesInView;
  uint32_t rgdwSatellitesInViewPRNs[kGpsMaxSatellites];
  uint32_t rgdwSatellitesInViewElevation[kGpsMaxSatellites];
  uint32_t rgdwSatellitesInViewAzimuth[kGpsMaxSatellites];
  uint32_t rgdwSatellitesInViewSignalToNoiseRatio[kGpsMaxSatellites];
  // The larger record's tail; this driver leaves it zero.
  uint8_t extension[kGpsPositionSizeLarge - kGpsPositionSizeSmall];
};

// Why the desktop driver's receiver stays off, in szGPSDriverPrefix (a
// handheld's driver prefix such as "GPD0:" names nothing on a desktop):
// empty when the source cannot be reached (a missing port or file), this
// word when the source is there but holds no NMEA sentence (a replay log of
// something else).
inline constexpr char16_t kGpsSourceHoldsNoSentence[] = u"NONMEA";
// This word and the file's size in decimal digits when the source is a
// replay log larger than a replay log may be (kMaxReplayFileBytes); the word
// alone when its size is not known (a pipe or a device that goes on).
inline constexpr char16_t kGpsSourceTooLarge[] = u"BIG";

struct GPS_DEVICE {
  uint32_t dwVersion;
  uint32_t dwSize;
  uint32_t dwServiceState;
  uint32_t dwDeviceState;
  uint32_t ftLastDataReceived[2];  // FILETIME (UTC): low and high half
  char16_t szGPSDriverPrefix[16];
  char16_t szGPSMultiplexPrefix[16];
  char16_t szGPSFriendlyName[64];
};

static_assert(offsetof(GPS_POSITION, stUTCTime) == 16);
static_assert(offsetof(GPS_POSITION, dblLatitude) == 32);
static_assert(offsetof(GPS_POSITION, flSpeed) == 48);
static_assert(offsetof(GPS_POSITION, dblMagneticVariation) == 56);
static_assert(offsetof(GPS_POSITION, flAltitudeWRTSeaLevel) == 64);
static_assert(offsetof(GPS_POSITION, FixQuality) == 72);
static_assert(offsetof(GPS_POSITION, flPositionDilutionOfPrecision) == 84);
static_assert(offsetof(GPS_POSITION, dwSatelliteCount) == 96);
static_assert(offsetof(GPS_POSITION, dwSatellitesInView) == 148);
static_assert(offsetof(GPS_POSITION, rgdwSatellitesInViewSignalToNoiseRatio) == 296);
static_assert(offsetof(GPS_POSITION, extension) == kGpsPositionSizeSmall);
static_assert(sizeof(GPS_POSITION) == kGpsPositionSizeLarge);
static_assert(offsetof(GPS_DEVICE, ftLastDataReceived) == 16);
static_assert(offsetof(GPS_DEVICE, szGPSDriverPrefix) == 24);
static_assert(offsetof(GPS_DEVICE, szGPSMultiplexPrefix) == 56);
static_assert(offsetof(GPS_DEVICE, szGPSFriendlyName) == 88);
static_assert(sizeof(GPS_DEVICE) == kGpsDeviceSize);

}  // namespace zelkor
