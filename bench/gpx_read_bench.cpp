// The streaming cache GPX reader against expat (streaming, the same 64 KiB
// read buffer) and libxml2's xmlTextReader on a generated pocket query of
// about 100 MB. Every contestant does the same work: per wpt the code, lat,
// lon and the cache's own name (groundspeak:name inside groundspeak:cache,
// else desc), entities decoded, texts trimmed, kept in a list. A correctness
// gate comes first (every list equal, also on the other spellings); then the
// rounds run the contestants in turn and the medians are compared. Peak
// memory is measured per contestant in a fresh process of this program.
//
//   BENCH gpx-read ours=<s> peer=expat:<s> ratio=<ours/peer> mb_s=<ours> rss=<ours KB> peer_rss=<KB>
#include <expat.h>
#include <libxml/xmlreader.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_peak_memory.h"
#include "bench/bench_peer_timing.h"
#include "field/fast_gpx.h"
#include "tests/logger/pocket_query.h"

namespace {

using zelkor::test::CacheRow;
constexpr size_t kBuffer = 64 * 1024;

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Where the rows go: a list (timing, correctness gate) or, when measuring
// memory, only a count and a checksum, so the figure is the reader's own.
bool keep_rows = true;
size_t rows_seen = 0;
uint64_t rows_checksum = 0;

void Keep(std::vector<CacheRow>& rows, CacheRow row) {
  if (keep_rows) {
    rows.push_back(std::move(row));
    return;
  }
  ++rows_seen;
  for (const std::string* s : {&row.code, &row.lat, &row.lon, &row.name})
    for (unsigned char c : *s) rows_checksum = (rows_checksum ^ c) * 1099511628211ull;
}

std::vector<CacheRow> Ours(const std::string& file) {
  std::vector<CacheRow> rows;
  zelkor::TFastGroundspeakGPX reader;
  reader.OnWaypoint = [&](const zelkor::TFastWaypoint& w) { Keep(rows, {w.Name, w.Lat, w.Lon, w.Desc}); };
  reader.LoadFromFile(file);
  return rows;
}

// What both peers share: an element stack and the texts of the current wpt.
struct Collector {
  enum Kind { kOther, kWpt, kName, kDesc, kCache, kCacheName };
  std::vector<Kind> stack;
  CacheRow row;
  std::string text;
  bool has_cache_name = false;
  std::vector<CacheRow> rows;

  Kind Parent(size_t up) const { return stack.size() > up ? stack[stack.size() - 1 - up] : kOther; }
  void Start(const char* name, const char* lat, const char* lon) {
    Kind k = kOther;
    if (!std::strcmp(name, "wpt")) {
      k = kWpt;
      row = CacheRow{"", lat ? Trim(lat) : "", lon ? Trim(lon) : "", ""};
      has_cache_name = false;
    } else if (Parent(0) == kWpt && !std::strcmp(name, "name")) {
      k = kName;
    } else if (Parent(0) == kWpt && !std::strcmp(name, "desc")) {
      k = kDesc;
    } else if (Parent(0) == kWpt && !std::strcmp(name, "groundspeak:cache")) {
      k = kCache;
    } else if (Parent(0) == kCache && !std::strcmp(name, "groundspeak:name")) {
      k = kCacheName;
    }
    stack.push_back(k);
    text.clear();
  }
  void Text(const char* s, size_t n) {
    const Kind k = Parent(0);
    if (k == kName || k == kDesc || k == kCacheName) text.append(s, n);
  }
  void End() {
    const Kind k = Parent(0);
    if (k == kName) row.code = Trim(text);
    if (k == kDesc && !has_cache_name) row.name = Trim(text);
    if (k == kCacheName) {
      row.name = Trim(text);
      has_cache_name = true;
    }
    if (k == kWpt) Keep(rows, row);
    stack.pop_back();
    text.clear();
  }
};

std::vector<CacheRow> Expat(const std::string& file) {
  Collector c;
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetUserData(parser, &c);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        const char *lat = nullptr, *lon = nullptr;
        for (int i = 0; attributes[i]; i += 2) {
          if (!std::strcmp(attributes[i], "lat")) lat = attributes[i + 1];
          if (!std::strcmp(attributes[i], "lon")) lon = attributes[i + 1];
        }
        static_cast<Collector*>(data)->Start(name, lat, lon);
      },
      [](void* data, const XML_Char*) { static_cast<Collector*>(data)->End(); });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int n) {
    static_cast<Collector*>(data)->Text(s, static_cast<size_t>(n));
  });
  FILE* f = std::fopen(file.c_str(), "rb");
  for (;;) {
    void* buffer = XML_GetBuffer(parser, kBuffer);
    const size_t n = std::fread(buffer, 1, kBuffer, f);
    if (XML_ParseBuffer(parser, static_cast<int>(n), n == 0) == XML_STATUS_ERROR) break;
    if (n == 0) break;
  }
  std::fclose(f);
  XML_ParserFree(parser);
  return c.rows;
}

std::vector<CacheRow> LibXml2Reader(const std::string& file) {
  Collector c;
  FILE* f = std::fopen(file.c_str(), "rb");
  xmlTextReaderPtr reader = xmlReaderForIO(
      [](void* context, char* buffer, int len) {
        return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(len), static_cast<FILE*>(context)));
      },
      nullptr, f, nullptr, nullptr, XML_PARSE_HUGE);
  while (xmlTextReaderRead(reader) == 1) {
    const int type = xmlTextReaderNodeType(reader);
    if (type == XML_READER_TYPE_ELEMENT) {
      const auto* name = reinterpret_cast<const char*>(xmlTextReaderConstName(reader));
      xmlChar* lat = nullptr;
      xmlChar* lon = nullptr;
      if (!std::strcmp(name, "wpt")) {
        lat = xmlTextReaderGetAttribute(reader, BAD_CAST "lat");
        lon = xmlTextReaderGetAttribute(reader, BAD_CAST "lon");
      }
      c.Start(name, reinterpret_cast<const char*>(lat), reinterpret_cast<const char*>(lon));
      xmlFree(lat);
      xmlFree(lon);
      if (xmlTextReaderIsEmptyElement(reader)) c.End();
    } else if (type == XML_READER_TYPE_END_ELEMENT) {
      c.End();
    } else if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
               type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE || type == XML_READER_TYPE_WHITESPACE) {
      const auto* value = reinterpret_cast<const char*>(xmlTextReaderConstValue(reader));
      c.Text(value, std::strlen(value));
    }
  }
  xmlFreeTextReader(reader);
  std::fclose(f);
  return c.rows;
}

std::vector<CacheRow> Run(const std::string& who, const std::string& file) {
  if (who == "ours") return Ours(file);
  if (who == "expat") return Expat(file);
  return LibXml2Reader(file);
}

// A pocket query of about `megabytes`, written in pieces so this process stays
// small: the header and footer of one generated file around the wpts of many.
void WriteBigFile(const std::string& path, size_t megabytes) {
  std::error_code error;
  if (std::filesystem::file_size(path, error) >= megabytes * 1000000 && !error) return;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const auto first = zelkor::test::MakePocketQuery(1, 5, 1, zelkor::test::GpxSpelling::kSpaced).gpx;
  const size_t body = first.find("  <wpt");
  out << first.substr(0, body);
  size_t written = body;
  for (uint32_t seed = 1; written < megabytes * 1000000; ++seed) {
    const auto part = zelkor::test::MakePocketQuery(500, 5, seed, zelkor::test::GpxSpelling::kSpaced).gpx;
    const std::string wpts = part.substr(body, part.rfind("</gpx>") - body);
    out << wpts;
    written += wpts.size();
  }
  out << "</gpx>\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--run") {
    keep_rows = false;
    Run(argv[2], argv[3]);
    if (rows_seen == 0) return 1;
    std::printf("%ld\n", zelkor::bench::OwnPeakKb());
    return 0;
  }
  const std::string folder = std::filesystem::temp_directory_path().string();
  const std::string big = folder + "/zelkor_bench_pocket_query_100mb.gpx";
  WriteBigFile(big, 100);

  // Correctness gate: the same list from everyone, on the big file and on the
  // spellings the big file does not contain.
  bool equal = true;
  for (const auto spelling : {zelkor::test::GpxSpelling::kCompact, zelkor::test::GpxSpelling::kExotic}) {
    const std::string small = folder + "/zelkor_bench_pocket_query_small.gpx";
    std::ofstream(small, std::ios::binary) << zelkor::test::MakePocketQuery(300, 3, 9, spelling).gpx;
    const auto expected = Ours(small);
    equal = equal && expected == Expat(small) && expected == LibXml2Reader(small) && expected.size() == 300;
  }
  const auto reference = Ours(big);
  equal = equal && reference == Expat(big) && reference == LibXml2Reader(big);
  if (!equal) {
    std::printf("BENCH gpx-read FAILED: the contestants' lists differ\n");
    return 1;
  }
  const double megabytes = static_cast<double>(std::filesystem::file_size(big)) / 1e6;

  std::vector<zelkor::bench::Contender> contenders = {
      {"ours", [&] { Ours(big); }, {}},
      {"expat", [&] { Expat(big); }, {}},
      {"libxml2-reader", [&] { LibXml2Reader(big); }, {}},
  };
  zelkor::bench::MeasureInRounds(contenders, 5);  // its warm-up round fills the page cache
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const double ours = zelkor::bench::Median(contenders[0].times);
  const long ours_kb = zelkor::bench::PeakKb(self, "ours", big);
  for (size_t i = 1; i < contenders.size(); ++i) {
    const double peer = zelkor::bench::Median(contenders[i].times);
    char extra[160];
    std::snprintf(extra, sizeof extra, "mb=%.0f mb_s=%.0f caches=%zu rss=%ldKB peer_rss=%ldKB", megabytes,
                  megabytes / ours, reference.size(), ours_kb,
                  zelkor::bench::PeakKb(self, contenders[i].name == "expat" ? "expat" : "libxml2", big));
    zelkor::bench::PrintLine("gpx-read", ours, contenders[i].name, peer, extra);
  }
  return 0;
}
