// The names of GPX waypoints through the script's list, beside Python's XML
// reader on the same files: Python writes each fixture in its encoding and
// reads it back; the script loads it (WPTSLOADGGPX), saves it (WPTSSAVEGGPX)
// and loads what it saved. The list keeps every name whole, the saved file
// holds every name Python read from the first, and the script reads each name
// as Python's Windows-1252 form of it, told once a run of a name it cannot
// hold whole. Native build only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "field/eight_bit_code_pages.h"
#include "field/gpx_reading_texts.h"
#include "field/gpx_log_import.h"
#include "field/log_book/visit_log_file.h"
#include "framework/character_names.h"
#include "framework/lingua.h"
#include "framework/unicode_text.h"
#include "script/host/script_host.h"
#include "script/script_check.h"
#include "tests/core/temp_folder.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;
using ::zelkor::test_support::LowerHex;
using ::zelkor::test_support::RunPython;
using ::zelkor::test_support::SplitLines;

// Input: the folder, then per fixture "file declared-encoding hex-utf8-name
// ...". Each file is written in its encoding (a character it cannot hold as
// a character reference: never the case here) and read back by Python's XML
// parser, which decodes by the declaration. Output, per waypoint of each
// file: the name as UTF-8, its Windows-1252 form with "?" for each character
// that code page lacks, and the first such character's code (or "-"), all
// in hex. A line "read FILE" asks for a file's names only.
constexpr char kFixtures[] = R"PY(
import sys, os, xml.etree.ElementTree as ET
lines = sys.stdin.read().split('\n')
folder = lines[0]
ns = '{http://www.topografix.com/GPX/1/1}'
def names(path):
    root = ET.parse(path).getroot()
    return [(w.find(ns + 'name').text or '') for w in root.findall(ns + 'wpt')]
def hx(s): return s.encode('utf-8').hex()
for line in lines[1:]:
    if not line: continue
    parts = line.split(' ')
    if parts[0] == 'read':
        for n in names(os.path.join(folder, parts[1])): print(hx(n))
        continue
    file, encoding = parts[0], parts[1]
    wanted = [bytes.fromhex(h).decode('utf-8') for h in parts[2:]]
    body = ''.join('<wpt lat="%d.5" lon="8.25"><name>%s</name></wpt>\r\n' % (i, n) for i, n in enumerate(wanted))
    text = ('<?xml version="1.0" encoding="%s"?>\r\n<gpx version="1.1" creator="t" '
            'xmlns="http://www.topografix.com/GPX/1/1">\r\n%s</gpx>\r\n') % (encoding, body)
    with open(os.path.join(folder, file), 'wb') as f: f.write(text.encode(encoding))
    for n in names(os.path.join(folder, file)):
        outside = [c for c in n if not c.encode('cp1252', 'ignore')]
        print(hx(n), n.encode('cp1252', 'replace').hex() or '-', '%x' % ord(outside[0]) if outside else '-')
)PY";

struct TFixture {
  const char* file;
  const char* encoding;
  std::vector<std::string> names;  // UTF-8
};

const TFixture kFixtures8[] = {
    {"utf8.gpx", "UTF-8",
     {"\xC5\x81\xC3\xB3" "d\xC5\xBA Ko\xC5\x9B" "ci\xC3\xB3\xC5\x82", "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88",
      "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 \xCE\x91\xCE\xBA\xCF\x81\xCF\x8C\xCF\x80\xCE\xBF\xCE\xBB\xCE\xB7",
      "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0", "Z\xC3\xBCrich \xE2\x82\xAC",
      "Gipfel \xF0\x9F\x8F\x94"}},
    {"cp1251.gpx", "windows-1251",
     {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0",
      "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2 \xC2\xAB\xD2\x91\xC2\xBB \xE2\x84\x96" "5 \xE2\x82\xAC", "plain"}},
    {"latin2.gpx", "ISO-8859-2", {"\xC5\x81\xC3\xB3" "d\xC5\xBA \xC5\x9Awi\xC4\x99ty", "M\xC3\xBC" "nchen"}},
    {"cp1250.gpx", "windows-1250", {"P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88"}},
    {"koi8.gpx", "KOI8-R", {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0"}},
};

std::string Hex(std::string_view bytes) { return LowerHex(bytes); }

std::string FromHex(const std::string& hex) {
  std::string bytes;
  if (hex == "-") return bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

class GpxNamesPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    ZELKOR_REQUIRE_PEER(::zelkor::test_support::DebianPython() + " -c 'import xml.etree.ElementTree'");
    host.WorkDir = folder.path();
    host.OziData = folder.path();
    host.ShowError = [this](int n) { errors.push_back(u"#" + Utf8ToUtf16(std::to_string(n))); };
    host.ShowErrorText = [this](const std::u16string& text) { errors.push_back(text); };
    host.ShowWarning = [this](const std::u16string& text) { warnings.push_back(text); };
  }

  std::string Run(const std::string& body) {
    const std::string source = "PROGRAM T;\r\nVAR I: INTEGER;\r\nBEGIN\r\n" + body + "\r\nEND.";
    const TScriptCheckResult r = ScriptCheck(source, host.Hooks());
    EXPECT_TRUE(r.Ok) << r.Text;
    return r.Text;
  }

  test::TempFolder folder;
  TScriptHost host;
  std::vector<std::u16string> errors, warnings;
};

// Load, save, load: every name whole in the list and in the saved file as
// Python reads them; WPTSNAME gives Python's Windows-1252 form, and the first
// name it cannot give whole is named once a run, with its first such
// character.
TEST_F(GpxNamesPeer, ARoundTripThroughTheListKeepsEveryName) {
  std::string input = folder.path().string() + "\n";
  for (const TFixture& f : kFixtures8) {
    input += std::string(f.file) + " " + f.encoding;
    for (const std::string& n : f.names) input += " " + Hex(n);
    input += "\n";
  }
  const std::optional<std::string> python = RunPython(kFixtures, input);
  ASSERT_TRUE(python);
  const std::vector<std::string> lines = SplitLines(*python);
  size_t line = 0;
  for (const TFixture& f : kFixtures8) {
    const std::string stem = fs::path(f.file).stem().string();
    warnings.clear();
    errors.clear();
    const std::string out = Run("WPTSCLEAR; WPTSLOADGGPX('" + stem + "'); WPTSSAVEGGPX('" + stem +
                                "-back'); WPTSCLEAR; WPTSLOADGGPX('" + stem +
                                "-back'); FOR I := 0 TO WPTSCOUNT - 1 DO WRITELN(WPTSNAME(I));");
    EXPECT_TRUE(errors.empty()) << f.file;
    ASSERT_EQ(host.Waypoints.Count(), f.names.size()) << f.file;
    const std::optional<std::string> saved = RunPython(kFixtures, folder.path().string() + "\nread " + stem + "-back.gpx\n");
    ASSERT_TRUE(saved);
    const std::vector<std::string> saved_names = SplitLines(*saved);
    ASSERT_EQ(saved_names.size(), f.names.size()) << f.file;
    std::string expected_out;
    std::optional<size_t> first_not_whole;
    std::u16string first_char;
    for (size_t i = 0; i < f.names.size(); ++i, ++line) {
      ASSERT_LT(line, lines.size());
      const std::vector<std::string> fields = [&] {
        std::vector<std::string> v;
        size_t at = 0;
        for (size_t blank; (blank = lines[line].find(' ', at)) != std::string::npos; at = blank + 1)
          v.push_back(lines[line].substr(at, blank - at));
        v.push_back(lines[line].substr(at));
        return v;
      }();
      ASSERT_EQ(fields.size(), 3u) << lines[line];
      const std::u16string python_name = Utf8ToUtf16(FromHex(fields[0]));
      EXPECT_EQ(python_name, Utf8ToUtf16(f.names[i])) << f.file << " " << i;
      EXPECT_EQ(host.Waypoints.At(static_cast<int64_t>(i)).Name, python_name) << f.file << " " << i;
      EXPECT_EQ(saved_names[i], fields[0]) << f.file << " " << i;
      expected_out += FromHex(fields[1]) + "\r\n";
      if (fields[2] != "-" && !first_not_whole) {
        first_not_whole = i;
        first_char = CharacterName(static_cast<char32_t>(std::stoul(fields[2], nullptr, 16)));
      }
    }
    EXPECT_EQ(Hex(out), Hex(expected_out)) << f.file;
    if (!first_not_whole) {
      EXPECT_TRUE(warnings.empty()) << f.file;
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u) << f.file;
    const std::u16string& told = warnings[0];
    EXPECT_NE(told.find(u"Waypoint " + Utf8ToUtf16(std::to_string(*first_not_whole)) + u" \"" +
                        host.Waypoints.At(static_cast<int64_t>(*first_not_whole)).Name + u"\""),
              std::u16string::npos)
        << Utf16ToUtf8(told);
    EXPECT_NE(told.find(first_char), std::u16string::npos) << Utf16ToUtf8(told);
  }
  EXPECT_EQ(line, lines.size());
}

// A file of 8-bit text cannot hold such a name: the save is refused, naming
// the waypoint and its character, and writes nothing (never a "?" for it).
TEST_F(GpxNamesPeer, AnEightBitFileRefusesANameItCannotHold) {
  const std::optional<std::string> python =
      RunPython(kFixtures, folder.path().string() + "\nru.gpx windows-1251 " + Hex("abc") + " " + Hex(kFixtures8[1].names[0]) + "\n");
  ASSERT_TRUE(python);
  Run("WPTSLOADGGPX('ru'); WPTSSAVEOZI('ru'); WPTSSAVECSV('ru');");
  ASSERT_EQ(errors.size(), 2u);
  for (const auto& [told, kind] : {std::pair{errors[0], u"(.wpt)"}, std::pair{errors[1], u"(.csv)"}}) {
    EXPECT_NE(told.find(kind), std::u16string::npos) << Utf16ToUtf8(told);
    EXPECT_NE(told.find(u"waypoint 1 \"" + Utf8ToUtf16(kFixtures8[1].names[0]) + u"\""), std::u16string::npos)
        << Utf16ToUtf8(told);
    EXPECT_NE(told.find(CharacterName(U'\u041C')), std::u16string::npos) << Utf16ToUtf8(told);
  }
  EXPECT_FALSE(fs::exists(folder / "ru.wpt"));
  EXPECT_FALSE(fs::exists(folder / "ru.csv"));
}

// An encoding the program cannot read: the script is told which, in the
// words the log book uses for the same file, in both languages.
TEST_F(GpxNamesPeer, AnUnreadEncodingIsNamedAsTheLogBookNamesIt) {
  // "Москва" in the Mac's Cyrillic code page.
  folder.Write("mac.gpx", "<?xml version=\"1.0\" encoding=\"x-mac-cyrillic\"?>\r\n<gpx><wpt lat=\"1\" lon=\"2\">"
                          "<name>\x8C\xEE\xF1\xEA\xE2\xE0</name></wpt></gpx>\r\n");
  const fs::path shipped = fs::path(ZELKOR_TEST_DATA_DIR) / ".." / ".." / "data";
  for (const char* language : {"english.lng", "germany.lng"}) {
    CreateLingua();
    Lingua.LoadFromFile(shipped / language);
    errors.clear();
    Run("WPTSCLEAR; WPTSLOADGGPX('mac'); WRITELN(WPTSCOUNT);");
    std::u16string logbook;
    try {
      BuildLogFromGpx(folder / "mac.gpx", folder / "mac.kvlg", TSystemTime{2026, 1, 4, 1, 10, 0, 0, 0}, nullptr);
    } catch (const GpxEncodingError& e) {
      logbook = GpxEncodingRefusalText(e.File, e.Encoding);
    }
    ASSERT_EQ(errors.size(), 1u) << language;
    EXPECT_EQ(errors[0], logbook) << language;
    EXPECT_NE(errors[0].find(u"x-mac-cyrillic"), std::u16string::npos) << Utf16ToUtf8(errors[0]);
    EXPECT_NE(errors[0].find(u"mac.gpx"), std::u16string::npos) << Utf16ToUtf8(errors[0]);
    EXPECT_EQ(host.Waypoints.Count(), 0u);
  }
  CreateLingua();
}

// Python's codec refuses the bytes a code page leaves undefined; both GPX
// readers read each as U+FFFD (Python's replacement) and name it with the
// waypoints that held it.
TEST_F(GpxNamesPeer, BytesACodePageLeavesUndefinedAreNamedByBothReaders) {
  const struct {
    const char* declared;
    const char* codec;
    std::string name;  // in the code page
    const char16_t* bytes;
  } cases[] = {{"windows-1250", "cp1250", "K\x81" "o\x98t", u"0x81, 0x98"},
               {"windows-1251", "cp1251", "\xCC\x98\xEE", u"0x98"},
               {"windows-1252", "cp1252", "a\x8D" "b", u"0x8D"}};
  std::string input;
  for (const auto& c : cases) input += std::string(c.codec) + " " + Hex(c.name) + "\n";
  const std::optional<std::string> python = RunPython(
      "import sys\n"
      "for line in sys.stdin:\n"
      "    codec, h = line.split()\n"
      "    b = bytes.fromhex(h)\n"
      "    try:\n"
      "        b.decode(codec); print('decoded')\n"
      "    except UnicodeDecodeError:\n"
      "        print(b.decode(codec, 'replace').encode('utf-8').hex())\n",
      input);
  ASSERT_TRUE(python);
  const std::vector<std::string> decoded = SplitLines(*python);
  ASSERT_EQ(decoded.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    ASSERT_NE(decoded[i], "decoded") << c.declared;
    const std::u16string expected = Utf8ToUtf16(FromHex(decoded[i]));
    folder.Write("u.gpx", std::string("<?xml version=\"1.0\" encoding=\"") + c.declared +
                              "\"?>\r\n<gpx><wpt lat=\"1\" lon=\"2\"><name>" + c.name + "</name><desc>" + c.name +
                              "</desc></wpt><wpt lat=\"3\" lon=\"4\"><name>ok</name></wpt></gpx>\r\n");
    warnings.clear();
    Run("WPTSCLEAR; WPTSLOADGGPX('u');");
    ASSERT_EQ(host.Waypoints.Count(), 2u) << c.declared;
    EXPECT_EQ(host.Waypoints.At(0).Name, expected) << c.declared;
    ASSERT_EQ(warnings.size(), 1u) << c.declared;
    EXPECT_NE(warnings[0].find(c.bytes), std::u16string::npos) << Utf16ToUtf8(warnings[0]);
    EXPECT_NE(warnings[0].find(u": " + expected + u"."), std::u16string::npos) << Utf16ToUtf8(warnings[0]);

    const TGpxLogBuild build =
        BuildLogFromGpx(folder / "u.gpx", folder / "u.kvlg", TSystemTime{2026, 1, 4, 1, 10, 0, 0, 0}, nullptr);
    EXPECT_EQ(UndefinedByteList(build.UndefinedBytes), c.bytes) << c.declared;
    EXPECT_EQ(build.UndefinedByteNames, (std::vector<std::u16string>{expected + u" " + expected})) << c.declared;
    TPDALogFile log;
    ASSERT_TRUE(log.Open(folder / "u.kvlg"));
    TPDALogRecord record;
    ASSERT_TRUE(log.ReadRecord(0, record));
    EXPECT_EQ(FieldText(record.CacheName), expected) << c.declared;
    // One wording for both readers.
    EXPECT_EQ(warnings[0], GpxUndefinedBytesText(folder / "u.gpx", build.UndefinedBytes, {expected}));
  }
}

}  // namespace
}  // namespace zelkor
