// A visit log built from a cache GPX file: one record per cache with its code,
// position and proper name; codes keep 10 characters; a damaged position stops
// the build with the records before it kept; the progress can stop it.
#include <gtest/gtest.h>

#include <filesystem>

#include "field/cache_page_link.h"
#include "field/gpx_log_import.h"
#include "field/visit_log_file.h"
#include "framework/file_error.h"
#include "framework/unicode_text.h"
#include "tests/core/temp_folder.h"
#include "tests/logger/pocket_query.h"

namespace zelkor {
namespace {

const TSystemTime kNow{2026, 12, 1, 14, 19, 30, 5, 0};

std::string OneWaypoint(const std::string& lat, const std::string& name, const std::string& cacheName) {
  return "<wpt lat=\"" + lat + "\" lon=\"8.5\"><name>" + name +
         "</name><groundspeak:cache><groundspeak:name>" + cacheName + "</groundspeak:name></groundspeak:cache></wpt>";
}

std::string Gpx(const std::string& body) { return "<?xml version=\"1.0\"?><gpx>" + body + "</gpx>"; }

TEST(GpxLogBuild, EveryCacheBecomesARecordWithItsProperName) {
  test::TempFolder folder;
  const test::PocketQuery pq = test::MakePocketQuery(300, 2, 7, test::GpxSpelling::kCompact);
  folder.Write("pq.gpx", pq.gpx);
  std::vector<int32_t> percents;
  const TGpxLogBuild build = BuildLogFromGpx(folder / "pq.gpx", folder / "pq.kvlg", kNow, [&](int32_t p) {
    percents.push_back(p);
    return true;
  });
  EXPECT_TRUE(build.Completed);
  ASSERT_EQ(static_cast<int32_t>(pq.caches.size()), build.Written);
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(100, percents.back());
  TPDALogFile log;
  ASSERT_TRUE(log.Open(folder / "pq.kvlg"));
  ASSERT_EQ(build.Written, log.Count());
  for (int32_t i = 0; i < log.Count(); ++i) {
    TPDALogRecord r;
    ASSERT_TRUE(log.ReadRecord(i, r));
    const test::CacheRow& c = pq.caches[i];
    SCOPED_TRACE(c.code);
    EXPECT_EQ(i, r.RecordNo);
    EXPECT_EQ(Utf8ToUtf16(c.code), FieldText(r.CacheCode));
    EXPECT_DOUBLE_EQ(std::stod(c.lat), r.Latitude);
    EXPECT_DOUBLE_EQ(std::stod(c.lon), r.Longitude);
    const std::u16string name = Utf8ToUtf16(c.name);
    const std::u16string stored = FieldText(r.CacheName);
    EXPECT_LE(stored.size(), 31u);
    EXPECT_EQ(name.substr(0, stored.size()), stored);
    EXPECT_EQ(kNow, r.VisitTime);
    EXPECT_EQ(kDefaultRating, r.Rating);
    EXPECT_EQ(kGpxImportMark, r.ImportMark);
    EXPECT_EQ(0, r.LogType);
  }
}

TEST(GpxLogBuild, CodesKeepTenCharactersAndNamesNeverSplitAPair) {
  test::TempFolder folder;
  // 30 letters and a character beyond the Basic Multilingual Plane at 31.
  const std::string longName = std::string(30, 'a') + "\xF0\x9F\xA6\x8A";
  folder.Write("a.gpx", Gpx(OneWaypoint("50.5", "GCABCDEFGHIJ", longName)));
  ASSERT_EQ(1, BuildLogFromGpx(folder / "a.gpx", folder / "a.kvlg", kNow, nullptr).Written);
  TPDALogFile log;
  ASSERT_TRUE(log.Open(folder / "a.kvlg"));
  TPDALogRecord r;
  ASSERT_TRUE(log.ReadRecord(0, r));
  EXPECT_EQ(u"GCABCDEFGH", FieldText(r.CacheCode));
  EXPECT_EQ(std::u16string(30, u'a'), FieldText(r.CacheName));
}

TEST(GpxLogBuild, ADamagedPositionStopsWithTheRecordsBeforeItKept) {
  test::TempFolder folder;
  folder.Write("bad.gpx", Gpx(OneWaypoint("50.5", "GC1", "One") + OneWaypoint("5O.5", "GC2", "Two") +
                              OneWaypoint("50.5", "GC3", "Three")));
  try {
    BuildLogFromGpx(folder / "bad.gpx", folder / "bad.kvlg", kNow, nullptr);
    FAIL() << "no error";
  } catch (const GpxPositionError& e) {
    EXPECT_EQ("GC2", e.Code);
    EXPECT_EQ("5O.5", e.Position);
  }
  EXPECT_EQ(kLogRecordSize, std::filesystem::file_size(folder / "bad.kvlg"));
}

TEST(GpxLogBuild, ProgressStopsTheBuildAndAMissingFileIsAFileError) {
  test::TempFolder folder;
  const test::PocketQuery pq = test::MakePocketQuery(3000, 1, 3, test::GpxSpelling::kSpaced);
  folder.Write("pq.gpx", pq.gpx);
  const TGpxLogBuild build =
      BuildLogFromGpx(folder / "pq.gpx", folder / "pq.kvlg", kNow, [](int32_t p) { return p < 30; });
  EXPECT_FALSE(build.Completed);
  EXPECT_LT(build.Written, static_cast<int32_t>(pq.caches.size()));
  EXPECT_EQ(build.Written * kLogRecordSize, std::filesystem::file_size(folder / "pq.kvlg"));
  EXPECT_THROW(BuildLogFromGpx(folder / "none.gpx", folder / "none.kvlg", kNow, nullptr), FileException);
}

TEST(CachePageLink, HttpsWithTheCodePercentEncoded) {
  const struct {
    std::u16string code;
    std::string url;
  } cases[] = {
      {u"GC1A2B3", "https://www.geocaching.com/seek/cache_details.aspx?wp=GC1A2B3"},
      {u"gc1a2b3", "https://www.geocaching.com/seek/cache_details.aspx?wp=GC1A2B3"},
      {u"tc123", "https://www.terracaching.com/viewcache.cgi?C=tc123"},
      {u"TC1&x=\"", "https://www.terracaching.com/viewcache.cgi?C=TC1%26x%3D%22"},
      {u"GC\u00DC #/", "https://www.geocaching.com/seek/cache_details.aspx?wp=GC%C3%9C%20%23%2F"},
      {u"OC1234", ""},
      {u"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.url, CachePageUrl(c.code)) << c.url;
}

}  // namespace
}  // namespace zelkor
