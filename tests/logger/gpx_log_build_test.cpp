// A visit log built from a cache GPX file: one record per cache with its code,
// position and proper name; codes keep 10 characters and hold nothing that
// could break a field-notes line; a damaged position, a file that is no GPX or
// a stop through the progress leave the old log exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "field/cache_page_link.h"
#include "field/gpx_log_import.h"
#include "field/log_book/visit_log_file.h"
#include "framework/file_error.h"
#include "framework/unicode_text.h"
#include "tests/core/temp_folder.h"
#include "tests/logger/pocket_query.h"

namespace zelkor {
namespace {

const TSystemTime kBuildNow{2026, 12, 1, 14, 19, 30, 5, 0};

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
  const TGpxLogBuild build = BuildLogFromGpx(folder / "pq.gpx", folder / "pq.kvlg", kBuildNow, [&](int32_t p) {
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
    EXPECT_EQ(kBuildNow, r.VisitTime);
    EXPECT_EQ(kDefaultRating, r.Rating);
    EXPECT_EQ(kGpxImportMark, r.ImportMark);
    EXPECT_EQ(0, r.LogType);
  }
  // The build held the log book it made, not the GPX file it read: the one
  // lock file in the folder is the log's own.
  std::vector<std::string> locks;
  for (const std::string& name : folder.Names())
    if (name.find("-lock") != std::string::npos) locks.push_back(name);
  EXPECT_EQ(std::vector<std::string>{"pq.kvlg-lock"}, locks);
}

TEST(GpxLogBuild, CodesKeepTenCharactersAndNamesNeverSplitAPair) {
  test::TempFolder folder;
  // 30 letters and a character beyond the Basic Multilingual Plane at 31.
  const std::string longName = std::string(30, 'a') + "\xF0\x9F\xA6\x8A";
  folder.Write("a.gpx", Gpx(OneWaypoint("50.5", "GCABCDEFGHIJ", longName)));
  ASSERT_EQ(1, BuildLogFromGpx(folder / "a.gpx", folder / "a.kvlg", kBuildNow, nullptr).Written);
  TPDALogFile log;
  ASSERT_TRUE(log.Open(folder / "a.kvlg"));
  TPDALogRecord r;
  ASSERT_TRUE(log.ReadRecord(0, r));
  EXPECT_EQ(u"GCABCDEFGH", FieldText(r.CacheCode));
  EXPECT_EQ(std::u16string(30, u'a'), FieldText(r.CacheName));
}

// Names cut to the record's width that meet in one code are named, each code
// once; a waypoint repeated under its own name is no such case.
TEST(GpxLogBuild, CodesThatCuttingMakesOneAreNamed) {
  const struct {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::u16string> shared;
  } cases[] = {
      {"two long codes", {"GCLONGCODE1A", "GCLONGCODE1B"}, {u"GCLONGCODE"}},
      {"three, and a short one between", {"GCLONGCODE1A", "GC1", "GCLONGCODE1B", "GCLONGCODE1C"}, {u"GCLONGCODE"}},
      {"a long code and its cut form", {"GCLONGCODE", "GCLONGCODEX"}, {u"GCLONGCODE"}},
      {"two pairs", {"OCABCDEFGH1", "GCLONGCODE1", "OCABCDEFGH2", "GCLONGCODE2"}, {u"OCABCDEFGH", u"GCLONGCODE"}},
      {"the same waypoint twice", {"GC1", "GC1", "GCLONGCODE1A", "GCLONGCODE1A"}, {}},
      {"long codes apart in their first ten", {"GCLONGCODA1", "GCLONGCODB1"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    std::string body;
    for (const std::string& name : c.names) body += OneWaypoint("50.5", name, "Cache " + name);
    folder.Write("in.gpx", Gpx(body));
    const TGpxLogBuild build = BuildLogFromGpx(folder / "in.gpx", folder / "in.kvlg", kBuildNow, nullptr);
    EXPECT_EQ(static_cast<int32_t>(c.names.size()), build.Written);
    EXPECT_EQ(c.shared, build.SharedCodes);
  }
}

// A GPX file that declares UTF-8 and holds Windows-1252 bytes (written by a
// program that did not convert): each byte that begins no UTF-8 sequence
// reads as its Windows-1252 character, the UTF-8 around it as UTF-8, and the
// build names the waypoints so read; clean ones it does not name.
TEST(GpxLogBuild, Windows1252BytesUnderAUtf8DeclarationAreReadAsSuchAndNamed) {
  const struct {
    std::string code, name;
    std::u16string read_name;
    bool named;
  } caches[] = {
      {"GC1", "M\xFCnchen caf\xE9", u"M\u00FCnchen caf\u00E9", true},
      {"GC2", "M\xC3\xBCnchen caf\xC3\xA9", u"M\u00FCnchen caf\u00E9", false},
      {"GC3", "Stra\xC3\x9F" "e \xFC \x80 \xE2\x82\xAC", u"Stra\u00DFe \u00FC \u20AC \u20AC", true},
      {"GC\xC4" "4", "Plain", u"Plain", true},
      {"GC5", "\xE9t\xE9", u"\u00E9t\u00E9", true},
      {"GC6", "Cut \xE2\x82", u"Cut \u00E2\u201A", true},
  };
  test::TempFolder folder;
  std::string body;
  for (const auto& c : caches) body += OneWaypoint("50.5", c.code, c.name);
  folder.Write("in.gpx", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><gpx>" + body + "</gpx>");
  const TGpxLogBuild build = BuildLogFromGpx(folder / "in.gpx", folder / "in.kvlg", kBuildNow, nullptr);
  TPDALogFile log;
  ASSERT_TRUE(log.Open(folder / "in.kvlg"));
  std::vector<std::u16string> named;
  for (int32_t i = 0; i < log.Count(); ++i) {
    TPDALogRecord r;
    ASSERT_TRUE(log.ReadRecord(i, r));
    EXPECT_EQ(caches[i].read_name, FieldText(r.CacheName)) << i;
    if (caches[i].named) named.push_back(FieldText(r.CacheCode) + u" " + caches[i].read_name);
  }
  EXPECT_EQ(u"GC\u00C44", [&] {
    TPDALogRecord r;
    log.ReadRecord(3, r);
    return FieldText(r.CacheCode);
  }());
  EXPECT_EQ(named, build.Windows1252Names);
}

// U+FFFD that a UTF-8 file holds itself, as its bytes (EF BF BD) or as a
// character reference, is a character of the file like any other: read as it
// stands, with no undefined byte and no waypoint named for one (a file
// without a declaration is UTF-8 too).
TEST(GpxLogBuild, AReplacementCharacterAUtf8FileHoldsIsNoUndefinedByte) {
  for (const char* declaration : {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<?xml version=\"1.0\"?>"}) {
    SCOPED_TRACE(declaration);
    test::TempFolder folder;
    folder.Write("in.gpx", std::string(declaration) + "<gpx>" + OneWaypoint("50.5", "GC1", "K\xEF\xBF\xBDln") +
                               OneWaypoint("50.6", "GC2", "K&#xFFFD;ln") + OneWaypoint("50.7", "GC3", "&#65533;") +
                               "</gpx>");
    const TGpxLogBuild build = BuildLogFromGpx(folder / "in.gpx", folder / "in.kvlg", kBuildNow, nullptr);
    EXPECT_TRUE(build.UndefinedBytes.Empty());
    EXPECT_EQ(std::vector<std::u16string>{}, build.UndefinedByteNames);
    EXPECT_EQ(std::vector<std::u16string>{}, build.Windows1252Names);
    TPDALogFile log;
    ASSERT_TRUE(log.Open(folder / "in.kvlg"));
    ASSERT_EQ(3, log.Count());
    const std::u16string names[] = {u"K\uFFFDln", u"K\uFFFDln", u"\uFFFD"};
    for (int32_t i = 0; i < 3; ++i) {
      TPDALogRecord r;
      ASSERT_TRUE(log.ReadRecord(i, r));
      EXPECT_EQ(names[i], FieldText(r.CacheName)) << i;
    }
  }
}

// A log of 500 visits that a failed or stopped build must leave alone.
std::string OldLog() {
  std::string bytes;
  for (int32_t i = 0; i < 500; ++i) {
    TPDALogRecord r;
    r.RecordNo = i;
    SetFieldText(r.CacheCode, u"GCOLD" + Utf8ToUtf16(std::to_string(i)));
    SetFieldText(r.LogText, u"Visit logged before the import");
    r.LogType = 1;
    const TLogRecordBytes b = EncodeLogRecord(r);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return bytes;
}

TEST(GpxLogBuild, AFailedOrStoppedBuildLeavesTheOldLogExactlyAsItWas) {
  const test::PocketQuery pq = test::MakePocketQuery(3000, 1, 3, test::GpxSpelling::kSpaced);
  const std::string damaged = Gpx(OneWaypoint("50.5", "GC1", "One") + OneWaypoint("50.6", "GC2", "Two") +
                                  OneWaypoint("north", "GC3", "Three"));
  const std::string random_bytes = [] {
    std::string bytes;
    uint32_t x = 12345;
    for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    return bytes;
  }();
  const auto stop_at_30 = [](int32_t p) { return p < 30; };
  // Three caches, cut off as a broken download or copy leaves them.
  const std::string three = Gpx(OneWaypoint("50.5", "GC1", "One") + OneWaypoint("50.6", "GC2", "Two") +
                                OneWaypoint("50.7", "GC3", "Three"));
  const size_t third = three.find("<wpt lat=\"50.7\"");
  const size_t end_tag = three.rfind("</gpx>");
  // Cut right after an inner element named like the root.
  const std::string two = OneWaypoint("50.5", "GC1", "One") + OneWaypoint("50.6", "GC2", "Two");
  const std::string inner_empty_root = "<?xml version=\"1.0\"?><gpx>" + two.substr(0, two.size() - 6) +
                                       "<extensions><gpx/></extensions></wpt>";
  const std::string inner_root_with_text = "<?xml version=\"1.0\"?><gpx>" + two.substr(0, two.size() - 6) +
                                           "<extensions><gpx>x</gpx></extensions>";
  // A big file cut in the middle, read through many buffer refills.
  const std::string big_cut = pq.gpx.substr(0, pq.gpx.size() / 2);
  const struct {
    const char* what;
    std::string gpx;
    std::function<bool(int32_t)> progress;
    bool completed;
  } cases[] = {
      {"a position that is no number", damaged, nullptr, true},
      {"stopped through the progress", pq.gpx, stop_at_30, false},
      {"random bytes named .gpx", random_bytes, nullptr, true},
      {"an XML file of another kind", "<?xml version=\"1.0\"?><kml><Placemark/></kml>", nullptr, true},
      {"cut inside the third cache", three.substr(0, third + 40), nullptr, true},
      {"cut after the third cache's end tag", three.substr(0, end_tag), nullptr, true},
      {"cut inside the root's end tag", three.substr(0, end_tag + 4), nullptr, true},
      {"cut after '<'", three.substr(0, end_tag + 1), nullptr, true},
      {"cut inside a comment after the root", three + "<!-- x", nullptr, true},
      {"cut inside a start tag", three.substr(0, third + 10), nullptr, true},
      {"cut in the middle of a pocket query", big_cut, nullptr, true},
      {"cut after an empty inner gpx element", inner_empty_root, nullptr, true},
      {"cut after an inner gpx element with text", inner_root_with_text, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    folder.Write("in.gpx", c.gpx);
    folder.Write("trip.kvlg", OldLog());
    bool thrown = false;
    try {
      EXPECT_EQ(c.completed, BuildLogFromGpx(folder / "in.gpx", folder / "trip.kvlg", kBuildNow, c.progress).Completed);
    } catch (const GpxPositionError&) {
      thrown = true;
    } catch (const GpxFormatError&) {
      thrown = true;
    }
    EXPECT_EQ(c.completed, thrown);
    if (std::string_view(c.what).starts_with("cut ")) {
      EXPECT_THROW(BuildLogFromGpx(folder / "in.gpx", folder / "trip.kvlg", kBuildNow, nullptr), GpxCutOffError);
    }
    EXPECT_TRUE(folder.Read("trip.kvlg") == OldLog());
    // Without an old log none is created.
    try {
      BuildLogFromGpx(folder / "in.gpx", folder / "new.kvlg", kBuildNow, c.progress);
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "new.kvlg"));
    EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator(folder.path()), {}));  // in.gpx and trip.kvlg
  }
}

TEST(GpxLogBuild, AGpxWithoutWaypointsIsAnEmptyLogAndAMissingFileAFileError) {
  test::TempFolder folder;
  folder.Write("empty.gpx", Gpx(""));
  folder.Write("empty.kvlg", OldLog());
  const TGpxLogBuild build = BuildLogFromGpx(folder / "empty.gpx", folder / "empty.kvlg", kBuildNow, nullptr);
  EXPECT_TRUE(build.Completed);
  EXPECT_EQ(0, build.Written);
  EXPECT_EQ(0u, std::filesystem::file_size(folder / "empty.kvlg"));
  EXPECT_THROW(BuildLogFromGpx(folder / "none.gpx", folder / "none.kvlg", kBuildNow, nullptr), FileException);
  // Whole files with what may follow their root: blanks, a comment, an empty root.
  for (const std::string whole : {Gpx(OneWaypoint("50.5", "GC1", "One")) + "\r\n\r\n",
                                  Gpx(OneWaypoint("50.5", "GC1", "One")) + "<!-- end -->\n",
                                  std::string("<gpx/>")}) {
    folder.Write("whole.gpx", whole);
    EXPECT_TRUE(BuildLogFromGpx(folder / "whole.gpx", folder / "whole.kvlg", kBuildNow, nullptr).Completed) << whole;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "none.kvlg"));
}

TEST(GpxLogBuild, CodesHoldNoControlCharactersAndNoCommas) {
  // The code is the first column of a field-notes line: a line break in it
  // would log the visit on another cache, a comma shift the columns.
  const struct {
    std::string name;
    std::u16string code;
  } cases[] = {
      {"A&#10;GC12345", u"AGC12345"},
      {"GC1&#13;&#10;GC2", u"GC1GC2"},
      {"GC1,2011", u"GC12011"},
      {"GC&#9;7&#127;8", u"GC78"},
      {"GC\xC2\x85" "9", u"GC9"},  // NEL
      {",,,", u""},
      {"GC1A2B3", u"GC1A2B3"},
  };
  std::string body;
  for (const auto& c : cases) body += OneWaypoint("50.5", c.name, "x");
  test::TempFolder folder;
  folder.Write("a.gpx", Gpx(body));
  ASSERT_EQ(static_cast<int32_t>(std::size(cases)),
            BuildLogFromGpx(folder / "a.gpx", folder / "a.kvlg", kBuildNow, nullptr).Written);
  TPDALogFile log;
  ASSERT_TRUE(log.Open(folder / "a.kvlg"));
  for (int32_t i = 0; i < log.Count(); ++i) {
    TPDALogRecord r;
    ASSERT_TRUE(log.ReadRecord(i, r));
    EXPECT_EQ(cases[i].code, FieldText(r.CacheCode)) << cases[i].name;
  }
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
