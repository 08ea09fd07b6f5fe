#include "field/gpsapi/nmea_sources.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "field/gps_fix_assembler.h"
#include "field/gps_records.h"
#include "field/nmea_replay.h"
#include "field/nmea_sentence.h"
#include "framework/file_error.h"

namespace zelkor::gpsapi {
namespace {

constexpr DWORD kReadSliceMs = 100;

class TSerialSource final : public TNmeaSource {
 public:
  explicit TSerialSource(const TDriverConfig& c) : port_(c.Port), baud_(c.Baud) {}
  ~TSerialSource() override { Close(); }

  bool Open() override {
    // "\\.\" reaches every port, COM10 and above included.
    const std::wstring name = L"\\\\.\\" + port_;
    handle_ = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (GetCommState(handle_, &dcb)) {
      dcb.BaudRate = baud_;
      dcb.ByteSize = 8;
      dcb.Parity = NOPARITY;
      dcb.StopBits = ONESTOPBIT;
      dcb.fBinary = TRUE;
      SetCommState(handle_, &dcb);  // a USB receiver ignores the rate; failing here is no reason to give up
    }
    // Return what has come as soon as anything came, else after the slice.
    COMMTIMEOUTS t{};
    t.ReadIntervalTimeout = MAXDWORD;
    t.ReadTotalTimeoutMultiplier = MAXDWORD;
    t.ReadTotalTimeoutConstant = kReadSliceMs;
    SetCommTimeouts(handle_, &t);
    return true;
  }

  int Read(char* buffer, int size) override {
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, static_cast<DWORD>(size), &got, nullptr)) return -1;
    return static_cast<int>(got);
  }

  void Close() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  std::wstring port_;
  DWORD baud_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

std::string Narrow(const std::wstring& s) {
  std::string out;
  for (wchar_t c : s) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

class TGpsdSource final : public TNmeaSource {
 public:
  TGpsdSource(const TDriverConfig& c, HANDLE stop) : host_(Narrow(c.Host)), port_(c.TcpPort), stop_(stop) {
    WSADATA data;
    started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }
  ~TGpsdSource() override {
    Close();
    if (started_) WSACleanup();
  }

  bool Open() override {
    if (!started_) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host_.c_str(), std::to_string(port_).c_str(), &hints, &list) != 0) return false;
    for (addrinfo* a = list; a && socket_ == INVALID_SOCKET; a = a->ai_next) {
      SOCKET s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
      if (s == INVALID_SOCKET) continue;
      if (ConnectWithin(s, a, 2000)) {
        socket_ = s;
      } else {
        closesocket(s);
      }
    }
    freeaddrinfo(list);
    if (socket_ == INVALID_SOCKET) return false;
    // Raw NMEA: the same parser serves every source.
    static const char watch[] = "?WATCH={\"enable\":true,\"nmea\":true};\n";
    if (send(socket_, watch, sizeof watch - 1, 0) != static_cast<int>(sizeof watch - 1)) {
      Close();
      return false;
    }
    return true;
  }

  int Read(char* buffer, int size) override {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(socket_, &set);
    timeval wait{0, static_cast<long>(kReadSliceMs * 1000)};
    const int ready = select(0, &set, nullptr, nullptr, &wait);
    if (ready < 0) return -1;
    if (ready == 0) return 0;
    const int got = recv(socket_, buffer, size, 0);
    return got > 0 ? got : -1;
  }

  void Close() override {
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
    socket_ = INVALID_SOCKET;
  }

 private:
  // connect() with a time limit and the stop event in view.
  bool ConnectWithin(SOCKET s, const addrinfo* a, int limitMs) {
    u_long nonBlocking = 1;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    bool ok = connect(s, a->ai_addr, static_cast<int>(a->ai_addrlen)) == 0;
    for (int waited = 0; !ok && waited < limitMs; waited += kReadSliceMs) {
      if (WSAGetLastError() != WSAEWOULDBLOCK && waited == 0) break;
      if (WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0) break;
      fd_set writable, failed;
      FD_ZERO(&writable);
      FD_ZERO(&failed);
      FD_SET(s, &writable);
      FD_SET(s, &failed);
      timeval wait{0, static_cast<long>(kReadSliceMs * 1000)};
      if (select(0, nullptr, &writable, &failed, &wait) > 0) {
        ok = FD_ISSET(s, &writable) && !FD_ISSET(s, &failed);
        if (!ok) break;
      }
    }
    nonBlocking = 0;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    return ok;
  }

  std::string host_;
  int port_;
  HANDLE stop_;
  bool started_ = false;
  SOCKET socket_ = INVALID_SOCKET;
};

// Replays a log in a loop, epoch by epoch (TNmeaReplay): the lines of one
// epoch at once, then a pause of 1 / EpochsPerSecond (ReplayPauseMs), also at
// the end of the log. Each pause blocks on the stop event, so the replay never spins,
// whatever the file holds. The log is read and parsed in pieces with the stop
// event looked at between them; a log refused once (too large, or holding no
// sentence) is not read again by this source, whose settings do not change.
class TFileSource final : public TNmeaSource {
 public:
  TFileSource(const TDriverConfig& c, HANDLE stop)
      : path_(c.File), pauseMs_(ReplayPauseMs(c.EpochsPerSecond)), stop_(stop) {}

  bool Open() override {
    if (refused_) return false;
    try {
      replay_ = LoadNmeaReplay(std::filesystem::path(path_),
                               [this] { return WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0; });
    } catch (const FileException& e) {
      // Missing or unreadable now, it may be there at the next try; too large stays too large.
      refused_ = tooLarge_ = e.action() == FileAction::Other;
      std::error_code error;
      const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(path_), error);
      tooLargeSize_ = !error && size > kMaxReplayFileBytes ? std::optional<std::uintmax_t>(size) : std::nullopt;
      replay_.reset();
      return false;
    } catch (const std::exception&) {
      replay_.reset();
      return false;
    }
    if (replay_ && replay_->Empty()) {
      replay_.reset();
      noSentence_ = refused_ = true;
    }
    return replay_ != nullptr;
  }

  bool HoldsNoSentence() const override { return noSentence_; }

  std::u16string OffReason() const override {
    if (!tooLarge_) return TNmeaSource::OffReason();
    std::u16string reason = kGpsSourceTooLarge;
    if (tooLargeSize_) {
      for (const char digit : std::to_string(*tooLargeSize_)) reason += static_cast<char16_t>(digit);
    }
    return reason;
  }

  int Read(char* buffer, int size) override {
    epochEnded_ = false;
    if (!replay_ || size < static_cast<int>(TNmeaReplay::kMaxLineLength) + 2) return -1;
    const std::string_view line = replay_->Next();
    if (line.empty()) {
      WaitForSingleObject(stop_, pauseMs_);
      epochEnded_ = true;
      return 0;
    }
    memcpy(buffer, line.data(), line.size());
    buffer[line.size()] = '\r';
    buffer[line.size() + 1] = '\n';
    return static_cast<int>(line.size()) + 2;
  }

  bool EpochEnded() const override { return epochEnded_; }

  void Close() override { replay_.reset(); }

 private:
  std::wstring path_;
  DWORD pauseMs_;
  HANDLE stop_;
  std::unique_ptr<TNmeaReplay> replay_;
  bool epochEnded_ = false;
  bool noSentence_ = false;
  bool refused_ = false;
  bool tooLarge_ = false;
  std::optional<std::uintmax_t> tooLargeSize_;
};

}  // namespace

std::u16string TNmeaSource::OffReason() const { return HoldsNoSentence() ? kGpsSourceHoldsNoSentence : u""; }

std::unique_ptr<TNmeaSource> MakeNmeaSource(const TDriverConfig& config, HANDLE stop) {
  switch (config.Kind) {
    case TSourceKind::Serial: return std::make_unique<TSerialSource>(config);
    case TSourceKind::Gpsd: return std::make_unique<TGpsdSource>(config, stop);
    case TSourceKind::File: return std::make_unique<TFileSource>(config, stop);
    case TSourceKind::None: break;
  }
  return nullptr;
}

}  // namespace zelkor::gpsapi
