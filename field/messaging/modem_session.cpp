/*
 * Sends a text as GSM message parts over a modem line. SendThroughModem has the parts built before
 * it touches the port, then writes one command at a time and lets a TLineReader wait for the
 * answer before the next goes out. The reader keeps its unread bytes from one wait to the next, so
 * a single reader must serve the whole dialogue. An answer other than the expected one ends the
 * sending, and FailureOf turns it into the result code.
 */
#include "field/messaging/modem_session.h"

#include <chrono>
#include <cstdlib>

#include "field/messaging/sms_pdu.h"
#include "field/messaging/sms_result_codes.h"

namespace zelkor {
namespace {

constexpr char kCtrlZ = 0x1A;
constexpr char kEsc = 0x1B;

// What the modem said that ends a wait.
enum class TAnswer { Ok, Prompt, Error, CmsError, TimedOut };

struct TReply {
  TAnswer answer;
  int code = 0;  // the n of "+CMS ERROR: n"
};

// Reads lines until a final result (or, when wanted, the "> " prompt); lines
// in between (an echo, "+CMGS: 7", unsolicited reports) are passed over.
class TLineReader {
 public:
  TLineReader(TModemPort& port) : port_(port) {}

  // The deadline is fixed once on the steady clock, so unsolicited lines cannot stretch the wait.
  // What is already buffered is looked at before the port is read. A failed Read, be it a time-out
  // or a broken line, comes back as TimedOut.
  TReply Wait(int timeout_ms, bool prompt_ends) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      if (TReply reply; TakeAnswer(prompt_ends, reply)) return reply;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !port_.Read(buffer_, static_cast<int>(left.count()))) return {TAnswer::TimedOut};
    }
  }

 private:
  bool TakeAnswer(bool prompt_ends, TReply& reply) {
    for (;;) {
      size_t start = buffer_.find_first_not_of("\r\n");
      if (start == std::string::npos) {
        buffer_.clear();
        return false;
      }
      buffer_.erase(0, start);
      // The prompt has no line end after it, so it is tested before a line end is looked for.
      if (prompt_ends && buffer_.compare(0, 1, ">") == 0) {
        buffer_.erase(0, buffer_.size() > 1 && buffer_[1] == ' ' ? 2 : 1);
        reply = {TAnswer::Prompt};
        return true;
      }
      const size_t end = buffer_.find_first_of("\r\n");
      // An unfinished line stays in the buffer: "O" now and "K\r\n" with the next read still make
      // "OK".
      if (end == std::string::npos) return false;
      const std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end);
      if (line == "OK") {
        reply = {TAnswer::Ok};
        return true;
      }
      if (line == "ERROR" || line.rfind("+CME ERROR:", 0) == 0) {
        reply = {TAnswer::Error};
        return true;
      }
      if (line.rfind("+CMS ERROR:", 0) == 0) {
        // 11 is the length of "+CMS ERROR:"; atoi skips the blank and gives 0 for words in place
        // of a number, which maps to kSmsMisc.
        reply = {TAnswer::CmsError, std::atoi(line.c_str() + 11)};
        return true;
      }
    }
  }

  TModemPort& port_;
  std::string buffer_;
};

uint16_t FailureOf(const TReply& reply) {
  switch (reply.answer) {
    case TAnswer::CmsError: return SmsResultForCmsError(reply.code);
    case TAnswer::TimedOut: return kSmsRadioUnavailable;
    default: return kSmsMisc;
  }
}

}  // namespace

uint16_t SmsResultForCmsError(int cms_error) {
  switch (cms_error) {
    case 1: return kSmsUnassignedNumber;
    case 8: return kSmsBarredByOperator;
    case 10: return kSmsCallBarred;
    case 27: return kSmsDestinationOutOfService;
    case 28: return kSmsUnidentifiedSubscriber;
    case 42: return kSmsScBusy;
    case 50: return kSmsServiceNotSubscribed;
    case 304:
    case 305: return kSmsBadParam;
    case 310:
    case 311:
    case 312:
    case 313: return kSmsSim;
    case 322: return kSmsStorage;
    case 330: return kSmsUnknownScAddress;
    case 331:
    case 332: return kSmsNetwork;
    default: return kSmsMisc;
  }
}

uint16_t SendThroughModem(TModemPort& port, std::u16string_view number, std::u16string_view text,
                          uint8_t reference, const TModemSettings& settings) {
  const TSubmitPlan plan = BuildSubmitPdus(number, SmsMessageText(text), reference);
  if (plan.error) return plan.error;

  TLineReader reader(port);
  auto command = [&](const std::string& line, int timeout_ms, bool prompt_ends) -> TReply {
    if (!port.Write(line + "\r")) return {TAnswer::TimedOut};
    return reader.Wait(timeout_ms, prompt_ends);
  };

  // Echo off first, so that the modem's answers are all there is to read.
  if (TReply r = command("ATE0", settings.command_timeout_ms, false); r.answer != TAnswer::Ok) return FailureOf(r);
  if (TReply r = command("AT+CMGF=0", settings.command_timeout_ms, false); r.answer != TAnswer::Ok) return FailureOf(r);
  // Parts go strictly one after another; when a later one fails, the earlier ones stay sent.
  for (const TSubmitPdu& part : plan.parts) {
    TReply r = command("AT+CMGS=" + std::to_string(part.tpduLength), settings.command_timeout_ms, true);
    if (r.answer != TAnswer::Prompt) {
      // A modem that is still waiting for a message gives up on ESC.
      if (r.answer == TAnswer::TimedOut) port.Write(std::string(1, kEsc));
      // An OK without the prompt also lands here and becomes kSmsMisc.
      return FailureOf(r);
    }
    if (!port.Write(part.hex + kCtrlZ)) return kSmsRadioUnavailable;
    r = reader.Wait(settings.send_timeout_ms, false);
    if (r.answer != TAnswer::Ok) return FailureOf(r);
  }
  return 0;
}

}  // namespace zelkor
