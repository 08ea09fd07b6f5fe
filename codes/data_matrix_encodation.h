// The data code words of a Data Matrix (ECC 200) symbol: one encodation,
// chosen by the caller, turns a whole 8-bit text into code words. There is no
// automatic choice of encodation; X12 and EDIFACT step out to ASCII only for
// the characters they have no value for (and for small letters after their
// first run), and C40 and TEXT write a text of a single value (a digit, a
// blank, a capital in C40, a small letter in TEXT) in ASCII. X12 and EDIFACT
// have no small letters: their first run holds the text's small letters as
// capitals, which HeldText() tells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

enum TDataMatrixEncodation : int {
  kEncodeAscii = 0,
  kEncodeC40 = 1,
  kEncodeText = 2,
  kEncodeX12 = 3,
  kEncodeEdifact = 4,
  kEncodeBase256 = 5,
};
inline constexpr int kEncodationCount = 6;

// "ASCII", "C40", "TEXT", "X12", "EDIFACT", "BASE256"; empty outside 0 to 5.
const char* EncodationName(int encodation);

class TCodeWordList {
 public:
  // Removes every code word; the current encodation becomes ASCII again.
  void Clear();
  void AddByte(std::uint8_t value) { words_.push_back(value); }
  // The ECI code word and the designator's one or two code words (0 to
  // 16382), telling a reader the character set of the bytes that follow.
  // Written in ASCII, before any text.
  void AddEci(int designator);
  // Latches into the encodation when it differs from the current one, then
  // encodes the whole text with it. Every character is kept: X12 and EDIFACT
  // write those outside their sets in ASCII (unlatch, and latch again where
  // that is shorter); C40 and TEXT do not latch for a single value. An
  // out-of-range encodation writes nothing.
  void EncodeWith(int encodation, std::string_view text);

  int Size() const { return static_cast<int>(words_.size()); }
  // The data code words a symbol must hold for decoders to read the list
  // back: at least Size(), and when the list ends with an EDIFACT group of one
  // or two words, three from that group's start (decoders read a group that
  // begins two or fewer words before the end of the data as ASCII).
  int NeededCapacity() const;
  int CurrentEncodation() const { return current_; }
  // The texts encoded since Clear as a reader gets them back: small letters
  // that X12 or EDIFACT wrote as capitals are capitals here.
  const std::string& HeldText() const { return held_; }
  const std::vector<std::uint8_t>& Words() const { return words_; }
  std::vector<std::uint8_t>& MutableWords() { return words_; }

 private:
  void EncodeAscii(std::string_view text);
  void EncodeTriplets(int encodation, std::string_view text);
  void EncodeX12(std::string_view text);
  void EncodeEdifact(std::string_view text);
  void PackTriplet(int a, int b, int c);
  // The EDIFACT values of the run and the unlatch value, four to three words.
  void PackEdifact(std::string_view run);
  void EncodeBase256(std::string_view text);
  // The held text's characters from .. to of the text being encoded as
  // capitals.
  void HoldAsCapitals(std::size_t from, std::size_t to);

  std::vector<std::uint8_t> words_;
  int current_ = kEncodeAscii;
  std::string held_;
  std::size_t heldFrom_ = 0;  // where the text being encoded starts in held_
  // Where the last EDIFACT group written starts and ends (0, 0: none).
  std::size_t edifactGroupStart_ = 0, edifactGroupEnd_ = 0;
};

}  // namespace zelkor
