#include "ciphers/coordinate_text_atoms.h"

#include "ciphers/coordinate_text_cleaning.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

namespace zelkor::pair_text {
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

// The minus arrives as U+2212 from many web pages, the wide clipboard keeps it.
bool IsSign(char16_t c) { return c == u'-' || c == u'\u2212' || c == u'+'; }
bool IsDegreeMark(char16_t c) { return c == u'\u00B0' || c == u'\u00BA'; }
bool IsMinuteMark(char16_t c) { return c == u'\'' || c == u'\u2032' || c == u'\u2019' || c == u'\u00B4'; }
bool IsSecondMark(char16_t c) { return c == u'"' || c == u'\u2033' || c == u'\u201D'; }
bool EndsPhrase(char16_t c) {
  return c == u')' || c == u']' || c == u'}' || c == u'.' || c == u'!' || c == u'?' || c == u':' || c == u'<' ||
         c == u'>' || c == u'\u201C' || c == u'\u00BB' || c == u'\u00AB';
}
bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u2009' || c == u'\u202F';
}
// Besides commas and line breaks, the marks lists and links set between
// latitude and longitude ("48.858267 N / 2.294500 E", "21.3 | -157.8",
// Bing's "cp=48.858260~2.294499").
bool IsHardSeparator(char16_t c) {
  return c == u',' || c == u';' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v' || c == u'/' ||
         c == u'|' || c == u'~';
}

// A word that names the number after it, or says the longitude comes first.
WordMeaning MeaningOf(std::u16string_view word) {
  std::string lower;
  for (char16_t c : word) {
    if (c == u'\u00E4' || c == u'\u00C4') {
      lower += "ae";
      continue;
    }
    if (c > 0x7F) return WordMeaning::None;
    lower += static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
  }
  if (lower == "lat" || lower == "mlat" || lower == "latitude" || lower == "latitud" || lower == "breite" ||
      lower == "breitengrad")
    return WordMeaning::Latitude;
  if (lower == "lon" || lower == "lng" || lower == "long" || lower == "mlon" || lower == "longitude" ||
      lower == "longitud" || lower == "laenge" || lower == "laengengrad")
    return WordMeaning::Longitude;
  if (lower == "point" || lower == "coordinates") return WordMeaning::LongitudeFirst;
  if (lower == "corrected" || lower.rfind("korrigiert", 0) == 0) return WordMeaning::Corrected;
  if (lower == "original" || lower == "originale" || lower == "originalen") return WordMeaning::Original;
  return WordMeaning::None;
}

// exiftool writes "48 deg 51' 29.74\" N".
bool IsDegreeWord(std::u16string_view word) {
  return word.size() == 3 && (word[0] | 0x20) == u'd' && (word[1] | 0x20) == u'e' && (word[2] | 0x20) == u'g';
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
  bool fraction = false;  // Number: has a decimal part
  WordMeaning meaning = WordMeaning::None;  // Other: a word of letters only
  Offset begin = 0;
  Offset end = 0;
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

// A number in quotes is a cell of a CSV row ("\"48.858260\",\"2.294499\""):
// its quotes are no second marks but stand like blanks around it.
void UnquoteCells(std::u16string_view text, std::vector<Token>& tokens) {
  auto quote = [&](std::size_t t) {
    return t < tokens.size() && tokens[t].kind == TokenKind::Second && tokens[t].end - tokens[t].begin == 1 &&
           text[tokens[t].begin] == u'"';
  };
  for (std::size_t t = 0; t + 2 < tokens.size(); ++t) {
    if (!quote(t)) continue;
    const std::size_t number = tokens[t + 1].kind == TokenKind::Sign ? t + 2 : t + 1;
    if (number < tokens.size() && tokens[number].kind == TokenKind::Number && quote(number + 1)) {
      tokens[t].kind = TokenKind::Blank;
      tokens[number + 1].kind = TokenKind::Blank;
      t = number + 1;
    }
  }
}

void Tokenize(std::u16string_view text, std::vector<Token>& tokens) {
  tokens.clear();
  tokens.reserve(text.size());  // at most one token per character: no copying as it grows
  const std::size_t n = text.size();
  auto digits_end = [&](std::size_t j) {
    while (j < n && IsDigit(text[j])) ++j;
    return j;
  };
  std::size_t i = 0;
  while (i < n) {
    const char16_t c = text[i];
    Token token;
    token.begin = static_cast<Offset>(i);
    token.end = static_cast<Offset>(i + 1);
    if (IsWordLetter(c)) {
      std::size_t j = i;
      while (j < n && IsWordLetter(text[j])) ++j;
      if (j - i == 1 && IsHemisphereLetter(c)) {
        token.kind = TokenKind::Letter;
      } else if (IsDegreeWord(text.substr(i, j - i)) && (j == n || !IsDigit(text[j]))) {
        token.kind = TokenKind::Degree;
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
      }
      token.end = j;
    } else if (IsSign(c)) {
      // After a digit or inside a word it is a hyphen ("10-20", "Baden-Baden");
      // right after a hemisphere letter it is a sign ("S-33.9").
      const bool after_letter = !tokens.empty() && tokens.back().kind == TokenKind::Letter;
      const bool hyphen = i > 0 && (IsDigit(text[i - 1]) || IsWordLetter(text[i - 1])) && !after_letter;
      // Between two numbers with blanks around it, a dash ("9.00 - 17.30 Uhr").
      const bool dash = tokens.size() >= 2 && tokens.back().kind == TokenKind::Blank &&
                        tokens[tokens.size() - 2].kind == TokenKind::Number && i + 1 < n && IsBlank(text[i + 1]);
      if (!hyphen && !dash) token.kind = TokenKind::Sign;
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
  UnquoteCells(text, tokens);
}

// ---- Atoms: numbers with their marks, letters, everything else --------------

class AtomReader {
 public:
  AtomReader(std::u16string_view text, const std::vector<Token>& tokens) : text_(text), tokens_(tokens) {}

  void Read(std::vector<Atom>& atoms) {
    atoms.clear();
    atoms.reserve(tokens_.size());  // at most one atom per token: no copying as it grows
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
        // A hyphen glued to a word before it ("x-28.27", "Q-26.86"): whether
        // it is the number's minus is not read.
        if (!atom.unread.set() && &token != tokens_.data() && (&token - 1)->kind == TokenKind::Other &&
            (&token - 1)->end - (&token - 1)->begin == 1 && IsSign(text_[(&token - 1)->begin])) {
          atom.unread = {(&token - 1)->begin, (&token - 1)->end};
        }
      } else if (token.kind == TokenKind::Sign && Is(t + 1, TokenKind::Number)) {
        t = ReadValue(t + 1, &token, false, atom);
      } else if (token.kind == TokenKind::Sign && Is(t + 1, TokenKind::Blank) && Is(t + 2, TokenKind::Number)) {
        t = ReadValue(t + 2, &token, true, atom);
      } else if (const std::size_t number = NumberAfterSign(t); number != 0) {
        // Something between a sign and its number ("-=82.17", "- Hello
        // 63.04"): whether the sign belongs to it is not read.
        const Span between{tokens_[t + 1].begin, tokens_[number - 1].end};
        t = ReadValue(number, &token, false, atom);
        atom.unread = between;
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
        const char16_t first = text_[token.begin];
        const char16_t last = text_[token.end - 1];
        if (token.end - token.begin > 1 && first >= u'A' && first <= u'Z') atom.first_letter = first;
        if (token.end - token.begin > 1 && last >= u'A' && last <= u'Z') atom.last_letter = last;
        if (token.kind == TokenKind::Degree || token.kind == TokenKind::Minute || token.kind == TokenKind::Second ||
            IsUnknownEntity(first)) {
          atom.junk = Junk::Always;
        } else if (token.kind == TokenKind::Other && IsDigit(first)) {
          atom.junk = Junk::Touching;
        }
        ++t;
      }
      atom.gap = gap;
      gap = Gap::None;
      atoms.push_back(atom);
    }
  }

 private:
  bool Is(std::size_t t, TokenKind kind) const { return t < tokens_.size() && tokens_[t].kind == kind; }

  // The number that a sign at t stands before with a mark, word, character
  // or separator between them (not a hemisphere letter: "Final - N 52°" is a
  // dash), else 0.
  std::size_t NumberAfterSign(std::size_t t) const {
    if (!Is(t, TokenKind::Sign)) return 0;
    std::size_t k = t + 1;
    bool between = false;
    for (int step = 0; step < 4 && k < tokens_.size(); ++step, ++k) {
      const TokenKind kind = tokens_[k].kind;
      if (kind == TokenKind::Number) return between ? k : 0;
      if (kind == TokenKind::Letter || kind == TokenKind::Sign || kind == TokenKind::Zone) return 0;
      if (kind != TokenKind::Blank) between = true;
    }
    return 0;
  }
  // The degree mark at t, or after a blank there: some pages set a blank
  // between a number and its mark ("33.9249 ° S", "52 ° 31.200"). The place
  // of the mark, else none.
  std::optional<std::size_t> DegreeMarkAt(std::size_t t) const {
    if (Is(t, TokenKind::Degree)) return t;
    if (Is(t, TokenKind::Blank) && Is(t + 1, TokenKind::Degree)) return t + 1;
    return std::nullopt;
  }
  // A number's value, read where a value needs it rather than kept for
  // every number of the text.
  double ValueOf(const Token& number) const { return NumberValue(text_.substr(number.begin, number.end - number.begin)); }
  TokenKind KindAt(std::size_t t) const { return t < tokens_.size() ? tokens_[t].kind : TokenKind::Other; }

  // What stands at t (after a blank) in the place of minutes or seconds and
  // no form reads: a number with a sign, digits glued to letters or marks
  // ("1x7", "51.49.6"), an unknown entity.
  Span UnreadSlot(std::size_t t) const {
    // A character glued to the mark before a number ("E 114°# 02.216").
    if (Is(t, TokenKind::Other) && (Is(t + 1, TokenKind::Number) ||
                                    (Is(t + 1, TokenKind::Blank) && Is(t + 2, TokenKind::Number)))) {
      return {tokens_[t].begin, tokens_[t].end};
    }
    if (Is(t, TokenKind::Blank)) ++t;
    // Words or characters before the number in the place ("W 121° –06.668",
    // "W 87° Hello 00.721", "W 137° lat=43.633").
    std::size_t others = t;
    while (others < t + 2 && Is(others, TokenKind::Other)) ++others;
    if (others > t && (Is(others, TokenKind::Number) ||
                       (Is(others, TokenKind::Blank) && Is(others + 1, TokenKind::Number)))) {
      return {tokens_[t].begin, tokens_[others - 1].end};
    }
    if (Is(t, TokenKind::Sign) && Is(t + 1, TokenKind::Number)) return {tokens_[t].begin, tokens_[t + 1].end};
    if (Is(t, TokenKind::Other)) {
      bool digits = IsUnknownEntity(text_[tokens_[t].begin]);
      for (std::size_t k = tokens_[t].begin; k < tokens_[t].end && !digits; ++k) digits = IsDigit(text_[k]);
      if (digits) return {tokens_[t].begin, tokens_[t].end};
    }
    return {};
  }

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
    if (const auto mark = DegreeMarkAt(t)) {
      degree_mark = true;
      atom.marked = true;
      t = *mark + 1;
    } else if (degrees.fraction && Is(t, TokenKind::Second)) {
      // The program's own decimal degrees end so ("N 52.500000\""): a
      // fraction of degrees, no seconds.
      degree_mark = true;
      ++t;
    } else if (Is(t, TokenKind::Minute) || Is(t, TokenKind::Second)) {
      atom.stray_mark = {degrees.begin, tokens_[t].end};
      ++t;
    }
    bool minutes_read = false;
    if (!atom.stray_mark.set() && !degrees.fraction) {
      const std::size_t m = Is(t, TokenKind::Blank) ? t + 1 : t;
      if (Is(m, TokenKind::Number)) {
        const Token& number = tokens_[m];
        const TokenKind after = KindAt(m + 1);
        if (!DegreeMarkAt(m + 1) && (degree_mark || number.fraction || after == TokenKind::Minute)) {
          atom.marked = true;
          minutes_read = true;
          minutes = ValueOf(number);
          t = m + 1;
          if (after == TokenKind::Minute) {
            minute_mark = true;
            ++t;
          } else if (after == TokenKind::Second) {
            atom.stray_mark = {number.begin, tokens_[t].end};
            ++t;
          }
          if (minutes >= 60.0) atom.beyond_sixty = {number.begin, number.end};
          const std::size_t seconds_slot = t;
          if (!atom.stray_mark.set() && !number.fraction) {
            const std::size_t s = Is(t, TokenKind::Blank) ? t + 1 : t;
            const TokenKind after_seconds = KindAt(s + 1);
            if (Is(s, TokenKind::Number) && !DegreeMarkAt(s + 1) &&
                after_seconds != TokenKind::Minute &&
                (degree_mark || minute_mark || after_seconds == TokenKind::Second)) {
              const Token& second = tokens_[s];
              seconds = ValueOf(second);
              t = s + 1;
              if (after_seconds == TokenKind::Second) {
                seconds_mark = true;
                ++t;
              }
              if (seconds >= 60.0 && !atom.beyond_sixty.set()) atom.beyond_sixty = {second.begin, second.end};
            }
          }
          if (t == seconds_slot && !number.fraction && (degree_mark || minute_mark)) atom.unread = UnreadSlot(t);
        }
      }
      if (!minutes_read && degree_mark) {
        // No minutes after whole degrees: something else in their place, or
        // minutes cut off by a comma ("E 002°, 17.670").
        atom.unread = UnreadSlot(t);
        std::size_t after = t;
        bool cut = false;
        for (; Is(after, TokenKind::Blank) || Is(after, TokenKind::Hard); ++after) {
          if (Is(after, TokenKind::Hard)) cut = true;
        }
        if (!cut) after = t;
        if (after > t && Is(after, TokenKind::Number) && tokens_[after].fraction && !DegreeMarkAt(after + 1) &&
            !Is(after + 1, TokenKind::Minute) && !Is(after + 1, TokenKind::Second)) {
          atom.unread = {tokens_[t].begin, tokens_[after].end};
        }
      }
    }
    // The value ends in a bare whole number (degrees or minutes without
    // their mark) with a character glued to it: a number cut short.
    const Token& last = tokens_[t - 1];
    if (last.kind == TokenKind::Number && !last.fraction && Is(t, TokenKind::Other) &&
        !JoinsWordAndNumber(text_[tokens_[t].begin])) {
      atom.glued_after = {tokens_[t].begin, tokens_[t].end};
    }
    // A word or sign glued to a mark ("95.59°# W"); closing punctuation
    // ends a phrase ("(48.85°, 2.29°)").
    if (last.kind != TokenKind::Number && Is(t, TokenKind::Other) && !EndsPhrase(text_[tokens_[t].begin])) {
      atom.glued_after = {tokens_[t].begin, tokens_[t].end};
    }
    if (!atom.unread.set() && Is(t, TokenKind::Other) && IsUnknownEntity(text_[tokens_[t].begin])) {
      atom.unread = {tokens_[t].begin, tokens_[t].end};
    }
    atom.magnitude = ValueOf(degrees) + minutes / 60.0 + seconds / 3600.0;
    atom.has_mark = degree_mark || minute_mark || seconds_mark || atom.stray_mark.set();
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
      if (target != kNone && !atoms[target].stray_letter.set()) {
        atoms[target].stray_letter = {letter.begin, letter.end};
      }
    }
    s = e;
  }
}

}  // namespace

// What may stand between such a word and its number: "lat=", "\"lat\": ",
// "POINT(", "\"coordinates\":[".
bool JoinsWordAndNumber(char16_t c) {
  return c == u'=' || c == u':' || c == u'"' || c == u'\'' || c == u'(' || c == u'[';
}

bool IsLatitudeLetter(char16_t c) { return Upper(c) == u'N' || Upper(c) == u'S'; }

bool IsUnknownEntity(char16_t c) { return c == kUnknownEntity; }

bool IsSouthOrWest(char16_t c) { return Upper(c) == u'S' || Upper(c) == u'W'; }

void ReadAtoms(std::u16string_view text, std::vector<Atom>& atoms) {
  // Kept from one read to the next: a whole text's tokens take megabytes, and
  // memory handed back and asked for again costs more than reading it.
  thread_local std::vector<Token> tokens;
  Tokenize(text, tokens);
  AtomReader(text, tokens).Read(atoms);
  AttachLetters(atoms);
}

}  // namespace zelkor::pair_text
