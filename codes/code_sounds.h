// The sounds of the Morse and keypad tools, written into a TWaveFile at 22050
// samples a second in units of 100 ms. Every piece is a whole number of units,
// so the samples written always fill the declared length exactly.
#pragma once

#include <cstdint>
#include <string_view>

#include "codes/wave_file.h"

namespace zelkor {

inline constexpr int32_t kCodeSoundRate = 22050;
inline constexpr int32_t kCodeSoundUnit = 100;  // milliseconds
inline constexpr int32_t kMorseToneHz = 750;

// Morse text as 750 Hz tones: "." a unit of tone, "-" three, each followed by
// a unit of pause; a blank is a pause of 2 units, "/" one of 4; any other
// character is silent and takes no time.
int64_t MorseSoundMilliseconds(std::string_view morse);
// Starts the wave and writes the Morse text into it; false, with the wave
// untouched, when the text holds nothing to sound. Throws WaveTooLongError.
bool MakeMorseSound(std::string_view morse, TWaveFile& wave);

// The two DTMF frequencies (ITU-T Q.23) of a key of the 4 x 3 keypad: "0"-"9",
// "*" and "#". False for every other character.
bool DtmfFrequencies(char key, int32_t& rowHz, int32_t& columnHz);
// Key presses as DTMF tones: a key sounds for a unit and is followed by a unit
// of pause, a blank is 3 units of pause, any other character one; 2 units of
// pause close the sound.
int64_t DtmfSoundMilliseconds(std::string_view keys);
// Starts the wave and writes the keys into it. Throws WaveTooLongError.
void MakeDtmfSound(std::string_view keys, TWaveFile& wave);

}  // namespace zelkor
