// The logger's files side by side with independent tools: Python's XML parser
// reads the same caches from our generated pocket queries and from gpsbabel's
// rewrite of them (another producer's layout, <x/> empty elements); Python's
// struct module packs and unpacks visit log records; iconv writes field notes
// in the encodings devices use; date converts visit times to UTC; look finds
// cache-list rows by binary search. Native build only.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "field/cache_page_link.h"
#include "field/fast_xml.h"
#include "field/field_notes.h"
#include "field/gpx_log_import.h"
#include "field/gpx_waypoint_file.h"
#include "field/log_book/visit_log_file.h"
#include "field/log_book/visit_log_full_codes.h"
#include "framework/text_encoding.h"
#include "framework/unicode_text.h"
#include "tests/core/temp_folder.h"
#include "tests/logger/logger_test_support.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

using test::CacheRow;

// Python's ElementTree: per wpt the name, lat, lon and the groundspeak:name
// directly inside groundspeak:cache (any version of its namespace), else desc.
constexpr char kPythonCaches[] = R"PY(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.stdin.readline().strip()).getroot()
ns = root.tag[1:root.tag.index('}')] if root.tag.startswith('{') else ''
q = lambda t: '{%s}%s' % (ns, t) if ns else t
def text(e):
    return (e.text or '').strip() if e is not None else ''
out = []
for w in root.iter(q('wpt')):
    name = text(w.find(q('desc')))
    for c in w:
        if c.tag.endswith('}cache'):
            for n in c:
                if n.tag.endswith('}name'):
                    name = text(n)
    out.append('\t'.join([text(w.find(q('name'))), w.get('lat', '').strip(), w.get('lon', '').strip(), name]))
sys.stdout.buffer.write(('\n'.join(out) + '\n').encode('utf-8'))
)PY";

std::vector<CacheRow> PythonCaches(const std::filesystem::path& file) {
  const auto out = test_support::RunPython(kPythonCaches, file.string() + "\n");
  EXPECT_TRUE(out.has_value());
  std::vector<CacheRow> rows;
  for (const auto& line : test_support::SplitLines(out.value_or(""))) {
    CacheRow row;
    std::string* fields[] = {&row.code, &row.lat, &row.lon, &row.name};
    size_t start = 0;
    for (auto* field : fields) {
      const size_t tab = line.find('\t', start);
      *field = line.substr(start, tab - start);
      start = tab == std::string::npos ? line.size() : tab + 1;
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(LoggerPeers, GpxReaderAgreesWithPythonAlsoOnGpsbabelRewrite) {
  ZELKOR_REQUIRE_PEER("command -v gpsbabel");
  ZELKOR_REQUIRE_PEER("command -v xmllint");
  test::TempFolder folder;
  for (const auto spelling : {test::GpxSpelling::kSpaced, test::GpxSpelling::kCompact, test::GpxSpelling::kExotic}) {
    const auto query = test::MakePocketQuery(40, 2, 11, spelling);
    const auto in = folder / "in.gpx";
    folder.Write("in.gpx", query.gpx);
    ASSERT_TRUE(test_support::RunPeerText("xmllint --noout '" + in.string() + "'")) << "fixture not well-formed";
    EXPECT_EQ(PythonCaches(in), test::ReadCachesFromFile(in));
    EXPECT_EQ(query.caches, PythonCaches(in));

    const auto out = folder / "babel.gpx";
    ASSERT_TRUE(test_support::RunPeerText("gpsbabel -i gpx -f '" + in.string() + "' -o gpx,gpxver=1.0 -F '" +
                                     out.string() + "'"));
    const std::string rewritten = folder.Read("babel.gpx");
    ASSERT_NE(std::string::npos, rewritten.find("/>")) << "expected empty elements in the rewrite";
    const auto ours = test::ReadCachesFromFile(out);
    EXPECT_EQ(PythonCaches(out), ours);
    ASSERT_EQ(query.caches.size(), ours.size());
    for (size_t i = 0; i < ours.size(); ++i) {
      EXPECT_EQ(query.caches[i].code, ours[i].code);
      EXPECT_EQ(query.caches[i].name, ours[i].name);
      EXPECT_NEAR(std::atof(query.caches[i].lat.c_str()), std::atof(ours[i].lat.c_str()), 1e-6);
    }
  }
}

TEST(LoggerPeers, VisitLogRecordsMatchPythonStruct) {
  test::TempFolder folder;
  // Python packs three records and a damaged tail: a 10-character code without
  // NUL, month 13, a code that tries to leave the folder, a partial record.
  const auto out = test_support::RunPython(R"PY(
import struct, sys
fmt = '<ii20sdd64s8Hi256s64s6i'
assert struct.calcsize(fmt) == 472
def rec(no, code, name, t, typ, text, rating):
    return struct.pack(fmt, no, 7, code.encode('utf-16-le'), 50.5 + no, -8.25, name.encode('utf-16-le'),
                       *t, typ, text.encode('utf-16-le'), 'rem'.encode('utf-16-le'), rating, 1, 2, 3, 1, 124)
data = rec(0, 'GCABCDEFGH', 'M\u00fchle \u20ac', (2011, 11, 1, 28, 10, 5, 0, 0), 1, 'TFTC', 4)
data += rec(1, 'GC2', 'Bad month', (2011, 13, 0, 28, 10, 5, 0, 0), 1, 'x', 2)
data += rec(2, '\\..\\..\\x', 'Escape', (2011, 11, 1, 28, 10, 5, 0, 0), 1, 'y' * 200, 2)
data += b'\x01' * 471
sys.stdout.buffer.write(data)
)PY");
  ASSERT_TRUE(out.has_value());
  ASSERT_EQ(3 * kLogRecordSize + 471, out->size());
  folder.Write("py.kvlg", *out);
  TPDALogFile log;
  // The partial record makes the file no log: refused, and left as it is.
  EXPECT_THROW(log.Open(folder / "py.kvlg"), LogFormatException);
  EXPECT_EQ(*out, folder.Read("py.kvlg"));
  folder.Write("py.kvlg", out->substr(0, 3 * kLogRecordSize));
  ASSERT_TRUE(log.Open(folder / "py.kvlg"));
  ASSERT_EQ(3, log.Count());
  TPDALogRecord r;
  ASSERT_TRUE(log.ReadRecord(0, r));
  EXPECT_EQ(u"GCABCDEFGH", FieldText(r.CacheCode));
  EXPECT_EQ(u"M\u00FChle \u20AC", FieldText(r.CacheName));
  EXPECT_EQ(7, r.Reserved);
  EXPECT_EQ(50.5, r.Latitude);
  EXPECT_EQ(4, r.Rating);
  EXPECT_EQ(124, r.ImportMark);
  EXPECT_EQ(28, r.VisitTime.Day);
  // Our bytes are Python's bytes.
  const auto ours = EncodeLogRecord(r);
  EXPECT_EQ(out->substr(0, kLogRecordSize), std::string(ours.begin(), ours.end()));

  // The damaged records: export skips the bad time, the escaping code's side
  // file stays in the folder.
  ASSERT_TRUE(log.ReadRecord(2, r));
  log.SaveLongText(FieldText(r.CacheCode), std::u16string(200, u'y'));
  EXPECT_TRUE(std::filesystem::exists(folder / "py.kvlg._005C_002E_002E_005C_002E_002E_005C-X.txt"));
  int32_t finds = 0;
  const auto result = ExportFieldNotes(log, folder / "notes.txt", folder.path(), {}, finds, ShiftByMinutes(0));
  EXPECT_EQ(2, result.Written);
  EXPECT_EQ(1, result.Skipped);
  EXPECT_EQ(1, result.FirstSkippedIndex);
}

TEST(LoggerPeers, FieldNotesFromIconvInEveryEncoding) {
  ZELKOR_REQUIRE_PEER("command -v iconv");
  test::TempFolder folder;
  const std::string utf8 =
      "GC1A2B3,2011-11-28T10:05Z,Found it,\"Sch\xC3\xB6n, danke \xE2\x82\xAC\"\r\n"
      "GC2,2011-11-28T10:06Z,Didn't find it,\"Nichts\"\r\n";
  const struct {
    const char* encoding;
    std::string bom;
  } encodings[] = {{"UTF-16LE", "\xFF\xFE"}, {"UTF-16BE", "\xFE\xFF"}, {"UTF-8", "\xEF\xBB\xBF"},
                   {"UTF-8", ""},            {"CP1252", ""},         {"UTF-32LE", std::string("\xFF\xFE\0\0", 4)}};
  for (const auto& e : encodings) {
    const auto converted = test_support::RunPeerText(std::string("iconv -f UTF-8 -t ") + e.encoding, utf8);
    ASSERT_TRUE(converted) << e.encoding;
    folder.Write("in.txt", e.bom + *converted);
    TPDALogFile log;
    log.CreateFile(folder / "trip.kvlg");
    const auto result = ImportFieldNotes(log, folder / "in.txt", folder.path(), ShiftByMinutes(0));
    EXPECT_EQ(2, result.Appended) << e.encoding << e.bom;
    TPDALogRecord r;
    log.ReadRecord(0, r);
    EXPECT_EQ(u"Sch\u00F6n, danke \u20AC", FieldText(r.LogText)) << e.encoding;
    log.ReadRecord(1, r);
    EXPECT_EQ(2, r.LogType) << e.encoding;
  }
}

// The portable build's stand-in clock keeps local time equal to UTC, whatever
// TZ says: nothing reads the zone through the C runtime (under Wine a Linux
// TZ reached it in a form the runtime misread). Now is `date -u`'s now.
TEST(LoggerPeers, TheStandInClockKeepsUtcWhateverTzSays) {
  ZELKOR_REQUIRE_PEER("command -v date");
  const char* old_tz = std::getenv("TZ");
  const std::string saved = old_tz ? old_tz : "";
  for (const char* zone : {"Europe/Berlin", "Asia/Kathmandu", "America/St_Johns", "<+1345>-13:45"}) {
    setenv("TZ", zone, 1);
    tzset();
    for (const char* local : {"2011-11-28 10:05:00", "2024-07-01 12:00:00", "2012-03-25 02:30:00"}) {
      const TSystemTime t = ParseFieldNoteTime(Cp1252ToUtf16(local));
      EXPECT_EQ(t, LocalToUtc(t)) << zone << " " << local;
      EXPECT_EQ(t, UtcToLocal(t)) << zone << " " << local;
    }
    const auto before = test_support::RunPeerText("date -u +%s");
    const TSystemTime now = CurrentLocalTime();
    const auto after = test_support::RunPeerText("date -u +%s");
    ASSERT_TRUE(before && after);
    const auto seconds = [](const std::string& s) { return std::stoll(s); };
    const auto since = [](const TSystemTime& t) {
      const std::chrono::sys_days day(std::chrono::year(t.Year) / t.Month / t.Day);
      return day.time_since_epoch().count() * 86400LL + t.Hour * 3600 + t.Minute * 60 + t.Second;
    };
    EXPECT_GE(since(now), seconds(*before)) << zone;
    EXPECT_LE(since(now), seconds(*after)) << zone;
  }
  if (old_tz) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST(LoggerPeers, CacheListRowsAgreeWithLook) {
  ZELKOR_REQUIRE_PEER("command -v look");
  test::TempFolder folder;
  std::string rows;
  for (int i = 0; i < 3000; ++i) {
    char row[80];
    std::snprintf(row, sizeof row, "GC%-8X %-30s %12.6f %12.6f\r\n", 0x10000 + i * 5, ("Cache " + std::to_string(i)).c_str(),
                  47 + i * 0.0007, 8 - i * 0.0003);
    rows += row;
  }
  folder.Write("export.csv", rows);
  folder.Write("cachepool.cpol", "[FILE]\r\n");
  ASSERT_TRUE(test_support::RunPeerText("LC_ALL=C sort -c '" + (folder / "export.csv").string() + "'"));
  for (int i : {0, 1, 1499, 2999}) {
    char code[16];
    std::snprintf(code, sizeof code, "GC%X", 0x10000 + i * 5);
    const auto line = test_support::RunPeerText("LC_ALL=C look '" + std::string(code) + " ' '" +
                                           (folder / "export.csv").string() + "'");
    ASSERT_TRUE(line) << code;
    const auto row = LookupCachePool(Cp1252ToUtf16(code), folder.path());
    ASSERT_TRUE(row) << code;
    EXPECT_NEAR(std::atof(line->substr(42, 12).c_str()), row->Latitude, 1e-9);
    EXPECT_NEAR(std::atof(line->substr(55, 12).c_str()), row->Longitude, 1e-9);
    EXPECT_EQ(Cp1252ToUtf16(line->substr(11, 30).substr(0, line->substr(11, 30).find_last_not_of(' ') + 1)),
              row->Name);
  }
}

// The bytes of the UTF-8 text as UTF-16 of the given order, after the mark
// when asked.
std::string Utf16Bytes(std::string_view utf8, bool little_endian, bool mark) {
  std::string out = mark ? (little_endian ? "\xFF\xFE" : "\xFE\xFF") : "";
  for (const char16_t unit : Utf8ToUtf16(utf8)) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    out += little_endian ? std::string{low, high} : std::string{high, low};
  }
  return out;
}

// A pocket query written in UTF-16 (declared so, with and without a mark, in
// both byte orders; its names hold characters beyond the first plane too):
// xmllint reads it as
// well-formed; both GPX readers read the caches the UTF-8 file holds.
TEST(LoggerPeers, Utf16GpxFilesReadAsXmllintReadsThem) {
  ZELKOR_REQUIRE_PEER("command -v xmllint");
  test::TempFolder folder;
  const test::PocketQuery query = test::MakePocketQuery(30, 2, 5, test::GpxSpelling::kSpaced);
  const std::string declared = "encoding=\"utf-8\"";
  std::string gpx = query.gpx;
  gpx.replace(gpx.find(declared), declared.size(), "encoding=\"UTF-16\"");
  folder.Write("utf8.gpx", gpx);
  TWaypointList from_utf8;
  ASSERT_EQ(0, LoadWaypointsGPX(from_utf8, folder / "utf8.gpx"));
  const struct {
    const char* what;
    bool little_endian, mark;
  } files[] = {{"UTF-16LE", true, true}, {"UTF-16BE", false, true}, {"UTF-16LE without its mark", true, false}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.what);
    folder.Write("utf16.gpx", Utf16Bytes(gpx, f.little_endian, f.mark));
    const auto file = folder / "utf16.gpx";
    ASSERT_TRUE(test_support::RunPeerText("xmllint --noout '" + file.string() + "'")) << "xmllint refuses the fixture";
    EXPECT_EQ(query.caches, test::ReadCachesFromFile(file));
    TWaypointList from_utf16;
    TWaypointFileError error;
    ASSERT_EQ(0, LoadWaypointsGPX(from_utf16, file, &error)) << error.message;
    ASSERT_EQ(query.caches.size(), from_utf16.Count());
    ASSERT_EQ(from_utf8.Count(), from_utf16.Count());
    for (int64_t i = 0; i < static_cast<int64_t>(from_utf8.Count()); ++i) {
      EXPECT_EQ(from_utf8.At(i).Name, from_utf16.At(i).Name);
      EXPECT_EQ(from_utf8.At(i).Latitude, from_utf16.At(i).Latitude);
    }
    const TGpxLogBuild build = BuildLogFromGpx(file, folder / "utf16.kvlg", TSystemTime{2026, 1, 4, 1, 10, 0, 0, 0}, nullptr);
    EXPECT_EQ(static_cast<int32_t>(query.caches.size()), build.Written);
    EXPECT_TRUE(build.Windows1252Names.empty());
  }
}

// A GPX file that goes on after its end, one cut off before it, and the same
// file whole: xmllint refuses the first two; both GPX readers keep one rule
// (after the root element only comments, processing instructions and white
// space) and name what follows alike, as the user can read it: text as the
// GPX texts read (Windows-1252 bytes as their letters), a character that
// shows no sign of its own by its code. A UTF-16 file cut inside its last
// character is cut off, not followed by anything. Where xmllint differs: it
// stops at the first NUL and so takes NUL padding; XML has no NUL, and the
// readers name it.
TEST(LoggerPeers, GpxThatGoesOnAfterItsEndIsNamedSo) {
  ZELKOR_REQUIRE_PEER("command -v xmllint");
  test::TempFolder folder;
  const std::string whole = test::MakePocketQuery(5, 1, 3, test::GpxSpelling::kCompact).gpx;
  const std::string more = "<wpt lat=\"1.5\" lon=\"2.5\"><name>GC1MORE</name></wpt>\r\n";
  std::string utf16 = whole;
  utf16.replace(utf16.find("encoding=\"utf-8\""), 16, "encoding=\"UTF-16\"");
  utf16 = Utf16Bytes(utf16, true, true);
  const struct {
    const char* what;
    std::string gpx;
    bool well_formed;      // as xmllint reads it
    std::u16string named;  // what follows the end, as named; empty when nothing does
    bool cut;              // cut off before its end
  } files[] = {
      {"whole", whole, true, u"", false},
      {"whole with a comment after its end", whole + "<!-- saved -->\r\n", true, u"", false},
      {"another waypoint after its end", whole + more, false, u"<wpt>", false},
      {"text after its end", whole + "more text\r\n", false, u"more text", false},
      {"two files joined", whole + whole, false, u"<gpx>", false},
      {"two files joined, the second with a UTF-8 mark", whole + "\xEF\xBB\xBF" + whole, false, u"U+FEFF", false},
      {"Windows-1252 text after its end", whole + "caf\xE9\r\n", false, u"caf\u00E9", false},
      {"text with a > after its end", whole + "some text a>b\r\n", false, u"some text a>b", false},
      {"text and then a comment after its end", whole + "junk<!-- c -->", false, u"junk", false},
      {"cut off", whole.substr(0, whole.size() - 20), false, u"", true},
      {"UTF-16 whole", utf16, true, u"", false},
      {"UTF-16 cut by one byte in its end tag", utf16.substr(0, utf16.size() - 5), false, u"", true},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.what);
    folder.Write("in.gpx", f.gpx);
    const auto file = folder / "in.gpx";
    EXPECT_EQ(f.well_formed, test_support::RunPeerText("xmllint --noout '" + file.string() + "' 2>/dev/null").has_value());
    TWaypointList list;
    TWaypointFileError error;
    EXPECT_EQ(f.well_formed ? 0 : 1, LoadWaypointsGPX(list, file, &error)) << error.message;
    if (!f.named.empty()) {
      EXPECT_EQ("Not well-formed XML: the document goes on after its end: " + Utf16ToUtf8(f.named), error.message);
    }
    try {
      BuildLogFromGpx(file, folder / "in.kvlg", TSystemTime{2026, 1, 4, 1, 10, 0, 0, 0}, nullptr);
      EXPECT_TRUE(f.well_formed);
    } catch (const GpxTrailingError& e) {
      EXPECT_FALSE(f.well_formed);
      EXPECT_EQ(f.named, XmlTrailingText(e.What));
    } catch (const GpxCutOffError&) {
      EXPECT_FALSE(f.well_formed);
      EXPECT_TRUE(f.named.empty());
      EXPECT_TRUE(f.cut);
    }
  }
  // UTF-16 cut by one byte in the line end after its end tag: xmllint takes
  // what it has; the file is cut inside its last character, and both readers
  // say so rather than that it goes on after its end.
  {
    folder.Write("in.gpx", utf16.substr(0, utf16.size() - 1));
    TWaypointList list;
    TWaypointFileError error;
    EXPECT_EQ(1, LoadWaypointsGPX(list, folder / "in.gpx", &error));
    EXPECT_EQ("Not well-formed XML: the document is cut off before its end", error.message);
    EXPECT_THROW(BuildLogFromGpx(folder / "in.gpx", folder / "in.kvlg", TSystemTime{2026, 1, 4, 1, 10, 0, 0, 0}, nullptr),
                 GpxCutOffError);
  }
  // NUL padding, as a device leaves it after the file: xmllint stops reading
  // at the first NUL; both readers refuse the file and name the NUL by its
  // code, which a box shows whole.
  folder.Write("in.gpx", whole + std::string(20, '\0'));
  TWaypointList list;
  TWaypointFileError error;
  EXPECT_EQ(1, LoadWaypointsGPX(list, folder / "in.gpx", &error));
  EXPECT_EQ("Not well-formed XML: the document goes on after its end: U+0000", error.message);
  try {
    BuildLogFromGpx(folder / "in.gpx", folder / "in.kvlg", TSystemTime{2026, 1, 4, 1, 10, 0, 0, 0}, nullptr);
    ADD_FAILURE() << "NUL padding taken";
  } catch (const GpxTrailingError& e) {
    EXPECT_EQ(u"U+0000", XmlTrailingText(e.What));
  }
}

// One cache file in the encodings a file may declare: ISO-8859-1 and
// Windows-1252 written as they declare, and UTF-8. xmllint reads each as
// well-formed, Python's ElementTree reads the caches' codes and names; both
// GPX readers read the same names, and the log book names no cache as read
// from bytes that are no UTF-8. Windows-1252 bytes under a UTF-8 declaration
// are still named.
TEST(LoggerPeers, GpxFilesDeclaredInAn8BitEncodingReadAsXmllintReadsThem) {
  ZELKOR_REQUIRE_PEER("command -v xmllint");
  test::TempFolder folder;
  const auto file_of = [](const char* encoding, const std::string& names_8bit) {
    return std::string("<?xml version=\"1.0\" encoding=\"") + encoding +
           "\"?>\r\n<gpx xmlns:groundspeak=\"http://www.groundspeak.com/cache/1/0/1\">" + names_8bit + "</gpx>\r\n";
  };
  const auto waypoint = [](const std::string& code, const std::string& name) {
    return "<wpt lat=\"50.5\" lon=\"7.25\"><name>" + code + "</name><desc>" + name +
           "</desc><groundspeak:cache><groundspeak:name>" + name + "</groundspeak:name></groundspeak:cache></wpt>\r\n";
  };
  const std::string latin1 = waypoint("GC1", "M\xFChle K\xF6ln") + waypoint("GC2", "Caf\xE9 \xA7 \xB0 \xFF") +
                             waypoint("GC\xC43", "Stra\xDF" "e");
  const std::string windows1252 = latin1 + waypoint("GC4", "\x80 \x93quoted\x94 \x85");
  const struct {
    const char* encoding;
    std::string body;
    bool named;  // the log book names the caches read as Windows-1252
  } files[] = {
      {"ISO-8859-1", latin1, false},
      {"iso-8859-1", latin1, false},
      {"windows-1252", windows1252, false},
      {"UTF-8", windows1252, true},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.encoding);
    folder.Write("in.gpx", file_of(f.encoding, f.body));
    const auto file = folder / "in.gpx";
    if (!f.named) {
      ASSERT_TRUE(test_support::RunPeerText("xmllint --noout '" + file.string() + "'")) << "xmllint refuses the fixture";
    }
    const std::vector<CacheRow> expected =
        f.named ? PythonCaches([&] {
          folder.Write("as1252.gpx", file_of("windows-1252", f.body));
          return folder / "as1252.gpx";
        }())
                : PythonCaches(file);
    ASSERT_EQ(4u - (f.body == latin1), expected.size());
    const std::vector<CacheRow> ours = test::ReadCachesFromFile(file);
    ASSERT_EQ(expected.size(), ours.size());
    for (size_t i = 0; i < ours.size(); ++i) {
      EXPECT_EQ(Utf8ToUtf16(expected[i].code), NameBytesToUtf16(ours[i].code)) << i;
      EXPECT_EQ(Utf8ToUtf16(expected[i].name), NameBytesToUtf16(ours[i].name)) << i;
      // A declared encoding reaches the reader as UTF-8.
      if (!f.named) EXPECT_EQ(expected[i], ours[i]) << i;
    }
    const TGpxLogBuild build = BuildLogFromGpx(file, folder / "in.kvlg", TSystemTime{2026, 1, 4, 1, 10, 0, 0, 0}, nullptr);
    EXPECT_EQ(f.named, !build.Windows1252Names.empty());
    TPDALogFile log;
    ASSERT_TRUE(log.Open(folder / "in.kvlg"));
    ASSERT_EQ(static_cast<int32_t>(expected.size()), log.Count());
    TWaypointList list;
    ASSERT_EQ(0, LoadWaypointsGPX(list, file));
    ASSERT_EQ(expected.size(), list.Count());
    for (int32_t i = 0; i < log.Count(); ++i) {
      TPDALogRecord r;
      ASSERT_TRUE(log.ReadRecord(i, r));
      EXPECT_EQ(Utf8ToUtf16(expected[i].name), FieldText(r.CacheName)) << i;
      EXPECT_EQ(Utf8ToUtf16(expected[i].code), FieldText(r.CacheCode)) << i;
      EXPECT_EQ(Utf8ToUtf16(expected[i].code), list.At(i).Name) << i;
    }
  }
}

// Cache files written in each 8-bit encoding the readers hold, as they
// declare (ISO-8859-15, ISO-8859-2, Windows-1250, Windows-1251, KOI8-R and
// Windows-1252), with seeded random names of every byte the encoding
// defines: xmllint reads each as well-formed, Python's ElementTree reads the
// caches as the declaration says, and so do both GPX readers: the caches
// the fast reader reports, the log book's names (and no box about bytes
// that are no UTF-8), the names of the script's waypoint list (Windows-1252
// text: a character outside it is "?" there, as from a UTF-8 file).
TEST(LoggerPeers, GpxFilesInEachDeclared8BitEncodingReadAsPythonReadsThem) {
  ZELKOR_REQUIRE_PEER("command -v xmllint");
  const struct {
    const char* declared;
    const char* codec;  // Python's
  } encodings[] = {{"ISO-8859-15", "iso8859_15"}, {"ISO-8859-2", "iso8859_2"}, {"windows-1250", "cp1250"},
                   {"Windows-1251", "cp1251"},    {"KOI8-R", "koi8_r"},        {"windows-1252", "cp1252"}};
  std::string codecs;
  for (const auto& e : encodings) codecs += std::string(e.codec) + "\n";
  // The bytes beyond ASCII each encoding defines, as Python's codecs decode them.
  const auto defined = test_support::RunPython(
      "import sys\n"
      "for codec in sys.stdin.read().split():\n"
      "    ok = []\n"
      "    for b in range(128, 256):\n"
      "        try:\n"
      "            bytes([b]).decode(codec)\n"
      "            ok.append(str(b))\n"
      "        except UnicodeDecodeError:\n"
      "            pass\n"
      "    print(' '.join(ok))\n",
      codecs);
  ASSERT_TRUE(defined);
  const std::vector<std::string> defined_lines = test_support::SplitLines(*defined);
  ASSERT_EQ(defined_lines.size(), std::size(encodings));
  std::mt19937 random(20261217);
  test::TempFolder folder;
  for (size_t k = 0; k < std::size(encodings); ++k) {
    SCOPED_TRACE(encodings[k].declared);
    // Printable ASCII but the markup characters, and every byte beyond ASCII
    // the encoding defines.
    std::string alphabet;
    for (int b = 0x20; b < 0x7F; ++b)
      if (b != '<' && b != '&') alphabet += static_cast<char>(b);
    std::istringstream beyond(defined_lines[k]);
    for (int b; beyond >> b;) alphabet += static_cast<char>(b);
    const auto random_name = [&] {
      std::string name = "N";
      for (size_t n = std::uniform_int_distribution<size_t>(0, 20)(random); n > 0; --n)
        name += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
      return name + "N";
    };
    std::string body;
    for (int i = 0; i < 6; ++i) {
      const std::string code = random_name(), name = random_name();
      body += "<wpt lat=\"50.5\" lon=\"7.25\"><name>" + code + "</name><desc>" + name +
              "</desc><groundspeak:cache><groundspeak:name>" + name + "</groundspeak:name></groundspeak:cache></wpt>\r\n";
    }
    folder.Write("in.gpx", std::string("<?xml version=\"1.0\" encoding=\"") + encodings[k].declared +
                               "\"?>\r\n<gpx xmlns:groundspeak=\"http://www.groundspeak.com/cache/1/0/1\">" + body +
                               "</gpx>\r\n");
    const auto file = folder / "in.gpx";
    ASSERT_TRUE(test_support::RunPeerText("xmllint --noout '" + file.string() + "'")) << "xmllint refuses the fixture";
    const std::vector<CacheRow> expected = PythonCaches(file);
    ASSERT_EQ(6u, expected.size());
    EXPECT_EQ(expected, test::ReadCachesFromFile(file));
    const TGpxLogBuild build = BuildLogFromGpx(file, folder / "in.kvlg", TSystemTime{2026, 1, 4, 1, 10, 0, 0, 0}, nullptr);
    EXPECT_TRUE(build.Windows1252Names.empty());
    TPDALogFile log;
    ASSERT_TRUE(log.Open(folder / "in.kvlg"));
    ASSERT_EQ(6, log.Count());
    TWaypointList list;
    ASSERT_EQ(0, LoadWaypointsGPX(list, file));
    ASSERT_EQ(6u, list.Count());
    for (int32_t i = 0; i < log.Count(); ++i) {
      TPDALogRecord r;
      ASSERT_TRUE(log.ReadRecord(i, r));
      EXPECT_EQ(Utf8ToUtf16(expected[i].name), FieldText(r.CacheName)) << i;
      EXPECT_EQ(Utf8ToUtf16(expected[i].code), list.At(i).Name) << i;
    }
  }
}

// A file that declares an 8-bit encoding neither reader holds (ISO-8859-5,
// whose bytes BC DE E1 DA D2 D0 Python reads as "Москва") is refused by
// both, naming the encoding as declared, and nothing is made of it; the
// same declaration over ASCII alone is read (no character depends on it).
TEST(LoggerPeers, GpxFileInAnEncodingNotHeldIsRefusedNamingIt) {
  const auto file_of = [](const std::string& name) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-5\"?>\r\n<gpx xmlns:groundspeak=\"http://www.groundspeak.com/cache/1/0/1\">"
           "<wpt lat=\"55.75\" lon=\"37.62\"><name>GC1</name><desc>" + name + "</desc></wpt></gpx>\r\n";
  };
  const std::string moskva = "\xBC\xDE\xE1\xDA\xD2\xD0";
  const auto python = test_support::RunPython("import sys\nprint(bytes.fromhex(sys.stdin.read().strip()).decode('iso8859_5'))\n",
                                         test_support::LowerHex(moskva));
  ASSERT_TRUE(python);
  EXPECT_EQ("\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\n", *python);  // "Москва" in UTF-8
  test::TempFolder folder;
  folder.Write("in.gpx", file_of(moskva));
  folder.Write("old.kvlg", "kept");
  try {
    BuildLogFromGpx(folder / "in.gpx", folder / "old.kvlg", TSystemTime{2026, 1, 4, 1, 10, 0, 0, 0}, nullptr);
    ADD_FAILURE() << "read";
  } catch (const GpxEncodingError& e) {
    EXPECT_EQ("ISO-8859-5", e.Encoding);
  }
  EXPECT_EQ("kept", folder.Read("old.kvlg"));
  TWaypointList list;
  TWaypointFileError error;
  EXPECT_EQ(1, LoadWaypointsGPX(list, folder / "in.gpx", &error));
  EXPECT_EQ("The file declares the encoding \"ISO-8859-5\", which is not read", error.message);
  EXPECT_EQ(0u, list.Count());
  folder.Write("in.gpx", file_of("Moskva"));
  EXPECT_EQ(1, BuildLogFromGpx(folder / "in.gpx", folder / "new.kvlg", TSystemTime{2026, 1, 4, 1, 10, 0, 0, 0}, nullptr).Written);
  EXPECT_EQ(0, LoadWaypointsGPX(list, folder / "in.gpx"));
  EXPECT_EQ(1u, list.Count());
}

// A cache file that mixes the kinds of waypoint it holds, as a pocket query
// with additional waypoints does: a cache, its parking and a stage (plain
// waypoints with a desc), another cache, a waypoint with neither name nor
// desc. Each waypoint's name is its own, as Python's ElementTree reads it:
// a cache's name never hides the desc of a plain waypoint after it.
TEST(LoggerPeers, ACacheFileThatMixesKindsOfWaypointReadsAsPythonReadsIt) {
  test::TempFolder folder;
  const auto cache = [](const std::string& code, const std::string& name) {
    return "<wpt lat=\"52.5\" lon=\"13.25\"><name>" + code + "</name><desc>" + name +
           " by Owner, Traditional Cache (1/1)</desc><groundspeak:cache><groundspeak:name>" + name +
           "</groundspeak:name></groundspeak:cache></wpt>\r\n";
  };
  const auto plain = [](const std::string& code, const std::string& desc) {
    return "<wpt lat=\"52.5\" lon=\"13.25\"><name>" + code + "</name>" + (desc.empty() ? "" : "<desc>" + desc + "</desc>") +
           "<sym>Parking Area</sym></wpt>\r\n";
  };
  folder.Write("mixed.gpx", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<gpx xmlns:groundspeak="
                            "\"http://www.groundspeak.com/cache/1/0/1\">\r\n" +
                                cache("GC12345", "Old Mill") + plain("PK12345", "Parking") +
                                plain("S112345", "Stage 1") + cache("GC23456", "New Mill") + plain("PK23456", "") +
                                plain("S223456", "Stage 2") + "</gpx>\r\n");
  const auto file = folder / "mixed.gpx";
  const std::vector<CacheRow> expected = PythonCaches(file);
  ASSERT_EQ(6u, expected.size());
  EXPECT_EQ("Parking", expected[1].name);
  EXPECT_EQ(expected, test::ReadCachesFromFile(file));
  BuildLogFromGpx(file, folder / "mixed.kvlg", TSystemTime{2026, 1, 4, 1, 10, 0, 0, 0}, nullptr);
  TPDALogFile log;
  ASSERT_TRUE(log.Open(folder / "mixed.kvlg"));
  ASSERT_EQ(6, log.Count());
  for (int32_t i = 0; i < log.Count(); ++i) {
    TPDALogRecord r;
    ASSERT_TRUE(log.ReadRecord(i, r));
    EXPECT_EQ(Utf8ToUtf16(expected[i].name), FieldText(r.CacheName)) << i;
  }
}

TEST(LoggerPeers, LogBuiltFromGpxUnpacksInPythonAsItsXmlReads) {
  test::TempFolder folder;
  const test::PocketQuery pq = test::MakePocketQuery(200, 2, 11, test::GpxSpelling::kExotic);
  folder.Write("pq.gpx", pq.gpx);
  BuildLogFromGpx(folder / "pq.gpx", folder / "pq.kvlg", TSystemTime{2026, 1, 4, 1, 10, 0, 0, 0}, nullptr);
  // Python reads the caches with ElementTree and the records with struct, and
  // prints the caches it finds different (code 10, name 31 characters).
  std::string caches = kPythonCaches;
  caches.replace(caches.find("sys.stdout.buffer.write"), 23, "len");  // the list only, nothing printed
  const auto out = test_support::RunPython(caches + R"PY(
import struct
data = open(sys.stdin.readline().strip(), 'rb').read()
assert len(data) == 472 * len(out), (len(data), len(out))
def field(b):
    s = b.decode('utf-16-le')
    return s.split('\0')[0]
def cut(s, n):
    u = s.encode('utf-16-le')[:2 * n]
    if len(u) >= 2 and 0xD800 <= int.from_bytes(u[-2:], 'little') <= 0xDBFF and len(s.encode('utf-16-le')) > 2 * n:
        u = u[:-2]
    return u.decode('utf-16-le')
for i, line in enumerate(out):
    code, lat, lon, name = line.split('\t')
    r = struct.unpack_from('<ii20sdd64s8Hi256s64s6i', data, 472 * i)
    got = (r[0], field(r[2]), r[3], r[4], field(r[5]), r[-6], r[-1])
    want = (i, code[:10], float(lat), float(lon), cut(name, 31), 2, 124)
    if got != want:
        print(i, got, want)
)PY", (folder / "pq.gpx").string() + "\n" + (folder / "pq.kvlg").string() + "\n");
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ("", *out);
}

// Python writes whole-codes files from the records' bytes and the codes'
// bytes: its own FNV-1a over the record's first 108 bytes and, from version
// 3 on, the code's bytes. Input: the version, then one line per record,
// "<record hex>,<code hex>"; output: the file's bytes in hex.
const TSystemTime kNow = {2011, 11, 1, 28, 10, 5, 0, 0};

constexpr char kPythonWholeCodes[] = R"PY(
import sys
lines = sys.stdin.read().split('\n')
version = lines[0].strip()
def fnv(data):
    h = 0xcbf29ce484222325
    for b in data:
        h = ((h ^ b) * 0x100000001b3) % (1 << 64)
    return '%016X' % h
out = b'ZELKOR WHOLE CODES ' + version.encode() + b'\r\n'
for i, line in enumerate(l for l in lines[1:] if l):
    record, code = (bytes.fromhex(x) for x in line.split(','))
    covered = record[:108] + (code if version == '3' else b'')
    out += str(i).encode() + b'\t' + fnv(covered).encode() + b'\t' + code + b'\r\n'
print(out.hex())
)PY";

std::string Unhex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

// The records of a log file and the codes, as bytes, to Python's file.
std::string PythonWholeCodes(const std::string& version, const std::string& log_bytes,
                             const std::vector<std::string>& codes) {
  std::string input = version + "\n";
  for (size_t i = 0; i < codes.size(); ++i)
    input += test_support::LowerHex(log_bytes.substr(i * kLogRecordSize, kLogRecordSize)) + "," + test_support::LowerHex(codes[i]) + "\n";
  const auto out = test_support::RunPython(kPythonWholeCodes, input);
  EXPECT_TRUE(out.has_value());
  std::string hex = out.value_or("");
  while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r')) hex.pop_back();
  return Unhex(hex);
}

// A log of these record codes.
std::string LogOfCodes(const std::vector<std::u16string>& codes) {
  std::string bytes;
  for (size_t i = 0; i < codes.size(); ++i) {
    TPDALogRecord r;
    r.RecordNo = static_cast<int32_t>(i);
    SetFieldText(r.CacheCode, codes[i]);
    SetFieldText(r.CacheName, u"Cache \u00E9 " + codes[i].substr(0, 3));
    r.Latitude = 50.25 + static_cast<double>(i);
    const TLogRecordBytes b = EncodeLogRecord(r);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return bytes;
}

// The file the log book writes is, byte for byte, the one Python writes for
// its records and whole codes.
TEST(LoggerPeers, WholeCodesFileIsWrittenAsPythonWritesIt) {
  test::TempFolder folder;
  const std::vector<std::u16string> codes = {u"GCLONGCODE1A", u"GC1", u"GCLONGCODE1B", u"GCABCDEFG\U0001F6001",
                                             u"\u20AC\u65E5GC \u00E9" + std::u16string(50, u'Q')};
  TPDALogFile log;
  log.CreateFile(folder / "trip.kvlg");
  TLogBookEdit edit = log.BeginEdit();
  for (size_t i = 0; i < codes.size(); ++i) {
    TPDALogRecord r;
    r.RecordNo = static_cast<int32_t>(i);
    SetFieldText(r.CacheCode, codes[i]);
    edit.Append(r, codes[i]);
  }
  log.Commit(std::move(edit));
  std::vector<std::string> utf8;
  for (const auto& code : codes) utf8.push_back(Utf16ToUtf8(code));
  EXPECT_EQ(PythonWholeCodes("3", folder.Read("trip.kvlg"), utf8), folder.Read("trip.kvlg.codes"));
}

// Lines whose check Python made right, read by the log book: a code the
// file may hold is used; one it may not hold (65 characters, a comma, a
// control character, a replacement mark, a byte that is no UTF-8, a code not
// starting with its record's) is refused, naming line 2, the first code's,
// while the next line still gives its code. Version 2 files are read with the
// same checks and written as version 3 by the next edit.
TEST(LoggerPeers, WholeCodesLinesCheckedRightAreStillReadWithEveryCheck) {
  const std::string g64 = "GC" + std::string(62, 'X');
  const struct {
    const char* what;
    std::u16string record;  // record 0's code
    std::string code;       // the file's bytes for its whole code
    bool used;
  } cases[] = {
      {"64 characters", u"GCXXXXXXXX", g64, true},
      {"65 characters", u"GCXXXXXXXX", g64 + "X", false},
      {"a comma", u"GCLONGCODE", "GCLONGCODE,1", false},
      {"U+001F", u"GCLONGCODE", "GCLONGCODE\x1F" "1", false},
      {"U+0085", u"GCLONGCODE", "GCLONGCODE\xC2\x85", false},
      {"U+FFFD", u"GCLONGCODE", "GCLONGCODE\xEF\xBF\xBD", false},
      {"a byte that is no UTF-8", u"GCLONGCODE", "GCLONGCODE\xFF", false},
      {"a code not starting with its record's", u"GCLONGCODE", "GCLONGCODX1", false},
      {"three- and four-byte characters", u"GCLONGCODE", "GCLONGCODE\xE2\x82\xAC\xF0\x9F\x98\x80", true},
  };
  for (const char* version : {"3", "2"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", version " + version);
      test::TempFolder folder;
      const std::string log = LogOfCodes({c.record, u"GCLONGCODE", u"GC2"});
      folder.Write("trip.kvlg", log);
      const std::string bytes = PythonWholeCodes(version, log, {c.code, "GCLONGCODE1B", "GC2"});
      folder.Write("trip.kvlg.codes", bytes);
      TPDALogFile book;
      ASSERT_TRUE(book.Open(folder / "trip.kvlg"));
      const std::u16string refusal = book.FullCodesRefusal();
      if (!c.used) {
        // Its line is named and not used; the line after it still agrees.
        EXPECT_NE(std::u16string::npos, refusal.find(u"trip.kvlg.codes")) << Utf16ToUtf8(refusal);
        EXPECT_NE(std::u16string::npos, refusal.find(u"in these lines: 2.")) << Utf16ToUtf8(refusal);
        EXPECT_FALSE(book.FullCode(0));
        EXPECT_EQ(u"GCLONGCODE1B", book.FullCode(1).value_or(u"?"));
        continue;
      }
      EXPECT_EQ(u"", refusal);
      EXPECT_EQ(Utf8ToUtf16(c.code), book.FullCode(0).value_or(u"?"));
      EXPECT_EQ(u"GCLONGCODE1B", book.FullCode(1).value_or(u"?"));
      ASSERT_EQ(3, book.AppendRecord(u"GC9", kNow));
      EXPECT_EQ(PythonWholeCodes("3", folder.Read("trip.kvlg"), {c.code, "GCLONGCODE1B", "GC2", "GC9"}),
                folder.Read("trip.kvlg.codes"));
    }
  }
}

TEST(LoggerPeers, CachePageCodesPercentEncodedAsPythonQuotes) {
  const std::u16string codes[] = {u"GC1A2B3", u"TC&wp=1", u"tc \"x\"/y", u"GC\u00C4\u20AC\U0001F98A", u"TC~-._*'()"};
  std::string input;
  for (const std::u16string& code : codes) input += Utf16ToUtf8(code) + "\n";
  const auto out = test_support::RunPython(R"PY(
import sys, urllib.parse
for line in sys.stdin.buffer.read().decode('utf-8').split('\n')[:-1]:
    print(urllib.parse.quote(line, safe=''))
)PY", input);
  ASSERT_TRUE(out.has_value());
  const std::vector<std::string> quoted = test_support::SplitLines(*out);
  ASSERT_EQ(std::size(codes), quoted.size());
  for (size_t i = 0; i < quoted.size(); ++i) EXPECT_EQ(quoted[i], PercentEncode(codes[i]));
}

}  // namespace
}  // namespace zelkor
