/*
 * Turns pasted text into what a person would see, in one pass from left to right, and records for
 * each character kept which stretch of the input it came from. At "&", "%" or "<" a helper tries
 * to recognise an entity, a percent escape or a tag at that place. On success the whole construct
 * is replaced and skipped; otherwise the character is kept as ordinary text. The helpers hold no
 * state and only look ahead from the index they are given, so the main loop alone decides what is
 * written. What has been written is not scanned again.
 */
#include "ciphers/coordinate_text_cleaning.h"

#include <cstdint>
#include <optional>

namespace zelkor::pair_text {
namespace {

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }


// Signs that stand for the degree sign on web pages and in fonts.
char16_t Normalized(char16_t c) { return c == u'\u02DA' || c == u'\u00BA' ? u'\u00B0' : c; }

// Only the text side is folded, so the second argument must already be lower case. The length test
// comes first because the loop indexes both with one counter.
bool EqualsLower(std::u16string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Lower(text[i]) != static_cast<char16_t>(lower[i])) return false;
  }
  return true;
}

// The named entities a pasted listing holds around a position.
std::optional<char16_t> NamedEntity(std::u16string_view name) {
  struct Entity {
    const char* name;
    char16_t c;
  };
  static constexpr Entity kEntities[] = {
      {"deg", u'\u00B0'},    {"ordm", u'\u00B0'},   {"nbsp", u'\u00A0'},   {"ensp", u' '},        {"emsp", u' '},
      {"thinsp", u'\u2009'}, {"amp", u'&'},         {"lt", u'<'},          {"gt", u'>'},          {"quot", u'"'},
      {"apos", u'\''},       {"prime", u'\u2032'},  {"Prime", u'\u2033'},  {"rsquo", u'\u2019'},  {"lsquo", u'\u2018'},
      {"rdquo", u'\u201D'},  {"ldquo", u'\u201C'},  {"acute", u'\u00B4'},  {"minus", u'\u2212'},  {"ndash", u'\u2013'},
      {"mdash", u'\u2014'},  {"comma", u','},       {"semi", u';'},        {"sol", u'/'},         {"verbar", u'|'},
      {"vert", u'|'},        {"colon", u':'},       {"period", u'.'},      {"zwsp", u'\u200B'},   {"shy", u'\u00AD'},
  };
  // Names are compared with their case, because "prime" and "Prime" stand for different marks
  // (U+2032 and U+2033).
  for (const Entity& e : kEntities) {
    const std::string_view n = e.name;
    if (n.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < n.size() && same; ++i) same = name[i] == static_cast<char16_t>(n[i]);
    if (same) return e.c;
  }
  return std::nullopt;
}

// "&name;", "&#176;" or "&#xB0;" at i: its length and character (kUnknownEntity
// for a well-formed entity the reader does not know), else nothing.
std::optional<std::pair<std::size_t, char16_t>> EntityAt(std::u16string_view text, std::size_t i) {
  // Caps the look-ahead from each "&" at twelve characters, so that a text full of "&" still takes
  // linear time.
  constexpr std::size_t kLongest = 12;
  std::size_t j = i + 1;
  if (j < text.size() && text[j] == u'#') {
    ++j;
    const bool hex = j < text.size() && (text[j] == u'x' || text[j] == u'X');
    if (hex) ++j;
    std::uint32_t value = 0;
    const std::size_t digits = j;
    while (j < text.size() && j - i < kLongest) {
      const char16_t c = text[j];
      int digit = -1;
      if (IsAsciiDigit(c)) digit = c - u'0';
      else if (hex && Lower(c) >= u'a' && Lower(c) <= u'f') digit = Lower(c) - u'a' + 10;
      if (digit < 0) break;
      // "&#176;" builds up 1, 17, 176; "&#xB0;" builds up 11, then 11 * 16 + 0 = 176. Both give
      // U+00B0.
      value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
      ++j;
    }
    if (j == digits || j >= text.size() || text[j] != u';') return std::nullopt;
    // A value above 0xFFFF does not fit one char16_t. It and zero become the unknown sign, so that
    // the entity still leaves a character behind.
    const char16_t c = value > 0 && value <= 0xFFFF ? static_cast<char16_t>(value) : kUnknownEntity;
    return std::make_pair(j + 1 - i, c);
  }
  while (j < text.size() && j - i < kLongest && (IsAsciiLetter(text[j]) || IsAsciiDigit(text[j]))) ++j;
  // The semicolon is required: in "mlat=-22.95&mlon=-43.21" the name stops at "=", so the "&"
  // stays a plain character and the link's next value is not swallowed.
  if (j == i + 1 || j >= text.size() || text[j] != u';') return std::nullopt;
  const std::optional<char16_t> c = NamedEntity(text.substr(i + 1, j - i - 1));
  return std::make_pair(j + 1 - i, c ? *c : kUnknownEntity);
}

// "%2C" and the like in a link: the length and the character they stand for.
std::optional<std::pair<std::size_t, char16_t>> PercentEscapeAt(std::u16string_view text, std::size_t i) {
  auto escape = [&](std::size_t at, std::string_view hex) {
    // Checks the length and the two hex digits, not the "%" itself: the caller has seen the one at
    // i, and the test below looks for the one at i + 3.
    return at + 3 <= text.size() && Lower(text[at + 1]) == static_cast<char16_t>(hex[0]) &&
           Lower(text[at + 2]) == static_cast<char16_t>(hex[1]);
  };
  // In UTF-8 the degree sign is two bytes, so a link spells it with six characters. "%C2%BA", the
  // ordinal sign, becomes a degree sign here because the caller does not normalise what an escape
  // returns.
  if (escape(i, "c2") && i + 3 < text.size() && text[i + 3] == u'%' && (escape(i + 3, "b0") || escape(i + 3, "ba"))) {
    return std::make_pair(std::size_t{6}, u'\u00B0');
  }
  struct Escape {
    const char* hex;
    char16_t c;
  };
  static constexpr Escape kEscapes[] = {{"2c", u','}, {"20", u' '}, {"3b", u';'}, {"2f", u'/'}, {"7c", u'|'},
                                        {"7e", u'~'}, {"09", u'\t'}};
  for (const Escape& e : kEscapes) {
    if (escape(i, e.hex)) return std::make_pair(std::size_t{3}, e.c);
  }
  return std::nullopt;
}

enum class TagKind { Inline, Break, Other };

// Tags that set text inline leave nothing; tags that break the line or a
// table's cell leave a line break; any other markup (XML of GPS files) its
// name between blanks.
TagKind KindOfTag(std::u16string_view name) {
  static constexpr const char* kInline[] = {"b",    "i",     "u",    "em",  "strong", "span", "a",
                                            "font", "small", "big",  "sup", "sub",    "s",    "strike",
                                            "abbr", "code",  "tt",   "mark", "ins",   "del",  "nobr"};
  static constexpr const char* kBreak[] = {"br", "p",  "div", "tr", "td", "th", "li", "ul", "ol", "table",
                                           "h1", "h2", "h3",  "h4", "h5", "h6", "dt", "dd", "hr", "tbody"};
  for (const char* n : kInline) {
    if (EqualsLower(name, n)) return TagKind::Inline;
  }
  for (const char* n : kBreak) {
    if (EqualsLower(name, n)) return TagKind::Break;
  }
  return TagKind::Other;
}

// Both attribute places stay 0 when no value was found; the caller takes an empty range as "no
// attributes".
struct Tag {
  std::size_t length = 0;
  TagKind kind = TagKind::Other;
  // Attributes with values ("lat=\"52.5\""): part of what the tag says.
  std::size_t attributes_begin = 0;
  std::size_t attributes_end = 0;
};

// A tag at i: "<name ...>", "</name>", "<!-- -->"; it ends at the first ">"
// before any other "<", so that the text is looked at once.
std::optional<Tag> TagAt(std::u16string_view text, std::size_t i) {
  std::size_t j = i + 1;
  if (j >= text.size()) return std::nullopt;
  if (text[j] == u'/' || text[j] == u'!' || text[j] == u'?') ++j;
  if (j >= text.size() || !IsAsciiLetter(text[j])) {
    // A "<" before a blank or a digit, as in "x < 5", is no tag. Only "<!-" passes without a
    // letter; its name is then empty, which makes its kind Other.
    if (!(j < text.size() && text[j] == u'-' && text[i + 1] == u'!')) return std::nullopt;
  }
  const std::size_t name_begin = j;
  while (j < text.size() && (IsAsciiLetter(text[j]) || IsAsciiDigit(text[j]) || text[j] == u':')) ++j;
  const std::size_t name_end = j;
  while (j < text.size() && text[j] != u'>' && text[j] != u'<') ++j;
  if (j >= text.size() || text[j] != u'>') return std::nullopt;
  Tag tag;
  tag.length = j + 1 - i;
  tag.kind = KindOfTag(text.substr(name_begin, name_end - name_begin));
  bool valued = false;
  for (std::size_t k = name_end; k < j; ++k) valued = valued || text[k] == u'=';
  if (valued) {
    tag.attributes_begin = name_end;
    tag.attributes_end = j;
  }
  return tag;
}

}  // namespace

// The soft hyphen U+00AD is not in this set, so CleanPastedText tests for it beside each call.
bool IsZeroWidth(char16_t c) {
  return c == u'\u200B' || c == u'\u200C' || c == u'\u200D' || c == u'\uFEFF' || c == u'\u2060';
}

CleanText CleanPastedText(std::u16string_view pasted) {
  CleanText clean;
  // Every character written stands for at least one pasted character of its own, so the result is
  // never longer than the input and these reservations suffice.
  clean.text.reserve(pasted.size());
  clean.from.reserve(pasted.size());
  clean.to.reserve(pasted.size());
  // The three containers grow only here, which keeps their indexes in step. "52&deg;N" gives four
  // characters with from = 0, 1, 2, 7 and to = 1, 2, 7, 8.
  auto put = [&](char16_t c, std::size_t from, std::size_t to) {
    clean.text += c;
    clean.from.push_back(static_cast<std::uint32_t>(from));
    clean.to.push_back(static_cast<std::uint32_t>(to));
  };
  std::size_t i = 0;
  while (i < pasted.size()) {
    const char16_t c = pasted[i];
    if (IsZeroWidth(c) || c == u'\u00AD') {
      ++i;
      continue;
    }
    if (c == u'&') {
      if (const auto entity = EntityAt(pasted, i)) {
        const char16_t decoded = Normalized(entity->second);
        // An entity for an invisible character, such as "&shy;", writes nothing but is still
        // skipped whole.
        if (!IsZeroWidth(decoded) && decoded != u'\u00AD') put(decoded, i, i + entity->first);
        i += entity->first;
        continue;
      }
    } else if (c == u'%') {
      if (const auto escape = PercentEscapeAt(pasted, i)) {
        put(escape->second, i, i + escape->first);
        i += escape->first;
        continue;
      }
    } else if (c == u'<') {
      if (const auto tag = TagAt(pasted, i)) {
        // Values are looked at before the kind, so an inline tag that has them also leaves them as
        // text between blanks. An inline tag without values matches no branch and leaves nothing:
        // "5<b>2</b>" reads "52".
        if (tag->attributes_begin < tag->attributes_end) {
          put(u' ', i, i + 1);
          for (std::size_t k = tag->attributes_begin; k < tag->attributes_end; ++k) put(pasted[k], k, k + 1);
          put(u' ', i + tag->length - 1, i + tag->length);
        } else if (tag->kind == TagKind::Break) {
          put(u'\n', i, i + tag->length);
        } else if (tag->kind == TagKind::Other) {
          // XML markup: an opening tag's name stays a word ("<coordinates>",
          // "<lat>"), so that what it says of the numbers after it is kept.
          put(u' ', i, i + 1);
          // The scan starts right after "<", so a closing tag such as "</lat>" stops at once on
          // "/" and leaves only the two blanks.
          std::size_t name_end = i + 1;
          while (name_end < i + tag->length - 1 && IsAsciiLetter(pasted[name_end])) ++name_end;
          // A name of one letter would read as a hemisphere letter.
          if (name_end > i + 2) {
            for (std::size_t k = i + 1; k < name_end; ++k) put(pasted[k], k, k + 1);
          }
          put(u' ', i + tag->length - 1, i + tag->length);
        }
        i += tag->length;
        continue;
      }
    }
    // Also reached by an "&", "%" or "<" whose helper found nothing; only that one character is
    // consumed, and what follows it is read normally.
    put(Normalized(c), i, i + 1);
    ++i;
  }
  return clean;
}

}  // namespace zelkor::pair_text
