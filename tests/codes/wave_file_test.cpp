// The WAV image: header layout, the sample values of tones, chords and pauses,
// padding, and lengths beyond what 32-bit sizes could hold.
#include "codes/wave_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zelkor {
namespace {

// Checks the byte image TWaveFile builds: Start takes the sample rate and the declared length,
// Tone and TwoTone append samples, and Image gives the header, the samples and zero padding up to
// the declared length. The helpers read that image back as little-endian numbers or as unsigned
// sample values, so the expectations don't depend on the writer's own arithmetic. Other tests
// cover refused lengths, sounds that outgrow their declaration and the saved file.
uint32_t Le32(const std::string& image, size_t offset) {
  uint32_t v = 0;
  // The cast stops a byte of 0x80 or more from being sign-extended where char is signed. The top
  // byte goes in first: 22 56 00 00 reads as 0x5622 = 22050.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(image[offset + i]);
  return v;
}

uint16_t Le16(const std::string& image, size_t offset) {
  return static_cast<uint16_t>(static_cast<unsigned char>(image[offset]) |
                               static_cast<unsigned char>(image[offset + 1]) << 8);
}

// Sample positions count from the end of the header, and the range must lie inside the image, as
// operator[] checks no bounds.
std::vector<int> Samples(const std::string& image, size_t first, size_t count) {
  std::vector<int> out;
  for (size_t i = 0; i < count; ++i) out.push_back(static_cast<unsigned char>(image[TWaveFile::kHeaderSize + first + i]));
  return out;
}

TEST(WaveFile, HeaderOfOneSecondOfPaddingAtTheToolRate) {
  TWaveFile wave;
  wave.Start(22050, 1000);
  const std::string& image = wave.Image();
  ASSERT_EQ(image.size(), 22096u);
  EXPECT_EQ(image.substr(0, 4), "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 46 + 22050 - 8 = 22088.
  EXPECT_EQ(Le32(image, 4), 22088u);
  EXPECT_EQ(image.substr(8, 8), "WAVEfmt ");
  // 18 rather than 16 because the two-byte extension length at offset 36 is counted; it puts
  // "data" at 38 and the first sample at 46.
  EXPECT_EQ(Le32(image, 16), 18u);
  EXPECT_EQ(Le16(image, 20), 1);      // PCM
  EXPECT_EQ(Le16(image, 22), 1);      // mono
  EXPECT_EQ(Le32(image, 24), 22050u);  // samples a second
  EXPECT_EQ(Le32(image, 28), 22050u);  // bytes a second
  EXPECT_EQ(Le16(image, 32), 1);      // block align
  EXPECT_EQ(Le16(image, 34), 8);      // bits per sample
  EXPECT_EQ(Le16(image, 36), 0);      // extra format bytes
  EXPECT_EQ(image.substr(38, 4), "data");
  EXPECT_EQ(Le32(image, 42), 22050u);
  // Padding is 0, not the rest level.
  EXPECT_EQ(image.find_first_not_of('\0', TWaveFile::kHeaderSize), std::string::npos);
}

TEST(WaveFile, ToneChordAndPauseSamples) {
  struct Case {
    const char* what;
    int f1, f2, ms;
    size_t count;
    std::vector<int> first;
  };
  // The 750 Hz values fit 127 + 127 * sin(2 * pi * 750 * n / 22050), rounded down: n = 1 gives
  // 153.9, hence 153. In the chord each sine has half that weight. An f2 of -1 marks a single
  // tone.
  const Case cases[] = {
      {"750 Hz", 750, -1, 100, 2205, {127, 153, 179, 202, 222, 238, 248, 253}},
      {"pause", 0, -1, 200, 4410, {127, 127, 127, 127}},
      {"1209 + 697 Hz", 1209, 697, 100, 2205, {127, 160, 191, 216, 232, 241}},
      {"1 ms is 22.05 samples, rounded down", 750, -1, 1, 22, {127, 153}},
      {"no time, no samples", 750, -1, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TWaveFile wave;
    wave.Start(22050, 1000);
    if (c.f2 < 0) wave.Tone(c.f1, c.ms);
    else wave.TwoTone(c.f1, c.f2, c.ms);
    EXPECT_EQ(wave.SampleCount(), static_cast<int64_t>(c.count));
    const std::string& image = wave.Image();
    EXPECT_EQ(Samples(image, 0, c.first.size()), c.first);
    if (c.f1 == 0) {
      EXPECT_EQ(Samples(image, 0, c.count), std::vector<int>(c.count, 127));
    }
    // What the tone did not fill is padded with 0 up to the declared second.
    if (c.count < 22050) {
      EXPECT_EQ(Samples(image, c.count, 1), std::vector<int>{0});
    }
  }
}

TEST(WaveFile, SamplesStayInTheirRangeAndEveryToneStartsAtPhaseZero) {
  TWaveFile wave;
  wave.Start(22050, 600);
  wave.TwoTone(1477, 941, 300);
  wave.Tone(750, 300);
  const std::string& image = wave.Image();
  // 300 ms make 6615 samples, so the two sounds fill the declared 600 ms exactly and no padding
  // zero can upset the minimum.
  const std::vector<int> chord = Samples(image, 0, 6615);
  EXPECT_GE(*std::min_element(chord.begin(), chord.end()), 1);
  EXPECT_LE(*std::max_element(chord.begin(), chord.end()), 253);
  EXPECT_EQ(Samples(image, 6615, 4), (std::vector<int>{127, 153, 179, 202}));
}

TEST(WaveFile, LengthsBeyondThirtyTwoBitProductsKeepTheirTrueSize) {
  // 22050 x 97392 ms exceeds 2^31: the size must still be the true one.
  TWaveFile wave;
  wave.Start(22050, 97392);
  // 22050 * 97392 = 2147493600, and dividing by 1000 rounds down to 2147493.
  EXPECT_EQ(wave.DataSize(), 2147493);
  const std::string& image = wave.Image();
  EXPECT_EQ(image.size(), 2147493u + TWaveFile::kHeaderSize);
  EXPECT_EQ(Le32(image, 42), 2147493u);
  EXPECT_EQ(Le32(image, 4), 2147493u + 38);
}

TEST(WaveFile, SoundsLongerThanTheLimitAreRefusedBeforeAnythingIsWritten) {
  // One past the limit, a huge value and a negative length all raise the same error.
  for (int64_t ms : {kMaxWaveMilliseconds + 1, int64_t{1} << 40, int64_t{-1}}) {
    SCOPED_TRACE(ms);
    TWaveFile wave;
    EXPECT_THROW(wave.Start(22050, ms), WaveTooLongError);
    EXPECT_EQ(wave.DataSize(), 0);
  }
  TWaveFile hour;
  hour.Start(22050, kMaxWaveMilliseconds);
  EXPECT_EQ(hour.DataSize(), int64_t{22050} * 3600);
  // A rate so high that even a short sound would not fit the RIFF sizes.
  TWaveFile fast;
  // Three seconds is well under the time limit, but 6,000,000,000 bytes exceed what an unsigned
  // 32-bit size holds.
  EXPECT_THROW(fast.Start(2'000'000'000, 3'000), WaveTooLongError);
}

TEST(WaveFile, AHeaderDescribesTheSamplesEvenWhenMoreWereWrittenThanDeclared) {
  TWaveFile wave;
  wave.Start(22050, 100);
  wave.Tone(750, 200);
  const std::string& image = wave.Image();
  // 100 ms declares 2205 samples, but the tone writes 4410; both header sizes must follow the
  // latter.
  EXPECT_EQ(image.size(), 4410u + TWaveFile::kHeaderSize);
  EXPECT_EQ(Le32(image, 42), 4410u);
  EXPECT_EQ(Le32(image, 4), 4410u + 38);
}

TEST(WaveFile, SavedFileHoldsTheImage) {
  const auto path = std::filesystem::temp_directory_path() / "zelkor_wave_file_test.wav";
  TWaveFile wave;
  wave.Start(22050, 100);
  wave.Tone(750, 100);
  wave.SaveToFile(path);
  // Without binary mode, Windows would translate line-end bytes among the samples and the
  // comparison would fail.
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, wave.Image());
  EXPECT_EQ(bytes.size(), 2205u + TWaveFile::kHeaderSize);
  // Windows refuses to delete a file that is still open this way, so the stream is closed first.
  in.close();
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace zelkor
