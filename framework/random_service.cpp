/*
 * Holds one process-wide generator behind Current(), created on first use by RandomService() and
 * exchanged by SetRandomService().
 */
#include "framework/random_service.h"

#include <utility>

namespace zelkor {
namespace {

// std::random_device reads the system's cryptographic source (getrandom on
// Linux, RtlGenRandom through rand_s under mingw).
std::unique_ptr<TRandomService> MakeDefault() {
  std::random_device device;
  const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
  return std::make_unique<TSeededRandom>(seed);
}

std::unique_ptr<TRandomService>& Current() {
  static std::unique_ptr<TRandomService> service;
  return service;
}

}  // namespace

uint64_t TRandomService::Below(uint64_t bound) {
  // UniformBelow takes a remainder by bound, so zero must not reach it.
  if (bound == 0) return 0;
  return UniformBelow([this] { return Next(); }, bound);
}

TRandomService& RandomService() {
  std::unique_ptr<TRandomService>& service = Current();
  if (!service) service = MakeDefault();
  return *service;
}

// The caller owns the returned service; references obtained earlier from RandomService() stay
// valid only while it lives. After a null service the next RandomService() call seeds a new
// default.
std::unique_ptr<TRandomService> SetRandomService(std::unique_ptr<TRandomService> service) {
  std::unique_ptr<TRandomService> previous = std::move(Current());
  Current() = std::move(service);
  return previous;
}

}  // namespace zelkor
