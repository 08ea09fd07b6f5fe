#include "codes/morse_code.h"

#include <array>
#include <utility>
#include <vector>

#include "framework/text_utils.h"

namespace zelkor {
namespace {

// International Morse code (ITU-R M.1677-1): its letters, figures and
// punctuation, then the accented letters, "CH" and the semicolon of common
// use; then the signs ITU-R M.1677-1 sends with the codes of others (the
// multiplication sign as X, per cent as 0/0, the German and English quotation
// marks as the quotation mark) and the usual codes of "!", "&", "$" and "_".
// Decoding finds the first entry of a code, so these come last.
constexpr std::array<TCode, 71> kMorseCodes{{
    {"|", "/"},        {" ", " "},
    {"A", ".-"},       {"B", "-..."},     {"C", "-.-."},     {"D", "-.."},      {"E", "."},
    {"F", "..-."},     {"G", "--."},      {"H", "...."},     {"I", ".."},       {"J", ".---"},
    {"K", "-.-"},      {"L", ".-.."},     {"M", "--"},       {"N", "-."},       {"O", "---"},
    {"P", ".--."},     {"Q", "--.-"},     {"R", ".-."},      {"S", "..."},      {"T", "-"},
    {"U", "..-"},      {"V", "...-"},     {"W", ".--"},      {"X", "-..-"},     {"Y", "-.--"},
    {"Z", "--.."},
    {"0", "-----"},    {"1", ".----"},    {"2", "..---"},    {"3", "...--"},    {"4", "....-"},
    {"5", "....."},    {"6", "-...."},    {"7", "--..."},    {"8", "---.."},    {"9", "----."},
    {"\xC0", ".--.-"}, {"\xC5", ".--.-"}, {"\xC4", ".-.-"},  {"\xC8", ".-..-"}, {"\xC9", "..-.."},
    {"\xD6", "---."},  {"\xDC", "..--"},  {"\xDF", "...--.."}, {"CH", "----"}, {"\xD1", "--.--"},
    {".", ".-.-.-"},   {",", "--..--"},   {":", "---..."},   {";", "-.-.-."},   {"?", "..--.."},
    {"-", "-....-"},   {"(", "-.--."},    {")", "-.--.-"},   {"\"", ".-..-."},  {"=", "-...-"},
    {"+", ".-.-."},    {"/", "-..-."},    {"@", ".--.-."},   {"'", ".----."},
    {"\xD7", "-..-"},  {"%", "----- -..-. -----"}, {"\x84", ".-..-."}, {"\x93", ".-..-."}, {"\x94", ".-..-."},
    {"!", "-.-.--"},   {"&", ".-..."},    {"$", "...-..-"},  {"_", "..--.-"},
}};

constexpr std::array<TCode, 7> kProSigns{{
    {"KA", "-.-.-"}, {"BT", "-...-"}, {"AR", ".-.-."}, {"VE", "...-."},
    {"SK", "...-.-"}, {"SOS", "...---..."}, {"HH", "........"},
}};

// The tap-code square without J, row by row; rows and columns 1 to 5 are
// written as the Morse letters of 1 to 5 dots.
constexpr std::string_view kTapSquare = "ABCDEFGHIKLMNOPQRSTUVWXYZ";
constexpr std::string_view kTapDigits = "EISH5";

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  for (size_t p = text.find(from); p != std::string_view::npos; p = text.find(from, start)) {
    out.append(text, start, p - start);
    out.append(to);
    start = p + from.size();
  }
  out.append(text, start);
  return out;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t p = text.find(separator); p != std::string_view::npos; p = text.find(separator, start)) {
    parts.push_back(text.substr(start, p - start));
    start = p + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Leading and trailing characters up to code 32 removed.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Line breaks as blanks, and every run of blanks as one.
std::string SingleBlanks(std::string_view text) { return CollapseSpaces(LineBreaksToSpaces(text), 1); }

// Appends the codes of the pieces of one word, longest piece first; a
// character no piece holds is skipped and added to leftOut once.
void EncodeWordPieces(std::string_view word, std::string& out, std::string& leftOut) {
  size_t p = 0;
  while (p < word.size()) {
    size_t taken = 1;
    // Every piece longer than one character ("CH") starts with a known one.
    if (MorseFindText(word.substr(p, 1), MorseCodes) < 0 && leftOut.find(word[p]) == std::string::npos) {
      leftOut.push_back(word[p]);
    }
    for (size_t length = 3; length >= 1; --length) {
      if (p + length > word.size()) continue;
      const int i = MorseFindText(word.substr(p, length), MorseCodes);
      if (i >= 0) {
        out.append(MorseCodes[i].Code);
        out.push_back(' ');
        taken = length;
        break;
      }
    }
    p += taken;
  }
}

}  // namespace

constinit const std::span<const TCode> MorseCodes{kMorseCodes};
constinit const std::span<const TCode> ProSigns{kProSigns};

int MorseFindText(std::string_view text, std::span<const TCode> table) {
  const std::string upper = UpperCaseGerman(text);
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].Text == upper) return static_cast<int>(i);
  }
  return -1;
}

int MorseFindCode(std::string_view code, std::span<const TCode> table) {
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].Code == code) return static_cast<int>(i);
  }
  return -1;
}

std::string MorseEncode(std::string_view text, std::string* leftOut) {
  std::string skipped;
  std::string words = SingleBlanks(UpperCaseGerman(text));
  // "A + B" is the procedure sign AR between A and B, written "A+B".
  words = ReplaceAll(ReplaceAll(words, " +", "+"), "+ ", "+");
  for (char& c : words) {
    if (c == ' ') c = '|';
  }
  std::string out;
  for (std::string_view word : Split(words, '|')) {
    if (word.empty()) continue;
    if (!out.empty()) out += "/ ";
    const int sign = MorseFindText(word, ProSigns);
    if (sign >= 0) {
      out.append(ProSigns[sign].Code);
      out.push_back(' ');
    } else {
      EncodeWordPieces(word, out, skipped);
    }
  }
  if (leftOut) *leftOut = std::move(skipped);
  return out;
}

std::string MorseDecode(std::string_view morse) {
  const std::string text = SingleBlanks(morse);
  std::string out;
  for (std::string_view part : Split(text, '/')) {
    const std::string_view word = Trim(part);
    if (word.empty()) continue;
    if (!out.empty()) out.push_back(' ');
    const int sign = MorseFindCode(word, ProSigns);
    if (sign >= 0) {
      out.append(ProSigns[sign].Text);
      continue;
    }
    for (std::string_view piece : Split(word, ' ')) {
      const std::string_view code = Trim(piece);
      const int i = MorseFindCode(code, MorseCodes);
      if (i >= 0) {
        out.append(MorseCodes[i].Text);
      } else {
        out.push_back('(');
        out.append(code);
        out.push_back(')');
      }
    }
  }
  for (char& c : out) {
    if (c == '|') c = ' ';
  }
  return out;
}

std::string TapCodeEncode(std::string_view text) {
  std::string out;
  for (char c : UpperCaseGerman(text)) {
    if (c < 'A' || c > 'Z') {
      out.push_back(c);
      continue;
    }
    const size_t cell = kTapSquare.find(c == 'J' ? 'I' : c);
    out.push_back(kTapDigits[cell / 5]);
    out.push_back(kTapDigits[cell % 5]);
  }
  return out;
}

std::string TapCodeDecode(std::string_view tapCode) {
  std::string out;
  int pendingRow = -1;
  for (char c : tapCode) {
    const size_t digit = kTapDigits.find(c);
    if (digit == std::string_view::npos) {
      out.push_back(c);
    } else if (pendingRow < 0) {
      pendingRow = static_cast<int>(digit);
    } else {
      out.push_back(kTapSquare[pendingRow * 5 + digit]);
      pendingRow = -1;
    }
  }
  return out;
}

}  // namespace zelkor
