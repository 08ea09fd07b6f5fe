// The portable parts of text messages and the phone list: number
// normalising, result-code names, the phone-list line reader, the AT dialogue
// against a scripted modem, and the spool file of the host's SMS daemon.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>

#include "field/messaging/modem_session.h"
#include "field/messaging/phone_list_file.h"
#include "field/messaging/phone_number.h"
#include "field/messaging/sms_pdu.h"
#include "field/messaging/sms_result_codes.h"
#include "field/messaging/sms_spool_file.h"

namespace zelkor {
namespace {

TEST(PhoneNumber, KeepsOnlyPlusAndDigitsInTheirOrder) {
  const struct {
    std::u16string typed, normal;
  } cases[] = {
      {u"+49 (171) 123-45 67", u"+491711234567"},
      {u"0221 / 123 45", u"022112345"},
      {u"Tel. 030-1234 ext 5", u"03012345"},
      {u"12+34", u"12+34"},  // a plus sign stays wherever it stands
      {u"no digits", u""},
      {u"\uFF11\u0661", u""},  // digits of other scripts are not ASCII digits
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizePhoneNumber(c.typed), c.normal);
}

TEST(SmsResultCodes, NameFromLow16BitsAndWholeCodeInHex) {
  const struct {
    uint32_t code;
    const char* text;
  } cases[] = {
      {0x82000107u, "INVALIDADDRESS(82000107)"},
      {0x00000107u, "INVALIDADDRESS(00000107)"},
      {0u, "unknown(00000000)"},
      {0x82000004u, "unknown(82000004)"},
      {0x8200010Fu, "UNIDENTIFIEDSUBCRIBER(8200010F)"},
      {0xFFFFFFFFu, "unknown(FFFFFFFF)"},
      {SmsErrorCode(kSmsRadioUnavailable), "RADIOUNAVAILABLE(8200020D)"},
      {0x1, "INVALIDPROTOCOL(00000001)"},
  };
  for (const auto& c : cases) EXPECT_EQ(SmsErrorText(c.code), c.text) << c.code;
}

TEST(PhoneListFile, QuotedFieldsOnly) {
  const struct {
    std::string line;
    TPhoneEntry entry;
  } cases[] = {
      {R"("M)" "\xFC" R"(ller, Hans","K)" "\xF6" R"(ln","+49 171 1234567","(0221) 123-45")",
       {"M\xFCller, Hans", "K\xF6ln", "+49 171 1234567", "(0221) 123-45"}},
      {R"("Anna","Mobil")", {"Anna", "Mobil", "", ""}},  // two fields: no numbers
      {R"(  "a" ; "b"   "c","d","e")", {"a", "b", "c", "d"}},
      {R"("a","b","c","d)", {"a", "b", "c", "d"}},  // no closing quote: up to the end
      {R"("Quote ""x""","y")", {"Quote ", "x", "", "y"}},  // doubled quotes are no escape: the fields shift
      {"", {"", "", "", ""}},
      {"no quotes at all", {"", "", "", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadPhoneEntry(c.line), c.entry) << c.line;
}

TEST(CmsErrors, MapToTheLibrarysNames) {
  const struct {
    int cms;
    uint16_t result;
  } cases[] = {{1, kSmsUnassignedNumber}, {8, kSmsBarredByOperator}, {10, kSmsCallBarred},
               {27, kSmsDestinationOutOfService}, {28, kSmsUnidentifiedSubscriber}, {42, kSmsScBusy},
               {50, kSmsServiceNotSubscribed}, {304, kSmsBadParam}, {305, kSmsBadParam}, {310, kSmsSim},
               {313, kSmsSim}, {330, kSmsUnknownScAddress}, {331, kSmsNetwork}, {332, kSmsNetwork},
               {500, kSmsMisc}, {0, kSmsMisc},
               // Every code of each group, and the codes just outside it.
               {311, kSmsSim}, {312, kSmsSim}, {322, kSmsStorage}, {303, kSmsMisc}, {306, kSmsMisc},
               {309, kSmsMisc}, {314, kSmsMisc}, {321, kSmsMisc}, {323, kSmsMisc}, {329, kSmsMisc},
               {333, kSmsMisc}, {2, kSmsMisc}, {9, kSmsMisc}, {51, kSmsMisc}};
  for (const auto& c : cases) EXPECT_EQ(SmsResultForCmsError(c.cms), c.result) << c.cms;
}

// A modem that answers each line written to it from a script; Ctrl-Z ends a
// PDU as CR ends a command. Everything written is kept as the transcript.
class TScriptedModem : public TModemPort {
 public:
  explicit TScriptedModem(std::deque<std::string> answers) : answers_(std::move(answers)) {}

  bool Write(std::string_view bytes) override {
    transcript += bytes;
    for (char c : bytes) {
      if (c == '\r' || c == 0x1A) {
        if (!answers_.empty()) {
          pending_ += answers_.front();
          answers_.pop_front();
        }
      }
    }
    return true;
  }
  bool Read(std::string& bytes, int) override {
    if (pending_.empty()) return false;  // silent: the caller's time-out
    // One byte at a time: the reader must assemble lines itself.
    bytes += pending_.front();
    pending_.erase(0, 1);
    return true;
  }

  std::string transcript;

 private:
  std::deque<std::string> answers_;
  std::string pending_;
};

TEST(ModemSession, SendsOnePartAndReadsTheResult) {
  TScriptedModem modem({"\r\nOK\r\n", "\r\nOK\r\n", "\r\n> ", "\r\n+CMGS: 12\r\n\r\nOK\r\n"});
  const std::u16string data = u"HALLO\u001A WELT\u001B";
  ASSERT_EQ(SendThroughModem(modem, u"+4917112", data + u'\0', 7, {}), 0);
  const TSubmitPlan plan = BuildSubmitPdus(u"+4917112", u"HALLO WELT", 7);
  ASSERT_EQ(plan.parts.size(), 1u);
  EXPECT_EQ(modem.transcript,
            "ATE0\rAT+CMGF=0\rAT+CMGS=" + std::to_string(plan.parts[0].tpduLength) + "\r" + plan.parts[0].hex + "\x1A");
}

TEST(ModemSession, FailuresMapToResultCodes) {
  const TModemSettings quick{50, 50};
  const struct {
    std::deque<std::string> answers;
    uint16_t result;
    const char* last_write;
  } cases[] = {
      {{"OK\r\n", "OK\r\n", "> ", "\r\n+CMS ERROR: 330\r\n"}, kSmsUnknownScAddress, "\x1A"},
      {{"OK\r\n", "OK\r\n", "\r\n+CMS ERROR: 304\r\n"}, kSmsBadParam, "\r"},
      {{"OK\r\n", "ERROR\r\n"}, kSmsMisc, "AT+CMGF=0\r"},
      {{}, kSmsRadioUnavailable, "ATE0\r"},  // a silent modem
      {{"OK\r\n", "OK\r\n"}, kSmsRadioUnavailable, "\x1B"},  // no prompt: ESC gives the message up
      {{"ATE0\r\r\nOK\r\n", "OK\r\n", "> ", "+CMGS: 1\r\n"}, kSmsRadioUnavailable, "\x1A"},  // no final OK
  };
  for (const auto& c : cases) {
    TScriptedModem modem(c.answers);
    EXPECT_EQ(SendThroughModem(modem, u"+49171", u"X", 0, quick), c.result) << modem.transcript;
    EXPECT_TRUE(modem.transcript.ends_with(c.last_write)) << modem.transcript;
  }
}

// A modem that never stops sending reports and never answers: every wait
// still ends at its time-out. The port gives up by itself after far more
// reads than the time-out leaves room for, so a session that waited on
// without end shows as one that used them all.
class TChattyModem : public TModemPort {
 public:
  bool Write(std::string_view bytes) override {
    transcript += bytes;
    return true;
  }
  bool Read(std::string& bytes, int) override {
    if (++reads > kMostReads) return false;
    bytes += "\r\n+CSQ: 20,99\r\n";
    return true;
  }
  static constexpr long kMostReads = 2'000'000;
  long reads = 0;
  std::string transcript;
};

TEST(ModemSession, AModemThatOnlyChattersTimesOut) {
  TChattyModem modem;
  EXPECT_EQ(SendThroughModem(modem, u"+49171", u"X", 0, {50, 50}), kSmsRadioUnavailable);
  EXPECT_EQ(modem.transcript, "ATE0\r");
  EXPECT_LE(modem.reads, TChattyModem::kMostReads) << "the wait did not end at its time-out";
}

TEST(ModemSession, LongTextGoesInParts) {
  std::deque<std::string> answers = {"OK\r\n", "OK\r\n"};
  for (int i = 0; i < 3; ++i) {
    answers.push_back("> ");
    answers.push_back("+CMGS: " + std::to_string(i) + "\r\nOK\r\n");
  }
  TScriptedModem modem(answers);
  const std::u16string text(400, u'A');
  ASSERT_EQ(SendThroughModem(modem, u"0171", text, 9, {}), 0);
  size_t commands = 0;
  for (size_t p = 0; (p = modem.transcript.find("AT+CMGS=", p)) != std::string::npos; ++p) ++commands;
  EXPECT_EQ(commands, 3u);
}

TEST(ModemSession, BadNumbersNeverReachTheModem) {
  TScriptedModem modem({});
  EXPECT_EQ(SendThroughModem(modem, u"", u"X", 0, {}), kSmsInvalidAddress);
  EXPECT_EQ(SendThroughModem(modem, u"+123456789012345678901", u"X", 0, {}), kSmsInvalidAddress);
  EXPECT_EQ(modem.transcript, "");
  // The longest number a PDU may carry goes out.
  EXPECT_EQ(BuildSubmitPdus(u"+12345678901234567890", u"X", 0).error, 0);
  EXPECT_EQ(BuildSubmitPdus(u"12345678901234567890", u"X", 0).parts.size(), 1u);
}

TEST(SmsPdu, PartsFollowTheAlphabetsLimits) {
  const struct {
    std::u16string text;
    size_t parts;
  } cases[] = {
      {std::u16string(160, u'A'), 1}, {std::u16string(161, u'A'), 2}, {std::u16string(306, u'A'), 2},
      {std::u16string(307, u'A'), 3}, {std::u16string(80, u'\u20AC'), 1},
      {std::u16string(81, u'\u20AC'), 2},  // each euro takes two septets
      {std::u16string(70, u'\u00B0'), 1}, {std::u16string(71, u'\u00B0'), 2},
      {std::u16string(134, u'\u00B0'), 2}, {std::u16string(135, u'\u00B0'), 3},
      {u"", 1},
      // The most one message may take, in either alphabet.
      {std::u16string(67 * 255, u'\u00B0'), 255}, {std::u16string(153 * 255, u'A'), 255},
  };
  for (const auto& c : cases) {
    const TSubmitPlan plan = BuildSubmitPdus(u"+49", c.text, 1);
    EXPECT_EQ(plan.error, 0);
    EXPECT_EQ(plan.parts.size(), c.parts) << c.text.size();
  }
  EXPECT_EQ(BuildSubmitPdus(u"+49", std::u16string(67 * 255 + 1, u'\u00B0'), 1).error, kSmsTooMuchData);
  EXPECT_EQ(BuildSubmitPdus(u"+49", std::u16string(153 * 255 + 1, u'A'), 1).error, kSmsTooMuchData);
}

TEST(SmsPdu, ControlCharactersNeverGoOut) {
  EXPECT_EQ(SmsMessageText(std::u16string(u"A\u001AB\u001BC\0\0", 7)), u"ABC");
  EXPECT_TRUE(FitsGsmAlphabet(u"@\u00A3$\u00A5 \u20AC[]{}|~^\\ \u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF"));
  EXPECT_FALSE(FitsGsmAlphabet(u"N 49\u00B0"));
  EXPECT_FALSE(FitsGsmAlphabet(u"`"));
}

TEST(SpoolFile, AsciiPlainOtherwiseUcs2) {
  EXPECT_EQ(SpoolFileContent(u"+49 171", u"HALLO"), std::string("To: 49171\n\nHALLO"));
  EXPECT_EQ(SpoolFileContent(u"+49171", std::u16string(u"N 49\u00B0\u001A\0", 7)),
            std::string("To: 49171\nAlphabet: UCS2\n\n\0N\0 \0004\0009\0\xB0", 36));
  EXPECT_EQ(SpoolFileContent(u"", u"X"), "");
  // The last character of ASCII and the first after it; the digits' ends.
  EXPECT_EQ(SpoolFileContent(u"+0 9", u"~\u007F"), "To: 09\n\n~\x7F");
  EXPECT_EQ(SpoolFileContent(u"1", u"\u0080"), "To: 1\nAlphabet: UCS2\n\n" + std::string("\0\x80", 2));
  EXPECT_EQ(SpoolFileContent(u"/:", u"X"), "");
}

// Octet i of a PDU's hexadecimal text.
unsigned PduOctet(const std::string& hex, size_t i) { return static_cast<unsigned>(std::stoul(hex.substr(2 * i, 2), nullptr, 16)); }

// Every PDU has the layout of an SMS-SUBMIT (3GPP TS 23.040 9.2.2.2): after
// the number's semi-octets come the protocol identifier, the data coding and
// the user-data length, then exactly the octets that length needs: seven
// bits a septet (rounded up to whole octets) or one octet each (UCS-2). The
// parts of a UCS-2 text never cut a surrogate pair, and joined they hold the
// text. Seeded random numbers of 1 to 20 digits and texts of either alphabet,
// surrogate pairs of the whole range among them.
TEST(SmsPdu, EveryPartHasTheOctetsItsLengthAnnounces) {
  std::mt19937 random(23040);
  const std::u16string gsm = u"@$\u00A3ABCxyz 09.,\u00C4\u00DF\u20AC[]{}|~^\\";
  for (int round = 0; round < 600; ++round) {
    std::u16string number = random() % 2 ? u"+" : u"";
    const size_t digits = 1 + random() % 20;
    for (size_t i = 0; i < digits; ++i) number += static_cast<char16_t>(u'0' + random() % 10);
    std::u16string text;
    const size_t length = random() % 400;
    const bool ucs2 = random() % 2 == 0;
    for (size_t i = 0; i < length; ++i) {
      if (ucs2 && random() % 3 == 0) {
        // Surrogate pairs, their lowest and highest units as often as any.
        const char16_t edges[] = {0xD800, 0xDBFF, 0xDC00, 0xDFFF};
        const char16_t high = random() % 2 ? edges[random() % 2] : static_cast<char16_t>(0xD800 + random() % 0x400);
        const char16_t low = random() % 2 ? edges[2 + random() % 2] : static_cast<char16_t>(0xDC00 + random() % 0x400);
        text += high;
        text += low;
      } else {
        text += ucs2 ? static_cast<char16_t>(0x00B0 + random() % 0x2000) : gsm[random() % gsm.size()];
      }
    }
    const bool gsm_text = FitsGsmAlphabet(text);
    const TSubmitPlan plan = BuildSubmitPdus(number, text, 77);
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(plan.error, 0);
    ASSERT_FALSE(plan.parts.empty());
    std::u16string joined;
    for (const TSubmitPdu& part : plan.parts) {
      const size_t numberOctets = (digits + 1) / 2;
      ASSERT_EQ(PduOctet(part.hex, 3), digits) << part.hex;
      // The number: its type, then two digits an octet, the first in the low
      // half, an odd count filled up with F.
      EXPECT_EQ(PduOctet(part.hex, 4), number.front() == u'+' ? 0x91u : 0x81u) << part.hex;
      std::u16string semiOctets;
      for (size_t at = 5; at < 5 + (digits + 1) / 2; ++at) {
        const unsigned octet = PduOctet(part.hex, at);
        semiOctets += static_cast<char16_t>(u'0' + (octet & 0x0F));
        semiOctets += (octet >> 4) == 0x0F ? u'F' : static_cast<char16_t>(u'0' + (octet >> 4));
      }
      EXPECT_EQ(semiOctets, number.substr(number.front() == u'+' ? 1 : 0) + (digits % 2 ? u"F" : u"")) << part.hex;
      const size_t dcs = 6 + numberOctets, udl = PduOctet(part.hex, dcs + 1);
      EXPECT_EQ(PduOctet(part.hex, dcs), gsm_text ? 0x00u : 0x08u) << part.hex;
      const size_t dataOctets = gsm_text ? (udl * 7 + 7) / 8 : udl;
      EXPECT_EQ(part.hex.size(), 2 * (dcs + 2 + dataOctets)) << part.hex;
      EXPECT_EQ(part.tpduLength * 2 + 2, static_cast<int>(part.hex.size()));
      if (gsm_text) continue;
      // A concatenated part begins with its 6-octet header.
      std::u16string units;
      for (size_t at = dcs + 2 + (plan.parts.size() > 1 ? 6 : 0); at + 1 < dcs + 2 + dataOctets; at += 2)
        units += static_cast<char16_t>(PduOctet(part.hex, at) << 8 | PduOctet(part.hex, at + 1));
      if (!units.empty()) {
        EXPECT_FALSE(units.back() >= 0xD800 && units.back() <= 0xDBFF) << "a part ends in a high surrogate";
        EXPECT_FALSE(units.front() >= 0xDC00 && units.front() <= 0xDFFF) << "a part begins with a low surrogate";
      }
      joined += units;
    }
    if (!gsm_text) {
      EXPECT_EQ(joined, text);
    }
  }
}

}  // namespace
}  // namespace zelkor
