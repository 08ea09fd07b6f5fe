// How long the Morse and DTMF sounds are and what they are made of, read back
// from the WAV image.
#include "codes/code_sounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelkor {
namespace {

// Runs of sound and silence in the image, in milliseconds: a run is sound
// when it holds any sample other than the rest level 127.
std::vector<std::pair<bool, int64_t>> Pieces(TWaveFile& wave) {
  const std::string& image = wave.Image();
  const int64_t unitSamples = kCodeSoundRate * kCodeSoundUnit / 1000;
  std::vector<std::pair<bool, int64_t>> pieces;
  for (size_t at = TWaveFile::kHeaderSize; at < image.size(); at += unitSamples) {
    const std::string unit = image.substr(at, unitSamples);
    const bool sound = unit.find_first_not_of('\x7F') != std::string::npos;
    if (!pieces.empty() && pieces.back().first == sound) pieces.back().second += kCodeSoundUnit;
    else pieces.push_back({sound, kCodeSoundUnit});
  }
  return pieces;
}

using P = std::vector<std::pair<bool, int64_t>>;

TEST(CodeSounds, MorseTimings) {
  const struct {
    std::string morse;
    int64_t samples;
    P pieces;
  } cases[] = {
      {".-", 13230, {{true, 100}, {false, 100}, {true, 300}, {false, 100}}},
      {". / -", 30870, {{true, 100}, {false, 900}, {true, 300}, {false, 100}}},
      {"A.\r\n", 4410, {{true, 100}, {false, 100}}},  // letters and line breaks take no time
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.morse);
    TWaveFile wave;
    ASSERT_TRUE(MakeMorseSound(c.morse, wave));
    EXPECT_EQ(wave.SampleCount(), c.samples);
    EXPECT_EQ(wave.DataSize(), c.samples);
    EXPECT_EQ(Pieces(wave), c.pieces);
  }
}

TEST(CodeSounds, MorseWithoutDotsDashesBlanksOrBarsMakesNoSound) {
  for (const std::string text : {"", "SOS42", "\r\n"}) {
    TWaveFile wave;
    EXPECT_FALSE(MakeMorseSound(text, wave)) << text;
    EXPECT_EQ(wave.DataSize(), 0);
  }
}

TEST(CodeSounds, DtmfTimings) {
  const struct {
    std::string keys;
    int64_t samples;
    P pieces;
  } cases[] = {
      {"", 4410, {{false, 200}}},
      {"12", 13230, {{true, 100}, {false, 100}, {true, 100}, {false, 300}}},
      {"1 #", 19845, {{true, 100}, {false, 400}, {true, 100}, {false, 300}}},
      {"\r\n", 8820, {{false, 400}}},  // a line break adds 200 ms
      {"A", 6615, {{false, 300}}},     // the fourth column is not used
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TWaveFile wave;
    MakeDtmfSound(c.keys, wave);
    EXPECT_EQ(wave.SampleCount(), c.samples);
    EXPECT_EQ(wave.DataSize(), c.samples);
    EXPECT_EQ(Pieces(wave), c.pieces);
  }
}

TEST(CodeSounds, DtmfFrequencyPairs) {
  const struct {
    char key;
    int32_t row, column;
  } cases[] = {{'1', 697, 1209}, {'2', 697, 1336}, {'3', 697, 1477}, {'5', 770, 1336},
               {'9', 852, 1477}, {'*', 941, 1209}, {'0', 941, 1336}, {'#', 941, 1477}};
  for (const auto& c : cases) {
    int32_t row = 0, column = 0;
    ASSERT_TRUE(DtmfFrequencies(c.key, row, column)) << c.key;
    EXPECT_EQ(row, c.row) << c.key;
    EXPECT_EQ(column, c.column) << c.key;
  }
  int32_t row = 0, column = 0;
  for (char other : {'A', 'D', ' ', '\0', 'x'}) EXPECT_FALSE(DtmfFrequencies(other, row, column)) << other;
}

TEST(CodeSounds, TooLongSequencesAreRefused) {
  // One hour is 9000 dashes of 400 ms; one more is refused before any sample.
  EXPECT_EQ(MorseSoundMilliseconds(std::string(9000, '-')), kMaxWaveMilliseconds);
  TWaveFile morse;
  EXPECT_THROW(MakeMorseSound(std::string(9001, '-'), morse), WaveTooLongError);
  TWaveFile dtmf;
  EXPECT_THROW(MakeDtmfSound(std::string(18000, '5'), dtmf), WaveTooLongError);
  EXPECT_EQ(dtmf.SampleCount(), 0);
}

}  // namespace
}  // namespace zelkor
