#include "codes/data_matrix_encodation.h"

#include <algorithm>
#include <cstddef>

namespace zelkor {
namespace {

constexpr std::uint8_t kUpperShift = 235;
constexpr std::uint8_t kEci = 241;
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

// True when the text is one character with a single C40 or TEXT value.
bool IsSingleTripletValue(int encodation, std::string_view text) {
  std::uint8_t values[4];
  return text.size() == 1 && C40Values(static_cast<unsigned char>(text[0]), encodation == kEncodeText, values) == 1;
}

// The X12 value of a character, or -1 when it has none.
int X12Value(unsigned char c) {
  if (c == 13) return 0;
  if (c == '*') return 1;
  if (c == '>') return 2;
  if (c == ' ') return 3;
  if (IsDigit(c)) return c - 44;
  if (c >= 'A' && c <= 'Z') return c - 51;
  if (c >= 'a' && c <= 'z') return c - 83;
  return -1;
}

// The EDIFACT value of a character, or -1 when it has none.
int EdifactValue(unsigned char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
  if (c < 32 || c > 94) return -1;
  return c & 63;
}

bool IsSmallLetter(unsigned char c) { return c >= 'a' && c <= 'z'; }

// The values of the characters X12 and EDIFACT write unchanged: the sets have
// no small letters, and write them as capitals. A run the encoder chooses by
// itself is made of these only, so that its choice never changes the text.
int X12KeptValue(unsigned char c) { return IsSmallLetter(c) ? -1 : X12Value(c); }
int EdifactKeptValue(unsigned char c) { return IsSmallLetter(c) ? -1 : EdifactValue(c); }

// How many code words the ASCII encodation gives the text.
std::size_t AsciiLength(std::string_view text) {
  std::size_t words = 0;
  for (std::size_t i = 0; i < text.size(); ++i, ++words) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsDigit(c) && i + 1 < text.size() && IsDigit(static_cast<unsigned char>(text[i + 1]))) ++i;
    else if (c >= 128) ++words;
  }
  return words;
}

// How many characters from `from` on the encodation has values for.
template <typename ValueOf>
std::size_t RunLength(std::string_view text, std::size_t from, ValueOf valueOf) {
  std::size_t end = from;
  while (end < text.size() && valueOf(static_cast<unsigned char>(text[end])) >= 0) ++end;
  return end - from;
}

// Code words of a run of X12 characters entered from ASCII: latch, the
// full triplets, unlatch and the characters left over in ASCII.
std::size_t X12RunLength(std::string_view run) {
  const std::size_t packed = run.size() / 3 * 3;
  return 2 + packed / 3 * 2 + AsciiLength(run.substr(packed));
}

// Code words of a run of EDIFACT characters entered from ASCII: latch, then
// the values and the unlatch value, four to three code words.
std::size_t EdifactRunLength(std::string_view run) { return 1 + (6 * (run.size() + 1) + 7) / 8; }

// From `from` on (in ASCII), the start of the next run of the set's
// characters that the set writes in fewer code words than ASCII, or the end of
// the text.
template <typename ValueOf, typename SetLength>
std::size_t SkipToWorthwhileRun(std::string_view text, std::size_t from, ValueOf valueOf, SetLength setLength) {
  std::size_t i = from;
  while (i < text.size()) {
    const std::size_t run = RunLength(text, i, valueOf);
    if (run == 0) {
      ++i;
      continue;
    }
    const std::string_view characters = text.substr(i, run);
    if (setLength(characters) < AsciiLength(characters)) break;
    i += run;
  }
  return i;
}

}  // namespace

const char* EncodationName(int encodation) {
  return encodation >= 0 && encodation < kEncodationCount ? kEncodations[encodation].name : "";
}

void TCodeWordList::Clear() {
  words_.clear();
  held_.clear();
  current_ = kEncodeAscii;
  edifactGroupStart_ = edifactGroupEnd_ = 0;
}

void TCodeWordList::AddEci(int designator) {
  AddByte(kEci);
  if (designator < 127) {
    AddByte(static_cast<std::uint8_t>(designator + 1));
  } else {
    AddByte(static_cast<std::uint8_t>((designator - 127) / 254 + 128));
    AddByte(static_cast<std::uint8_t>((designator - 127) % 254 + 1));
  }
}

int TCodeWordList::NeededCapacity() const {
  const bool endsWithEdifact = edifactGroupEnd_ != 0 && edifactGroupEnd_ == words_.size();
  if (!endsWithEdifact) return Size();
  return static_cast<int>(std::max(words_.size(), edifactGroupStart_ + 3));
}

void TCodeWordList::EncodeWith(int encodation, std::string_view text) {
  if (encodation < 0 || encodation >= kEncodationCount) return;
  heldFrom_ = held_.size();
  held_ += text;
  // A length field cannot say "no bytes" (0 means "to the end of the
  // symbol"), so an empty BASE256 text stays in ASCII and writes nothing.
  if (encodation == kEncodeBase256 && text.empty()) return;
  // A single C40 or TEXT value fills no triplet: latch, unlatch and the
  // character in ASCII would cost two words more than ASCII alone, and libdmtx
  // misreads a latch followed at once by its unlatch.
  if ((encodation == kEncodeC40 || encodation == kEncodeText) && IsSingleTripletValue(encodation, text)) {
    EncodeAscii(text);
    return;
  }
  // X12 and EDIFACT latch for themselves (see EncodeX12): they end in ASCII.
  const bool latchesItself = (encodation == kEncodeX12 || encodation == kEncodeEdifact) && !text.empty();
  if (encodation != current_) {
    if (kEncodations[encodation].latch != 0 && !latchesItself)
      AddByte(static_cast<std::uint8_t>(kEncodations[encodation].latch));
    current_ = encodation;
  }
  switch (encodation) {
    case kEncodeAscii: EncodeAscii(text); break;
    case kEncodeC40:
    case kEncodeText: EncodeTriplets(encodation, text); break;
    case kEncodeX12: EncodeX12(text); break;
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

void TCodeWordList::PackTriplet(int a, int b, int c) {
  const int number = 1600 * a + 40 * b + c + 1;
  AddByte(static_cast<std::uint8_t>(number >> 8));
  AddByte(static_cast<std::uint8_t>(number & 255));
}

void TCodeWordList::EncodeTriplets(int encodation, std::string_view text) {
  std::vector<TTripletValue> values;
  values.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint8_t out[4];
    const int n = C40Values(static_cast<unsigned char>(text[i]), encodation == kEncodeText, out);
    for (int k = 0; k < n; ++k) values.push_back({out[k], i});
  }
  std::size_t next = 0;
  for (; values.size() - next >= 3; next += 3) PackTriplet(values[next].value, values[next + 1].value, values[next + 2].value);
  const std::size_t left = values.size() - next;
  if (left == 2) {
    // A padding value of 0 completes the triplet; decoders ignore it. Two
    // left-over values are always the complete end of a character.
    PackTriplet(values[next].value, values[next + 1].value, 0);
    AddByte(kUnlatchTriplets);
    return;
  }
  AddByte(kUnlatchTriplets);
  // A lone left-over value may be the last of a shifted character; its
  // character then follows whole in ASCII and decoders drop the shifts that
  // began it.
  if (left == 1) EncodeAscii(text.substr(values[next].source, 1));
}

// Both sets step out to ASCII for a character they have no value for, so that
// nothing of the text is lost, and latch again for a later run of their own
// characters when that run takes fewer code words than ASCII would. The first
// run is written in the chosen set whenever the set can write any of it (X12:
// a whole triplet), small letters as capitals, as the sets define them; a
// latch followed at once by its unlatch would only cost two words, and libdmtx
// misreads it. The runs chosen after that hold no small letters: those stay in
// ASCII, unchanged.
void TCodeWordList::EncodeX12(std::string_view text) {
  if (text.empty()) {  // latched by EncodeWith
    AddByte(kUnlatchTriplets);
    return;
  }
  std::size_t i = 0;
  bool first = true;
  if (RunLength(text, 0, X12Value) < 3) {
    i = SkipToWorthwhileRun(text, 0, X12KeptValue, X12RunLength);
    EncodeAscii(text.substr(0, i));
    first = false;
  }
  while (i < text.size()) {
    AddByte(static_cast<std::uint8_t>(kEncodations[kEncodeX12].latch));
    const std::size_t run = first ? RunLength(text, i, X12Value) : RunLength(text, i, X12KeptValue);
    const std::size_t packed = run / 3 * 3;
    auto value = [&](std::size_t k) { return X12Value(static_cast<unsigned char>(text[k])); };
    for (std::size_t k = i; k < i + packed; k += 3) PackTriplet(value(k), value(k + 1), value(k + 2));
    HoldAsCapitals(i, i + packed);
    AddByte(kUnlatchTriplets);
    // The one or two characters that fill no triplet go on in ASCII.
    const std::size_t asciiFrom = i + packed;
    i = SkipToWorthwhileRun(text, i + run, X12KeptValue, X12RunLength);
    EncodeAscii(text.substr(asciiFrom, i - asciiFrom));
    first = false;
  }
}

void TCodeWordList::HoldAsCapitals(std::size_t from, std::size_t to) {
  for (std::size_t k = heldFrom_ + from; k < heldFrom_ + to; ++k) {
    if (IsSmallLetter(static_cast<unsigned char>(held_[k]))) held_[k] = static_cast<char>(held_[k] - 32);
  }
}

void TCodeWordList::EncodeEdifact(std::string_view text) {
  if (text.empty()) {  // latched by EncodeWith
    PackEdifact(text);
    return;
  }
  std::size_t i = 0;
  bool first = true;
  if (RunLength(text, 0, EdifactValue) == 0) {
    i = SkipToWorthwhileRun(text, 0, EdifactKeptValue, EdifactRunLength);
    EncodeAscii(text.substr(0, i));
    first = false;
  }
  while (i < text.size()) {
    AddByte(static_cast<std::uint8_t>(kEncodations[kEncodeEdifact].latch));
    const std::size_t run = first ? RunLength(text, i, EdifactValue) : RunLength(text, i, EdifactKeptValue);
    PackEdifact(text.substr(i, run));
    HoldAsCapitals(i, i + run);
    const std::size_t asciiFrom = i + run;
    i = SkipToWorthwhileRun(text, asciiFrom, EdifactKeptValue, EdifactRunLength);
    EncodeAscii(text.substr(asciiFrom, i - asciiFrom));
    first = false;
  }
}

void TCodeWordList::PackEdifact(std::string_view run) {
  std::vector<int> values;
  values.reserve(run.size() + 1);
  for (char ch : run) values.push_back(EdifactValue(static_cast<unsigned char>(ch)));
  // The unlatch value ends the run; ASCII goes on at the next code word.
  values.push_back(kEdifactUnlatch);
  for (std::size_t i = 0; i < values.size(); i += 4) {
    const std::size_t k = values.size() - i < 4 ? values.size() - i : 4;
    std::uint32_t bits = 0;
    for (std::size_t j = 0; j < 4; ++j) bits = (bits << 6) | (j < k ? static_cast<std::uint32_t>(values[i + j]) : 0);
    const std::size_t bytes = (6 * k + 7) / 8;
    edifactGroupStart_ = words_.size();
    for (std::size_t j = 0; j < bytes; ++j) AddByte(static_cast<std::uint8_t>(bits >> (16 - 8 * j)));
    edifactGroupEnd_ = words_.size();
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
