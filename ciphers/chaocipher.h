// The Chaocipher: two alphabets that are permuted after every letter. The
// plain alphabet is where plain letters are looked up (the right wheel of the
// published description), the cipher alphabet where cipher letters are (the
// left wheel). Position 1 is the zenith, position 14 the nadir. Pure
// functions: the caller's alphabets never change.
#pragma once

#include <string>
#include <string_view>

namespace zelkor {

class TRandomService;

// Characters not in the alphabet in use (case counts) are copied and move
// nothing; so is a letter whose place lies past the end of the other alphabet
// (alphabets of different lengths). The result has the input's length.
std::string ChaoEncrypt(std::string plainAlphabet, std::string cipherAlphabet, std::string_view text);
std::string ChaoDecrypt(std::string plainAlphabet, std::string cipherAlphabet, std::string_view text);

// True when no character occurs twice: only then does each letter have one
// place to be looked up at, and the cipher one way back.
bool ChaoAlphabetIsValid(std::string_view alphabet);

// Why two alphabets cannot serve as a key, and which one (0 the plain, 1 the
// cipher alphabet) is at fault: an empty alphabet would give back the text
// itself, a character twice has two places, and with alphabets of different
// lengths a letter past the end of the other one passes unchanged, which
// deciphering may then read as another letter.
enum class TChaoFault { kNone, kEmpty, kRepeated, kLengthsDiffer };
struct TChaoCheck {
  TChaoFault fault = TChaoFault::kNone;
  int alphabet = 0;
};
TChaoCheck ChaoCheckAlphabets(std::string_view plainAlphabet, std::string_view cipherAlphabet);

// A uniformly random permutation of A to Z.
std::string ChaoRandomAlphabet(TRandomService& random);

}  // namespace zelkor
