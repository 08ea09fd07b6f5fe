// The result codes of the text-message library and their names. A code's
// low 16 bits select its name; the library sets the error bit and its
// facility in the high bits.
#pragma once

#include <cstdint>
#include <string>

namespace zelkor {

// The low 16 bits of the codes the message layer itself produces.
enum TSmsResult : uint16_t {
  kSmsInvalidProtocol = 1,
  kSmsTooMuchData = 256,
  kSmsInvalidData = 257,
  kSmsDestinationOutOfService = 262,
  kSmsInvalidAddress = 263,
  kSmsBarredByOperator = 264,
  kSmsCallBarred = 265,
  kSmsScBusy = 267,
  kSmsServiceNotSubscribed = 268,
  kSmsUnassignedNumber = 269,
  kSmsUnknownScAddress = 270,
  kSmsUnidentifiedSubscriber = 271,
  kSmsMisc = 512,
  kSmsSim = 514,
  kSmsNetwork = 516,
  kSmsBadParam = 520,
  kSmsStorage = 521,
  kSmsRadioUnavailable = 525,
};

// The full code the library returns for one of the results above: the error
// bit and the message facility (0x200) in the high 16 bits.
constexpr uint32_t SmsErrorCode(uint16_t result) { return 0x82000000u | result; }

// The name of the code (by its low 16 bits; "unknown" for 0 and for values
// without a name) followed by "(", the whole code as 8 upper-case
// hexadecimal digits, and ")".
std::string SmsErrorText(uint32_t code);

}  // namespace zelkor
