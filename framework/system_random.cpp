/*
 * Draws 64-bit numbers from the operating system and keeps the one process-wide slot for the
 * service that callers draw from. SecureRandomService fills an empty slot on first use;
 * SetSecureRandomService swaps the slot's owner, so a reference obtained earlier lives only as
 * long as the service handed back.
 */
#include "framework/system_random.h"

#include <stdexcept>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#include <bcrypt.h>
#else
#include <cerrno>
#include <sys/random.h>
#endif

namespace zelkor {
namespace {

void FillFromSystem(unsigned char* bytes, size_t size) {
#ifdef _WIN32
  const NTSTATUS status =
      BCryptGenRandom(nullptr, bytes, static_cast<ULONG>(size), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  if (status < 0) throw std::runtime_error("the system's random generator failed");
#else
  // getrandom may deliver fewer bytes than asked, so each round requests the rest.
  size_t done = 0;
  while (done < size) {
    const ssize_t got = getrandom(bytes + done, size - done, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("the system's random generator failed");
    }
    done += static_cast<size_t>(got);
  }
#endif
}

std::unique_ptr<TRandomService>& CurrentSystemRandom() {
  static std::unique_ptr<TRandomService> service;
  return service;
}

}  // namespace

uint64_t TSystemRandom::Next() {
  unsigned char bytes[8];
  FillFromSystem(bytes, sizeof bytes);
  uint64_t value = 0;
  for (unsigned char b : bytes) value = value << 8 | b;
  return value;
}

TRandomService& SecureRandomService() {
  std::unique_ptr<TRandomService>& service = CurrentSystemRandom();
  if (!service) service = std::make_unique<TSystemRandom>();
  return *service;
}

std::unique_ptr<TRandomService> SetSecureRandomService(std::unique_ptr<TRandomService> service) {
  std::unique_ptr<TRandomService> previous = std::move(CurrentSystemRandom());
  // An empty pointer clears the slot, and the next SecureRandomService call builds a TSystemRandom
  // again.
  CurrentSystemRandom() = std::move(service);
  return previous;
}

}  // namespace zelkor
