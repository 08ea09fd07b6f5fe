// Random typed text with characters outside Windows-1252 (BMP and astral
// ones, combining marks, spaces of other kinds, lone surrogates) through each
// tool that reads typed text into 8-bit text, beside Python: none ever reads
// such a character as "?"; a refusal names the first one with its place, as
// Python's cp1252 codec finds it (a script's source by its line and column);
// what reads agrees with Python's own reader (base64.b64decode,
// base64.a85decode, int(x, base), float, the cp1252 codec, a string
// reversed) or with a computation in Python (the pi search's pattern, letter
// values, the bytes a Brainfuck program reads as its input).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "codes/ascii85.h"
#include "codes/base64.h"
#include "codes/brainfuck.h"
#include "codes/digit_files.h"
#include "codes/flipp_code.h"
#include "codes/letter_value_sums.h"
#include "codes/number_system.h"
#include "codes/typed_codec_check.h"
#include "framework/character_names.h"
#include "framework/field_refusal_cause.h"
#include "framework/literal_text.h"
#include "framework/number_field.h"
#include "framework/text_encoding.h"
#include "framework/typed_8bit.h"
#include "framework/typed_field_text.h"
#include "framework/unicode_text.h"
#include "script/source_place.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

using test_support::LowerHex;
using test_support::RunPython;
using test_support::SplitLines;

// What a tool made of a typed text: refused at a place (from 1, the
// character named there), or a result, given as lowercase hex of its bytes or
// of its UTF-16 text's code points for the comparison.
struct TOutcome {
  bool refused = false;
  std::size_t place = 0;
  std::u16string named;  // the refusal's character as a message names it
  std::string result;    // hex, empty when refused
};

std::string HexOfCodePoints(std::u16string_view text) {
  std::ostringstream out;
  for (std::size_t i = 0; i < text.size();) out << std::hex << static_cast<uint32_t>(NextUtf16Character(text, i)) << ' ';
  return out.str();
}

TOutcome Refused(std::u16string_view typed, std::size_t place) {
  return {true, place, CharacterName(CharacterAtPlace(typed, place).value_or(0)), {}};
}

TOutcome Read(std::string result) { return {false, 0, {}, std::move(result)}; }

TOutcome Base64Row(std::u16string_view typed) {
  const TBase64Check check = Base64CheckTyped(typed);
  if (check.fault != TBase64Fault::kNone) return Refused(typed, check.position);
  return Read(LowerHex(Base64Decode(Utf16ToCp1252(typed))));
}

TOutcome Base85Row(std::u16string_view typed) {
  const TBase85Check check = Base85CheckTyped(typed);
  if (check.fault != TBase85Fault::kNone) return Refused(typed, check.position);
  return Read(LowerHex(Base85Decode(Utf16ToCp1252(typed))));
}

// The number base tool reads its number field as typed (number_base_dlg.cpp).
TOutcome NumberBaseRow(std::u16string_view typed, const std::string& digitSet) {
  if (const auto outside = FirstCharOutsideCp1252(typed)) return Refused(typed, outside->place);
  std::string decimal;
  const int code = BasisToDecimalDigits(digitSet, Utf16ToCp1252(typed), decimal);
  if (code != nsOk) return {true, 0, {}, {}};
  return Read(decimal);
}

TOutcome ByteNotationRow(std::u16string_view typed) {
  TLiteralFault fault;
  const std::optional<std::string> bytes = DecodeLiteralBytes(typed, fault);
  if (!bytes) {
    TOutcome out = Refused(typed, fault.place);
    if (fault.kind == TLiteralFault::NoByte) {
      EXPECT_EQ(CharacterName(fault.character), out.named);
    }
    return out;
  }
  return Read(LowerHex(*bytes));
}

// A number field (Convert units and every other): the refusal names the
// typed character at its place.
TOutcome NumberFieldRow(std::u16string_view typed) {
  const TNumberDomain any{-1e308, 1e308};
  const std::string bytes = FieldBytesFromTyped(typed);
  if (const std::optional<double> value = ReadNumberField(bytes, any)) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", *value);
    return Read(text);
  }
  const TFieldRefusal why = WhyNumberRefused(bytes, any, TNumberForm::Decimal);
  if (why.cause == TRefusalCause::Domain || why.cause == TRefusalCause::None) return {true, 0, {}, {}};
  return {true, why.place + 1, CharacterName(CharacterAtPlace(typed, why.place + 1).value_or(0)), {}};
}

TOutcome FlippRow(std::u16string_view typed) { return Read(HexOfCodePoints(FlippLines(typed))); }

// The tools below read their field whole (ReadableText): the first character
// Windows-1252 cannot hold is refused before the tool's own reading.
std::optional<TOutcome> RefusedOutside(std::u16string_view typed) {
  if (const auto outside = FirstCharOutsideCp1252(typed)) return Refused(typed, outside->place);
  return std::nullopt;
}

// The pi search's pattern: then any other character that is no digit, "?"
// or "."; what it searches for, as bytes.
TOutcome PiPatternRow(std::u16string_view typed) {
  if (auto refused = RefusedOutside(typed)) return *refused;
  if (const auto fault = FindSearchTextFault(typed)) return Refused(typed, static_cast<std::size_t>(fault->place));
  return Read(LowerHex(Utf16ToCp1252(typed)));
}

// An alphabet that holds "?": a typed "?" is a letter of it.
constexpr const char* kLetterAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDC?";

// Letter values: the value line's words and the text's sum.
TOutcome LetterValuesRow(std::u16string_view typed, int32_t first) {
  if (auto refused = RefusedOutside(typed)) return *refused;
  const std::string report = LetterValuesCompute(Utf16ToCp1252(typed), kLetterAlphabet, first, INT32_MAX);
  std::istringstream words(report.substr(0, report.find("\r\n(\r\n")));
  std::string line, word;
  while (words >> word) line += (line.empty() ? "" : " ") + word;
  const std::string sumLabel = "Summe  : ";
  const std::size_t sum = report.find(sumLabel) + sumLabel.size();
  return Read(line + "|" + report.substr(sum, report.find("\r\n", sum) - sum));
}

// Brainfuck's input, echoed by ",[.,]" (the end of the input reads 0).
TOutcome BrainFuckInputRow(std::u16string_view typed) {
  if (auto refused = RefusedOutside(typed)) return *refused;
  TBrainFuck machine;
  return Read(LowerHex(BrainFuckExecute(machine, ",[.,]", Utf16ToCp1252(typed))));
}

// The script editor's source: refused naming the line and column of its
// first such character; else the bytes the script is.
TOutcome ScriptSourceRow(std::u16string_view typed) {
  if (auto refused = RefusedOutside(typed)) {
    const TSourcePlace at = SourcePlaceOf(typed, refused->place);
    refused->result = std::to_string(at.line) + ":" + std::to_string(at.column);
    return *refused;
  }
  return Read(LowerHex(Utf16ToCp1252(typed)));
}

// Characters Windows-1252 cannot hold, of every kind a user meets.
char32_t OutsideCharacter(std::mt19937& rng) {
  static const char32_t kKnown[] = {
      0x03A9, 0x2192, 0x4E2D, 0x0416,  // Ω → 中 Ж
      0x1F600, 0x1D11E, 0x10348,       // 😀 𝄞 𐍈 (astral)
      0x0301, 0x0308, 0x20DD,          // combining marks
      0x2003, 0x3000, 0x200B, 0x2009, 0x202F, 0x2028, 0xFEFF,  // other spaces, format characters
      0xFF11, 0xFF0E,                  // full-width 1 and .
      0xDC00, 0xDFFF,                  // lone halves (never a first half, which the next could pair)
  };
  switch (rng() % 3) {
    case 0: return kKnown[rng() % std::size(kKnown)];
    case 1: {  // anywhere in the BMP past Latin-1, no surrogate
      char32_t c;
      do c = 0x100 + rng() % (0x10000 - 0x100);
      while ((c >= 0xD800 && c <= 0xDFFF) || c == 0x152 || c == 0x153 || c == 0x160 || c == 0x161 || c == 0x178 ||
             c == 0x17D || c == 0x17E || c == 0x192 || c == 0x2C6 || c == 0x2DC || (c >= 0x2013 && c <= 0x203A) ||
             c == 0x20AC || c == 0x2122);
      return c;
    }
    default: return 0x10000 + rng() % 0xFFFF0;  // astral
  }
}

// A text of the tool's own alphabet with, in two of three cases, one to three
// characters outside Windows-1252 put in at random places.
std::u16string WithOutsideCharacters(const std::string& plain, std::mt19937& rng) {
  std::u32string text;
  for (char c : plain) text += Cp1252ByteToUnicode(static_cast<unsigned char>(c));
  const int count = rng() % 3 == 0 ? 0 : 1 + static_cast<int>(rng() % 3);
  for (int i = 0; i < count; ++i) text.insert(text.begin() + rng() % (text.size() + 1), OutsideCharacter(rng));
  std::u16string out;
  for (char32_t c : text) {
    if (c >= 0xD800 && c <= 0xDFFF) out += static_cast<char16_t>(c);  // a lone half, as a field may hold one
    else AppendUtf16(out, c);
  }
  return out;
}

std::string RandomBytes(std::mt19937& rng, std::size_t low) {
  std::string bytes(low + rng() % 24, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

std::string RandomNumberText(std::mt19937& rng) {
  std::string text = rng() % 4 == 0 ? "-" : "";
  text += std::to_string(rng() % 100000);
  if (rng() % 2) text += "." + std::to_string(rng() % 1000);
  if (rng() % 4 == 0) text += "e" + std::to_string(static_cast<int>(rng() % 20) - 10);
  return text;
}

std::string RandomWindows1252(std::mt19937& rng) {
  std::string text(rng() % 12, '\0');
  for (char& c : text) c = static_cast<char>(32 + rng() % 224);
  return text;
}

// The first character a number field has no twin for (place from 1), 0 for none.
std::size_t FirstWithoutTwin(std::u16string_view typed) {
  const std::string bytes = FieldBytesFromTyped(typed);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '?' && CharacterAtPlace(typed, i + 1) != U'?') return i + 1;
  }
  return 0;
}

constexpr const char* kDigits36 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// One case: the tool's row, the typed text, and what Python is told of it
// (the tool's name and its parameter).
struct TCase {
  std::string tool;
  std::string parameter;
  std::u16string typed;
  TOutcome ours;
};

// Per line "tool parameter code points..." (hex): the place of the first
// character the cp1252 codec cannot encode (0 for none; the five bytes it
// leaves undefined stand for the C1 controls of their value, as Windows and
// our table have it), then what the tool's Python twin reads, hex, or "-".
constexpr const char* kTyped8BitPeer = R"(
import base64, re, sys
UNDEFINED = {0x81, 0x8D, 0x8F, 0x90, 0x9D}
def outside(s):
    for i, ch in enumerate(s):
        if ord(ch) in UNDEFINED:
            continue
        try:
            ch.encode('cp1252')
        except UnicodeEncodeError:
            return i + 1
    return 0
def cp1252(s):
    return bytes(ord(ch) if ord(ch) in UNDEFINED else ch.encode('cp1252')[0] for ch in s)
def b64(s, _):
    s = ''.join(ch for ch in s if ch not in ' \t\r\n')
    s += '=' * (-len(s) % 4)
    return base64.b64decode(s.encode('ascii'), validate=True).hex()
def a85(s, _):
    return base64.a85decode(s.encode('ascii'), adobe=True).hex()
def base(s, b):
    return str(int(s, int(b)))
def notation(s, _):
    assert s[0] == "'" and s[-1] == "'"
    return cp1252(s[1:-1].replace("''", "'")).hex()
def number(s, _):
    return '%.17g' % float(s)
def flipp(s, _):
    return ''.join('%x ' % ord(ch) for ch in s[::-1].replace('\n\r', '\r\n'))
def pi(s, _):
    b = cp1252(s)
    if not re.fullmatch(rb'[0-9?.]*', b):
        raise ValueError(s)
    return b.hex()
LETTERS = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00c4\u00d6\u00dc?'
def letters(s, first):
    t = cp1252(s).decode('latin-1')
    t = ''.join(chr(ord(c) - 32) if 'a' <= c <= 'z' or c in '\u00e4\u00f6\u00fc' else c for c in t)
    t = re.sub(' +', ' ', t.replace('\r\n', ' '))
    line, total, word = '', 0, False
    for c in t:
        p = LETTERS.find(c)
        if p >= 0:
            v = (int(first) + p) % 256
            line, total, word = line + '%d ' % v, total + v, True
        elif c == ' ' and word:
            line, word = line + ', ', False
    if word:
        line += ', '
    return ' '.join(line.split()) + '|%d' % total
def bfin(s, _):
    return cp1252(s).hex()
def script(s, _):
    i = outside(s)
    if i:
        before = s[:i - 1].replace('\r\n', '\n').replace('\r', '\n')
        return '%d:%d' % (before.count('\n') + 1, len(before) - before.rfind('\n'))
    return cp1252(s).hex()
TOOLS = {'b64': b64, 'a85': a85, 'base': base, 'notation': notation, 'number': number, 'flipp': flipp,
         'pi': pi, 'letters': letters, 'bfin': bfin, 'script': script}
for line in sys.stdin.read().split('\n'):
    if not line:
        continue
    tool, parameter, *codes = line.split(' ')
    s = ''.join(chr(int(c, 16)) for c in codes)
    try:
        read = TOOLS[tool](s, parameter)
    except Exception:
        read = '-'
    print(outside(s), read)
)";

void CheckNumberField(const TCase& c, const std::string& pythonRead) {
  if (const std::size_t first = FirstWithoutTwin(c.typed)) {
    ASSERT_TRUE(c.ours.refused) << "read as " << c.ours.result;
    EXPECT_EQ(c.ours.place, first);
    EXPECT_EQ(c.ours.named, CharacterName(*CharacterAtPlace(c.typed, first)));
  } else if (!c.ours.refused && pythonRead != "-") {
    EXPECT_EQ(c.ours.result, pythonRead);
  } else if (!c.ours.refused) {
    // Python knows no full-width point or minus; a plain text it reads.
    EXPECT_NE(FirstCharOutsideCp1252(c.typed), std::nullopt);
  }
}

std::vector<TCase> RandomCases(unsigned seed, int perTool) {
  std::mt19937 rng(seed);
  std::vector<TCase> cases;
  auto add = [&](std::string tool, std::string parameter, std::u16string typed, TOutcome ours) {
    cases.push_back({std::move(tool), std::move(parameter), std::move(typed), std::move(ours)});
  };
  for (int i = 0; i < perTool; ++i) {
    std::u16string typed = WithOutsideCharacters(Base64Encode(RandomBytes(rng, 0)), rng);
    add("b64", "-", typed, Base64Row(typed));
    typed = WithOutsideCharacters(Base85Encode(RandomBytes(rng, 1)), rng);
    add("a85", "-", typed, Base85Row(typed));
    const int base = 2 + static_cast<int>(rng() % 35);
    std::string number(1 + rng() % 20, '0');
    for (char& c : number) c = kDigits36[rng() % base];
    typed = WithOutsideCharacters(number, rng);
    add("base", std::to_string(base), typed, NumberBaseRow(typed, std::string(kDigits36, base)));
    std::string quoted = "'";
    for (char c : RandomWindows1252(rng)) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    typed = WithOutsideCharacters(quoted + "'", rng);
    // Only a text that stays one quoted run is Python's to read.
    add("notation", "-", typed, ByteNotationRow(typed));
    typed = WithOutsideCharacters(RandomNumberText(rng), rng);
    add("number", "-", typed, NumberFieldRow(typed));
    typed = WithOutsideCharacters(RandomWindows1252(rng) + "\r\n" + RandomWindows1252(rng), rng);
    add("flipp", "-", typed, FlippRow(typed));
    std::string pattern(rng() % 12, '0');
    for (char& c : pattern) c = rng() % 12 ? "0123456789?."[rng() % 12] : static_cast<char>(32 + rng() % 224);
    typed = WithOutsideCharacters(pattern, rng);
    add("pi", "-", typed, PiPatternRow(typed));
    const int32_t first = static_cast<int32_t>(rng() % 600) - 300;
    std::string words;
    for (int k = static_cast<int>(rng() % 4); k > 0; --k) {
      words += RandomWindows1252(rng) + (rng() % 2 ? " " : "\r\n") + std::string(rng() % 2, ' ');
    }
    typed = WithOutsideCharacters(words, rng);
    add("letters", std::to_string(first), typed, LetterValuesRow(typed, first));
    typed = WithOutsideCharacters(RandomWindows1252(rng), rng);
    add("bfin", "-", typed, BrainFuckInputRow(typed));
    std::string source = RandomWindows1252(rng);
    for (int k = static_cast<int>(rng() % 4); k > 0; --k) {
      source += std::string(k % 3 == 0 ? "\r" : k % 3 == 1 ? "\n" : "\r\n") + RandomWindows1252(rng);
    }
    typed = WithOutsideCharacters(source, rng);
    add("script", "-", typed, ScriptSourceRow(typed));
  }
  return cases;
}

TEST(Typed8BitPeer, NoCharacterOutsideWindows1252IsReadAsQuestionMark) {
  const std::vector<TCase> cases = RandomCases(1252, 400);
  std::string input;
  for (const TCase& c : cases) {
    input += c.tool + " " + c.parameter + " " + HexOfCodePoints(c.typed);
    if (!input.empty() && input.back() == ' ') input.pop_back();
    input += "\n";
  }
  const auto out = RunPython(kTyped8BitPeer, input);
  ASSERT_TRUE(out) << "python3 failed: tools/setup.sh installs it";
  const std::vector<std::string> lines = SplitLines(*out);
  ASSERT_EQ(lines.size(), cases.size());
  int refusedForOutside = 0, readPlain = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const TCase& c = cases[i];
    std::istringstream peer(lines[i]);
    std::size_t outsidePlace = 0;
    std::string pythonRead;
    peer >> outsidePlace;
    peer.get();  // the blank after it; the rest, blanks and all, is what Python read
    std::getline(peer, pythonRead);
    SCOPED_TRACE(c.tool + " " + c.parameter + " [" + HexOfCodePoints(c.typed) + "] python: " + lines[i]);
    // Our own finder and Python's codec agree on the first such character.
    const auto ours = FirstCharOutsideCp1252(c.typed);
    ASSERT_EQ(ours ? ours->place : 0, outsidePlace);
    if (c.tool == "flipp") {
      // Reversed character by character, every character kept.
      EXPECT_EQ(c.ours.result, pythonRead);
      EXPECT_EQ(FlippLines(FlippLines(c.typed)), c.typed);
      continue;
    }
    if (c.tool == "script") {
      // Refused exactly at the first such character, named by the line and
      // column Python counts (lines end at CR LF, CR or LF); a plain source
      // is the script's bytes.
      ASSERT_EQ(c.ours.refused, outsidePlace != 0);
      if (c.ours.refused) {
        EXPECT_EQ(c.ours.place, outsidePlace);
        EXPECT_EQ(c.ours.named, CharacterName(*CharacterAtPlace(c.typed, outsidePlace)));
      }
      EXPECT_EQ(c.ours.result, pythonRead);
      continue;
    }
    if (c.tool == "number") {
      // A number field reads full-width forms, primes and the minus sign as
      // their twins (typed_field_text.h); any other such character, a space
      // Python's float() passes over among them, is named.
      CheckNumberField(c, pythonRead);
      continue;
    }
    if (outsidePlace != 0) {
      // The text holds one: the tool refuses it, naming the first as
      // typed, with its place, unless a fault comes before it (one put in
      // between "~" and ">" leaves a stray "~"); whatever it names is the
      // character typed there.
      ASSERT_TRUE(c.ours.refused) << "read as " << c.ours.result;
      ASSERT_GE(c.ours.place, 1u);
      EXPECT_LE(c.ours.place, outsidePlace);
      EXPECT_EQ(c.ours.named, CharacterName(*CharacterAtPlace(c.typed, c.ours.place)));
      // Python's int() alone takes other scripts' digits and spaces.
      if (c.tool != "base") EXPECT_EQ(pythonRead, "-");
      if (c.ours.place == outsidePlace) ++refusedForOutside;
      continue;
    }
    // A plain text reads as Python reads it.
    if (c.ours.refused) {
      EXPECT_EQ(pythonRead, "-") << "refused at " << c.ours.place;
    } else {
      EXPECT_EQ(c.ours.result, pythonRead);
      ++readPlain;
    }
  }
  // Both kinds came up often.
  EXPECT_GT(refusedForOutside, 800);
  EXPECT_GT(readPlain, 500);
}

}  // namespace
}  // namespace zelkor
