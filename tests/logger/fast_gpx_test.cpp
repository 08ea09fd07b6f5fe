// The streaming cache GPX reader: every cache of a generated pocket query in
// three spellings, the XML it must read as XML defines it, its limits and its
// progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "field/fast_gpx.h"
#include "field/fast_xml.h"
#include "framework/file_error.h"
#include "tests/core/temp_folder.h"
#include "tests/logger/logger_test_support.h"

namespace zelkor {
namespace {

using test::CacheRow;
using test::GpxSpelling;

TEST(FastGpx, ReadsEveryCacheWithItsOwnNameInEverySpelling) {
  for (const auto spelling : {GpxSpelling::kSpaced, GpxSpelling::kCompact, GpxSpelling::kExotic}) {
    const auto query = test::MakePocketQuery(60, 2, 7, spelling);
    EXPECT_EQ(query.caches, test::ReadCachesFromText(query.gpx)) << static_cast<int>(spelling);
  }
}

// One wpt around the given inner XML, with the name GC1.
std::string OneCache(const std::string& inner) {
  return "<gpx><wpt lat=\"1.5\" lon=\"2.5\"><name>GC1</name>" + inner + "</wpt></gpx>";
}

TEST(FastGpx, CacheNameCases) {
  const struct {
    const char* what;
    std::string gpx;
    std::string name;
  } cases[] = {
      {"desc alone", OneCache("<desc>Plain</desc>"), "Plain"},
      {"cache name wins over desc", OneCache("<desc>D</desc><groundspeak:cache><groundspeak:name>N</groundspeak:name>"
                                             "</groundspeak:cache>"),
       "N"},
      {"desc after the cache name does not win",
       OneCache("<groundspeak:cache><groundspeak:name>N</groundspeak:name></groundspeak:cache><desc>D</desc>"), "N"},
      {"travel bug name never wins",
       OneCache("<groundspeak:cache><groundspeak:name>N</groundspeak:name><groundspeak:travelbugs>"
                "<groundspeak:travelbug><groundspeak:name>TB</groundspeak:name></groundspeak:travelbug>"
                "</groundspeak:travelbugs></groundspeak:cache>"),
       "N"},
      {"named and numeric entities", OneCache("<desc>A &amp; B &lt;&gt; &quot;&apos; &#228;&#xE4;&#X41;</desc>"),
       "A & B <> \"' \xC3\xA4\xC3\xA4&#X41;"},
      {"unknown and broken entities stay", OneCache("<desc>&nbsp; &#0; &#xD800; & x &amp</desc>"),
       "&nbsp; &#0; &#xD800; & x &amp"},
      {"CDATA as it stands, joined to text", OneCache("<desc>a <![CDATA[<b>&amp;]]]]> c</desc>"), "a <b>&amp;]] c"},
      {"comment inside text", OneCache("<desc>a<!-- <wpt> -->b</desc>"), "ab"},
      {"tabs and line ends trimmed", OneCache("<desc>\t\r\n Name\t \r\n</desc>"), "Name"},
      {"empty element inside", OneCache("<groundspeak:cache><x/><groundspeak:attributes/><groundspeak:name>N"
                                        "</groundspeak:name></groundspeak:cache>"),
       "N"},
      {"text after slash and question mark", OneCache("<desc>/?>x</desc>"), "/?>x"},
  };
  for (const auto& c : cases) {
    const auto rows = test::ReadCachesFromText(c.gpx);
    ASSERT_EQ(1u, rows.size()) << c.what;
    EXPECT_EQ(c.name, rows[0].name) << c.what;
    EXPECT_EQ("GC1", rows[0].code) << c.what;
  }
}

// Caches, their parking and stages, and a waypoint with neither name nor
// desc, one after the other: each keeps its own name; a cache's name never
// hides the desc of a plain waypoint after it.
TEST(FastGpx, EachKindOfWaypointInAMixedFileKeepsItsOwnName) {
  const auto cache = [](const std::string& code, const std::string& name) {
    return "<wpt lat=\"1\" lon=\"2\"><name>" + code + "</name><desc>" + name +
           " by Owner</desc><groundspeak:cache><groundspeak:name>" + name + "</groundspeak:name></groundspeak:cache></wpt>";
  };
  const auto plain = [](const std::string& code, const std::string& desc) {
    return "<wpt lat=\"1\" lon=\"2\"><name>" + code + "</name>" + (desc.empty() ? "" : "<desc>" + desc + "</desc>") +
           "</wpt>";
  };
  const auto rows = test::ReadCachesFromText("<gpx>" + cache("GC12345", "Old Mill") + plain("PK12345", "Parking") +
                                             plain("S112345", "Stage 1") + cache("GC23456", "New Mill") +
                                             plain("PK23456", "") + plain("S223456", "Stage 2") + "</gpx>");
  std::vector<std::string> names;
  for (const CacheRow& row : rows) names.push_back(row.code + "=" + row.name);
  EXPECT_EQ((std::vector<std::string>{"GC12345=Old Mill", "PK12345=Parking", "S112345=Stage 1", "GC23456=New Mill",
                                      "PK23456=", "S223456=Stage 2"}),
            names);
}

TEST(FastGpx, AttributesQuotesAndEntities) {
  const auto rows = test::ReadCachesFromText(
      "<gpx><wpt\tlon = '2.5'\r\nlat=\"1&#46;5\" other='x\"y'><name>GC1</name></wpt>"
      "<wpt lat=\"3\" lon=\"4\"/></gpx>");
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ("1.5", rows[0].lat);
  EXPECT_EQ("2.5", rows[0].lon);
  // An empty wpt element is a waypoint too, without a name.
  EXPECT_EQ("3", rows[1].lat);
  EXPECT_EQ("", rows[1].code);
}

TEST(FastGpx, WaypointWithoutTimeKeepsThePreviousTime) {
  std::vector<std::string> times;
  TFastGroundspeakGPX reader;
  reader.OnWaypoint = [&](const TFastWaypoint& w) { times.push_back(w.Time); };
  reader.LoadFromText("<gpx><wpt><time>T1</time></wpt><wpt></wpt></gpx>");
  EXPECT_EQ((std::vector<std::string>{"T1", "T1"}), times);
}

TEST(FastGpx, LimitsOnOutsideInput) {
  // A text beyond the cap keeps its first 10239 bytes.
  const std::string long_text(20000, 'x');
  auto rows = test::ReadCachesFromText(OneCache("<desc>" + long_text + "</desc>"));
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ(std::string(TFastXML::kMaxTextLength, 'x'), rows[0].name);

  // Nesting beyond the stack's depth does not lose the waypoint around it.
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += "<d>";
  deep += "<desc>deep</desc>";
  for (int i = 0; i < 100; ++i) deep += "</d>";
  rows = test::ReadCachesFromText(OneCache(deep + "<desc>Top</desc>"));
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ("Top", rows[0].name);

  // Cut off anywhere, a file never reports a half waypoint and never fails,
  // and it is whole only once its root's end tag is.
  const auto query = test::MakePocketQuery(2, 0, 1, GpxSpelling::kExotic);
  const size_t whole_from = query.gpx.rfind("</gpx>") + 6;
  for (size_t cut = 0; cut <= query.gpx.size(); cut += (cut + 11 < whole_from ? 11 : 1)) {
    rows = test::ReadCachesFromText(std::string_view(query.gpx).substr(0, cut));
    ASSERT_LE(rows.size(), 2u);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(query.caches[i], rows[i]);
    TFastGroundspeakGPX reader;
    EXPECT_TRUE(reader.LoadFromText(std::string_view(query.gpx).substr(0, cut)));
    EXPECT_EQ(cut >= whole_from, reader.DocumentComplete()) << cut;
  }
}

class RecordingHandler : public TFastXmlHandler {
 public:
  void XmlTag(std::string_view name) override { events.push_back("tag " + std::string(name)); }
  void XmlAttribute(std::string_view name, std::string_view value) override {
    events.push_back("attr " + std::string(name) + "=" + std::string(value));
  }
  void XmlText(std::string_view text) override { events.push_back("text " + std::string(text)); }
  bool XmlProgress(int32_t percent) override {
    percents.push_back(percent);
    return percent < stop_at;
  }
  std::vector<std::string> events;
  std::vector<int32_t> percents;
  int32_t stop_at = 101;
};

TEST(FastXml, EventsOfEachKindOfMarkup) {
  RecordingHandler h;
  TFastXML().ParseText(
      "<?xml version='1.0'?><!DOCTYPE a [<!ELEMENT a ANY>]><a k=\"v\"><!--c--><b/>\n  t &amp; u\n<c x='1' />"
      "<?pi x?></a>",
      h);
  const std::vector<std::string> expected = {"tag a",   "attr k=v", "tag b", "tag /b",  "text t & u\n",
                                             "tag c",   "attr x=1", "tag /c", "tag /a"};
  EXPECT_EQ(expected, h.events);
  EXPECT_EQ(std::vector<int32_t>{100}, h.percents);
}

TEST(FastXml, FileProgressRisesToHundredAndCanStop) {
  test::TempFolder folder;
  const auto query = test::MakePocketQuery(200, 5, 3, GpxSpelling::kSpaced);
  ASSERT_GT(query.gpx.size(), 4 * TFastXML::kBufferSize);
  folder.Write("pq.gpx", query.gpx);

  RecordingHandler all;
  EXPECT_TRUE(TFastXML().Parse(folder / "pq.gpx", all));
  ASSERT_FALSE(all.percents.empty());
  EXPECT_EQ(100, all.percents.back());
  EXPECT_LE(all.percents.size(), 101u);
  for (size_t i = 1; i < all.percents.size(); ++i) EXPECT_GT(all.percents[i], all.percents[i - 1]);

  RecordingHandler stopped;
  stopped.stop_at = 30;
  EXPECT_FALSE(TFastXML().Parse(folder / "pq.gpx", stopped));
  EXPECT_LT(stopped.events.size(), all.events.size() / 2);
  // The step that said stop is the last one reported: no 100 after it.
  ASSERT_FALSE(stopped.percents.empty());
  EXPECT_GE(stopped.percents.back(), 30);
  EXPECT_EQ(1, std::count_if(stopped.percents.begin(), stopped.percents.end(), [](int32_t p) { return p >= 30; }));

  EXPECT_EQ(query.caches, test::ReadCachesFromFile(folder / "pq.gpx"));

  folder.Write("empty.gpx", "");
  RecordingHandler empty;
  EXPECT_TRUE(TFastXML().Parse(folder / "empty.gpx", empty));
  EXPECT_EQ(std::vector<int32_t>{100}, empty.percents);
  EXPECT_TRUE(empty.events.empty());

  RecordingHandler missing;
  EXPECT_THROW(TFastXML().Parse(folder / "missing.gpx", missing), FileException);
}

TEST(FastGpx, HandlerExceptionEndsTheLoad) {
  const auto query = test::MakePocketQuery(5, 0, 1, GpxSpelling::kSpaced);
  int seen = 0;
  TFastGroundspeakGPX reader;
  reader.OnWaypoint = [&](const TFastWaypoint&) {
    if (++seen == 2) throw std::runtime_error("stop");
  };
  EXPECT_THROW(reader.LoadFromText(query.gpx), std::runtime_error);
  EXPECT_EQ(2, seen);
}

TEST(FastGpx, ElementNumbers) {
  TFastGroundspeakGPX reader;
  EXPECT_EQ(1, reader.IndexOfName("?xml"));
  EXPECT_EQ(20, reader.IndexOfName("groundspeak:name"));
  EXPECT_EQ(37, reader.IndexOfName("wpt"));
  EXPECT_EQ(-1, reader.IndexOfName("WPT"));
}

// Each cap on outside input at its edge: a name, an attribute value or a
// text of exactly the cap is kept whole, one byte more is cut to the cap.
TEST(FastXml, CapsKeepTheirWholeLengthAndCutOneMore) {
  constexpr size_t kName = TFastXML::kMaxNameLength, kText = TFastXML::kMaxTextLength;
  for (const size_t extra : {size_t{0}, size_t{1}}) {
    const std::string name(kName + extra, 'n'), value(kName + extra, 'v'), text(kText + extra, 't');
    RecordingHandler h;
    TFastXML().ParseText("<a><" + name + " k='" + value + "'>" + text + "</" + name + "></a>", h);
    const std::vector<std::string> expected = {"tag a",
                                               "tag " + name.substr(0, kName),
                                               "attr k=" + value.substr(0, kName),
                                               "text " + text.substr(0, kText),
                                               "tag /" + name.substr(0, kName),
                                               "tag /a"};
    EXPECT_EQ(expected, h.events) << extra;
  }
}

// Nesting up to the stack's depth and one past it: the waypoint's own
// elements around the nesting are read either way.
TEST(FastGpx, NestingAtTheStacksDepthAndOnePast) {
  // gpx and wpt take two places: the nested elements fill the rest, or one more.
  for (const int nested : {TFastGPX::kMaxDepth - 2, TFastGPX::kMaxDepth - 1}) {
    std::string deep;
    for (int i = 0; i < nested; ++i) deep += "<d>";
    for (int i = 0; i < nested; ++i) deep += "</d>";
    const auto rows = test::ReadCachesFromText(OneCache(deep + "<desc>Top</desc>"));
    ASSERT_EQ(1u, rows.size()) << nested;
    EXPECT_EQ("GC1", rows[0].code) << nested;
    EXPECT_EQ("Top", rows[0].name) << nested;
  }
}

// Whole documents, cut-off ones and ones that go on after their end (the
// start tag or the text that follows the root is named).
TEST(FastXml, WholeDocumentsAndCutOffOnes) {
  const struct {
    const char* xml;
    bool complete;
    const char* trailing;
  } cases[] = {
      {"<a><b/></a>", true, ""},
      {"<a/>", true, ""},
      {"<?xml version='1.0'?>\n<!-- c --><a x='1'>t</a>\r\n<!-- end -->\n", true, ""},
      {"<a>t</a>\r\n<?pi x?>\t \n", true, ""},
      {"<a><a></a></a>", true, ""},
      {"", false, ""},
      {"<?xml version='1.0'?>", false, ""},
      {"<a><b/>", false, ""},
      {"<a><b/></a", false, ""},
      {"<a><b/><", false, ""},
      {"<a x='1", false, ""},
      {"<a><b", false, ""},
      {"<a>t</a><!-- c", false, ""},
      {"<a>t</a><?pi", false, ""},
      {"<a><![CDATA[x</a>", false, ""},
      {"<a>t</a><b>", false, "<b>"},  // a second root left open
      {"<a>t</a><b/>", false, "<b>"},
      {"<a>t</a>\r\n<b>u</b>\r\n", false, "<b>"},
      {"<a>t</a>\r\n<!-- c -->\r\n<b x='1'/>", false, "<b>"},
      {"<a>t</a>more\r\nlines", false, "more"},
      {"<a/> more", false, "more"},
      // An inner element named like the root closes nothing.
      {"<gpx><wpt><extensions><gpx/></extensions></wpt>", false, ""},
      {"<gpx><wpt><extensions><gpx>x</gpx></extensions>", false, ""},
      {"<gpx><wpt><extensions><gpx /></extensions></wpt></gpx>", true, ""},
      {"<gpx><gpx></gpx>", false, ""},
  };
  for (const auto& c : cases) {
    RecordingHandler h;
    TFastXML xml;
    EXPECT_TRUE(xml.ParseText(c.xml, h)) << c.xml;
    EXPECT_EQ(c.complete, xml.DocumentComplete()) << c.xml;
    EXPECT_EQ(c.trailing, xml.TrailingContent()) << c.xml;
  }
}

// UTF-16 (with a mark in either byte order, or without one as the XML
// declaration starts it) reads as the same document in UTF-8, characters
// beyond the first plane included, from a text and from a file; a surrogate
// without its other half reads as U+FFFD.
TEST(FastXml, Utf16DocumentsReadAsTheirUtf8) {
  const std::u16string doc = u"<?xml version='1.0' encoding='UTF-16'?><a k='\u00E4'>M\u00FCnchen \U0001F332 &#x20AC;</a>";
  const std::vector<std::string> expected = {"tag a", "attr k=\xC3\xA4",
                                             "text M\xC3\xBCnchen \xF0\x9F\x8C\xB2 \xE2\x82\xAC", "tag /a"};
  const auto bytes = [](std::u16string_view text, bool little, std::string_view mark) {
    std::string out(mark);
    for (char16_t unit : text) {
      const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
      out += little ? std::string{low, high} : std::string{high, low};
    }
    return out;
  };
  test::TempFolder folder;
  for (const std::string& file : {bytes(doc, true, "\xFF\xFE"), bytes(doc, false, "\xFE\xFF"), bytes(doc, true, ""),
                                  bytes(doc, false, "")}) {
    RecordingHandler from_text;
    TFastXML xml;
    EXPECT_TRUE(xml.ParseText(file, from_text));
    EXPECT_EQ(expected, from_text.events);
    EXPECT_TRUE(xml.DocumentComplete());
    folder.Write("a.xml", file);
    RecordingHandler from_file;
    EXPECT_TRUE(xml.Parse(folder / "a.xml", from_file));
    EXPECT_EQ(expected, from_file.events);
    EXPECT_TRUE(xml.DocumentComplete());
  }
  RecordingHandler broken;
  TFastXML xml;
  xml.ParseText(bytes(u"<a>x\xD800y\xDC00</a>", true, "\xFF\xFE") + "z", broken);
  EXPECT_EQ((std::vector<std::string>{"tag a", "text x\xEF\xBF\xBDy\xEF\xBF\xBD", "tag /a"}), broken.events);
  // An odd last byte is a file cut inside its last character, not content
  // after its end; so is the first half of a surrogate pair at the end.
  EXPECT_EQ("", xml.TrailingContent());
  EXPECT_FALSE(xml.DocumentComplete());
  for (const std::string& cut : {bytes(u"<a>x</a>", true, "\xFF\xFE") + "z", bytes(u"<a>x</a>\xD800", false, "\xFE\xFF")}) {
    RecordingHandler handler;
    xml.ParseText(cut, handler);
    EXPECT_EQ("", xml.TrailingContent());
    EXPECT_FALSE(xml.DocumentComplete());
    folder.Write("cut.xml", cut);
    xml.Parse(folder / "cut.xml", handler);
    EXPECT_EQ("", xml.TrailingContent());
    EXPECT_FALSE(xml.DocumentComplete());
  }
}

// The declarations that name an 8-bit encoding held, in any case and
// quoting, and the code page each stands for; those whose bytes tell what
// they are (UTF-8, UTF-16, none, a name only in a comment or a value, a
// byte-order mark before the declaration); and those that name an encoding
// not held, by the name as declared.
TEST(FastXml, DeclarationsOfAn8BitEncoding) {
  const struct {
    const char* start;
    const char* page;    // the code page read by, or none
    const char* unread;  // the encoding named and not read
  } cases[] = {
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><gpx/>", "Windows-1252", ""},
      {"<?xml version='1.0' encoding = 'windows-1252' ?>", "Windows-1252", ""},
      {"<?xml version=\"1.0\" encoding=\"Latin1\" standalone=\"yes\"?>", "Windows-1252", ""},
      {"<?xml version=\"1.0\" encoding=\"CP1252\"?>", "Windows-1252", ""},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>", "ISO-8859-15", ""},
      {"<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>", "ISO-8859-2", ""},
      {"<?xml version=\"1.0\" encoding='Windows-1250'?>", "Windows-1250", ""},
      {"<?xml version=\"1.0\" encoding=\"cp1251\"?>", "Windows-1251", ""},
      {"<?xml version=\"1.0\" encoding=\"koi8-r\"?>", "KOI8-R", ""},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "", ""},
      {"<?xml version=\"1.0\" encoding=\"utf-16\"?>", "", ""},
      {"<?xml version=\"1.0\" encoding=\"US-ASCII\"?>", "", ""},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-5\"?>", "", "ISO-8859-5"},
      {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", "", "Shift_JIS"},
      {"<?xml version=\"1.0\"?><!-- encoding=\"windows-1252\" -->", "", ""},
      {"<gpx creator=\"encoding='windows-1252'\">", "", ""},
      {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "", ""},
  };
  for (const auto& c : cases) {
    const TXmlDeclaredEncoding declared = DeclaredXmlEncoding(c.start);
    EXPECT_EQ(c.page, declared.page ? declared.page->name : "") << c.start;
    EXPECT_EQ(c.unread, declared.unread) << c.start;
  }
}

// A file in an encoding it declares and the reader does not hold is told
// once it holds a byte beyond ASCII, whose character only that encoding
// tells, wherever that byte stands (in the first buffer or far after it,
// from a text and from a file); over ASCII alone it is read as it stands.
TEST(FastXml, AnEncodingNotHeldIsToldOnceABytePastAsciiNeedsIt) {
  const std::string start = "<?xml version=\"1.0\" encoding=\"ISO-8859-5\"?><gpx>";
  const std::string filler = "<wpt lat=\"1\" lon=\"2\"><name>GC1</name></wpt>";
  std::string far;
  while (far.size() < 3 * TFastXML::kBufferSize) far += filler;
  const struct {
    const char* what;
    std::string file;
    std::string unread;
  } cases[] = {
      {"ASCII alone", start + filler + "</gpx>", ""},
      {"a byte beyond ASCII at once", start + "<wpt><name>\xBC</name></wpt></gpx>", "ISO-8859-5"},
      {"a byte beyond ASCII far on", start + far + "<wpt><name>\xBC</name></wpt></gpx>", "ISO-8859-5"},
  };
  test::TempFolder folder;
  for (const auto& c : cases) {
    RecordingHandler handler;
    TFastXML xml;
    EXPECT_TRUE(xml.ParseText(c.file, handler)) << c.what;
    EXPECT_EQ(c.unread, xml.UnreadEncoding()) << c.what;
    folder.Write("a.gpx", c.file);
    EXPECT_TRUE(xml.Parse(folder / "a.gpx", handler)) << c.what;
    EXPECT_EQ(c.unread, xml.UnreadEncoding()) << c.what;
  }
}

// What follows a document's end, as a message names it.
TEST(FastXml, TrailingContentAsTheUserCanReadIt) {
  const struct {
    std::string what;
    std::u16string named;
  } cases[] = {
      {"<wpt>", u"<wpt>"},
      {"more text", u"more text"},
      {"caf\xE9", u"caf\u00E9"},
      {"caf\xC3\xA9 au lait", u"caf\u00E9 au lait"},
      {std::string(20, '\0'), u"U+0000"},
      {"\xEF\xBB\xBF", u"U+FEFF"},
      {"\xE2\x80\x8Bx", u"U+200B"},
      {"ab\x01" "cd", u"ab"},
      {"twenty-one characters", u"twenty-one character"},
      {"more than twenty characters", u"more than twenty cha"},
      {"\xF0\x9F\x8C\xB2 tree", u"\U0001F332 tree"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.named, XmlTrailingText(c.what)) << c.what;
}

}  // namespace
}  // namespace zelkor
