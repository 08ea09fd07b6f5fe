// One outgoing message as a file for the SMS daemon of the host (the spool
// format of smstools' smsd): header lines, an empty line, then the text. A
// text of plain ASCII goes as it is; any other text as UCS-2, big-endian,
// announced by "Alphabet: UCS2".
#pragma once

#include <string>
#include <string_view>

namespace zelkor {

// The file's bytes for number ("+" and digits: the daemon wants the digits
// of the international form, so the "+" is left out) and the text (see
// SmsMessageText). An empty string when the number has no digits.
std::string SpoolFileContent(std::u16string_view number, std::u16string_view text);

}  // namespace zelkor
