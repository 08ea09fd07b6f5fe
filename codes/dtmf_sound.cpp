/*
 * Turns a key sequence into a wave of two-tone signals: DtmfFrequencies looks up a key's row and
 * column frequency, and MakeDtmfSound writes the tones after starting the wave with the length
 * from DtmfSoundMilliseconds.
 */
#include "codes/code_sounds.h"

#include <string_view>

namespace zelkor {
namespace {

constexpr std::string_view kKeypadRows[4] = {"123", "456", "789", "*0#"};
constexpr int32_t kRowHz[4] = {697, 770, 852, 941};
constexpr int32_t kColumnHz[3] = {1209, 1336, 1477};

}  // namespace

// "5" is in row 1, column 1: 770 and 1336 Hz. Without a match the outputs stay untouched.
bool DtmfFrequencies(char key, int32_t& rowHz, int32_t& columnHz) {
  if (key == '\0') return false;
  for (int row = 0; row < 4; ++row) {
    const size_t column = kKeypadRows[row].find(key);
    if (column != std::string_view::npos) {
      rowHz = kRowHz[row];
      columnHz = kColumnHz[column];
      return true;
    }
  }
  return false;
}

// Must count the units MakeDtmfSound writes: "1 2" is 2 + 3 + 2, plus 2 at the end, 9 units.
int64_t DtmfSoundMilliseconds(std::string_view keys) {
  int64_t units = 2;
  int32_t row = 0, column = 0;
  for (char c : keys) {
    if (DtmfFrequencies(c, row, column)) units += 2;
    else if (c == ' ') units += 3;
    else units += 1;
  }
  return units * kCodeSoundUnit;
}

void MakeDtmfSound(std::string_view keys, TWaveFile& wave) {
  wave.Start(kCodeSoundRate, DtmfSoundMilliseconds(keys));
  const int32_t u = kCodeSoundUnit;
  for (char c : keys) {
    int32_t row = 0, column = 0;
    if (DtmfFrequencies(c, row, column)) {
      wave.TwoTone(column, row, u);
      wave.Tone(0, u);
    } else {
      wave.Tone(0, c == ' ' ? 3 * u : u);
    }
  }
  wave.Tone(0, 2 * u);
}

}  // namespace zelkor
