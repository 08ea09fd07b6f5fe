// Visit times in the zone Wine takes from TZ, as a user meets them in the
// logger window: the field-notes export writes each visit's local time in UTC,
// the import shows each UTC time in local time, and a new visit is stamped with
// the local time now; the file chooser shows file times the same way.
// zone_window_test.sh runs this program once per zone,
// with the expected times from Python's zoneinfo (zone_reference.py) in the
// file named by ZELKOR_ZONE_EXPECTED.
#include <cstdlib>
#include <map>

#include "framework/ui/date_time.h"
#include "framework/ui/list_view.h"
#include "tests/logger/logger_window_fixture.h"

namespace zelkor::test {
namespace {

struct ZonePair {
  std::string local;  // YYYY-MM-DDTHH:MM:SS
  std::string utc;    // YYYY-MM-DDTHH:MM:SSZ
};

struct ZoneReference {
  bool read = false;
  int nowOffsetMinutes = 0;
  std::vector<ZonePair> pairs;
};

const ZoneReference& Reference() {
  static const ZoneReference reference = [] {
    ZoneReference r;
    const char* file = std::getenv("ZELKOR_ZONE_EXPECTED");
    if (!file) return r;
    std::ifstream in(file);
    std::string word;
    while (in >> word) {
      if (word == "now") {
        in >> r.nowOffsetMinutes;
      } else if (word == "local") {
        ZonePair p;
        in >> p.local >> p.utc;
        r.pairs.push_back(p);
      }
    }
    r.read = !r.pairs.empty();
    return r;
  }();
  return reference;
}

TSystemTime ParsedLocal(const std::string& text) {
  return ParseFieldNoteTime(Utf8ToUtf16(text));
}

std::string Text(const TSystemTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04u-%02u-%02uT%02u:%02u:%02u", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                t.Second);
  return buffer;
}

class LoggerZoneTest : public LoggerWindowTest {
 protected:
  void SetUp() override {
    LoggerWindowTest::SetUp();
    ASSERT_TRUE(Reference().read) << "no expected times: run through tests/logger/zone_window_test.sh";
  }
};

// Each visit's local time leaves as the instant zoneinfo names, by the zone's
// rule for the visit's own date (both sides of each change of summer time).
TEST_F(LoggerZoneTest, TheExportWritesEachLocalVisitTimeInUtc) {
  std::vector<TPDALogRecord> visits;
  for (size_t i = 0; i < Reference().pairs.size(); ++i) {
    TPDALogRecord r = Record(static_cast<int32_t>(i), Utf8ToUtf16("GCZ" + std::to_string(i)), u"Zone", 50, 8);
    r.LogType = 1;
    r.VisitTime = ParsedLocal(Reference().pairs[i].local);
    ASSERT_TRUE(IsValidVisitTime(r.VisitTime)) << Reference().pairs[i].local;
    visits.push_back(r);
  }
  WriteLog(dir / "zone.kvlg", visits);
  MessageBoxRecorder boxes;
  auto w = Opened(dir / "zone.kvlg");
  Answer({L"notes.txt", L"0"});
  w->ExportFieldNotesClick(nullptr);
  EXPECT_TRUE(boxes.boxes.empty());
  std::istringstream lines(ReadFile(dir / "notes.txt"));
  std::string line;
  size_t i = 0;
  while (std::getline(lines, line)) {
    const size_t code = line.find("GCZ");
    if (code == std::string::npos) continue;
    ASSERT_LT(i, Reference().pairs.size());
    const size_t comma = line.find(',', code);
    EXPECT_EQ(Reference().pairs[i].utc, line.substr(comma + 1, 20)) << "local " << Reference().pairs[i].local;
    ++i;
  }
  EXPECT_EQ(Reference().pairs.size(), i);
}

// A device's UTC times come in as the local times zoneinfo names, and the
// form shows them so.
TEST_F(LoggerZoneTest, TheImportShowsEachUtcTimeInLocalTime) {
  std::string notes;
  for (size_t i = 0; i < Reference().pairs.size(); ++i) {
    notes += "GCI" + std::to_string(i) + "," + Reference().pairs[i].utc + ",Found it,\"x\"\r\n";
  }
  WriteFile(dir / "visits.txt", notes);
  WriteLog(dir / "zone.kvlg", {});
  MessageBoxRecorder boxes;
  auto w = Opened(dir / "zone.kvlg");
  w->ImportFieldNotes((dir / "visits.txt").wstring());
  EXPECT_TRUE(boxes.boxes.empty());
  ASSERT_EQ(static_cast<int32_t>(Reference().pairs.size()), w->RecordCount());
  for (size_t i = 0; i < Reference().pairs.size(); ++i) {
    const TPDALogRecord r = ReadRecordOf(dir / "zone.kvlg", static_cast<int32_t>(i));
    EXPECT_EQ(Reference().pairs[i].local, Text(r.VisitTime)) << "UTC " << Reference().pairs[i].utc;
  }
  // The form shows the first one's local date and time.
  ASSERT_EQ(0, w->CurrentIndex());
  const double date = static_cast<TMiniDate*>(w->Item(L::DatePicker))->GetDate();
  const double time = static_cast<TMiniTime*>(w->Item(L::TimePicker))->GetTime();
  const SYSTEMTIME shownDate = SystemTimeFromDateTime(date);
  const SYSTEMTIME shownTime = SystemTimeFromDateTime(time);
  const TSystemTime shown{shownDate.wYear, shownDate.wMonth, 0, shownDate.wDay,
                          shownTime.wHour, shownTime.wMinute, shownTime.wSecond, 0};
  EXPECT_EQ(Reference().pairs[0].local, Text(shown));
}

// UTC now and the offset zoneinfo gives for now: a new visit and the form's
// "now" carry that local time (to the minute the test takes).
TEST_F(LoggerZoneTest, ANewVisitAndTheNowButtonTakeTheLocalTimeNow) {
  const auto expectedNow = [] {
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    const double local = DateTimeFromSystemTime(utc) + Reference().nowOffsetMinutes / 1440.0;
    return local;
  };
  const double before = expectedNow();
  MessageBoxRecorder boxes;
  auto w = Opened(dir / "trip.kvlg");
  Answer({L"GCNOW"});
  w->AddCacheClick(nullptr);
  const TPDALogRecord added = ReadRecordOf(dir / "trip.kvlg", 3);
  ASSERT_EQ(u"GCNOW", FieldText(added.CacheCode));
  SYSTEMTIME st{};
  st.wYear = added.VisitTime.Year;
  st.wMonth = added.VisitTime.Month;
  st.wDay = added.VisitTime.Day;
  st.wHour = added.VisitTime.Hour;
  st.wMinute = added.VisitTime.Minute;
  st.wSecond = added.VisitTime.Second;
  const double stamped = DateTimeFromSystemTime(st);
  w->NowClick(nullptr);
  const double shown = std::floor(static_cast<TMiniDate*>(w->Item(L::DatePicker))->GetDate()) +
                       std::fmod(static_cast<TMiniTime*>(w->Item(L::TimePicker))->GetTime(), 1.0);
  const double after = expectedNow();
  const double slack = 2.0 / 86400;  // whole seconds either side
  for (const double value : {stamped, shown}) {
    EXPECT_GE(value, before - slack) << Text(added.VisitTime);
    EXPECT_LE(value, after + slack) << Text(added.VisitTime);
  }
}

// The file chooser shows each file's time in local time by the zone's rule
// for the file's own date, not by today's offset.
TEST_F(LoggerZoneTest, TheFileChooserShowsFileTimesInLocalTimeByTheirOwnDate) {
  const fs::path folder = dir / "files";
  fs::create_directories(folder);
  std::map<std::wstring, ZonePair> files;
  const size_t step = std::max<size_t>(1, Reference().pairs.size() / 30);
  for (size_t i = 0; i < Reference().pairs.size(); i += step) {
    const std::wstring name = L"f" + std::to_wstring(i) + L".txt";
    WriteFile(folder / name, "x");
    const TSystemTime u = ParseFieldNoteTime(Utf8ToUtf16(Reference().pairs[i].utc));
    const SYSTEMTIME utc{u.Year, u.Month, 0, u.Day, u.Hour, u.Minute, u.Second, 0};
    FILETIME written{};
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &written));
    HANDLE h = CreateFileW((folder / name).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &written));
    CloseHandle(h);
    files[name] = Reference().pairs[i];
  }
  TGC_SelectFile chooser(owner.get());
  chooser.SetFilter(std::wstring(L"Text\0*.txt\0", 11));
  chooser.SetFolder(folder.wstring() + L"\\");
  ASSERT_EQ(static_cast<int>(files.size()), chooser.ListView->ItemCount());
  for (int row = 0; row < chooser.ListView->ItemCount(); ++row) {
    const ZonePair& pair = files.at(chooser.ListView->ItemText(row, 0));
    const TSystemTime l = ParsedLocal(pair.local);
    const SYSTEMTIME local{l.Year, l.Month, 0, l.Day, l.Hour, l.Minute, l.Second, 0};
    wchar_t date[128] = {}, time[128] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, date, 128);
    GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &local, nullptr, time, 128);
    EXPECT_EQ(date, chooser.ListView->ItemText(row, 2)) << "UTC " << pair.utc;
    EXPECT_EQ(time, chooser.ListView->ItemText(row, 3)) << "UTC " << pair.utc;
  }
}

}  // namespace
}  // namespace zelkor::test
