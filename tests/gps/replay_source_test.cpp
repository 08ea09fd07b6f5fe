// The driver's replay source, as the reader thread uses it: Open is tried
// again every second while it fails. A log refused once (too large, or
// holding no sentence) stays refused for the source's life, even when the
// file is mended in between; a log that is missing may come, and is read
// once it is there. Whether the file was read again shows in the answer of
// Open after the file was mended, not in any time.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

#include "field/gpsapi/nmea_sources.h"
#include "field/nmea_replay.h"
#include "field/nmea_sentence.h"
#include "tests/core/temp_folder.h"

namespace zelkor::gpsapi {
namespace {

class ReplaySourceTest : public ::testing::Test {
 protected:
  ReplaySourceTest() : stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~ReplaySourceTest() override { CloseHandle(stop_); }

  std::unique_ptr<TNmeaSource> Source() {
    TDriverConfig config;
    config.Kind = TSourceKind::File;
    config.File = (folder_ / "log.nmea").wstring();
    return MakeNmeaSource(config, stop_);
  }
  void WriteGoodLog() {
    const std::string gga = WithNmeaChecksum("GPGGA,120000.00,5230.0000,N,01315.0000,E,1,07,0.9,35.0,M,39.5,M,,");
    folder_.Write("log.nmea", gga + "\r\n" + gga + "\r\n");
  }

  HANDLE stop_;
  test::TempFolder folder_;
};

// Each way a log can fail, then the same file mended before the next try:
// whether that try of the same source reads it, and that a new source (the
// next device session) always does.
TEST_F(ReplaySourceTest, ARefusedLogIsNotReadAgainBeforeTheNextSession) {
  struct Case {
    const char* name;
    void (*spoil)(const test::TempFolder&);
    bool readAgain;  // the same source reads the mended file
  };
  const Case cases[] = {
      {"no sentence", [](const test::TempFolder& f) { f.Write("log.nmea", "no NMEA here\r\njust text\r\n"); }, false},
      {"too large",
       [](const test::TempFolder& f) {
         f.Write("log.nmea", "");
         std::filesystem::resize_file(f / "log.nmea", kMaxReplayFileBytes + 1);
       },
       false},
      {"missing", [](const test::TempFolder&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(folder_ / "log.nmea");
    c.spoil(folder_);
    const auto source = Source();
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->Open());
    EXPECT_EQ(source->HoldsNoSentence(), std::string(c.name) == "no sentence");
    EXPECT_FALSE(source->Open());  // tried again, still refused

    std::filesystem::remove(folder_ / "log.nmea");
    WriteGoodLog();
    EXPECT_EQ(source->Open(), c.readAgain);
    source->Close();
    const auto next = Source();
    EXPECT_TRUE(next->Open());
    char buffer[256];
    EXPECT_GT(next->Read(buffer, sizeof buffer), 0);
    next->Close();
  }
}

}  // namespace
}  // namespace zelkor::gpsapi
