/*
 * Talks to a serial port through blocking calls: Open takes the port exclusively and sets 8 data
 * bits, no parity and one stop bit, then Write and Read move bytes. Time-outs belong to the
 * handle, so each transfer sets its own first and the two can alternate in any order.
 */
#include "platform/sms/com_port.h"

namespace zelkor {

TComPort::~TComPort() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

bool TComPort::Open(const std::wstring& name, DWORD baud) {
  // The device name form also reaches COM10 and above.
  handle_ = CreateFileW((L"\\\\.\\" + name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                        nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) return false;
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(handle_, &dcb)) return false;
  dcb.BaudRate = baud;
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = ONESTOPBIT;
  dcb.fBinary = TRUE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  if (!SetCommState(handle_, &dcb)) return false;
  // Drops bytes queued before the new settings took effect.
  PurgeComm(handle_, PURGE_RXCLEAR | PURGE_TXCLEAR);
  return true;
}

bool TComPort::Write(std::string_view bytes) {
  COMMTIMEOUTS timeouts{};
  // This limit applies to each WriteFile call, not to the whole buffer.
  timeouts.WriteTotalTimeoutConstant = 5000;
  SetCommTimeouts(handle_, &timeouts);
  while (!bytes.empty()) {
    DWORD written = 0;
    // A timed-out write can succeed with fewer bytes; the loop sends the rest, and no progress
    // counts as failure.
    if (!WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written == 0)
      return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool TComPort::Read(std::string& bytes, int timeout_ms) {
  // Returns at once with what is there, or with the first byte that arrives
  // within the time-out.
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = MAXDWORD;
  timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
  // The MAXDWORD pair needs a constant above zero, so 0 or less becomes 1 ms.
  timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(timeout_ms > 0 ? timeout_ms : 1);
  if (!SetCommTimeouts(handle_, &timeouts)) return false;
  char buffer[256];
  DWORD read = 0;
  // A time-out succeeds with zero bytes, so false covers both silence and errors.
  if (!ReadFile(handle_, buffer, sizeof buffer, &read, nullptr) || read == 0) return false;
  bytes.append(buffer, read);
  return true;
}

}  // namespace zelkor
