/*
 * Turns dots and dashes into a tone sequence in two passes over the same characters: the first
 * adds up the length given to Start, the second writes tones and pauses, so both must give a
 * character the same units.
 */
#include "codes/code_sounds.h"

namespace zelkor {

int64_t MorseSoundMilliseconds(std::string_view morse) {
  int64_t units = 0;
  for (char c : morse) {
    if (c == '.' || c == ' ') units += 2;
    else if (c == '-' || c == '/') units += 4;
  }
  return units * kCodeSoundUnit;
}

bool MakeMorseSound(std::string_view morse, TWaveFile& wave) {
  const int64_t milliseconds = MorseSoundMilliseconds(morse);
  if (milliseconds == 0) return false;
  wave.Start(kCodeSoundRate, milliseconds);
  const int32_t u = kCodeSoundUnit;
  for (char c : morse) {
    switch (c) {
      case '.': wave.Tone(kMorseToneHz, u); wave.Tone(0, u); break;
      case '-': wave.Tone(kMorseToneHz, 3 * u); wave.Tone(0, u); break;
      case ' ': wave.Tone(0, 2 * u); break;
      case '/': wave.Tone(0, 4 * u); break;
      default: break;
    }
  }
  return true;
}

}  // namespace zelkor
