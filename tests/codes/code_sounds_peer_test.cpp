// The WAV files of the Morse and keypad tools read by independent programs:
// soxi and Python's wave module for the format, and multimon-ng decoding the
// Morse and DTMF sound back to what was typed (after sox converts the file to
// the raw 16-bit samples multimon-ng reads).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "codes/code_sounds.h"
#include "codes/keypad_code.h"
#include "codes/morse_code.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;
using test_support::RunPeerText;
using test_support::RunPython;

class CodeSoundsPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zelkor_code_sounds_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Save(TWaveFile& wave, const std::string& name) {
    const fs::path path = dir_ / name;
    wave.SaveToFile(path);
    return path.string();
  }

  // What multimon-ng hears in the file with the given decoder, its lines
  // joined by "|". sox first writes the raw 16-bit samples multimon-ng reads;
  // a second of silence after Morse lets the decoder finish the last letter.
  std::string Decode(const std::string& file, const std::string& decoder) {
    const bool morse = decoder == "MORSE_CW";
    const std::string raw = (dir_ / "sound.raw").string();
    const auto out = RunPeerText("sox '" + file + "' -t raw -r 22050 -e signed -b 16 -c 1 '" + raw + "'" +
                                 (morse ? " pad 0 1" : "") + " && multimon-ng -q -t raw -a " + decoder +
                                 (morse ? " -d 100 -g 100" : "") + " '" + raw + "'");
    EXPECT_TRUE(out.has_value()) << file;
    std::string joined;
    for (const std::string& line : test_support::SplitLines(out.value_or(""))) joined += (joined.empty() ? "" : "|") + line;
    return joined;
  }

  fs::path dir_;
};

TEST_F(CodeSoundsPeer, SoxiAndPythonWaveReadTheFormatAndLength) {
  ZELKOR_REQUIRE_PEER("command -v soxi");
  const struct {
    std::string name;
    bool morse;
    std::string code;
    int64_t samples;
  } cases[] = {
      {"dot_dash.wav", true, ".-", 13230},
      {"empty_keys.wav", false, "", 4410},
      {"one_two.wav", false, "12", 13230},
      {"hallo.wav", true, MorseEncode("hallo welt"), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TWaveFile wave;
    if (c.morse) ASSERT_TRUE(MakeMorseSound(c.code, wave));
    else MakeDtmfSound(c.code, wave);
    const int64_t samples = c.samples ? c.samples : wave.DataSize();
    const std::string file = Save(wave, c.name);
    const std::string expected = "22050\n1\n8\nUnsigned Integer PCM\n" + std::to_string(samples) + "\n";
    EXPECT_EQ(RunPeerText("soxi -r '" + file + "' && soxi -c '" + file + "' && soxi -b '" + file + "' && soxi -e '" +
                          file + "' && soxi -s '" + file + "'"),
              expected);
    EXPECT_EQ(RunPython("import wave\n"
                        "w = wave.open(input())\n"
                        "print(w.getframerate(), w.getnchannels(), w.getsampwidth(), w.getcomptype(), w.getnframes())\n",
                        file + "\n"),
              "22050 1 1 NONE " + std::to_string(samples) + "\n");
  }
}

TEST_F(CodeSoundsPeer, MultimonNgDecodesMorseSoundBackToTheText) {
  ZELKOR_REQUIRE_PEER("command -v sox");
  ZELKOR_REQUIRE_PEER("command -v multimon-ng");
  // multimon-ng writes SOS, which it knows as a sign, as "<SOS>".
  const struct {
    std::string text, heard;
  } cases[] = {
      {"test test test", "TEST TEST TEST "},
      {"Hallo Welt", "HALLO WELT "},
      {"N 52 31.123", "N 52 31.123 "},
      {"CQ DE DL1ABC", "CQ DE DL1ABC "},
      {"sos", "<SOS> "},
      {"e", "E "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TWaveFile wave;
    ASSERT_TRUE(MakeMorseSound(MorseEncode(c.text), wave));
    EXPECT_EQ(Decode(Save(wave, "morse.wav"), "MORSE_CW"), c.heard);
  }
}

TEST_F(CodeSoundsPeer, MultimonNgHearsEveryKeyOfTheDtmfSound) {
  ZELKOR_REQUIRE_PEER("command -v sox");
  ZELKOR_REQUIRE_PEER("command -v multimon-ng");
  const struct {
    std::string keys, heard;
  } cases[] = {
      {"0123456789*#", "DTMF: 0|DTMF: 1|DTMF: 2|DTMF: 3|DTMF: 4|DTMF: 5|DTMF: 6|DTMF: 7|DTMF: 8|DTMF: 9|DTMF: *|DTMF: #"},
      {"55", "DTMF: 5|DTMF: 5"},  // the pause between two presses of one key is heard
      {"1 2\r\n3", "DTMF: 1|DTMF: 2|DTMF: 3"},
      {"2ABCD#", "DTMF: 2|DTMF: #"},  // the fourth column (A-D) is not sounded
      {KeypadEncode("hi"), "DTMF: 4|DTMF: 4|DTMF: 4|DTMF: 4|DTMF: 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TWaveFile wave;
    MakeDtmfSound(c.keys, wave);
    EXPECT_EQ(Decode(Save(wave, "keys.wav"), "DTMF"), c.heard);
  }
}

}  // namespace
}  // namespace zelkor
