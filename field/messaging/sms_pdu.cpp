/*
 * Turns a number and a text into the hexadecimal SMS-SUBMIT PDUs that a modem takes.
 * BuildSubmitPdus checks the number, chooses one coding for the whole text, breaks it into
 * characters that must stay whole, cuts these into parts, gives each part its user data and lets
 * PduHex write the octets. A single part goes without a header; several parts carry a
 * concatenation header with the same reference. Control characters are not stripped here, so the
 * caller passes the text through SmsMessageText first.
 */
#include "field/messaging/sms_pdu.h"

#include <array>

#include "field/messaging/sms_result_codes.h"

namespace zelkor {
namespace {

// The GSM 7-bit default alphabet, septet value -> character (0x1B is the
// escape to the extension table).
constexpr std::array<char16_t, 128> kGsmBasic = {
    u'@',    u'\u00A3', u'$',     u'\u00A5', u'\u00E8', u'\u00E9', u'\u00F9', u'\u00EC',
    u'\u00F2', u'\u00C7', u'\n',    u'\u00D8', u'\u00F8', u'\r',    u'\u00C5', u'\u00E5',
    u'\u0394', u'_',     u'\u03A6', u'\u0393', u'\u039B', u'\u03A9', u'\u03A0', u'\u03A8',
    u'\u03A3', u'\u0398', u'\u039E', 0xFFFF,   u'\u00C6', u'\u00E6', u'\u00DF', u'\u00C9',
    u' ',    u'!',     u'"',     u'#',     u'\u00A4', u'%',     u'&',     u'\'',
    u'(',    u')',     u'*',     u'+',     u',',     u'-',     u'.',     u'/',
    u'0',    u'1',     u'2',     u'3',     u'4',     u'5',     u'6',     u'7',
    u'8',    u'9',     u':',     u';',     u'<',     u'=',     u'>',     u'?',
    u'\u00A1', u'A',     u'B',     u'C',     u'D',     u'E',     u'F',     u'G',
    u'H',    u'I',     u'J',     u'K',     u'L',     u'M',     u'N',     u'O',
    u'P',    u'Q',     u'R',     u'S',     u'T',     u'U',     u'V',     u'W',
    u'X',    u'Y',     u'Z',     u'\u00C4', u'\u00D6', u'\u00D1', u'\u00DC', u'\u00A7',
    u'\u00BF', u'a',     u'b',     u'c',     u'd',     u'e',     u'f',     u'g',
    u'h',    u'i',     u'j',     u'k',     u'l',     u'm',     u'n',     u'o',
    u'p',    u'q',     u'r',     u's',     u't',     u'u',     u'v',     u'w',
    u'x',    u'y',     u'z',     u'\u00E4', u'\u00F6', u'\u00F1', u'\u00FC', u'\u00E0',
};

struct TExtension {
  uint8_t septet;
  char16_t c;
};
// The extension table: each takes two septets (0x1B, then its own).
constexpr TExtension kGsmExtension[] = {{0x0A, u'\f'}, {0x14, u'^'}, {0x28, u'{'}, {0x29, u'}'}, {0x2F, u'\\'},
                                        {0x3C, u'['}, {0x3D, u'~'}, {0x3E, u']'}, {0x40, u'|'}, {0x65, u'\u20AC'}};

// Lies outside the septet range 0 to 127, so it cannot be mistaken for a table value.
constexpr uint8_t kNoSeptet = 0xFF;

uint8_t BasicSeptet(char16_t c) {
  for (size_t i = 0; i < kGsmBasic.size(); ++i) {
    if (kGsmBasic[i] == c) return static_cast<uint8_t>(i);
  }
  return kNoSeptet;
}

uint8_t ExtensionSeptet(char16_t c) {
  for (const TExtension& e : kGsmExtension) {
    if (e.c == c) return e.septet;
  }
  return kNoSeptet;
}

// The septets of one character (one or two); empty when it has none.
std::vector<uint8_t> CharSeptets(char16_t c) {
  if (const uint8_t s = BasicSeptet(c); s != kNoSeptet) return {s};
  if (const uint8_t s = ExtensionSeptet(c); s != kNoSeptet) return {0x1B, s};
  return {};
}

void AppendHex(std::string& out, uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

// Septets packed into octets, least significant bit first (23.038 6.1.2.1).
std::vector<uint8_t> PackSeptets(const std::vector<uint8_t>& septets) {
  // Septets 0x68 and 0x65 need 14 bits, so 2 octets: 0x65 shifted by 7 puts its lowest bit on top
  // of the first, giving 0xE8, and its other six bits into the second, 0x32.
  std::vector<uint8_t> octets((septets.size() * 7 + 7) / 8, 0);
  for (size_t i = 0; i < septets.size(); ++i) {
    const size_t bit = i * 7;
    const unsigned value = septets[i] & 0x7Fu;
    octets[bit / 8] |= static_cast<uint8_t>(value << (bit % 8));
    // At shift 0 or 1 a septet ends within its octet. Spilling only from shift 2 up also keeps the
    // index inside the vector for the last septet.
    if (bit % 8 > 1) octets[bit / 8 + 1] |= static_cast<uint8_t>(value >> (8 - bit % 8));
  }
  return octets;
}

// One part's user data: the header (empty for a single message) and the
// payload, with the user-data length the PDU announces.
struct TUserData {
  std::vector<uint8_t> octets;
  int length;  // septets (7-bit) or octets (UCS-2)
};

// Five octets follow the first; element 0 is concatenation with an 8-bit reference and has three
// octets of data. The receiver groups parts by the reference and orders them by the sequence,
// which counts from 1. Total and sequence must each fit one octet.
std::vector<uint8_t> ConcatHeader(uint8_t reference, int total, int sequence) {
  return {0x05, 0x00, 0x03, reference, static_cast<uint8_t>(total), static_cast<uint8_t>(sequence)};
}

TUserData GsmUserData(const std::vector<uint8_t>& header, const std::vector<uint8_t>& septets) {
  // The header takes whole septets; the fill bits after it stay zero.
  const size_t headerSeptets = (header.size() * 8 + 6) / 7;
  // A header of 6 octets is 48 bits, and (48 + 6) / 7 gives 7 septets or 49 bits, so the text
  // starts at bit 49 and bit 48 is fill. The length counts these 7 septets too.
  std::vector<uint8_t> all(headerSeptets, 0);
  all.insert(all.end(), septets.begin(), septets.end());
  TUserData data{PackSeptets(all), static_cast<int>(all.size())};
  // The header is made of octets, not septets, so it is written after the packing, over the zero
  // septets kept for it.
  for (size_t i = 0; i < header.size(); ++i) data.octets[i] = header[i];
  return data;
}

TUserData Ucs2UserData(const std::vector<uint8_t>& header, std::u16string_view chars) {
  TUserData data{header, 0};
  for (char16_t c : chars) {
    data.octets.push_back(static_cast<uint8_t>(c >> 8));
    data.octets.push_back(static_cast<uint8_t>(c & 0xFF));
  }
  // Header octets count as well: 6 of them and 10 code units give 26.
  data.length = static_cast<int>(data.octets.size());
  return data;
}

// The text cut into parts of at most limit units; a unit is a character's
// septets (7-bit) or one UTF-16 code unit (UCS-2). An escape pair and a
// surrogate pair are never cut apart.
template <class Unit>
std::vector<std::vector<Unit>> SplitUnits(const std::vector<std::vector<Unit>>& chars, int limit) {
  std::vector<std::vector<Unit>> parts(1);
  for (const std::vector<Unit>& c : chars) {
    // With limit 10 and 9 septets already in the part, a euro sign (two septets) opens a new part
    // and the old one stays at 9. As there is one part from the start, an empty text still gives
    // one empty message.
    if (static_cast<int>(parts.back().size() + c.size()) > limit) parts.emplace_back();
    parts.back().insert(parts.back().end(), c.begin(), c.end());
  }
  return parts;
}

// Relies on FitsGsmAlphabet having passed: a character without septets would become an empty entry
// and vanish from the message.
std::vector<std::vector<uint8_t>> GsmChars(std::u16string_view text) {
  std::vector<std::vector<uint8_t>> chars;
  for (char16_t c : text) chars.push_back(CharSeptets(c));
  return chars;
}

std::vector<std::vector<char16_t>> Ucs2Chars(std::u16string_view text) {
  std::vector<std::vector<char16_t>> chars;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                      text[i + 1] <= 0xDFFF;
    if (pair) {
      chars.push_back({text[i], text[i + 1]});
      ++i;
    } else {
      chars.push_back({text[i]});
    }
  }
  return chars;
}

template <class Unit>
size_t UnitCount(const std::vector<std::vector<Unit>>& chars) {
  size_t n = 0;
  for (const auto& c : chars) n += c.size();
  return n;
}

std::string PduHex(const std::string& digits, bool international, bool gsm, bool withHeader, const TUserData& data) {
  std::string hex = "00";  // service centre: the one stored in the modem
  AppendHex(hex, withHeader ? 0x41 : 0x01);  // SMS-SUBMIT, no validity period, user-data header flag
  AppendHex(hex, 0x00);                      // message reference: the modem assigns it
  AppendHex(hex, static_cast<uint8_t>(digits.size()));
  AppendHex(hex, international ? 0x91 : 0x81);
  // Digits go in pairs with the first in the low half, and an odd last one is filled up with F:
  // "491" becomes 94 F1, while the length written above stays 3, the number of digits.
  for (size_t i = 0; i < digits.size(); i += 2) {
    const uint8_t low = static_cast<uint8_t>(digits[i] - '0');
    const uint8_t high = i + 1 < digits.size() ? static_cast<uint8_t>(digits[i + 1] - '0') : 0x0F;
    AppendHex(hex, static_cast<uint8_t>(high << 4 | low));
  }
  AppendHex(hex, 0x00);               // protocol identifier
  AppendHex(hex, gsm ? 0x00 : 0x08);  // data coding: 7-bit default alphabet or UCS-2
  AppendHex(hex, static_cast<uint8_t>(data.length));
  for (uint8_t b : data.octets) AppendHex(hex, b);
  return hex;
}

}  // namespace

std::u16string SmsMessageText(std::u16string_view data) {
  while (!data.empty() && data.back() == u'\0') data.remove_suffix(1);
  std::u16string text;
  for (char16_t c : data) {
    // Neither character has a septet of its own, so a single one left in would switch the whole
    // text to UCS-2.
    if (c != 0x1A && c != 0x1B) text += c;
  }
  return text;
}

bool FitsGsmAlphabet(std::u16string_view text) {
  for (char16_t c : text) {
    if (CharSeptets(c).empty()) return false;
  }
  return true;
}

TSubmitPlan BuildSubmitPdus(std::u16string_view number, std::u16string_view text, uint8_t reference) {
  TSubmitPlan plan;
  std::string digits;
  for (char16_t c : number) {
    if (c >= u'0' && c <= u'9') digits += static_cast<char>(c);
  }
  const bool international = !number.empty() && number.front() == u'+';
  if (digits.empty() || digits.size() > 20) {
    plan.error = kSmsInvalidAddress;
    return plan;
  }

  // One character outside the alphabet moves the whole text to UCS-2; an empty text counts as
  // fitting.
  const bool gsm = FitsGsmAlphabet(text);
  std::vector<TUserData> data;
  if (gsm) {
    const auto chars = GsmChars(text);
    const bool single = UnitCount(chars) <= static_cast<size_t>(kGsmSingleSeptets);
    const auto parts = SplitUnits(chars, single ? kGsmSingleSeptets : kGsmPartSeptets);
    if (parts.size() > static_cast<size_t>(kMaxSmsParts)) {
      plan.error = kSmsTooMuchData;
      return plan;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
      const auto header = single ? std::vector<uint8_t>{} : ConcatHeader(reference, int(parts.size()), int(i + 1));
      data.push_back(GsmUserData(header, parts[i]));
    }
  } else {
    const auto chars = Ucs2Chars(text);
    const bool single = UnitCount(chars) <= static_cast<size_t>(kUcs2SingleChars);
    const auto parts = SplitUnits(chars, single ? kUcs2SingleChars : kUcs2PartChars);
    if (parts.size() > static_cast<size_t>(kMaxSmsParts)) {
      plan.error = kSmsTooMuchData;
      return plan;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
      const auto header = single ? std::vector<uint8_t>{} : ConcatHeader(reference, int(parts.size()), int(i + 1));
      data.push_back(Ucs2UserData(header, std::u16string_view(parts[i].data(), parts[i].size())));
    }
  }
  // Agrees with the headers built above as long as the part limits are no larger than the single
  // limits, since a text over the single limit then fills at least two parts.
  const bool withHeader = data.size() > 1;
  for (const TUserData& d : data) {
    std::string hex = PduHex(digits, international, gsm, withHeader, d);
    // The length leaves out the leading service centre octet: 12 digits and two packed octets of
    // text make 32 hex digits, so 16 - 1 = 15.
    const int tpduLength = static_cast<int>(hex.size() / 2) - 1;
    plan.parts.push_back({std::move(hex), tpduLength});
  }
  return plan;
}

}  // namespace zelkor
