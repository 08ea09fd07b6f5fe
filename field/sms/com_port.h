// A serial port (COM1, COM9 ...) as the line to a modem: 8 data bits, no
// parity, one stop bit, no flow control, at the configured speed.
#pragma once

#include <windows.h>

#include <string>

#include "field/messaging/modem_session.h"

namespace zelkor {

class TComPort final : public TModemPort {
 public:
  ~TComPort() override;
  // False when the port cannot be opened or set up.
  bool Open(const std::wstring& name, DWORD baud);
  bool Write(std::string_view bytes) override;
  bool Read(std::string& bytes, int timeout_ms) override;

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace zelkor
