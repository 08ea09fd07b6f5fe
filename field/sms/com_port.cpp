#include "field/sms/com_port.h"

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
  PurgeComm(handle_, PURGE_RXCLEAR | PURGE_TXCLEAR);
  return true;
}

bool TComPort::Write(std::string_view bytes) {
  COMMTIMEOUTS timeouts{};
  timeouts.WriteTotalTimeoutConstant = 5000;
  SetCommTimeouts(handle_, &timeouts);
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written == 0)
      return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool TComPort::Read(std::string& bytes, int timeout_ms) {
  // Reads return at once with what has arrived; between empty reads the
  // line is asked again every 10 ms until the time-out. (The "wait for the
  // first byte" time-out setting is not kept alike by every serial driver.)
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = MAXDWORD;
  if (!SetCommTimeouts(handle_, &timeouts)) return false;
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms > 0 ? timeout_ms : 0);
  for (;;) {
    char buffer[256];
    DWORD read = 0;
    if (!ReadFile(handle_, buffer, sizeof buffer, &read, nullptr)) return false;
    if (read > 0) {
      bytes.append(buffer, read);
      return true;
    }
    if (GetTickCount64() >= deadline) return false;
    Sleep(10);
  }
}

}  // namespace zelkor
