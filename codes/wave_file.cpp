/*
 * Builds a WAV image in one string: Start writes a header that declares the data size, Tone and
 * TwoTone append samples, and Image pads the data or corrects the header before handing it out. A
 * sample is one byte, so sampleCount_ is also the number of data bytes and can be compared
 * directly with dataSize_. Start must come first, because it clears the string and sets the rate
 * that the sample counts depend on.
 */
#include "codes/wave_file.h"

#include <cmath>
#include <numbers>

#include "framework/file_error.h"

namespace zelkor {
namespace {

constexpr int32_t kFormatSize = 18;
// This is the 46-byte header less the 8 bytes of the RIFF tag and its size field, which that size
// does not count: 38.
constexpr int32_t kRiffOverhead = kFormatSize + 20;  // "WAVE", the fmt chunk, the data chunk's header
constexpr int kRiffSizeOffset = 4;
// The data size is the header's last field, 46 - 4 = 42; a different kFormatSize would move it.
constexpr int kDataSizeOffset = 42;
constexpr unsigned char kRestLevel = 127;

// The array of 5 is four letters and the closing null, which is not written.
void PutTag(std::string& out, const char (&tag)[5]) { out.append(tag, 4); }

// Lowest byte first: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Overwrites four bytes that must already be in the string.
void SetLittleEndian32(std::string& out, int offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Multiplies in 64 bits, as an hour at 22050 passes the 32-bit range. The fraction is dropped for
// each tone: 50 ms at 11025 gives 551 samples, so four such tones make 2204 where 200 ms declares
// 2205, and PadToEnd adds the last one.
int64_t SamplesFor(int32_t milliseconds, int32_t rate) {
  if (milliseconds <= 0) return 0;
  return static_cast<int64_t>(milliseconds) * rate / 1000;
}

}  // namespace

TWaveFile::TWaveFile() = default;

// The length, rate and size checks come before any member changes, so a sound refused by them
// leaves the previous image intact.
void TWaveFile::Start(int32_t rate, int64_t totalMilliseconds) {
  if (totalMilliseconds < 0 || totalMilliseconds > kMaxWaveMilliseconds) {
    throw WaveTooLongError("sound of " + std::to_string(totalMilliseconds) + " ms: at most " +
                           std::to_string(kMaxWaveMilliseconds) + " ms can be made");
  }
  if (rate <= 0) throw std::invalid_argument("sample rate " + std::to_string(rate));
  const int64_t dataSize = static_cast<int64_t>(rate) * totalMilliseconds / 1000;
  if (dataSize + kRiffOverhead > UINT32_MAX) {
    throw WaveTooLongError("sound of " + std::to_string(dataSize) + " bytes does not fit a WAV file");
  }
  sampleCount_ = 0;
  duration_ = totalMilliseconds;
  sampleRate_ = rate;
  dataSize_ = dataSize;

  const int channels = 1, bitsPerSample = 8;
  const int blockAlign = channels * bitsPerSample / 8;
  stream_.clear();
  stream_.reserve(kHeaderSize + static_cast<size_t>(dataSize));
  PutTag(stream_, "RIFF");
  PutLittleEndian(stream_, static_cast<uint32_t>(dataSize + kRiffOverhead), 4);
  PutTag(stream_, "WAVE");
  PutTag(stream_, "fmt ");
  PutLittleEndian(stream_, kFormatSize, 4);
  PutLittleEndian(stream_, 1, 2);  // PCM
  PutLittleEndian(stream_, channels, 2);
  PutLittleEndian(stream_, static_cast<uint32_t>(rate), 4);
  PutLittleEndian(stream_, static_cast<uint32_t>(blockAlign * rate), 4);  // bytes a second
  PutLittleEndian(stream_, blockAlign, 2);
  PutLittleEndian(stream_, bitsPerSample, 2);
  PutLittleEndian(stream_, 0, 2);  // no extra format bytes
  PutTag(stream_, "data");
  PutLittleEndian(stream_, static_cast<uint32_t>(dataSize), 4);
}

// The index restarts at 0 in each call, so every tone begins at phase 0. For 440 Hz at 11025 with
// amplitude 127, sample 1 is 31.5, cut to 31, plus 127 = 158.
void TWaveFile::AppendSamples(int64_t count, double amplitude1, int32_t frequency1, double amplitude2,
                              int32_t frequency2) {
  const double rate = sampleRate_;
  for (int64_t i = 0; i < count; ++i) {
    const double x = static_cast<double>(i);
    // Each term is truncated toward zero on its own before the rest level is added.
    int value = static_cast<int>(amplitude1 * std::sin(2.0 * std::numbers::pi * frequency1 * x / rate));
    if (amplitude2 != 0) value += static_cast<int>(amplitude2 * std::sin(2.0 * std::numbers::pi * frequency2 * x / rate));
    stream_.push_back(static_cast<char>(value + kRestLevel));
  }
  sampleCount_ += count;
}

void TWaveFile::Tone(int32_t frequency, int32_t milliseconds) {
  const int64_t n = SamplesFor(milliseconds, sampleRate_);
  // A pause is appended as one run without computing any sine.
  if (frequency == 0) {
    stream_.append(static_cast<size_t>(n), static_cast<char>(kRestLevel));
    sampleCount_ += n;
    return;
  }
  AppendSamples(n, 127.0, frequency, 0, 0);
}

void TWaveFile::TwoTone(int32_t frequency1, int32_t frequency2, int32_t milliseconds) {
  AppendSamples(SamplesFor(milliseconds, sampleRate_), 63.0, frequency1, 63.0, frequency2);
}

// Does nothing once the declared length is reached or passed, so Image can be called repeatedly.
void TWaveFile::PadToEnd() {
  if (sampleCount_ >= dataSize_) return;
  stream_.append(static_cast<size_t>(dataSize_ - sampleCount_), '\0');
  sampleCount_ = dataSize_;
}

// Changes only the header bytes; DataSize() still returns the length declared in Start.
void TWaveFile::WriteSizes(int64_t dataSize) {
  SetLittleEndian32(stream_, kRiffSizeOffset, static_cast<uint32_t>(dataSize + kRiffOverhead));
  SetLittleEndian32(stream_, kDataSizeOffset, static_cast<uint32_t>(dataSize));
}

// The reference points at the member string, so a later Start or tone changes what it shows.
// Samples added after this call follow the padding.
const std::string& TWaveFile::Image() {
  PadToEnd();
  // A caller that wrote more than it declared still gets a file whose header
  // matches its samples.
  if (sampleCount_ > dataSize_) {
    if (sampleCount_ + kRiffOverhead > UINT32_MAX) throw WaveTooLongError("sound does not fit a WAV file");
    WriteSizes(sampleCount_);
  }
  return stream_;
}

// Goes through Image, so saving also pads the object itself.
void TWaveFile::SaveToFile(const std::filesystem::path& path) { WriteFileBytes(path, Image()); }

}  // namespace zelkor
