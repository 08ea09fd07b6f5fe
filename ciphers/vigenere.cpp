/*
 * Enciphering and deciphering share one loop, Run; they differ only in the sign of the shift and
 * in the text that an autokey reads from. Run looks up the alphabet, cleans the key and prepares
 * the input, then draws its shifts from a TKeyStream that lives for that one call. Finding a key
 * stands apart from the loop: it compares two texts position by position.
 */
#include "ciphers/vigenere.h"

#include "ciphers/cipher_text.h"

namespace zelkor {
namespace {

const std::string& PrintableAlphabet() {
  static const std::string printable = CharacterRange(32, 126);
  return printable;
}

bool UpperCasesText(int32_t mode) { return mode != 1; }

// The shift of one key-stream character: its place in A-Z0-9, -1 elsewhere.
int32_t KeyShift(char c) {
  // The table is A-Z0-9 whatever the mode, so in mode 1 the key character "a" shifts like "A".
  static const TFirstPositions places(kAlphabetAZ09);
  return places[AsciiUpper(c)];
}

// The key's characters in turn, then (autokey) the plain text from its first
// character; source is the plain text, read only at positions already known.
class TKeyStream {
 public:
  TKeyStream(const std::string& key, const std::string& source, bool autokey)
      : key_(key), source_(source), autokey_(autokey) {}
  // With the key "KEY" and autokey the shifts come from K, E, Y, then source_[0], source_[1] and
  // so on; without autokey pos_ wraps to 0 and inKey_ stays true. The key must not be empty, since
  // key_[pos_] is read before the size is compared; VigenereEffectiveKey ensures that.
  int32_t NextShift() {
    char c;
    if (inKey_) {
      c = key_[pos_];
      if (++pos_ == key_.size()) {
        pos_ = 0;
        inKey_ = !autokey_;
      }
    } else {
      c = source_[pos_++];
    }
    return KeyShift(c);
  }

 private:
  const std::string& key_;
  const std::string& source_;
  bool autokey_;
  bool inKey_ = true;
  size_t pos_ = 0;
};

std::string Run(std::string_view text, std::string_view key, const TVigenereOptions& options, int32_t direction) {
  const std::string_view alphabet = VigenereAlphabet(options.mode);
  if (alphabet.empty()) return {};
  const int64_t n = static_cast<int64_t>(alphabet.size());
  const TFirstPositions places(alphabet);
  const std::string effectiveKey = VigenereEffectiveKey(options.mode, key);

  std::string input = options.autokey ? VigenereFilterText(options.mode, text) : std::string(text);
  if (UpperCasesText(options.mode)) input = AsciiUpperCase(input);
  // Changed in place and never resized, so the stream's reference stays valid and sees each
  // character once it is deciphered.
  std::string out = input;
  // Enciphering continues the key with the plain input, deciphering with the
  // plain output written so far: the stream runs behind by the key's length.
  TKeyStream stream(effectiveKey, direction > 0 ? input : out, options.autokey);

  for (char& c : out) {
    if (c == '\r' || c == '\n') continue;
    const int32_t x = places[c];
    if (x < 0) {
      if (options.advanceOnOther) stream.NextShift();
      continue;
    }
    const int64_t shift = stream.NextShift();
    // FloorMod brings a negative sum back into the alphabet: in mode 0, deciphering "A" with "B"
    // gives -1, hence 25, "Z".
    c = alphabet[FloorMod(x + direction * shift, n)];
  }
  return out;
}

}  // namespace

std::string_view VigenereAlphabet(int32_t mode) {
  switch (mode) {
    case 0:
      return kAlphabetAZ;
    case 1:
      return PrintableAlphabet();
    case 2:
      return kAlphabetAZ09;
    default:
      return {};
  }
}

std::string VigenereFilterText(int32_t mode, std::string_view text) {
  const std::string_view alphabet = VigenereAlphabet(mode);
  if (alphabet.empty()) return {};
  const TFirstPositions places(alphabet);
  std::string out;
  for (char c : text) {
    const char t = UpperCasesText(mode) ? AsciiUpper(c) : c;
    if (places[t] >= 0) out += t;
  }
  return out;
}

std::string VigenereEffectiveKey(int32_t mode, std::string_view key) {
  std::string filtered = VigenereFilterText(mode, key);
  return filtered.empty() ? std::string("A") : filtered;
}

std::string VigenereEncrypt(std::string_view text, std::string_view key, const TVigenereOptions& options) {
  return Run(text, key, options, +1);
}

std::string VigenereDecrypt(std::string_view text, std::string_view key, const TVigenereOptions& options) {
  return Run(text, key, options, -1);
}

int32_t VigenereFindKey(std::string_view first, std::string_view second, std::string& key) {
  key.clear();
  if (first.size() != second.size() || first.empty()) return 1;
  for (size_t i = 0; i < first.size(); ++i) {
    const char a = AsciiUpper(first[i]);
    const char b = AsciiUpper(second[i]);
    const bool letters = a >= 'A' && a <= 'Z' && b >= 'A' && b <= 'Z';
    if (letters) {
      // "B" over "Y" gives 1 - 24 = -23, hence 3, "D"; enciphering "Y" with "D" gives "B" again.
      key += static_cast<char>('A' + FloorMod(a - b, 26));
    } else if (a == b) {
      // Mode 0 filters "_" out of a key, so the letters after it stay aligned with the text when
      // advanceOnOther is off.
      key += '_';
    } else {
      return 2;
    }
  }
  return 0;
}

}  // namespace zelkor
