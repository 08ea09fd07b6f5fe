#include "codes/data_matrix_encodation.h"

#include <cstddef>

namespace zelkor {
namespace {

constexpr std::uint8_t kUpperShift = 235;
constexpr std::uint8_t kUnlatchTriplets = 254;
constexpr int kEdifactUnlatch = 31;

struct TEncodationInfo {
  const char* name;
  int latch;  // 0: none
};

constexpr TEncodationInfo kEncodations[kEncodationCount] = {
    {"ASCII", 0}, {"C40", 230}, {"TEXT", 239}, {"X12", 238}, {"EDIFACT", 240}, {"BASE256", 231},
};

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// One C40, TEXT or X12 value and the character of the text it came from, so
// that the end of the data can repeat exactly the characters whose values did
// not fill a last triplet.
struct TTripletValue {
  std::uint8_t value;
  std::size_t source;
};

// The values of one character in C40 (text = false) or TEXT (text = true);
// returns how many (1 to 4). Characters from 128 on are the upper shift
// (shift 2, value 30) followed by the values of the character less 128.
int C40Values(unsigned char c, bool text, std::uint8_t out[4]) {
  if (c >= 128) {
    out[0] = 1;
    out[1] = 30;
    return 2 + C40Values(static_cast<unsigned char>(c - 128), text, out + 2);
  }
  auto pair = [&](int shift, int value) {
    out[0] = static_cast<std::uint8_t>(shift);
    out[1] = static_cast<std::uint8_t>(value);
    return 2;
  };
  auto single = [&](int value) {
    out[0] = static_cast<std::uint8_t>(value);
    return 1;
  };
  if (c < 32) return pair(0, c);
  if (c == ' ') return single(3);
  if (c >= '!' && c <= '/') return pair(1, c - 33);
  if (IsDigit(c)) return single(c - 44);
  if (c >= 58 && c <= 64) return pair(1, c - 43);
  if (c >= 'A' && c <= 'Z') return text ? pair(2, c - 64) : single(c - 51);
  if (c >= '[' && c <= '_') return pair(1, c - 69);
  if (text && c >= 'a' && c <= 'z') return single(c - 83);
  return pair(2, c - 96);  // '`' to 127
}

int X12Values(unsigned char c, std::uint8_t out[2]) {
  int value = -1;
  if (c == 13) value = 0;
  else if (c == '*') value = 1;
  else if (c == '>') value = 2;
  else if (c == ' ') value = 3;
  else if (IsDigit(c)) value = c - 44;
  else if (c >= 'A' && c <= 'Z') value = c - 51;
  else if (c >= 'a' && c <= 'z') value = c - 83;
  if (value < 0) return 0;
  out[0] = static_cast<std::uint8_t>(value);
  return 1;
}

// The EDIFACT value of a character, or -1 when it has none.
int EdifactValue(unsigned char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
  if (c < 32 || c > 94) return -1;
  return c & 63;
}

}  // namespace

const char* EncodationName(int encodation) {
  return encodation >= 0 && encodation < kEncodationCount ? kEncodations[encodation].name : "";
}

void TCodeWordList::Clear() {
  words_.clear();
  current_ = kEncodeAscii;
}

void TCodeWordList::EncodeWith(int encodation, std::string_view text) {
  if (encodation < 0 || encodation >= kEncodationCount) return;
  // A length field cannot say "no bytes" (0 means "to the end of the
  // symbol"), so an empty BASE256 text stays in ASCII and writes nothing.
  if (encodation == kEncodeBase256 && text.empty()) return;
  if (encodation != current_) {
    if (kEncodations[encodation].latch != 0) AddByte(static_cast<std::uint8_t>(kEncodations[encodation].latch));
    current_ = encodation;
  }
  switch (encodation) {
    case kEncodeAscii: EncodeAscii(text); break;
    case kEncodeC40:
    case kEncodeText:
    case kEncodeX12: EncodeTriplets(encodation, text); break;
    case kEncodeEdifact: EncodeEdifact(text); break;
    case kEncodeBase256: EncodeBase256(text); break;
    default: break;
  }
}

void TCodeWordList::EncodeAscii(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsDigit(c) && i + 1 < text.size() && IsDigit(static_cast<unsigned char>(text[i + 1]))) {
      AddByte(static_cast<std::uint8_t>(130 + (c - '0') * 10 + (text[i + 1] - '0')));
      ++i;
    } else if (c < 128) {
      AddByte(static_cast<std::uint8_t>(c + 1));
    } else {
      AddByte(kUpperShift);
      AddByte(static_cast<std::uint8_t>(c - 127));
    }
  }
}

void TCodeWordList::EncodeTriplets(int encodation, std::string_view text) {
  std::vector<TTripletValue> values;
  values.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint8_t out[4];
    const auto c = static_cast<unsigned char>(text[i]);
    const int n = encodation == kEncodeX12 ? X12Values(c, out) : C40Values(c, encodation == kEncodeText, out);
    for (int k = 0; k < n; ++k) values.push_back({out[k], i});
  }
  std::size_t next = 0;
  auto pack = [this](int a, int b, int c) {
    const int number = 1600 * a + 40 * b + c + 1;
    AddByte(static_cast<std::uint8_t>(number >> 8));
    AddByte(static_cast<std::uint8_t>(number & 255));
  };
  for (; values.size() - next >= 3; next += 3) pack(values[next].value, values[next + 1].value, values[next + 2].value);
  const std::size_t left = values.size() - next;
  if (left == 2 && encodation != kEncodeX12) {
    // A padding value of 0 completes the triplet; decoders ignore it.
    pack(values[next].value, values[next + 1].value, 0);
    AddByte(kUnlatchTriplets);
    return;
  }
  AddByte(kUnlatchTriplets);
  if (left == 0) return;
  // The characters whose values are left over follow in ASCII. X12 gives one
  // value per character, so two left-over values are two characters (those
  // dropped between them have no value). In C40 and TEXT a lone left-over
  // value may be the last of a shifted character; its character then follows
  // whole and decoders drop the shifts that began it. Two left-over values
  // are always the complete end of a character, so padding them is safe.
  const std::size_t first = values[next].source;
  const std::size_t last = values.back().source;
  std::string tail(1, text[first]);
  if (last != first) tail += text[last];
  EncodeAscii(tail);
}

void TCodeWordList::EncodeEdifact(std::string_view text) {
  std::vector<int> values;
  values.reserve(text.size() + 1);
  for (char ch : text) {
    const int value = EdifactValue(static_cast<unsigned char>(ch));
    if (value >= 0) values.push_back(value);
  }
  values.push_back(kEdifactUnlatch);
  for (std::size_t i = 0; i < values.size(); i += 4) {
    const std::size_t k = values.size() - i < 4 ? values.size() - i : 4;
    std::uint32_t bits = 0;
    for (std::size_t j = 0; j < 4; ++j) bits = (bits << 6) | (j < k ? static_cast<std::uint32_t>(values[i + j]) : 0);
    const std::size_t bytes = (6 * k + 7) / 8;
    for (std::size_t j = 0; j < bytes; ++j) AddByte(static_cast<std::uint8_t>(bits >> (16 - 8 * j)));
  }
}

void TCodeWordList::EncodeBase256(std::string_view text) {
  const std::size_t lengthField = words_.size();
  const std::size_t n = text.size();
  if (n < 250) {
    AddByte(static_cast<std::uint8_t>(n));
  } else {
    // Beyond 1555 bytes the first length word no longer fits a byte; no
    // symbol holds that much, so such a list is never a whole symbol.
    AddByte(static_cast<std::uint8_t>(249 + n / 250));
    AddByte(static_cast<std::uint8_t>(n % 250));
  }
  for (char c : text) AddByte(static_cast<std::uint8_t>(c));
  for (std::size_t i = lengthField; i < words_.size(); ++i) {
    const std::size_t position = i + 1;
    words_[i] = static_cast<std::uint8_t>((words_[i] + (149 * position) % 255 + 1) % 256);
  }
}

}  // namespace zelkor
