/*
 * Builds the daemon's file in memory: digits first, then the alphabet, chosen from the text that
 * SmsMessageText returns.
 */
#include "field/messaging/sms_spool_file.h"

#include "field/messaging/sms_pdu.h"

namespace zelkor {

std::string SpoolFileContent(std::u16string_view number, std::u16string_view data) {
  std::string digits;
  for (char16_t c : number) {
    if (c >= u'0' && c <= u'9') digits += static_cast<char>(c);
  }
  if (digits.empty()) return {};
  const std::u16string text = SmsMessageText(data);
  bool ascii = true;
  // One character from 0x80 up switches the whole text to two bytes per character.
  for (char16_t c : text) ascii = ascii && c < 0x80;

  std::string file = "To: " + digits + "\n";
  if (!ascii) file += "Alphabet: UCS2\n";
  file += "\n";
  for (char16_t c : text) {
    if (ascii) {
      file += static_cast<char>(c);
    } else {
      // High byte first: U+20AC becomes 0x20, 0xAC.
      file += static_cast<char>(c >> 8);
      file += static_cast<char>(c & 0xFF);
    }
  }
  return file;
}

}  // namespace zelkor
