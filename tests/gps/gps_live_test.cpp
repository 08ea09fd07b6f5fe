// Our gpsapi.dll end to end under Wine: the position page with the real
// driver, fed NMEA through a pty pair linked as COM ports of the prefix, and
// through Debian's gpsd reading another pty. live_gps.sh makes the ptys, the
// links and gpsd, and passes them in GPS_LIVE_DIR, GPS_LIVE_READ_COM,
// GPS_LIVE_FEED_COM, GPS_LIVE_GPSD_FEED_COM and GPS_LIVE_GPSD_PORT.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "field/nmea_replay.h"
#include "field/nmea_sentence.h"
#include "field/ui/gps_binding.h"
#include "field/ui/locator_dlg.h"
#include "framework/coord_text.h"
#include "framework/language_message.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "tests/framework/fixture.h"
#include "tests/framework/png_writer.h"
#include "tests/framework/test_support.h"
#include "tests/gps/gps_test_support.h"

namespace zelkor::test {
namespace {

namespace fs = std::filesystem;

std::wstring Env(const wchar_t* name) {
  wchar_t buffer[1024];
  const DWORD n = GetEnvironmentVariableW(name, buffer, 1024);
  return n > 0 && n < 1024 ? std::wstring(buffer, n) : L"";
}

std::string Angle(double v, int degreeDigits) {
  const double a = std::fabs(v);
  const int d = static_cast<int>(a);
  char text[32];
  std::snprintf(text, sizeof text, "%0*d%07.4f", degreeDigits, d, (a - d) * 60);
  return text;
}

// The sentences of epoch k of the fed track: a receiver walking north-west.
std::vector<std::string> Epoch(int k, bool withSatellites = true) {
  const double lat = 52.5 + k * 0.0001, lon = 13.25 - k * 0.0002;
  char time[16];
  std::snprintf(time, sizeof time, "1200%02d.00", k);
  const std::string pos = Angle(lat, 2) + ",N," + Angle(lon, 3) + ",E";
  char speed[32], alt[32], hdop[16];
  std::snprintf(speed, sizeof speed, "%.1f", 0.5 + k * 0.1);
  std::snprintf(alt, sizeof alt, "%.1f", 35.0 + k);
  std::snprintf(hdop, sizeof hdop, "%.1f", 0.8 + k * 0.1);
  std::vector<std::string> lines = {
      WithNmeaChecksum(std::string("GNRMC,") + time + ",A," + pos + "," + speed + ",315.0,141226,2.5,E,A"),
      WithNmeaChecksum(std::string("GNGGA,") + time + "," + pos + ",1,07," + hdop + "," + alt + ",M,39.5,M,,"),
  };
  if (withSatellites) {
    lines.push_back(WithNmeaChecksum(std::string("GNGSA,A,3,02,05,07,09,13,20,30,,,,,,1.6,") + hdop + ",1.3"));
    lines.push_back(WithNmeaChecksum("GPGSV,2,1,08,02,40,083,46,05,17,308,41,07,07,344,39,09,22,228,45"));
    lines.push_back(WithNmeaChecksum("GPGSV,2,2,08,13,10,100,30,20,05,200,20,30,60,010,44,31,03,150,"));
    lines.push_back(WithNmeaChecksum("GLGSV,1,1,04,65,30,050,33,66,60,150,35,72,10,250,,81,45,300,28"));
  }
  return lines;
}

// Writes into the far end of a pty pair, opened as a COM port.
class Feeder {
 public:
  explicit Feeder(const std::wstring& port) {
    handle_ = CreateFileW((L"\\\\.\\" + port).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                          nullptr);
  }
  ~Feeder() {
    if (ok()) CloseHandle(handle_);
  }
  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Write(const std::string& bytes) {
    DWORD written = 0;
    WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
  void WriteEpoch(int k, bool withSatellites = true) {
    std::string burst;
    for (const std::string& line : Epoch(k, withSatellites)) burst += line + "\r\n";
    Write(burst);
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

class LiveGpsTest : public FrameworkTest {
 protected:
  static void SetUpTestSuite() {
    live = Env(L"GPS_LIVE_DIR");
    if (live.empty()) return;
    // The driver and its settings in a folder of this run.
    driverDir = fs::path(live) / "driver";
    fs::create_directories(driverDir);
    fs::copy_file(fs::path(ZELKOR_DRIVER_DIR) / "gpsapi.dll", driverDir / "gpsapi.dll",
                  fs::copy_options::overwrite_existing);
    LoadGPSApi((driverDir / "").wstring());
  }
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_FALSE(live.empty()) << "run by live_gps.sh, which makes the ptys and gpsd";
    ASSERT_TRUE(GPSAvailable());
    LoadEnglishTexts(ZELKOR_DATA_DIR);
    Settings = TSettings{};
    Settings.AppDir = U16FromWide(ZELKOR_DATA_DIR);
    CoordDisplayMode = cdmMinutes;
    owner = std::make_unique<TTestWindow>(nullptr, L"LiveGpsOwner");
  }
  void TearDown() override { owner.reset(); }
  void WriteIni(const std::string& body) {
    std::ofstream(driverDir / "gpsapi.ini", std::ios::binary) << "[Source]\r\n" << body;
  }
  static int Count(TMiniAppLabel* label) { return _wtoi(label->GetText().c_str()); }

  static inline std::wstring live;
  static inline fs::path driverDir;
  std::unique_ptr<TTestWindow> owner;
};

TEST_F(LiveGpsTest, SerialReceiverFedThroughAPty) {
  WriteIni("Type=COM\r\nPort=" + AnsiFromWide(Env(L"GPS_LIVE_READ_COM")) + "\r\nBaud=9600\r\n");
  Feeder feeder(Env(L"GPS_LIVE_FEED_COM"));
  ASSERT_TRUE(feeder.ok());
  MessageBoxRecorder boxes;
  TGC_Locator w(owner.get());
  ShowWindow(w.Handle, SW_SHOW);
  Click(w, w.OnButton());
  ASSERT_TRUE(boxes.boxes.empty());
  const std::wstring port = Env(L"GPS_LIVE_READ_COM");
  ASSERT_TRUE(PumpUntil([&] { return w.StatusLine()->GetText() == L"ON STARTING_UP " + port; }, 3000))
      << AnsiFromWide(w.StatusLine()->GetText());

  // Five epochs, each completed by the quiet after it.
  for (int k = 0; k < 5; ++k) {
    feeder.WriteEpoch(k);
    ASSERT_TRUE(PumpUntil([&] { return Count(w.PositionCountLabel()) == k + 1; }, 3000)) << k;
  }
  EXPECT_EQ(w.StatusLine()->GetText(), L"ON ON " + port);
  EXPECT_EQ(w.RowValue(0)->GetText(), WideFromAnsi(FormatLatitude(52.5004, true)));
  EXPECT_EQ(w.RowValue(1)->GetText(), WideFromAnsi(FormatLongitude(13.2492, true)));
  EXPECT_EQ(w.RowValue(2)->GetText(), L"0.90");
  EXPECT_EQ(w.RowValue(3)->GetText(), L"315.00");
  EXPECT_EQ(w.RowValue(4)->GetText(), L"2.50");
  EXPECT_EQ(w.RowValue(5)->GetText(), L"39.00");
  EXPECT_EQ(w.RowValue(6)->GetText(), L"78.50");
  EXPECT_EQ(w.RowValue(7)->GetText(), L"1.60");
  EXPECT_EQ(w.RowValue(8)->GetText(), L"1.20");
  EXPECT_EQ(w.RowValue(9)->GetText(), L"1.30");
  EXPECT_EQ(w.RowValue(10)->GetText(), L"7");
  EXPECT_EQ(w.RowValue(11)->GetText(), L"7");
  EXPECT_EQ(w.RowValue(12)->GetText(), L"12");
  EXPECT_EQ(w.AverageLabel(TGC_Locator::MeanLatitude)->GetText(), WideFromAnsi(FormatLatitude(52.5002, true)));
  EXPECT_EQ(w.AverageLabel(TGC_Locator::MeanLongitude)->GetText(), WideFromAnsi(FormatLongitude(13.2496, true)));
  // python3: statistics.pstdev([k * 0.0001 for k in range(5)]) * 60 = 0.008485 (minutes)
  EXPECT_EQ(w.AverageLabel(TGC_Locator::LatitudeDeviation)->GetText(), L"+-0.008485");
  EXPECT_EQ(w.AverageLabel(TGC_Locator::LongitudeDeviation)->GetText(), L"+-0.016971");
  EXPECT_EQ(w.AverageLabel(TGC_Locator::MeanHdop)->GetText(), L"1.00");
  EXPECT_EQ(w.AverageLabel(TGC_Locator::HdopDeviation)->GetText(), L"+-0.141");
  Pump(100);
  EXPECT_TRUE(WriteWindowPng(w.Handle, SnapshotPath(L"gps_live.png")));
  const fs::path page = fs::path(live) / "live_page.txt";
  w.WritePage(page.wstring());
  EXPECT_EQ(ReadFile(page), ReadFile(fs::path(ZELKOR_TEST_DATA_DIR) / "gps" / "locator_live.txt"));

  // Unplugged in the middle of a sentence: the page says the device is off
  // and stays responsive; plugged in again, the broken sentence is dropped
  // and positions come again.
  feeder.Write(Epoch(5)[0].substr(0, 30));
  ASSERT_TRUE(PumpUntil([&] { return w.StatusLine()->GetText() == L"ON OFF " + port; }, 6000))
      << AnsiFromWide(w.StatusLine()->GetText());
  EXPECT_EQ(Count(w.PositionCountLabel()), 5);
  feeder.WriteEpoch(6, false);
  feeder.WriteEpoch(7, false);
  ASSERT_TRUE(PumpUntil([&] { return Count(w.PositionCountLabel()) >= 7; }, 3000));
  EXPECT_EQ(w.StatusLine()->GetText(), L"ON ON " + port);
  EXPECT_EQ(w.RowValue(0)->GetText(), WideFromAnsi(FormatLatitude(52.5007, true)));
  Click(w, w.OffButton());
  EXPECT_EQ(w.StatusLine()->GetText(), L"");
}

TEST_F(LiveGpsTest, GpsdRelaysTheReceiver) {
  WriteIni("Type=GPSD\r\nHost=127.0.0.1\r\nTcpPort=" + AnsiFromWide(Env(L"GPS_LIVE_GPSD_PORT")) + "\r\n");
  Feeder feeder(Env(L"GPS_LIVE_GPSD_FEED_COM"));
  ASSERT_TRUE(feeder.ok());
  MessageBoxRecorder boxes;
  TGC_Locator w(owner.get());
  Click(w, w.OnButton());
  ASSERT_TRUE(boxes.boxes.empty());
  // gpsd takes a moment to recognise the receiver: feed until it relays.
  int k = 0;
  ASSERT_TRUE(PumpUntil(
      [&] {
        if (Count(w.PositionCountLabel()) >= 2) return true;
        if (k < 40) feeder.WriteEpoch(k++ % 5);
        Pump(300);
        return false;
      },
      20000));
  EXPECT_EQ(w.StatusLine()->GetText(), L"ON ON gpsd 127.0.0.1:" + Env(L"GPS_LIVE_GPSD_PORT"));
  EXPECT_EQ(w.RowValue(5)->GetText().substr(0, 1), L"3");  // 35 to 39 m
  EXPECT_EQ(w.RowValue(12)->GetText(), L"12");
  EXPECT_EQ(w.RowValue(0)->GetText().substr(0, 9), WideFromAnsi(FormatLatitude(52.5, true)).substr(0, 9));
}

TEST_F(LiveGpsTest, ReplayedFileAndNoSource) {
  const fs::path log = fs::path(live) / "track.nmea";
  {
    std::ofstream out(log, std::ios::binary);
    for (int k = 0; k < 3; ++k) {
      for (const std::string& line : Epoch(k)) out << line << "\r\n";
    }
  }
  WriteIni("Type=FILE\r\nFile=" + AnsiFromWide(log.wstring()) + "\r\nEpochsPerSecond=20\r\n");
  MessageBoxRecorder boxes;
  TGC_Locator w(owner.get());
  Click(w, w.OnButton());
  ASSERT_TRUE(PumpUntil([&] { return Count(w.PositionCountLabel()) >= 4; }, 5000));
  EXPECT_EQ(w.StatusLine()->GetText(), L"ON ON NMEA track.nmea");
  EXPECT_FALSE(w.Device().LargeRecord());
  Click(w, w.OffButton());

  // A driver set to refuse the smaller record: the page goes on with the larger.
  WriteIni("Type=FILE\r\nFile=" + AnsiFromWide(log.wstring()) + "\r\nEpochsPerSecond=20\r\nRefuseSmallRecord=1\r\n");
  Click(w, w.OnButton());
  ASSERT_TRUE(PumpUntil([&] { return Count(w.PositionCountLabel()) >= 2; }, 5000));
  EXPECT_TRUE(w.Device().LargeRecord());
  Click(w, w.OffButton());

  WriteIni("Type=\r\n");
  Click(w, w.OnButton());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, LanguageText(199));
}

// Logs that are no clean track still replay as fixes: one epoch over and over
// (the end of the log ends it), and one among bad checksums, garbage and an
// overlong line, which are skipped.
TEST_F(LiveGpsTest, ReplayedLogsOfOneEpochAndBadLines) {
  const fs::path log = fs::path(live) / "odd.nmea";
  std::string bad = Epoch(1)[1];
  bad.back() = bad.back() == '0' ? '1' : '0';  // a wrong checksum
  const struct {
    const char* name;
    std::vector<std::string> lines;
  } cases[] = {
      {"one epoch", Epoch(0)},
      {"bad lines", {bad, "garbage", "$" + std::string(10000, 'G'), Epoch(2)[0], Epoch(2)[1], bad}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::ofstream out(log, std::ios::binary);
      for (const std::string& line : c.lines) out << line << "\r\n";
    }
    WriteIni("Type=FILE\r\nFile=" + AnsiFromWide(log.wstring()) + "\r\nEpochsPerSecond=20\r\n");
    TGC_Locator w(owner.get());
    Click(w, w.OnButton());
    EXPECT_TRUE(PumpUntil([&] { return Count(w.PositionCountLabel()) >= 3; }, 5000));
    Click(w, w.OffButton());
  }
}

// A replay file that is missing, one that is there but holds no NMEA
// sentence and one larger than a replay log may be are told apart by the
// real driver: the box says which, and for the large one its size and the
// cap.
TEST_F(LiveGpsTest, AMissingReplayFileAndOneWithoutNmeaAreToldApart) {
  const fs::path log = fs::path(live) / "other.nmea";
  const struct {
    const char* name;
    const char* content;  // nullptr: no file
    std::uintmax_t size;  // the file made this long with zero bytes (0: as written)
    std::u16string told;
  } cases[] = {
      {"missing", nullptr, 0, LanguageFormat(1301, {u"NMEA other.nmea"})},
      {"a file of something else", "not NMEA at all\r\n$GPGGA,broken*00\r\n", 0,
       LanguageFormat(1951, {u"NMEA other.nmea"})},
      {"an empty file", "", 0, LanguageFormat(1951, {u"NMEA other.nmea"})},
      {"a log over the cap", "", kMaxReplayFileBytes + 1,
       LanguageFormat(2111, {u"NMEA other.nmea", u"67108865", u"67108864"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(log);
    if (c.content) std::ofstream(log, std::ios::binary) << c.content;
    if (c.size) fs::resize_file(log, c.size);
    WriteIni("Type=FILE\r\nFile=" + AnsiFromWide(log.wstring()) + "\r\n");
    MessageBoxRecorder boxes;
    TGC_Locator w(owner.get());
    Click(w, w.OnButton());
    ASSERT_TRUE(PumpUntil([&] { return !boxes.boxes.empty(); }, 5000));
    EXPECT_EQ(boxes.boxes[0].text, WideFromU16(c.told));
    Click(w, w.OffButton());
  }
}

// The driver's calls refuse what they did not hand out or cannot fill.
TEST_F(LiveGpsTest, DriverChecksItsArguments) {
  const TGpsDriver& driver = GPSDriver();
  GPS_POSITION p{};
  p.dwSize = kGpsPositionSizeLarge;
  HANDLE stranger = reinterpret_cast<HANDLE>(0x1234);
  EXPECT_EQ(driver.GetPosition(stranger, &p, 1000, 0), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(driver.CloseDevice(stranger), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  GPS_DEVICE d{};
  d.dwSize = 200;
  EXPECT_EQ(driver.GetDeviceState(&d), 87u);
  d.dwSize = kGpsDeviceSize;
  EXPECT_EQ(driver.GetDeviceState(&d), 0u);
  EXPECT_EQ(d.dwServiceState, kGpsStateOff) << "no device open";
}

}  // namespace
}  // namespace zelkor::test
