#include "ciphers/coordinate_pair_finder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zelkor {
namespace {

// ---- Characters -------------------------------------------------------------

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Letters of words: a number glued to one is part of a word ("GC12AB",
// "150m"), and a capital N, S, E, W or O counts as a hemisphere letter only
// where no other letter touches it.
bool IsWordLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         (c >= u'\u00C0' && c <= u'\u024F' && c != u'\u00D7' && c != u'\u00F7') || (c >= u'\u0370' && c <= u'\u052F');
}

// Listings are copied in lower case as well ("n 52° 31.200 e 13° 24.297").
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }
bool IsHemisphereLetter(char16_t c) {
  const char16_t u = Upper(c);
  return u == u'N' || u == u'S' || u == u'E' || u == u'W' || u == u'O';
}
bool IsLatitudeLetter(char16_t c) { return Upper(c) == u'N' || Upper(c) == u'S'; }
bool IsSouthOrWest(char16_t c) { return Upper(c) == u'S' || Upper(c) == u'W'; }

// The minus arrives as U+2212 from many web pages, the wide clipboard keeps it.
bool IsSign(char16_t c) { return c == u'-' || c == u'\u2212' || c == u'+'; }
bool IsDegreeMark(char16_t c) { return c == u'\u00B0' || c == u'\u00BA'; }
bool IsMinuteMark(char16_t c) { return c == u'\'' || c == u'\u2032' || c == u'\u2019' || c == u'\u00B4'; }
bool IsSecondMark(char16_t c) { return c == u'"' || c == u'\u2033' || c == u'\u201D'; }
bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u2009' || c == u'\u202F';
}
bool IsHardSeparator(char16_t c) {
  return c == u',' || c == u';' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v';
}

// Words that say what the number after them is: a map link's or a data
// file's named values ("mlat=-22.95&mlon=-43.21", "\"lat\": 52.5"), and the
// formats whose standard puts the longitude first (WKT "POINT(x y)", GeoJSON
// "\"coordinates\":[x,y]").
enum class WordMeaning : std::uint8_t { None, Latitude, Longitude, LongitudeFirst };

WordMeaning MeaningOf(std::u16string_view word) {
  std::string lower;
  for (char16_t c : word) {
    if (c > 0x7F) return WordMeaning::None;
    lower += static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
  }
  if (lower == "lat" || lower == "mlat" || lower == "latitude") return WordMeaning::Latitude;
  if (lower == "lon" || lower == "lng" || lower == "long" || lower == "mlon" || lower == "longitude")
    return WordMeaning::Longitude;
  if (lower == "point" || lower == "coordinates") return WordMeaning::LongitudeFirst;
  return WordMeaning::None;
}

// What may stand between such a word and its number: "lat=", "\"lat\": ",
// "POINT(", "\"coordinates\":[".
bool JoinsWordAndNumber(char16_t c) {
  return c == u'=' || c == u':' || c == u'"' || c == u'\'' || c == u'(' || c == u'[';
}

// A UTM zone with its latitude band ("33U"): the numbers after it are an
// easting and a northing. Bands N and S read as hemisphere letters and so
// never come here; a grid pair is still told by its whole numbers.
bool IsUtmZone(std::u16string_view word) {
  if (word.size() < 2 || word.size() > 3) return false;
  const char16_t band = word.back();
  if (band < u'C' || band > u'X' || band == u'I' || band == u'O') return false;
  int zone = 0;
  for (std::size_t i = 0; i + 1 < word.size(); ++i) {
    if (!IsDigit(word[i])) return false;
    zone = zone * 10 + (word[i] - u'0');
  }
  return zone >= 1 && zone <= 60;
}

// ---- Tokens -----------------------------------------------------------------
// Every character of the text belongs to exactly one token, so the token after
// another always touches it.

enum class TokenKind : std::uint8_t { Number, Degree, Minute, Second, Sign, Letter, Blank, Hard, Zone, Other };

struct Token {
  TokenKind kind = TokenKind::Other;
  std::size_t begin = 0;
  std::size_t end = 0;
  bool fraction = false;  // Number: has a decimal part
  double value = 0.0;     // Number
  WordMeaning meaning = WordMeaning::None;  // Other: a word of letters only
};

// Digits with at most one decimal mark, read to the nearest double; a value
// too large for a double is infinite, one too small 0.
double NumberValue(std::u16string_view digits) {
  std::string ascii;
  ascii.reserve(digits.size());
  bool nonzero = false;
  bool in_fraction = false;
  for (char16_t c : digits) {
    if (c == u'.' || c == u',') {
      ascii += '.';
      in_fraction = true;
    } else {
      ascii += static_cast<char>(c);
      if (!in_fraction && c != u'0') nonzero = true;
    }
  }
  double value = 0.0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    value = nonzero ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
}

std::vector<Token> Tokenize(std::u16string_view text) {
  std::vector<Token> tokens;
  const std::size_t n = text.size();
  auto digits_end = [&](std::size_t j) {
    while (j < n && IsDigit(text[j])) ++j;
    return j;
  };
  std::size_t i = 0;
  while (i < n) {
    const char16_t c = text[i];
    Token token{TokenKind::Other, i, i + 1};
    if (IsWordLetter(c)) {
      std::size_t j = i;
      while (j < n && IsWordLetter(text[j])) ++j;
      if (j - i == 1 && IsHemisphereLetter(c)) {
        token.kind = TokenKind::Letter;
      } else {
        const std::size_t letters_end = j;
        while (j < n && (IsWordLetter(text[j]) || IsDigit(text[j]))) ++j;
        if (j == letters_end) token.meaning = MeaningOf(text.substr(i, j - i));
        // A number right before the word belongs to it ("150m").
        if (!tokens.empty() && tokens.back().kind == TokenKind::Number) {
          token.begin = tokens.back().begin;
          token.meaning = WordMeaning::None;
          tokens.pop_back();
          if (IsUtmZone(text.substr(token.begin, j - token.begin))) token.kind = TokenKind::Zone;
        }
      }
      token.end = j;
    } else if (IsDigit(c)) {
      std::size_t j = digits_end(i);
      char16_t mark = 0;
      if (j + 1 < n && (text[j] == u'.' || text[j] == u',') && IsDigit(text[j + 1])) {
        mark = text[j];
        j = digits_end(j + 1);
      }
      // A second point, or a second decimal comma: a date, a version or a
      // grouped number ("12.05.2019", "1,234,567"), no coordinate.
      if (j + 1 < n && IsDigit(text[j + 1]) && (text[j] == u'.' || (text[j] == u',' && mark == u','))) {
        while (j + 1 < n && (text[j] == u'.' || text[j] == u',') && IsDigit(text[j + 1])) j = digits_end(j + 1);
      } else {
        token.kind = TokenKind::Number;
        token.fraction = mark != 0;
        token.value = NumberValue(text.substr(i, j - i));
      }
      token.end = j;
    } else if (IsSign(c)) {
      // After a digit or inside a word it is a hyphen ("10-20", "Baden-Baden");
      // right after a hemisphere letter it is a sign ("S-33.9").
      const bool after_letter = !tokens.empty() && tokens.back().kind == TokenKind::Letter;
      const bool hyphen = i > 0 && (IsDigit(text[i - 1]) || IsWordLetter(text[i - 1])) && !after_letter;
      if (!hyphen) token.kind = TokenKind::Sign;
    } else if (IsDegreeMark(c)) {
      token.kind = TokenKind::Degree;
    } else if (IsMinuteMark(c)) {
      // Two minute marks are a second mark.
      if (i + 1 < n && IsMinuteMark(text[i + 1])) {
        token.kind = TokenKind::Second;
        token.end = i + 2;
      } else {
        token.kind = TokenKind::Minute;
      }
    } else if (IsSecondMark(c)) {
      token.kind = TokenKind::Second;
    } else if (IsBlank(c)) {
      std::size_t j = i;
      while (j < n && IsBlank(text[j])) ++j;
      token.kind = TokenKind::Blank;
      token.end = j;
    } else if (IsHardSeparator(c)) {
      token.kind = TokenKind::Hard;
    }
    tokens.push_back(token);
    i = token.end;
  }
  return tokens;
}

// ---- Atoms: numbers with their marks, letters, everything else --------------

enum class AtomKind : std::uint8_t { Value, Letter, Breaker, Zone };
enum class Gap : std::uint8_t { None, Blank, Hard };

struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool set = false;
};

struct Atom {
  AtomKind kind = AtomKind::Breaker;
  Gap gap = Gap::None;  // what stands between the atom before and this one
  std::size_t begin = 0;
  std::size_t end = 0;
  // Letter
  char16_t letter = 0;
  bool attached = false;
  // Breaker: the one character it is, or the meaning of its word
  char16_t breaker = 0;
  WordMeaning meaning = WordMeaning::None;
  // Value
  bool negative = false;
  bool has_sign = false;
  bool loose_sign = false;
  bool marked = false;    // a fraction, a degree sign or minutes: no bare integer
  bool has_mark = false;  // a degree, minute or second mark, in place or not
  std::size_t whole_digits = 0;  // digits of a bare integer (not marked)
  double magnitude = 0.0;
  std::size_t letter_atom = 0;  // index of the attached letter, when letter_char
  char16_t letter_char = 0;
  Span stray_letter;
  Span stray_mark;
  Span beyond_sixty;
};

class AtomReader {
 public:
  AtomReader(std::u16string_view text, const std::vector<Token>& tokens) : text_(text), tokens_(tokens) {}

  std::vector<Atom> Read() {
    std::vector<Atom> atoms;
    Gap gap = Gap::None;
    std::size_t t = 0;
    while (t < tokens_.size()) {
      const Token& token = tokens_[t];
      if (token.kind == TokenKind::Blank) {
        if (gap == Gap::None) gap = Gap::Blank;
        ++t;
        continue;
      }
      if (token.kind == TokenKind::Hard) {
        gap = Gap::Hard;
        ++t;
        continue;
      }
      Atom atom;
      atom.begin = token.begin;
      atom.end = token.end;
      if (token.kind == TokenKind::Number) {
        t = ReadValue(t, nullptr, false, atom);
      } else if (token.kind == TokenKind::Sign && Is(t + 1, TokenKind::Number)) {
        t = ReadValue(t + 1, &token, false, atom);
      } else if (token.kind == TokenKind::Sign && Is(t + 1, TokenKind::Blank) && Is(t + 2, TokenKind::Number)) {
        t = ReadValue(t + 2, &token, true, atom);
      } else if (token.kind == TokenKind::Letter) {
        atom.kind = AtomKind::Letter;
        atom.letter = text_[token.begin];
        ++t;
      } else if (token.kind == TokenKind::Zone) {
        atom.kind = AtomKind::Zone;
        ++t;
      } else {
        // A breaker: a word, a stray mark or sign, anything else.
        if (token.end - token.begin == 1) atom.breaker = text_[token.begin];
        atom.meaning = token.meaning;
        ++t;
      }
      atom.gap = gap;
      gap = Gap::None;
      atoms.push_back(atom);
    }
    return atoms;
  }

 private:
  bool Is(std::size_t t, TokenKind kind) const { return t < tokens_.size() && tokens_[t].kind == kind; }
  TokenKind KindAt(std::size_t t) const { return t < tokens_.size() ? tokens_[t].kind : TokenKind::Other; }

  // degrees [°] [blanks minutes [']] [blanks seconds ["]]: minutes only after
  // whole degrees and seconds only after whole minutes; a number without any
  // mark or fraction is taken as minutes only when it has a fraction or the
  // degrees a degree sign, as seconds only when a mark shows it.
  std::size_t ReadValue(std::size_t t, const Token* sign, bool loose, Atom& atom) {
    atom.kind = AtomKind::Value;
    if (sign) {
      atom.has_sign = true;
      atom.loose_sign = loose;
      atom.negative = text_[sign->begin] != u'+';
    }
    const Token& degrees = tokens_[t++];
    double minutes = 0.0, seconds = 0.0;
    bool degree_mark = false, minute_mark = false, seconds_mark = false;
    atom.marked = degrees.fraction;
    if (Is(t, TokenKind::Degree)) {
      degree_mark = true;
      atom.marked = true;
      ++t;
    } else if (Is(t, TokenKind::Minute) || Is(t, TokenKind::Second)) {
      atom.stray_mark = {degrees.begin, tokens_[t].end, true};
      ++t;
    }
    if (!atom.stray_mark.set && !degrees.fraction) {
      const std::size_t m = Is(t, TokenKind::Blank) ? t + 1 : t;
      if (Is(m, TokenKind::Number)) {
        const Token& number = tokens_[m];
        const TokenKind after = KindAt(m + 1);
        if (after != TokenKind::Degree && (degree_mark || number.fraction || after == TokenKind::Minute)) {
          atom.marked = true;
          minutes = number.value;
          t = m + 1;
          if (after == TokenKind::Minute) {
            minute_mark = true;
            ++t;
          } else if (after == TokenKind::Second) {
            atom.stray_mark = {number.begin, tokens_[t].end, true};
            ++t;
          }
          if (minutes >= 60.0) atom.beyond_sixty = {number.begin, number.end, true};
          if (!atom.stray_mark.set && !number.fraction) {
            const std::size_t s = Is(t, TokenKind::Blank) ? t + 1 : t;
            const TokenKind after_seconds = KindAt(s + 1);
            if (Is(s, TokenKind::Number) && after_seconds != TokenKind::Degree &&
                after_seconds != TokenKind::Minute &&
                (degree_mark || minute_mark || after_seconds == TokenKind::Second)) {
              const Token& second = tokens_[s];
              seconds = second.value;
              t = s + 1;
              if (after_seconds == TokenKind::Second) {
                seconds_mark = true;
                ++t;
              }
              if (seconds >= 60.0 && !atom.beyond_sixty.set) atom.beyond_sixty = {second.begin, second.end, true};
            }
          }
        }
      }
    }
    atom.magnitude = degrees.value + minutes / 60.0 + seconds / 3600.0;
    atom.has_mark = degree_mark || minute_mark || seconds_mark || atom.stray_mark.set;
    if (!atom.marked) atom.whole_digits = degrees.end - degrees.begin;
    atom.begin = sign ? sign->begin : degrees.begin;
    atom.end = tokens_[t - 1].end;
    return t;
  }

  std::u16string_view text_;
  const std::vector<Token>& tokens_;
};

// ---- Hemisphere letters -----------------------------------------------------
// Letters and numbers with only blanks between them form a chain. A chain that
// begins with a number and ends with a letter writes its letters after the
// numbers ("52.52 N 13.40 E", "21.3\"N 74°02'40.2\"W"); every other chain
// before them ("N 52° 31.234 E 013° 24.567"). A letter that finds no number
// of its own on its side marks the nearest number of the chain as not read.

void AttachLetters(std::vector<Atom>& atoms) {
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::size_t> value_before, value_after;  // nearest number within the chain
  std::size_t s = 0;
  while (s < atoms.size()) {
    if (atoms[s].kind == AtomKind::Breaker || atoms[s].kind == AtomKind::Zone) {
      ++s;
      continue;
    }
    std::size_t e = s + 1;
    while (e < atoms.size() && atoms[e].kind != AtomKind::Breaker && atoms[e].kind != AtomKind::Zone &&
           atoms[e].gap != Gap::Hard)
      ++e;
    value_before.assign(e - s, kNone);
    value_after.assign(e - s, kNone);
    for (std::size_t i = s, last = kNone; i < e; ++i) {
      value_before[i - s] = last;
      if (atoms[i].kind == AtomKind::Value) last = i;
    }
    for (std::size_t i = e, next = kNone; i-- > s;) {
      value_after[i - s] = next;
      if (atoms[i].kind == AtomKind::Value) next = i;
    }
    const bool after = atoms[s].kind == AtomKind::Value && atoms[e - 1].kind == AtomKind::Letter;
    for (std::size_t i = s; i < e; ++i) {
      Atom& letter = atoms[i];
      if (letter.kind != AtomKind::Letter) continue;
      const std::size_t own = after ? i - 1 : i + 1;  // in range: s < i when after
      if (own < e && atoms[own].kind == AtomKind::Value && atoms[own].letter_char == 0) {
        atoms[own].letter_char = letter.letter;
        atoms[own].letter_atom = i;
        letter.attached = true;
        continue;
      }
      // The nearest number on the letter's side, else on the other side.
      const std::size_t near = after ? value_before[i - s] : value_after[i - s];
      const std::size_t target = near != kNone ? near : (after ? value_after[i - s] : value_before[i - s]);
      if (target != kNone && !atoms[target].stray_letter.set) {
        atoms[target].stray_letter = {letter.begin, letter.end, true};
      }
    }
    s = e;
  }
}

// ---- Pairs ------------------------------------------------------------------

struct Axis {
  const Atom* value = nullptr;
  std::size_t begin = 0;
  std::size_t end = 0;
  double degrees = 0.0;
  char16_t letter = 0;
  std::size_t letter_begin = 0;
  std::size_t letter_end = 0;
  // The text says this is a coordinate: a hemisphere letter or a mark.
  bool marked = false;
  // A word before it names it ("lat=", "mlon=").
  WordMeaning named = WordMeaning::None;
  // The first number of a format that writes the longitude first.
  bool longitude_first = false;
  // A whole number without sign or mark: alone no coordinate.
  bool whole = false;
  // An easting or northing: a whole number of four digits or more beside
  // another such, or after a UTM zone.
  bool grid = false;
  std::size_t zone_begin = kNoPosition;

  static constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);
};

enum class LetterAxis : std::uint8_t { None, Latitude, Longitude };

LetterAxis AxisOf(const Axis& axis) {
  if (axis.letter == 0) return LetterAxis::None;
  return IsLatitudeLetter(axis.letter) ? LetterAxis::Latitude : LetterAxis::Longitude;
}

// The first doubt of one number, in the order of how much it says.
bool AxisDoubt(const Axis& axis, TCoordinatePair& pair) {
  const Atom& v = *axis.value;
  auto refuse = [&](TPairDoubt doubt, std::size_t begin, std::size_t end) {
    pair.doubt = doubt;
    pair.doubtBegin = begin;
    pair.doubtEnd = end;
    return true;
  };
  if (v.has_sign && axis.letter != 0) return refuse(TPairDoubt::SignAndLetter, axis.begin, axis.end);
  if (v.loose_sign) return refuse(TPairDoubt::LooseSign, v.begin, v.end);
  if (v.stray_letter.set) return refuse(TPairDoubt::StrayLetter, v.stray_letter.begin, v.stray_letter.end);
  if (v.stray_mark.set) return refuse(TPairDoubt::StrayMark, v.stray_mark.begin, v.stray_mark.end);
  if (v.beyond_sixty.set) return refuse(TPairDoubt::BeyondSixty, v.beyond_sixty.begin, v.beyond_sixty.end);
  return false;
}

TCoordinatePair ReadPair(const Axis& latitude, const Axis& longitude, const Axis& first, const Axis& second) {
  TCoordinatePair pair;
  pair.reading = TPairReading::Refused;
  pair.begin = first.begin;
  pair.end = second.end;
  if (AxisDoubt(first, pair) || AxisDoubt(second, pair)) return pair;
  if (AxisOf(first) != LetterAxis::None && AxisOf(first) == AxisOf(second)) {
    pair.doubt = TPairDoubt::StrayLetter;
    pair.doubtBegin = second.letter_begin;
    pair.doubtEnd = second.letter_end;
    return pair;
  }
  if (!(std::fabs(latitude.degrees) <= 90.0)) {
    pair.doubt = TPairDoubt::LatitudeRange;
    pair.doubtBegin = latitude.begin;
    pair.doubtEnd = latitude.end;
    return pair;
  }
  if (!(std::fabs(longitude.degrees) <= 180.0)) {
    pair.doubt = TPairDoubt::LongitudeRange;
    pair.doubtBegin = longitude.begin;
    pair.doubtEnd = longitude.end;
    return pair;
  }
  pair.reading = TPairReading::Found;
  pair.latitude = latitude.degrees;
  pair.longitude = longitude.degrees;
  return pair;
}

using Items = std::vector<std::optional<Axis>>;

// Every number of the text that can be one half of a position, in text order;
// an empty item for whatever stands between them (a word, a stray letter).
Items ItemsOf(const std::vector<Atom>& atoms) {
  Items items;
  WordMeaning pending = WordMeaning::None;  // a naming word waits for its number
  std::size_t zone_values = 0, zone_begin = Axis::kNoPosition;
  for (const Atom& atom : atoms) {
    if (atom.kind == AtomKind::Letter && atom.attached) continue;
    if (atom.kind == AtomKind::Zone) {
      zone_values = 2;
      zone_begin = atom.begin;
      pending = WordMeaning::None;
      items.emplace_back();
      continue;
    }
    if (atom.kind != AtomKind::Value) {
      if (atom.meaning != WordMeaning::None) {
        pending = atom.meaning;
      } else if (atom.kind != AtomKind::Breaker || !JoinsWordAndNumber(atom.breaker)) {
        pending = WordMeaning::None;
        zone_values = 0;
      }
      items.emplace_back();
      continue;
    }
    Axis axis;
    axis.value = &atom;
    axis.letter = atom.letter_char;
    axis.begin = atom.begin;
    axis.end = atom.end;
    if (axis.letter != 0) {
      const Atom& letter = atoms[atom.letter_atom];
      axis.letter_begin = letter.begin;
      axis.letter_end = letter.end;
      axis.begin = std::min(axis.begin, letter.begin);
      axis.end = std::max(axis.end, letter.end);
    }
    const bool negative = atom.negative || (axis.letter != 0 && IsSouthOrWest(axis.letter));
    axis.degrees = negative ? -atom.magnitude : atom.magnitude;
    axis.marked = axis.letter != 0 || atom.has_mark || atom.stray_letter.set;
    axis.whole = !atom.marked;
    if (pending == WordMeaning::LongitudeFirst) {
      axis.longitude_first = true;
    } else {
      axis.named = pending;
    }
    pending = WordMeaning::None;
    if (zone_values > 0) {
      --zone_values;
      if (axis.whole && !atom.has_sign && !atom.has_mark) {
        axis.grid = true;
        axis.zone_begin = zone_begin;
      }
    }
    items.push_back(axis);
  }
  // Whole numbers of four digits or more side by side are an easting and a
  // northing ("E 391776 N 5820123"), whatever letters they carry.
  auto grid_like = [&](std::size_t i) {
    if (i >= items.size() || !items[i]) return false;
    const Atom& v = *items[i]->value;
    return v.whole_digits >= 4 && !v.has_sign && !v.has_mark;
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (grid_like(i) && ((i > 0 && grid_like(i - 1)) || grid_like(i + 1))) items[i]->grid = true;
  }
  return items;
}

// A pair the text marks as a position: hemisphere letters or degree, minute
// and second marks on either number, or the longitude-first order of a format.
// The greedy reading of neighbours as before; the last such pair counts.
std::optional<TCoordinatePair> LastMarkedPair(const Items& items) {
  auto usable = [&](std::size_t i) {
    if (i >= items.size() || !items[i]) return false;
    const Axis& a = *items[i];
    if (a.grid || a.named != WordMeaning::None) return false;
    return !a.whole || a.letter != 0 || a.value->stray_mark.set;
  };
  auto signposted = [&](std::size_t i) { return items[i]->marked || items[i]->longitude_first; };
  std::optional<TCoordinatePair> last;
  for (std::size_t i = 0; i + 1 < items.size();) {
    if (!usable(i) || !usable(i + 1)) {
      ++i;
      continue;
    }
    const Axis& a = *items[i];
    const Axis& b = *items[i + 1];
    // A plain number before a marked pair is no half of it ("2.5 E 13° 24.297 N 52° 31.2").
    if (!signposted(i) && signposted(i + 1) && usable(i + 2) && signposted(i + 2)) {
      ++i;
      continue;
    }
    const LetterAxis la = AxisOf(a);
    const LetterAxis lb = AxisOf(b);
    if ((la == LetterAxis::Longitude && lb == LetterAxis::None) ||
        (la == LetterAxis::None && lb == LetterAxis::Latitude)) {
      ++i;
      continue;
    }
    if (signposted(i) || signposted(i + 1)) {
      const bool swapped = (la == LetterAxis::Longitude && lb == LetterAxis::Latitude) ||
                           (la == LetterAxis::None && lb == LetterAxis::None && a.longitude_first);
      last = swapped ? ReadPair(b, a, a, b) : ReadPair(a, b, a, b);
    }
    i += 2;
  }
  return last;
}

// Values named by the words before them ("mlat=-22.95&mlon=-43.21"): a named
// latitude and a named longitude next to each other in either order.
std::optional<TCoordinatePair> LastNamedPair(const Items& items) {
  std::optional<TCoordinatePair> last;
  const Axis* latitude = nullptr;
  const Axis* longitude = nullptr;
  for (const auto& item : items) {
    if (!item || item->named == WordMeaning::None) continue;
    (item->named == WordMeaning::Latitude ? latitude : longitude) = &*item;
    if (latitude && longitude) {
      const bool latitude_first = latitude->begin < longitude->begin;
      last = ReadPair(*latitude, *longitude, latitude_first ? *latitude : *longitude,
                      latitude_first ? *longitude : *latitude);
      latitude = longitude = nullptr;
    }
  }
  return last;
}

// Plain numbers side by side ("52.520008, 13.404954"): a position only where
// the text gives no other reading. Two numbers with fractions read before one
// with a whole number ("-90.000001, 0"); two whole numbers never. Readings
// that differ are refused naming the first and the last that differs.
std::optional<TCoordinatePair> PlainReading(const Items& items) {
  auto plain = [&](std::size_t i) {
    if (i >= items.size() || !items[i]) return false;
    const Axis& a = *items[i];
    return !a.marked && !a.longitude_first && !a.grid && a.named == WordMeaning::None;
  };
  std::vector<std::size_t> strong, weak;  // index of each reading's first number
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    if (!plain(i) || !plain(i + 1)) continue;
    const bool first_whole = items[i]->whole, second_whole = items[i + 1]->whole;
    if (!first_whole && !second_whole) {
      strong.push_back(i);
    } else if (!(first_whole && second_whole)) {
      weak.push_back(i);
    }
  }
  const std::vector<std::size_t>& readings = strong.empty() ? weak : strong;
  if (readings.empty()) return std::nullopt;
  auto same = [&](std::size_t x, std::size_t y) {
    return items[x]->degrees == items[y]->degrees && items[x + 1]->degrees == items[y + 1]->degrees;
  };
  const std::size_t first = readings.front();
  std::size_t other = first;
  for (std::size_t r : readings) {
    if (!same(first, r)) other = r;
  }
  if (other == first) {
    const std::size_t i = readings.back();
    return ReadPair(*items[i], *items[i + 1], *items[i], *items[i + 1]);
  }
  TCoordinatePair pair;
  pair.reading = TPairReading::Refused;
  pair.doubt = TPairDoubt::SeveralReadings;
  pair.begin = items[first]->begin;
  pair.end = items[first + 1]->end;
  pair.doubtBegin = items[other]->begin;
  pair.doubtEnd = items[other + 1]->end;
  return pair;
}

// An easting and a northing ("UTM: 33U E 391776 N 5820123") hold no latitude
// and longitude: named as such when the text holds nothing else.
std::optional<TCoordinatePair> LastGridPair(const Items& items) {
  std::optional<TCoordinatePair> last;
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    if (!items[i] || !items[i + 1] || !items[i]->grid || !items[i + 1]->grid) continue;
    TCoordinatePair pair;
    pair.reading = TPairReading::Refused;
    pair.doubt = TPairDoubt::GridPair;
    pair.doubtBegin = items[i]->begin;
    pair.doubtEnd = items[i + 1]->end;
    pair.begin = std::min(pair.doubtBegin, items[i]->zone_begin);
    pair.end = pair.doubtEnd;
    last = pair;
    ++i;
  }
  return last;
}

}  // namespace

TCoordinatePair ReadCoordinatePair(std::u16string_view text) {
  const std::vector<Token> tokens = Tokenize(text);
  std::vector<Atom> atoms = AtomReader(text, tokens).Read();
  AttachLetters(atoms);
  const Items items = ItemsOf(atoms);

  // What the text marks as a position wins over plain numbers; of marked
  // pairs the last counts.
  std::optional<TCoordinatePair> marked = LastMarkedPair(items);
  const std::optional<TCoordinatePair> named = LastNamedPair(items);
  if (named && (!marked || named->end > marked->end)) marked = named;
  if (marked) return *marked;
  if (std::optional<TCoordinatePair> plain = PlainReading(items)) return *plain;
  if (std::optional<TCoordinatePair> grid = LastGridPair(items)) return *grid;
  return {};
}

}  // namespace zelkor
