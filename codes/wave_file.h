// TWaveFile: a whole WAV sound image built in memory from sine tones, two-tone
// chords and pauses, then saved to a file or handed to the sound output. The
// image is RIFF WAVE, 8-bit mono PCM, with an 18-byte format record, so the
// header is 46 bytes. Samples are unsigned bytes whose rest level is 127; a
// pause is a run of 127, and padding up to the declared length is 0.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace zelkor {

// The longest sound the tools make: one hour. The whole image lives in memory
// (22050 bytes a second at the tools' rate, about 79 MB for the hour), and
// the RIFF header cannot describe more than 4 GiB anyway.
inline constexpr int64_t kMaxWaveMilliseconds = 3'600'000;

// A sound longer than kMaxWaveMilliseconds (or a negative length) was asked
// for; nothing was written.
class WaveTooLongError : public std::length_error {
 public:
  using std::length_error::length_error;
};

class TWaveFile {
 public:
  static constexpr int kHeaderSize = 46;

  TWaveFile();

  // Writes the header for rate samples a second and the given total length:
  // rate x milliseconds div 1000 sample bytes are declared. Call once, before
  // any sample. Throws WaveTooLongError above kMaxWaveMilliseconds.
  void Start(int32_t rate, int64_t totalMilliseconds);

  // length x rate div 1000 samples of a sine at the frequency, phase 0 at the
  // first: T(127 sin(2 pi f i / rate)) + 127, T truncating toward zero.
  // Frequency 0 writes a pause.
  void Tone(int32_t frequency, int32_t milliseconds);
  // The same for two sines together, each at amplitude 63 and truncated on its
  // own: samples stay within 1 ... 253.
  void TwoTone(int32_t frequency1, int32_t frequency2, int32_t milliseconds);

  // Appends 0 bytes until the declared length is reached.
  void PadToEnd();
  // The finished image (padded); the header always states the sample bytes
  // that follow it.
  const std::string& Image();
  // Writes the finished image, replacing the file. Throws FileException.
  void SaveToFile(const std::filesystem::path& path);

  int64_t SampleCount() const { return sampleCount_; }
  int64_t DataSize() const { return dataSize_; }
  int32_t SampleRate() const { return sampleRate_; }
  int64_t Duration() const { return duration_; }

 private:
  void AppendSamples(int64_t count, double amplitude1, int32_t frequency1, double amplitude2, int32_t frequency2);
  void WriteSizes(int64_t dataSize);

  int64_t sampleCount_ = 0;
  std::string stream_;
  int64_t dataSize_ = 0;
  int64_t duration_ = 0;
  int32_t sampleRate_ = 11025;
};

}  // namespace zelkor
