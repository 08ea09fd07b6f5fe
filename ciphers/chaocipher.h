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

// A uniformly random permutation of A to Z.
std::string ChaoRandomAlphabet(TRandomService& random);

}  // namespace zelkor
