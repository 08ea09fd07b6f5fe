/*
 * Checks the GPX form of a waypoint list: the exact document written, what is taken from documents
 * of other producers, and which documents are refused. Most tests work on text in memory, and the
 * last one goes through files. Names are compared in two ways: as Windows-1252 bytes in the rows,
 * and as UTF-16 straight from the list where those bytes could not hold them or the exact
 * characters matter. A refused document returns 1 with a message and must leave the list as it
 * was, so a partly read file never mixes with the user's points.
 */
#include "field/gpx_waypoint_file.h"

#include <gtest/gtest.h>

#include "tests/waypoints/waypoint_test_support.h"

namespace zelkor {
namespace {

using namespace test;

// Everything written before the bounds, the first part that depends on the points. It ends with
// the metadata element still open, so each expected text has to add the bounds and close it. The
// time is a fixed text, which is what lets a whole document be compared.
constexpr char kGpxStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" creator=\"MapSource 6.11.3\" version=\"1.1\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd\">\r\n"
    "  <metadata>\r\n"
    "    <link href=\"http://www.garmin.com\">\r\n"
    "      <text>Garmin International</text>\r\n"
    "    </link>\r\n"
    "    <time>2006-08-16T20:25:19Z</time>\r\n";

// The end of every written "wpt" element, after its name.
constexpr char kWptEnd[] =
    "    <sym>Waypoint</sym>\r\n"
    "    <extensions>\r\n"
    "      <gpxx:WaypointExtension xmlns:gpxx=\"http://www.garmin.com/xmlschemas/GpxExtensions/v3\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://www.garmin.com/xmlschemas/GpxExtensions/v3 "
    "http://www.garmin.com/xmlschemas/GpxExtensionsv3.xsd\">\r\n"
    "        <gpxx:DisplayMode>SymbolAndName</gpxx:DisplayMode>\r\n"
    "      </gpxx:WaypointExtension>\r\n"
    "    </extensions>\r\n"
    "  </wpt>\r\n";

TEST(GpxWaypointFile, WritesTheDesktopExportLayout) {
  // An empty list still gives a complete document, with all four bounds at zero rather than left
  // out.
  EXPECT_EQ(WaypointsGpxText(TWaypointList()),
            std::string(kGpxStart) +
                "    <bounds maxlat=\"0.000000\" maxlon=\"0.000000\" minlat=\"0.000000\" minlon=\"0.000000\" />\r\n"
                "  </metadata>\r\n"
                "</gpx>\r\n");
  // Each bound is taken on its own over all points and written with the same six decimals as the
  // points: 50.9412988 gives maxlat 50.941299, and -2.25 gives minlon -2.250000. The name goes
  // from the single byte F6 to the UTF-8 pair C3 B6, and its markup characters become entities.
  EXPECT_EQ(WaypointsGpxText(ListOf({{"K\xF6ln & <Co>", 50.9412988, 6.9582743}, {"W", -1.5, -2.25}})),
            std::string(kGpxStart) +
                "    <bounds maxlat=\"50.941299\" maxlon=\"6.958274\" minlat=\"-1.500000\" minlon=\"-2.250000\" />\r\n"
                "  </metadata>\r\n"
                "  <wpt lat=\"50.941299\" lon=\"6.958274\">\r\n"
                "    <time>2006-08-16T20:24:55Z</time>\r\n"
                "    <name>K\xC3\xB6ln &amp; &lt;Co&gt;</name>\r\n" +
                kWptEnd +
                "  <wpt lat=\"-1.500000\" lon=\"-2.250000\">\r\n"
                "    <time>2006-08-16T20:24:55Z</time>\r\n"
                "    <name>W</name>\r\n" +
                kWptEnd +
                "</gpx>\r\n");
}

TEST(GpxWaypointFile, NamesSurviveTheRoundTrip) {
  // Windows-1252 letters, the euro sign (three UTF-8 bytes), markup
  // characters, and the bytes Windows-1252 leaves undefined.
  const std::vector<PointRow> points = {
      {"\xC4rger \xDF \x80 \x9F", 1, 2}, {"a&b<c>\"d'", 3, 4}, {"\x81\x8D\x8F\x90\x9D", 5, 6}, {"", 7, 8}};
  // Tolerance 0 works here because the coordinates are whole numbers, which six decimals hold
  // exactly. The empty name does not come back empty: reading gives the point the automatic name
  // of its place, P4.
  TWaypointList back;
  ASSERT_EQ(ReadWaypointsGpxText(back, WaypointsGpxText(ListOf(points))), 0);
  ExpectSamePoints({points[0], points[1], points[2], {"P4", 7, 8}}, RowsOf(back), 0);

  // Emptied so that the next point read is at index 0 again.
  back.Clear();
  // Control characters come back as one blank each: 01, CR and LF make the three blanks after "a",
  // the tab the single one before "c".
  ASSERT_EQ(ReadWaypointsGpxText(back, WaypointsGpxText(ListOf({{"a\x01\r\nb\tc", 0, 0}}))), 0);
  EXPECT_EQ(GetWaypoint(back, 0).Name, u"a   b c");
}

// Wraps the body in a declaration and a gpx root with the default namespace. The body is put in as
// it is, so a case can pass raw bytes or broken markup.
std::string Gpx(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">" +
         body + "</gpx>\n";
}

TEST(GpxWaypointFile, ReadsOnlyDirectWaypointsOfGpx) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<PointRow> points;
  };
  // A latitude or longitude that is missing or no number counts as 0 and the point stays, unlike
  // in the CSV file, where such a line is dropped. Names are expected in Windows-1252, so the
  // entity 20AC shows as byte 80. The letter d is written as \x64 because a plain d after \xFC
  // would be taken as a further hex digit of that escape.
  const Case cases[] = {
      {"named and unnamed", Gpx("<wpt lat=\"1.5\" lon=\"2.5\"><name>A</name></wpt><wpt lat=\"3\" lon=\"4\"/>"),
       {{"A", 1.5, 2.5}, {"P2", 3, 4}}},
      {"wpt without lat", Gpx("<wpt lon=\"2.5\"><name>NoLat</name></wpt>"), {{"NoLat", 0, 2.5}}},
      {"lat that is no number", Gpx("<wpt lat=\"north\" lon=\" 2.5 \"><name>X</name></wpt>"), {{"X", 0, 2.5}}},
      {"decimal comma", Gpx("<wpt lat=\"52,5\" lon=\"-13,25\"><name>C</name></wpt>"), {{"C", 52.5, -13.25}}},
      {"two name children: the last", Gpx("<wpt lat=\"1\" lon=\"2\"><name>first</name><name>second</name></wpt>"),
       {{"second", 1, 2}}},
      {"empty name", Gpx("<wpt lat=\"1\" lon=\"2\"><name></name></wpt>"), {{"P1", 1, 2}}},
      {"name from text, CDATA and entities",
       Gpx("<wpt lat=\"1\" lon=\"2\"><name>a<!-- c --><![CDATA[<b>]]>&amp;&#xE4;&#x20AC;</name></wpt>"),
       {{"a<b>&\xE4\x80", 1, 2}}},
      {"nested name, routes and tracks ignored",
       Gpx("<wpt lat=\"1\" lon=\"2\"><desc><name>deep</name></desc></wpt>"
           "<rte><rtept lat=\"5\" lon=\"5\"><name>R</name></rtept></rte>"
           "<trk><trkseg><trkpt lat=\"6\" lon=\"6\"/></trkseg></trk><extensions><wpt lat=\"7\" lon=\"7\"/></extensions>"),
       {{"P1", 1, 2}}},
      {"empty file", "", {}},
      {"declaration only", "<?xml version=\"1.0\"?>\n", {}},
      {"Windows-1252 declared", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><gpx><wpt lat=\"1\" lon=\"2\">"
                                "<name>S\xFC\x64 \x80</name></wpt></gpx>",
       {{"S\xFC\x64 \x80", 1, 2}}},
      {"Latin-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><gpx><wpt lat=\"1\" lon=\"2\">"
                           "<name>S\xFC\x64</name></wpt></gpx>",
       {{"S\xFC\x64", 1, 2}}},
      // Read as declared (ISO-8859-15's A4 is the euro sign, Windows-1252's
      // 80), not as Windows-1252; an encoding not held, over ASCII alone.
      {"ISO-8859-15 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><gpx><wpt lat=\"1\" lon=\"2\">"
                               "<name>Pi\xE8" "ce \xA4uro</name></wpt></gpx>",
       {{"Pi\xE8" "ce \x80uro", 1, 2}}},
      {"ISO-8859-5 declared, ASCII only", "<?xml version=\"1.0\" encoding=\"ISO-8859-5\"?><gpx><wpt lat=\"1\" lon=\"2\">"
                                          "<name>Moskva</name></wpt></gpx>",
       {{"Moskva", 1, 2}}},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + Gpx("<wpt lat=\"1\" lon=\"2\"><name>\xC3\xBC</name></wpt>"),
       {{"\xFC", 1, 2}}},
  };
  for (const Case& c : cases) {
    TWaypointList list;
    std::string error;
    // Texts without any element, even an empty one, count as read: they return 0 and add no
    // points.
    EXPECT_EQ(ReadWaypointsGpxText(list, c.text, &error), 0) << c.what << ": " << error;
    ExpectSamePoints(c.points, RowsOf(list), 0, c.what);
  }
}

// A file declared UTF-8 that holds Windows-1252 bytes (written by a program
// that did not convert): each such byte reads as its Windows-1252 character,
// the UTF-8 around it as UTF-8; nothing turns into "?".
TEST(GpxWaypointFile, Windows1252BytesUnderAUtf8DeclarationReadAsSuch) {
  // FC before "n" cannot begin a UTF-8 sequence, so it is taken alone as U+00FC. In the second
  // name C3 9F is a valid pair and becomes one character, U+00DF, while the lone FC and 80 after
  // it become U+00FC and U+20AC. Both kinds in one name show that the choice is made byte by byte,
  // not for the file.
  TWaypointList list;
  ASSERT_EQ(ReadWaypointsGpxText(list, Gpx("<wpt lat=\"1\" lon=\"2\"><name>M\xFCnchen caf\xE9</name></wpt>"
                                           "<wpt lat=\"3\" lon=\"4\"><name>Stra\xC3\x9F" "e \xFC \x80</name></wpt>")),
            0);
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(GetWaypoint(list, 0).Name, u"M\u00FCnchen caf\u00E9");
  EXPECT_EQ(GetWaypoint(list, 1).Name, u"Stra\u00DF" "e \u00FC \u20AC");
}

// A name Windows-1252 cannot hold stays whole in the list and in a file
// written from it, never "?".
TEST(GpxWaypointFile, NamesOutsideWindows1252StayWhole) {
  // The mountain sign lies above U+FFFF: four bytes in UTF-8 and two units in the UTF-16 name. The
  // second reading shows that the writer keeps both characters too.
  TWaypointList list;
  ASSERT_EQ(ReadWaypointsGpxText(list, Gpx("<wpt lat=\"1\" lon=\"2\"><name>\xE6\x97\xA5 \xF0\x9F\x8F\x94</name></wpt>")), 0);
  ASSERT_EQ(list.Count(), 1u);
  EXPECT_EQ(GetWaypoint(list, 0).Name, u"\u65E5 \U0001F3D4");
  TWaypointList back;
  ASSERT_EQ(ReadWaypointsGpxText(back, WaypointsGpxText(list)), 0);
  ASSERT_EQ(back.Count(), 1u);
  EXPECT_EQ(GetWaypoint(back, 0).Name, u"\u65E5 \U0001F3D4");
}

TEST(GpxWaypointFile, RefusedDocumentsAddNothing) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // the start of the error
  };
  // The first 100 characters of the truncated case are the declaration with its line end (39) and
  // the gpx start tag (61), so nothing of the waypoint is left. The two cases with an inner gpx
  // element end without the root's end tag although a gpx element was closed before; finding some
  // closed gpx is therefore no proof that the document is whole. ISO-8859-5 is refused here for
  // its bytes above 7F, while the same declaration over ASCII alone is read.
  const Case cases[] = {
      {"root is not gpx", "<gpx2><wpt lat=\"1\" lon=\"2\"/></gpx2>", "Profile Expected"},
      {"root name in capitals", "<GPX><wpt lat=\"1\" lon=\"2\"/></GPX>", "Profile Expected"},
      {"truncated", Gpx("<wpt lat=\"1\" lon=\"2\"><name>A</name></wpt>").substr(0, 100), "Not well-formed XML"},
      // Cut off inside the last waypoint and just before the root's end tag:
      // the waypoints before the cut are no whole list either.
      {"cut inside the last waypoint", [] {
         // The text ends right after the start tag of the second waypoint; the first one is
         // complete and still must not be added.
         const std::string t = Gpx("<wpt lat=\"1\" lon=\"2\"><name>A</name></wpt><wpt lat=\"3\" lon=\"4\"><name>B</name></wpt>");
         return t.substr(0, t.rfind("<name>B"));
       }(), "Not well-formed XML"},
      {"cut before the root's end tag", [] {
         const std::string t = Gpx("<wpt lat=\"1\" lon=\"2\"><name>A</name></wpt>");
         return t.substr(0, t.rfind("</gpx>"));
       }(), "Not well-formed XML"},
      {"cut after an empty inner gpx element",
       "<gpx><wpt lat=\"1\" lon=\"2\"><name>A</name></wpt><wpt lat=\"3\" lon=\"4\"><extensions><gpx/></extensions></wpt>",
       "Not well-formed XML"},
      {"cut after an inner gpx element with text",
       "<gpx><wpt lat=\"1\" lon=\"2\"><name>A</name><extensions><gpx>x</gpx></extensions>", "Not well-formed XML"},
      {"not XML at all", "-1,Top,52.5,13.25\r\n", "Not well-formed XML"},
      {"mismatched tags", Gpx("<wpt lat=\"1\" lon=\"2\"></name>"), "Not well-formed XML"},
      {"an encoding not read", "<?xml version=\"1.0\" encoding=\"ISO-8859-5\"?><gpx><wpt lat=\"1\" lon=\"2\">"
                               "<name>\xBC\xDE\xE1\xDA\xD2\xD0</name></wpt></gpx>",
       "The file declares the encoding \"ISO-8859-5\", which is not read"},
      // Whole, and then it goes on: that is named.
      {"a waypoint after the root's end", Gpx("<wpt lat=\"1\" lon=\"2\"/>") + "<wpt lat=\"3\" lon=\"4\"/>",
       "Not well-formed XML: the document goes on after its end: <wpt>"},
      {"text after the root's end", Gpx("<wpt lat=\"1\" lon=\"2\"/>") + "\r\nmore\r\n",
       "Not well-formed XML: the document goes on after its end: more"},
  };
  for (const Case& c : cases) {
    TWaypointList list;
    // A point that is there beforehand lets the count of 1 below show both that nothing was added
    // and that the list was not cleared.
    AddWaypoint(list, 0, 0);
    std::string error;
    EXPECT_EQ(ReadWaypointsGpxText(list, c.text, &error), 1) << c.what;
    // Only the start of the message is compared, so whatever detail follows it may differ.
    EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.what << ": " << error;
    EXPECT_EQ(list.Count(), 1u) << c.what;
  }
}

// UTF-32 (with its mark, little end first), which pugixml reads: whole it is
// read; going on after its end it is refused like any other file.
TEST(GpxWaypointFile, Utf32FilesAreReadAndKeepTheRuleForTheirEnd) {
  // Turns each UTF-16 unit into four bytes, lowest first: U+00FC becomes FC 00 00 00. This holds
  // only for characters up to U+FFFF, since a surrogate pair would come out as two separate
  // values. The mark needs its length of 4 given, as a plain C string would end at its first zero
  // byte.
  const auto utf32 = [](const std::u16string& text) {
    std::string bytes("\xFF\xFE\0\0", 4);
    for (const char16_t c : text) bytes += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8), '\0', '\0'};
    return bytes;
  };
  // The line end after the root is part of the test: blanks there do not count as the document
  // going on.
  const std::u16string whole = u"<?xml version=\"1.0\" encoding=\"UTF-32\"?><gpx><wpt lat=\"1\" lon=\"2\"><name>M\u00FChle</name>"
                               u"</wpt></gpx>\r\n";
  TWaypointList list;
  std::string error;
  ASSERT_EQ(ReadWaypointsGpxText(list, utf32(whole), &error), 0) << error;
  ASSERT_EQ(list.Count(), 1u);
  EXPECT_EQ(GetWaypoint(list, 0).Name, u"M\u00FChle");
  // The added word comes after that line end, and the message names the word without the blanks
  // before it.
  EXPECT_EQ(ReadWaypointsGpxText(list, utf32(whole + u"more"), &error), 1);
  EXPECT_EQ(error, "Not well-formed XML: the document goes on after its end: more");
}

TEST(GpxWaypointFile, SaveAndLoad) {
  TempFolder folder;
  // Coordinates with a seventh decimal, which the file cannot hold: -47.0000004 is written as
  // -47.000000 and is off by 4e-7, within the 0.5e-6 allowed below.
  const std::vector<PointRow> points = {{"Gipfelkreuz", 47.4211234, 10.9863456}, {"Z\xFCrich", -47.0000004, -8.5}};
  ASSERT_EQ(SaveWaypointsGPX(ListOf(points), folder / "p.gpx"), 0);
  TWaypointList list;
  // Loading has to add behind this point, which keeps its automatic name P1.
  AddWaypoint(list, 0, 0);
  ASSERT_EQ(LoadWaypointsGPX(list, folder / "p.gpx"), 0);
  ExpectSamePoints({{"P1", 0, 0}, points[0], points[1]}, RowsOf(list), 0.5e-6);

  // Neither a file that is missing nor a folder that does not exist may change the list, which
  // still holds its three points at the end.
  TWaypointFileError error;
  EXPECT_EQ(LoadWaypointsGPX(list, folder / "missing.gpx", &error), 1);
  EXPECT_FALSE(error.message.empty());
  EXPECT_EQ(SaveWaypointsGPX(list, folder / "missing" / "p.gpx", &error), 1);
  EXPECT_EQ(list.Count(), 3u);
}

}  // namespace
}  // namespace zelkor
