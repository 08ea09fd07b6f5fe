// SMS-SUBMIT PDUs for a modem in PDU mode (AT+CMGF=0), as 3GPP TS 23.040 and
// 23.038 describe them: the GSM 7-bit default alphabet where the text fits
// it, UCS-2 (data coding 0x08) otherwise, and concatenated parts with a user
// data header when the text is longer than one message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

// The text as it goes out: the terminating zero characters the caller's data
// ends with are dropped, and so are Ctrl-Z (0x1A) and ESC (0x1B), which end
// or abort a message on the modem's line.
std::u16string SmsMessageText(std::u16string_view data);

// True when every character has a place in the GSM 7-bit default alphabet or
// its extension table.
bool FitsGsmAlphabet(std::u16string_view text);

struct TSubmitPdu {
  std::string hex;  // upper-case hexadecimal, starting with "00" (the modem's own service centre)
  int tpduLength;   // octets after the service-centre part: what AT+CMGS=<n> announces
};

struct TSubmitPlan {
  uint16_t error = 0;  // 0, or the low 16 bits of the failure's result code
  std::vector<TSubmitPdu> parts;
};

// Characters per message: one whole message, and one part of a concatenated one.
inline constexpr int kGsmSingleSeptets = 160, kGsmPartSeptets = 153;
inline constexpr int kUcs2SingleChars = 70, kUcs2PartChars = 67;
inline constexpr int kMaxSmsParts = 255;

// The PDUs that carry text to number ("+" and digits; a leading "+" makes it
// international, type 0x91, otherwise type 0x81). reference numbers the parts
// of one concatenated message. An empty or over-long number (more than 20
// digits) fails with INVALIDADDRESS, a text of more than kMaxSmsParts parts
// with TOOMUCHDATA.
TSubmitPlan BuildSubmitPdus(std::u16string_view number, std::u16string_view text, uint8_t reference);

}  // namespace zelkor
