// The message layer's own configuration: "SMS.ini" beside the library,
// section [SMS]. Without it (or without a known Backend) the layer does not
// load, and the program sees a device without text messages.
//
//   Backend=modem          a GSM modem in PDU mode on a serial port
//   Port=COM3              its port
//   Baud=115200            its speed
//   CommandTimeout=5000    ms for the modem's answer to a command
//   SendTimeout=60000      ms for the network's answer to a message part
//
//   Backend=spool          one file per message for the host's SMS daemon
//   SpoolDir=Z:\var\spool\sms\outgoing
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace zelkor {

enum class TSmsBackend { Modem, Spool };

struct TSmsConfig {
  TSmsBackend backend = TSmsBackend::Modem;
  std::wstring port;
  DWORD baud = 115200;
  int commandTimeoutMs = 5000;
  int sendTimeoutMs = 60000;
  std::wstring spoolDir;
};

// The folder of the given module, ending in a backslash.
std::wstring ModuleFolder(HMODULE module);
std::optional<TSmsConfig> ReadSmsConfig(const std::wstring& iniFile);

}  // namespace zelkor
