/*
 * Enciphers and deciphers letter by letter with a key of equal length, makes such keys and wraps
 * text for output. OtpEncrypt and OtpDecrypt differ just in the character function they hand to
 * Combine, which cleans both inputs before it compares their lengths. OtpMakeRandomKey starts from
 * the same cleaned text, so its key has the length Combine asks for.
 */
#include "ciphers/one_time_pad.h"

#include "ciphers/cipher_text.h"
#include "framework/text_utils.h"

namespace zelkor {
namespace {

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

template <class Op>
TOtpResult Combine(std::string_view text, std::string_view key, Op combine) {
  TOtpResult result;
  const std::string t = OtpCleanText(text);
  const std::string k = OtpCleanText(key);
  // The lengths are set before any return, so the caller can report them on a mismatch.
  result.textLength = t.size();
  result.keyLength = k.size();
  // Returns the default status EmptyText, even when the key is not empty.
  if (t.empty()) return result;
  if (t.size() != k.size()) {
    result.status = TOtpStatus::LengthMismatch;
    return result;
  }
  result.status = TOtpStatus::Done;
  result.text.resize(t.size());
  for (size_t i = 0; i < t.size(); ++i) result.text[i] = combine(t[i], k[i]);
  return result;
}

}  // namespace

std::string OtpCleanText(std::string_view text) {
  const std::string joined = LineBreaksToSpaces(text);
  size_t first = 0;
  size_t last = joined.size();
  while (first < last && static_cast<unsigned char>(joined[first]) <= 32) ++first;
  while (last > first && static_cast<unsigned char>(joined[last - 1]) <= 32) --last;
  return joined.substr(first, last - first);
}

char OtpAddChar(char text, char key, int64_t n) {
  const char t = AsciiUpper(text);
  const char k = AsciiUpper(key);
  if (!IsLetter(t) || !IsLetter(k)) return t;
  // n is reduced first: the sum of the raw n could leave the 64-bit range.
  return static_cast<char>('A' + FloorMod((t - 'A') + (k - 'A') + FloorMod(n, 26), 26));
}

char OtpSubtractChar(char text, char key, int64_t n) {
  const char t = AsciiUpper(text);
  const char k = AsciiUpper(key);
  if (!IsLetter(t) || !IsLetter(k)) return t;
  // FloorMod brings a negative difference back into range: C with key Z and n = 1 gives 2 - 25 - 1
  // = -24, which becomes 2, again C.
  return static_cast<char>('A' + FloorMod((t - 'A') - (k - 'A') - FloorMod(n, 26), 26));
}

TOtpResult OtpEncrypt(std::string_view text, std::string_view key, int64_t n) {
  return Combine(text, key, [n](char t, char k) { return OtpAddChar(t, k, n); });
}

TOtpResult OtpDecrypt(std::string_view text, std::string_view key, int64_t n) {
  return Combine(text, key, [n](char t, char k) { return OtpSubtractChar(t, k, n); });
}

char OtpRandomChar(char c, TRandomService& random) {
  const char upper = AsciiUpper(c);
  if (!IsLetter(upper)) return c;
  return static_cast<char>('A' + random.Below(26));
}

std::string OtpMakeRandomKey(std::string_view text, TRandomService& random) {
  std::string key = OtpCleanText(text);
  for (char& c : key) c = OtpRandomChar(c, random);
  return key;
}

std::string OtpWrap(std::string_view text, int32_t width) {
  // A width below 1 would make the division in reserve fail.
  const size_t w = width < 1 ? 1 : static_cast<size_t>(width);
  std::string out;
  out.reserve(text.size() + text.size() / w * 2 + 2);
  size_t lineStart = 0;  // where the current line begins in text
  while (text.size() - lineStart > w) {
    // The last blank that ends a line of at most w bytes, else the first
    // blank after it.
    size_t cut = text.rfind(' ', lineStart + w);
    // A blank before lineStart belongs to an earlier line, so the search turns forward and the
    // line becomes longer than w.
    if (cut == std::string_view::npos || cut < lineStart) cut = text.find(' ', lineStart + w);
    if (cut == std::string_view::npos) break;
    out.append(text.substr(lineStart, cut - lineStart)).append("\r\n");
    // Steps over the blank that the CR LF replaces, so each pass moves on even when the line is
    // empty. With width 5, "HELLO WORLD" is cut at 5 and goes on at 6.
    lineStart = cut + 1;
  }
  out.append(text.substr(lineStart));
  return out;
}

}  // namespace zelkor
