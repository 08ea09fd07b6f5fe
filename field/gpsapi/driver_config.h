// The driver's own settings: "gpsapi.ini" beside gpsapi.dll, section
// "Source". Read at every open, so a changed file counts from the next
// GPS on.
//
//   [Source]
//   Type=COM | GPSD | FILE     ; anything else or no file: no GPS
//   Port=COM3                  ; COM: the serial port
//   Baud=4800                  ; COM: bits per second
//   Host=127.0.0.1             ; GPSD: where gpsd listens
//   TcpPort=2947
//   File=C:\logs\track.nmea    ; FILE: an NMEA log, replayed in a loop
//   EpochsPerSecond=1          ; FILE: replay pace, 0.1 to 20 (ClampReplayRate)
//   RefuseSmallRecord=0        ; 1: answer the 344-byte record with error 87
#pragma once

#include <windows.h>

#include <string>

namespace zelkor::gpsapi {

enum class TSourceKind { None, Serial, Gpsd, File };

struct TDriverConfig {
  TSourceKind Kind = TSourceKind::None;
  std::wstring Port = L"COM1";
  DWORD Baud = 4800;
  std::wstring Host = L"127.0.0.1";
  int TcpPort = 2947;
  std::wstring File;
  double EpochsPerSecond = 1;
  bool RefuseSmallRecord = false;
  // What the device state calls the receiver ("COM3", "gpsd 127.0.0.1:2947").
  std::wstring FriendlyName() const;
};

// The settings from the ini file beside the module; Kind None when the file
// or its Type is missing or unknown.
TDriverConfig ReadDriverConfig(HMODULE module);

}  // namespace zelkor::gpsapi
