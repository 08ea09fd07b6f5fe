// The operating system's cryptographic generator (BCryptGenRandom on Windows,
// getrandom elsewhere) as a random service: for draws that must not be
// guessable, such as one-time-pad keys and the filler that hides a text.
// Every draw goes to the system; nothing is seeded or kept in the process.
#pragma once

#include <memory>

#include "framework/random_service.h"

namespace zelkor {

class TSystemRandom final : public TRandomService {
 public:
  // Throws std::runtime_error when the system gives no random bytes.
  uint64_t Next() override;
};

// The service the secret-making tools draw from: the system's generator
// unless a test put another in place.
TRandomService& SecureRandomService();

// Puts another service in place (none: the system's generator again) and
// returns the previous one. For tests.
std::unique_ptr<TRandomService> SetSecureRandomService(std::unique_ptr<TRandomService> service);

}  // namespace zelkor
