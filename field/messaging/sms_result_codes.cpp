/*
 * Turns a result code into readable text by scanning a constant table for the code's low 16 bits.
 * The high bits have no influence on the name but still show in the hexadecimal part.
 */
#include "field/messaging/sms_result_codes.h"

#include <cstdio>

namespace zelkor {
namespace {

struct TNamedCode {
  uint16_t low;
  const char* name;
};

// The spelling of 271 is the library's own.
constexpr TNamedCode kNames[] = {
    {1, "INVALIDPROTOCOL"},
    {2, "REGISTRATIONEXISTS"},
    {3, "NOSUCHREGISTRATION"},
    {256, "TOOMUCHDATA"},
    {257, "INVALIDDATA"},
    {258, "BUFFERTOOSMALL"},
    {259, "PROVIDERSPECIFICBUFFERWRONGSIZE"},
    {260, "TIMEUNAVAILABLE"},
    {261, "RECEIVEHANDLEALREADYOPEN"},
    {262, "DESTINATIONOUTOFSVC"},
    {263, "INVALIDADDRESS"},
    {264, "MSGBARREDBYOPERATOR"},
    {265, "MSGCALLBARRED"},
    {266, "NOSCSUBSCRIPTION"},
    {267, "SCBUSY"},
    {268, "SVCNOTSUBSCRIBED"},
    {269, "UNASSIGNEDNUMBER"},
    {270, "UNKNOWNSCADDRESS"},
    {271, "UNIDENTIFIEDSUBCRIBER"},
    {272, "FDNRESTRICT"},
    {512, "MISC"},
    {513, "PASSWORD"},
    {514, "SIM"},
    {515, "NETWORKACCESS"},
    {516, "NETWORK"},
    {517, "MOBILE"},
    {518, "NETWORKUNSUPPORTED"},
    {519, "MOBILEUNSUPPORTED"},
    {520, "BADPARAM"},
    {521, "STORAGE"},
    {522, "SMSC"},
    {523, "DESTINATION"},
    {524, "DESTINATIONUNSUPPORTED"},
    {525, "RADIOUNAVAILABLE"},
};

}  // namespace

std::string SmsErrorText(uint32_t code) {
  const char* name = "unknown";
  // For 0x82000107 the low half is 0x0107, which is 263, so the text becomes
  // "INVALIDADDRESS(82000107)".
  const uint16_t low = static_cast<uint16_t>(code & 0xFFFFu);
  for (const TNamedCode& entry : kNames) {
    // Each low value occurs once in the table, so running on after a match cannot change the name.
    if (entry.low == low) name = entry.name;
  }
  // Eight digits and the terminating zero; a 32-bit value never needs more.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(code));
  return std::string(name) + "(" + hex + ")";
}

}  // namespace zelkor
