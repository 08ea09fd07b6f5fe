// A generator of pocket-query-style cache GPX files (GPX 1.0 with the
// Groundspeak extension) for the reader's tests and benchmark, with the list
// of (code, lat, lon, cache name) a correct reader must give. Names mix
// entities, numeric references, 2-, 3- and 4-byte UTF-8; some caches carry
// travel bugs (whose names must never win) and empty elements.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zelkor::test {

// Each cache's GPX text and its expected row are built from the same drawn values, so a test can
// compare what a reader returns with the rows directly. The generator escapes nothing itself:
// every name part comes as a pair, its XML spelling going into the file and its plain meaning into
// the row. Everything stays text, coordinates included, so equality means the same characters and
// not merely the same number.
struct CacheRow {
  std::string code, lat, lon, name;  // name as UTF-8
  bool operator==(const CacheRow&) const = default;
};

enum class GpxSpelling {
  kSpaced,   // empty elements as <x />, double quotes
  kCompact,  // empty elements as <x/>
  kExotic,   // comments, CDATA, tabs, single quotes, a DOCTYPE and PIs
};

struct PocketQuery {
  std::string gpx;
  std::vector<CacheRow> caches;
};

// Seed and cache count alone decide the rows: the spelling changes only the markup and takes no
// random numbers, so all three spellings of one seed must read back as the same list. Keep the
// draws unconditional and in order (latitude, longitude, two name parts) or that breaks.
inline PocketQuery MakePocketQuery(int cache_count, int logs_per_cache, uint32_t seed, GpxSpelling spelling) {
  // Each name: how the file writes it, what it means.
  struct NamePart {
    const char* xml;
    const char* text;
  };
  // Both columns of an entry must mean the same text. Some literals are split because a hex escape
  // takes every hex digit that follows: without the split, the "e" after \x9F would become part of
  // the escape.
  static const NamePart kParts[] = {
      {"M\xC3\xBChle", "M\xC3\xBChle"},
      {"Tom &amp; Jerry", "Tom & Jerry"},
      {"Stra\xC3\x9F" "e", "Stra\xC3\x9F" "e"},
      {"&#8364;uro", "\xE2\x82\xAC" "uro"},
      {"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"&quot;Old&quot; Oak", "\"Old\" Oak"},
      {"Caf&#xE9;", "Caf\xC3\xA9"},
      {"&lt;Bridge&gt;", "<Bridge>"},
      {"Fox \xF0\x9F\xA6\x8A", "Fox \xF0\x9F\xA6\x8A"},
      {"Quarry", "Quarry"},
      {"Bl&#229;b&#230;r", "Bl\xC3\xA5" "b\xC3\xA6r"},
  };
  std::mt19937 random(seed);
  const bool compact = spelling == GpxSpelling::kCompact;
  const bool exotic = spelling == GpxSpelling::kExotic;
  const char* empty_end = compact ? "/>" : " />";
  const char q = exotic ? '\'' : '"';
  PocketQuery out;
  std::string& g = out.gpx;
  g += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
  // The quoted ">" and the brackets catch a reader that ends the DOCTYPE at the first ">" it
  // meets.
  if (exotic) g += "<!DOCTYPE gpx [ <!ENTITY unused \"x>y\"> ]>\r\n<?pocket-query generator=\"test\"?>\r\n";
  g += "<gpx xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
       "version=\"1.0\" creator=\"Zelkor test generator\" "
       "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/0 http://www.topografix.com/GPX/1/0/gpx.xsd "
       "http://www.groundspeak.com/cache/1/0/1 http://www.groundspeak.com/cache/1/0/1/cache.xsd\" "
       "xmlns=\"http://www.topografix.com/GPX/1/0\">\r\n";
  // This name stands outside any waypoint, so it must not be taken for a cache's code.
  g += "  <name>Pocket Query</name>\r\n  <desc>Geocache file generated for tests</desc>\r\n"
       "  <author>Zelkor</author>\r\n  <email>test@example.org</email>\r\n"
       "  <time>2011-11-28T10:05:00.0000000-08:00</time>\r\n  <keywords>cache, geocache</keywords>\r\n";
  g += "  <bounds minlat=\"47\" minlon=\"7\" maxlat=\"49\" maxlon=\"9\"" + std::string(empty_end) + "\r\n";
  for (int i = 0; i < cache_count; ++i) {
    CacheRow row;
    char buffer[64];
    // Steps of 7 in hex give distinct codes with letters among the digits: GC1000, GC1007, GC100E.
    std::snprintf(buffer, sizeof buffer, "GC%X", 0x1000 + i * 7);
    row.code = buffer;
    // The remainder is 0 to 1999999, so latitudes run from 47.000000 to 48.999999, within the
    // bounds written above.
    std::snprintf(buffer, sizeof buffer, "%.6f", 47.0 + (random() % 2000000) / 1e6);
    row.lat = buffer;
    std::snprintf(buffer, sizeof buffer, "%.6f", 7.0 + (random() % 2000000) / 1e6);
    row.lon = buffer;
    const NamePart& a = kParts[random() % std::size(kParts)];
    const NamePart& b = kParts[random() % std::size(kParts)];
    // The index at the end keeps names distinct even when two caches draw the same parts.
    std::string name_xml = std::string(a.xml) + " " + b.xml + " " + std::to_string(i);
    row.name = std::string(a.text) + " " + b.text + " " + std::to_string(i);
    // CDATA takes the plain text, since entities are not expanded inside it; a "]]>" in the name
    // would end the section early.
    const bool cdata_name = exotic && i % 3 == 0 && row.name.find("]]>") == std::string::npos;
    if (cdata_name) name_xml = "<![CDATA[" + row.name + "]]>";
    const bool travel_bugs = i % 4 == 1;
    const std::string ind = exotic ? "\t" : "  ";
    // The line must start from the std::string: adding the char q to a bare literal would move a
    // pointer instead of appending a quote.
    g += ind + "<wpt lat=" + q + row.lat + q + " lon=" + q + row.lon + q + ">\r\n";
    if (exotic && i % 2 == 0) g += ind + ind + "<!-- a comment <wpt> inside -->\r\n";
    g += ind + ind + "<time>2010-05-01T07:00:00</time>\r\n";
    g += ind + ind + "<name>" + row.code + "</name>\r\n";
    // Here the name is followed by more text, so this element never equals the expected name;
    // urlname and groundspeak:name do.
    g += ind + ind + "<desc>" + name_xml + " by Owner, Traditional Cache (1.5/2)</desc>\r\n";
    g += ind + ind + "<url>https://www.example.org/seek/cache_details.aspx?wp=" + row.code + "</url>\r\n";
    g += ind + ind + "<urlname>" + name_xml + "</urlname>\r\n";
    g += ind + ind + "<sym>Geocache</sym>\r\n" + ind + ind + "<type>Geocache|Traditional Cache</type>\r\n";
    g += ind + ind + "<groundspeak:cache id=\"" + std::to_string(1000 + i) +
         "\" available=\"True\" archived=\"False\" xmlns:groundspeak=\"http://www.groundspeak.com/cache/1/0/1\">\r\n";
    const std::string in = ind + ind + ind;
    g += in + "<groundspeak:name>" + name_xml + "</groundspeak:name>\r\n";
    g += in + "<groundspeak:placed_by>Owner &amp; Co</groundspeak:placed_by>\r\n";
    g += in + "<groundspeak:owner id=\"42\">Owner</groundspeak:owner>\r\n";
    g += in + "<groundspeak:type>Traditional Cache</groundspeak:type>\r\n";
    g += in + "<groundspeak:container>Small</groundspeak:container>\r\n";
    // Caches 2, 5, 8 and so on get the empty element; cache 5 also carries a travel bug, so both
    // cases meet in one waypoint.
    if (i % 3 == 2) {
      g += in + "<groundspeak:attributes" + empty_end + "\r\n";
    } else {
      g += in + "<groundspeak:attributes>\r\n" + in +
           "  <groundspeak:attribute id=\"6\" inc=\"1\">Recommended for kids</groundspeak:attribute>\r\n" + in +
           "</groundspeak:attributes>\r\n";
    }
    g += in + "<groundspeak:difficulty>1.5</groundspeak:difficulty>\r\n";
    g += in + "<groundspeak:terrain>2</groundspeak:terrain>\r\n";
    g += in + "<groundspeak:country>Germany</groundspeak:country>\r\n";
    g += in + "<groundspeak:state>Hessen</groundspeak:state>\r\n";
    g += in + "<groundspeak:short_description html=\"True\">&lt;p&gt;A short walk &amp; a view.&lt;/p&gt;"
              "</groundspeak:short_description>\r\n";
    g += in + "<groundspeak:long_description html=\"True\">";
    for (int k = 0; k < 8; ++k) g += "&lt;p&gt;Follow the path past the M\xC3\xBChle; look for the stones.&lt;/p&gt;";
    g += "</groundspeak:long_description>\r\n";
    g += in + "<groundspeak:encoded_hints>Haqre gur ebbg</groundspeak:encoded_hints>\r\n";
    g += in + "<groundspeak:logs>\r\n";
    for (int k = 0; k < logs_per_cache; ++k) {
      // Log ids stay unique only up to 100 logs per cache: log 100 of cache 0 would share its id
      // with log 0 of cache 1.
      g += in + "  <groundspeak:log id=\"" + std::to_string(i * 100 + k) + "\">\r\n";
      // The remainder keeps the day to one digit after the fixed 0: k = 8 gives 09, k = 9 starts
      // again at 01.
      g += in + "    <groundspeak:date>2010-06-0" + std::to_string(1 + k % 9) + "T19:00:00Z</groundspeak:date>\r\n";
      g += in + "    <groundspeak:type>Found it</groundspeak:type>\r\n";
      g += in + "    <groundspeak:finder id=\"7\">Finder " + std::to_string(k) + "</groundspeak:finder>\r\n";
      g += in + "    <groundspeak:text encoded=\"False\">TFTC &amp; greetings from the " + std::string(b.xml) +
           "! Found it after a long search.</groundspeak:text>\r\n";
      g += in + "  </groundspeak:log>\r\n";
    }
    g += in + "</groundspeak:logs>\r\n";
    if (travel_bugs) {
      // The bug's name uses the same tag as the cache's own and comes after it, so a reader that
      // keeps the last match, whatever its parent, returns the wrong name.
      g += in + "<groundspeak:travelbugs>\r\n" + in + "  <groundspeak:travelbug id=\"9\" ref=\"TB1234\">\r\n" + in +
           "    <groundspeak:name>Travel bug " + std::to_string(i) + "</groundspeak:name>\r\n" + in +
           "  </groundspeak:travelbug>\r\n" + in + "</groundspeak:travelbugs>\r\n";
    } else {
      g += in + "<groundspeak:travelbugs" + empty_end + "\r\n";
    }
    g += ind + ind + "</groundspeak:cache>\r\n" + ind + "</wpt>\r\n";
    out.caches.push_back(row);
  }
  g += "</gpx>\r\n";
  return out;
}

// The smallest cache GPX file of waypoints of these codes (name "Cache <code>",
// all at 50.5, 8.5).
inline std::string GpxOfCodes(const std::vector<std::string>& codes) {
  std::string body;
  // Codes go in unescaped, so they must hold no "&" or "<". Repeated codes each get a waypoint,
  // and an empty list gives a gpx element without any.
  for (const std::string& code : codes)
    body += "<wpt lat=\"50.5\" lon=\"8.5\"><name>" + code + "</name><desc>Cache " + code + "</desc></wpt>";
  return "<?xml version=\"1.0\"?><gpx>" + body + "</gpx>";
}

}  // namespace zelkor::test
