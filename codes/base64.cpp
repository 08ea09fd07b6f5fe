#include "codes/base64.h"

#include <array>

namespace zelkor {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr unsigned char kSkip = 0xFE;  // blanks and line breaks
constexpr unsigned char kPad = 0xFD;   // "="
constexpr unsigned char kForeign = 0xFC;

constexpr std::array<unsigned char, 256> MakeSextets() {
  std::array<unsigned char, 256> table{};
  for (auto& v : table) v = kForeign;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
  for (unsigned char c : {'\r', '\n', ' ', '\t'}) table[c] = kSkip;
  table['='] = kPad;
  return table;
}
constexpr std::array<unsigned char, 256> kSextet = MakeSextets();

// The bits a character stands for: the pad mark and foreign characters as 0.
unsigned Bits(unsigned char code) { return code < 64 ? code : 0; }

}  // namespace

std::size_t Base64EncodeBuf(const unsigned char* in, char* out, std::size_t n) {
  char* o = out;
  std::size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    const unsigned b0 = in[i], b1 = in[i + 1], b2 = in[i + 2];
    *o++ = kAlphabet[b0 >> 2];
    *o++ = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
    *o++ = kAlphabet[((b1 & 15) << 2) | (b2 >> 6)];
    *o++ = kAlphabet[b2 & 63];
  }
  if (n - i == 1) {
    const unsigned b0 = in[i];
    *o++ = kAlphabet[b0 >> 2];
    *o++ = kAlphabet[(b0 & 3) << 4];
    *o++ = '=';
    *o++ = '=';
  } else if (n - i == 2) {
    const unsigned b0 = in[i], b1 = in[i + 1];
    *o++ = kAlphabet[b0 >> 2];
    *o++ = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
    *o++ = kAlphabet[(b1 & 15) << 2];
    *o++ = '=';
  }
  return static_cast<std::size_t>(o - out);
}

namespace {

// The bytes of a group of four sextets; a "=" third ends it after one byte,
// a "=" fourth after two.
unsigned char* DecodeGroup(const unsigned char* group, unsigned char* o) {
  const unsigned s0 = Bits(group[0]), s1 = Bits(group[1]), s2 = Bits(group[2]), s3 = Bits(group[3]);
  *o++ = static_cast<unsigned char>((s0 << 2) | (s1 >> 4));
  if (group[2] == kPad) return o;
  *o++ = static_cast<unsigned char>((s1 << 4) | (s2 >> 2));
  if (group[3] == kPad) return o;
  *o++ = static_cast<unsigned char>((s2 << 6) | s3);
  return o;
}

}  // namespace

std::size_t Base64DecodeBuf(const char* in, unsigned char* out, std::size_t m) {
  unsigned char* o = out;
  unsigned char group[4];
  int filled = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const unsigned char code = kSextet[static_cast<unsigned char>(in[i])];
    if (code == kSkip) continue;
    group[filled++] = code;
    if (filled < 4) continue;
    filled = 0;
    o = DecodeGroup(group, o);
  }
  // A text whose "=" were lost: the rest is its group with the padding put
  // back. A single character holds no whole byte.
  if (filled >= 2) {
    for (int k = filled; k < 4; ++k) group[k] = kPad;
    o = DecodeGroup(group, o);
  }
  return static_cast<std::size_t>(o - out);
}

TBase64Check Base64Check(const std::string& text) {
  int place = 0;  // in the group of four, white space not counted
  std::size_t groupStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char code = kSextet[static_cast<unsigned char>(text[i])];
    if (code == kSkip) continue;
    if (code == kForeign || (code == kPad && place < 2)) return {TBase64Fault::kForeign, i + 1};
    if (place == 0) groupStart = i + 1;
    place = (place + 1) % 4;
  }
  // One character left over: six bits, no whole byte.
  if (place == 1) return {TBase64Fault::kLoneRest, groupStart};
  return {};
}

std::size_t Base64FirstFault(const std::string& text) { return Base64Check(text).position; }

std::string Base64Encode(const std::string& text) {
  std::string out(4 * ((text.size() + 2) / 3), '\0');
  Base64EncodeBuf(reinterpret_cast<const unsigned char*>(text.data()), out.data(), text.size());
  return out;
}

std::string Base64Decode(const std::string& text) {
  std::string out(3 * ((text.size() + 3) / 4), '\0');
  out.resize(Base64DecodeBuf(text.data(), reinterpret_cast<unsigned char*>(out.data()), text.size()));
  return out;
}

}  // namespace zelkor
