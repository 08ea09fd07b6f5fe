// The AT dialogue that sends a text message through a GSM modem in PDU mode
// (3GPP TS 27.005): AT+CMGF=0, then for every part AT+CMGS=<length>, the
// "> " prompt, the PDU in hexadecimal ended by Ctrl-Z, and "+CMGS: <mr>" with
// OK. The port is abstract so that the same dialogue runs over a COM port and
// over a scripted line in tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelkor {

class TModemPort {
 public:
  virtual ~TModemPort() = default;
  // False when the bytes could not be written.
  virtual bool Write(std::string_view bytes) = 0;
  // Appends what arrives within timeout_ms (returns as soon as anything has
  // arrived); false on a time-out with nothing read or on a broken line.
  virtual bool Read(std::string& bytes, int timeout_ms) = 0;
};

// The low 16 bits of the result code for a "+CMS ERROR: <n>" of the modem.
uint16_t SmsResultForCmsError(int cms_error);

struct TModemSettings {
  int command_timeout_ms = 5000;  // answers to plain commands and the "> " prompt
  int send_timeout_ms = 60000;    // the network's answer to a message part
};

// Sends the text (see SmsMessageText) to number ("+" and digits) part by
// part. Returns 0 when every part was accepted, else the low 16 bits of the
// failure's result code: the mapped +CMS ERROR, MISC for a plain ERROR,
// RADIOUNAVAILABLE when the modem does not answer in time or the line
// breaks, and the PDU builder's own failures.
uint16_t SendThroughModem(TModemPort& port, std::u16string_view number, std::u16string_view text,
                          uint8_t reference, const TModemSettings& settings);

}  // namespace zelkor
