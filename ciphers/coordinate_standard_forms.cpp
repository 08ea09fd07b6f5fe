/*
 * Reads positions written in the syntax of a data standard: NMEA sentences, KML elements, WKT
 * points and photo property lines. One scan from left to right picks a reader by the character at
 * hand, and that reader returns the index where scanning goes on. Readers match against the
 * original text, append Found or Refused pairs to a shared result and blank out what they used in
 * a masked copy of the same length. A latitude or longitude that stands alone is queued instead,
 * and the queues are paired once the scan is over. Pairs therefore join the list late, which is
 * why the readings are sorted by position at the end.
 */
#include "ciphers/coordinate_standard_forms.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace zelkor::pair_text {
namespace {

bool IsFormDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
// Folds ASCII letters only; the one umlaut a photo property name needs is folded where it is
// compared.
char16_t FormUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }
bool IsFormBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0'; }
bool IsSpace(char16_t c) { return IsFormBlank(c) || c == u'\r' || c == u'\n'; }

// The word has to be given in upper case, since only the text side is folded. A word that would
// run past the end of the text does not match. What follows the word is left to the caller to
// check.
bool StartsWithUpper(std::u16string_view text, std::size_t i, std::string_view word) {
  if (i + word.size() > text.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (FormUpper(text[i + k]) != static_cast<char16_t>(word[k])) return false;
  }
  return true;
}

// A signed decimal number that is exactly text[begin, end).
std::optional<double> DecimalIn(std::u16string_view text, std::size_t begin, std::size_t end) {
  // from_chars takes narrow characters, so the accepted ones are copied over one by one. Any other
  // character ends the attempt, so "1e5" or "52.5N" gives no value instead of a partly read one.
  std::string ascii;
  std::size_t i = begin;
  if (i < end && (text[i] == u'-' || text[i] == u'+' || text[i] == u'\u2212')) {
    // from_chars reads a leading minus but no leading plus, so a plus is dropped, and U+2212
    // becomes the ASCII minus.
    if (text[i] != u'+') ascii += '-';
    ++i;
  }
  const std::size_t digits = i;
  bool point = false;
  for (; i < end; ++i) {
    if (IsFormDigit(text[i])) {
      ascii += static_cast<char>(text[i]);
    } else if (text[i] == u'.' && !point && i > digits && i + 1 < end) {
      point = true;
      ascii += '.';
    } else {
      return std::nullopt;
    }
  }
  // Nothing after the sign, or an empty range.
  if (i == digits) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  // A digit run too large for a double ends here instead of giving infinity.
  if (result.ec != std::errc()) return std::nullopt;
  return value;
}

// The degrees stay 0, as the header promises for every reading that is not Found.
TCoordinatePair Refusal(TPairDoubt doubt, std::size_t begin, std::size_t end, std::size_t doubt_begin,
                        std::size_t doubt_end) {
  TCoordinatePair pair;
  pair.reading = TPairReading::Refused;
  pair.doubt = doubt;
  pair.begin = begin;
  pair.end = end;
  pair.doubtBegin = doubt_begin;
  pair.doubtEnd = doubt_end;
  return pair;
}

// Latitude and longitude as the standard gives them: the range checked,
// the part named when out of range.
struct Field {
  double degrees = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Latitude is checked first, so when both values are out of range the latitude is the part named.
// The limits themselves, 90 and 180, are accepted.
TCoordinatePair Position(const Field& latitude, const Field& longitude, std::size_t begin, std::size_t end) {
  // Negating the comparison makes a NaN fail it as well.
  if (!(std::fabs(latitude.degrees) <= 90.0))
    return Refusal(TPairDoubt::LatitudeRange, begin, end, latitude.begin, latitude.end);
  if (!(std::fabs(longitude.degrees) <= 180.0))
    return Refusal(TPairDoubt::LongitudeRange, begin, end, longitude.begin, longitude.end);
  TCoordinatePair pair;
  pair.reading = TPairReading::Found;
  pair.latitude = latitude.degrees;
  pair.longitude = longitude.degrees;
  pair.begin = begin;
  pair.end = end;
  return pair;
}

// Serves one text and one call of Read, which moves the result out. It holds only a view, so the
// text must outlive the reader.
class FormReader {
 public:
  // The masked copy starts as the whole text and is overwritten in place, never shortened, so an
  // index means the same character in both.
  explicit FormReader(std::u16string_view text) : text_(text) { forms_.masked.assign(text.begin(), text.end()); }

  StandardForms Read() && {
    // Each reader must return an index greater than the one it was given, or this loop would not
    // end.
    for (std::size_t i = 0; i < text_.size();) i = ReadAt(i);
    // Photo properties and KML elements are paired separately, so half a position of one kind
    // never joins half of the other.
    PairElements(photo_, true);
    PairElements(elements_, false);
    return std::move(forms_);
  }

 private:
  // The form starting at i, if any: where reading goes on.
  std::size_t ReadAt(std::size_t i) {
    const char16_t c = text_[i];
    if (c == u'$') return Nmea(i);
    if (c == u'<') return KmlElement(i);
    // The letter test before the word keeps the end of a longer word, such as "waypoint", from
    // being taken for a WKT point.
    if (FormUpper(c) == u'P' && (i == 0 || !IsLetter(text_[i - 1])) && StartsWithUpper(text_, i, "POINT")) return Wkt(i);
    if ((FormUpper(c) == u'L' || FormUpper(c) == u'B') && (i == 0 || !IsLetter(text_[i - 1]))) return PhotoProperty(i);
    if ((c == u'Z' || c == u'M') && (i == 0 || !IsLetter(text_[i - 1]))) return DimensionWithoutPoint(i);
    return i + 1;
  }

  void Mask(std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) forms_.masked[k] = kMasked;
  }

  // The masked range may be wider than the pair: a WKT pair spans its numbers only, while the word
  // and brackets around them are masked too.
  void Add(const TCoordinatePair& pair, std::size_t mask_begin, std::size_t mask_end) {
    forms_.readings.push_back(pair);
    Mask(mask_begin, mask_end);
  }

  // ---- NMEA ----------------------------------------------------------------

  // "ddmm.mmmm" or "dddmm.mmmm" with its hemisphere field.
  std::optional<double> NmeaAngle(std::size_t begin, std::size_t end, std::size_t whole_digits, char16_t hemisphere,
                                  bool latitude) const {
    // Exactly 4 digits before the point are asked for in a latitude and 5 in a longitude, so
    // exchanged fields fail. A sign fails too, because the digit count then is 0.
    std::size_t point = begin;
    while (point < end && IsFormDigit(text_[point])) ++point;
    if (point - begin != whole_digits) return std::nullopt;
    const std::optional<double> value = DecimalIn(text_, begin, end);
    if (!value) return std::nullopt;
    // The degrees are everything above the last two whole digits: 5231.234 gives 52 and 31.234
    // minutes, so 52 + 31.234 / 60 = 52.520567, negative for S or W.
    const double degrees = std::floor(*value / 100.0);
    const double minutes = *value - degrees * 100.0;
    if (minutes >= 60.0) return std::nullopt;
    const char16_t h = FormUpper(hemisphere);
    if (latitude ? (h != u'N' && h != u'S') : (h != u'E' && h != u'W')) return std::nullopt;
    const double angle = degrees + minutes / 60.0;
    return h == u'S' || h == u'W' ? -angle : angle;
  }

  // Once the sentence type is one of the three, the sentence always gives a reading, Found or
  // Refused, and is masked as a whole. Before that point nothing is recorded and the scan moves on
  // by one character.
  std::size_t Nmea(std::size_t start) {
    // "$" talker (two letters) sentence (three letters) ","
    if (start + 7 > text_.size() || text_[start + 6] != u',') return start + 1;
    for (std::size_t k = start + 1; k < start + 6; ++k) {
      if (!IsLetter(text_[k])) return start + 1;
    }
    const std::u16string_view type = text_.substr(start + 3, 3);
    auto is = [&](std::string_view name) { return StartsWithUpper(type, 0, name); };
    if (!is("RMC") && !is("GGA") && !is("GLL")) return start + 1;
    std::size_t end = start;
    // A blank ends the sentence like a line break does, so fields behind it count as absent.
    while (end < text_.size() && text_[end] != u'*' && text_[end] != u'\r' && text_[end] != u'\n' &&
           !IsFormBlank(text_[end]))
      ++end;
    std::size_t sentence_end = end;
    // The star and up to two hexadecimal digits after it join the span, so they are masked along
    // with the sentence.
    if (end < text_.size() && text_[end] == u'*') {
      sentence_end = end + 1;
      while (sentence_end < text_.size() && sentence_end < end + 3 && std::isxdigit(static_cast<int>(
                                                                             text_[sentence_end] & 0x7F)))
        ++sentence_end;
    }
    std::vector<std::pair<std::size_t, std::size_t>> fields;
    // Empty fields are kept, so that the field numbers hold. Field 0 is the "$" with talker and
    // type. The end is tested before the character is read, because it may be the end of the text.
    for (std::size_t b = start, k = start;; ++k) {
      if (k == end || text_[k] == u',') {
        fields.emplace_back(b, k);
        b = k + 1;
        if (k == end) break;
      }
    }
    // A field number past the last gives an empty view, so the checks below need no count of their
    // own.
    auto field = [&](std::size_t n) -> std::u16string_view {
      return n < fields.size() ? text_.substr(fields[n].first, fields[n].second - fields[n].first)
                               : std::u16string_view();
    };
    std::size_t lat = 0;
    bool valid = true;
    // lat is the number of the latitude field; its hemisphere, the longitude and the longitude's
    // hemisphere follow in the next three fields in all three types.
    if (is("RMC")) {
      lat = 3;
      valid = field(2) == u"A";
    } else if (is("GGA")) {
      lat = 2;
      valid = !field(6).empty() && field(6) != u"0";
    } else {
      lat = 1;
      // A GLL sentence may end before its status field; only a status that is present has to be
      // "A".
      valid = fields.size() <= 6 || field(6) == u"A";
    }
    std::optional<double> latitude, longitude;
    // The count check covers the direct indexing of fields up to lat + 3, and the size checks
    // cover taking the first character of each hemisphere field.
    if (valid && lat + 3 < fields.size() && field(lat + 1).size() == 1 && field(lat + 3).size() == 1) {
      latitude = NmeaAngle(fields[lat].first, fields[lat].second, 4, field(lat + 1)[0], true);
      longitude = NmeaAngle(fields[lat + 2].first, fields[lat + 2].second, 5, field(lat + 3)[0], false);
    }
    if (latitude && longitude) {
      // The value can still be refused for its range: "9100.00" reads as 91 degrees.
      Add(Position({*latitude, fields[lat].first, fields[lat + 1].second},
                   {*longitude, fields[lat + 2].first, fields[lat + 3].second}, start, sentence_end),
          start, sentence_end);
    } else {
      Add(Refusal(TPairDoubt::InvalidSentence, start, sentence_end, start, sentence_end), start, sentence_end);
    }
    return sentence_end;
  }

  // ---- KML -------------------------------------------------------------------

  // "<name>" at i (any case): the index after it.
  std::optional<std::size_t> OpenTag(std::size_t i, std::string_view name) const {
    // Only the bare tag matches; with an attribute or a blank before the bracket it is not an
    // opening tag here.
    if (i + name.size() + 2 > text_.size() || text_[i] != u'<' || !StartsWithUpper(text_, i + 1, name)) return {};
    if (text_[i + 1 + name.size()] != u'>') return std::nullopt;
    return i + name.size() + 2;
  }
  // The "</name>" closing what starts at from, before any other tag.
  std::optional<std::size_t> CloseTag(std::size_t from, std::string_view name) const {
    std::size_t k = from;
    while (k < text_.size() && text_[k] != u'<') ++k;
    // The size test also covers the case that no "<" was found and k stands at the end of the
    // text.
    if (k + name.size() + 3 > text_.size() || text_[k + 1] != u'/' || !StartsWithUpper(text_, k + 2, name) ||
        text_[k + 2 + name.size()] != u'>')
      return std::nullopt;
    return k;
  }

  std::size_t KmlElement(std::size_t start) {
    if (const auto content = OpenTag(start, "COORDINATES")) return KmlCoordinates(start, *content);
    // A closing tag whose element was not read: what it closes is not sure.
    for (const std::string_view name : {"COORDINATES", "LONGITUDE", "LATITUDE"}) {
      // A closing tag arrives here only when no reader has consumed it with its element. In
      // "<latitude>52<b>.5</b></latitude>" the inner tag keeps the opening tag from being read,
      // and the closing tag then refuses the text.
      if (start + name.size() + 3 <= text_.size() && text_[start + 1] == u'/' &&
          StartsWithUpper(text_, start + 2, name) && text_[start + 2 + name.size()] == u'>') {
        const std::size_t end = start + name.size() + 3;
        Add(Refusal(TPairDoubt::Unread, start, end, start, end), start, end);
        return end;
      }
    }
    for (const bool latitude : {true, false}) {
      const std::string_view name = latitude ? "LATITUDE" : "LONGITUDE";
      const auto content = OpenTag(start, name);
      if (!content) continue;
      const auto close = CloseTag(*content, name);
      if (!close) return start + 1;
      std::size_t b = *content, e = *close;
      while (b < e && IsSpace(text_[b])) ++b;
      while (e > b && IsSpace(text_[e - 1])) --e;
      const std::size_t element_end = *close + name.size() + 3;
      const std::optional<double> value = DecimalIn(text_, b, e);
      if (!value) {
        // In an empty element the content has no characters; the doubt part is then widened to
        // one, so that it is never empty.
        Add(Refusal(TPairDoubt::Unread, start, element_end, *content, std::max(*close, *content + 1)), start,
            element_end);
      } else {
        // Only queued: it becomes a reading when PairElements finds its other half.
        elements_.push_back({latitude, {*value, b, e}, start, element_end});
        Mask(start, element_end);
      }
      return element_end;
    }
    return start + 1;
  }

  // "lon,lat[,alt]" tuples separated by white space, each a position.
  std::size_t KmlCoordinates(std::size_t start, std::size_t content) {
    const auto close = CloseTag(content, "COORDINATES");
    if (!close) return start + 1;
    // 14 is the length of the closing tag "</coordinates>".
    const std::size_t element_end = *close + 14;
    Mask(start, element_end);
    std::size_t k = content;
    while (true) {
      while (k < *close && IsSpace(text_[k])) ++k;
      if (k >= *close) break;
      std::size_t tuple_end = k;
      while (tuple_end < *close && !IsSpace(text_[tuple_end])) ++tuple_end;
      std::vector<std::pair<std::size_t, std::size_t>> parts;
      // A tuple ends at white space, so "13.4, 52.5" splits into "13.4," and "52.5", and both are
      // refused.
      for (std::size_t b = k, j = k;; ++j) {
        if (j == tuple_end || text_[j] == u',') {
          parts.emplace_back(b, j);
          b = j + 1;
          if (j == tuple_end) break;
        }
      }
      std::optional<double> values[3];
      for (std::size_t p = 0; p < parts.size() && p < 3; ++p) values[p] = DecimalIn(text_, parts[p].first, parts[p].second);
      // A third value must be a number but is not used further. A tuple with one part or more than
      // three is refused.
      const bool read = (parts.size() == 2 || parts.size() == 3) && values[0] && values[1] &&
                        (parts.size() == 2 || values[2]);
      if (read) {
        // The standard writes longitude first: "13.4,52.5,0" is latitude 52.5, longitude 13.4.
        forms_.readings.push_back(Position({*values[1], parts[1].first, parts[1].second},
                                           {*values[0], parts[0].first, parts[0].second}, k, tuple_end));
      } else {
        forms_.readings.push_back(Refusal(TPairDoubt::Unread, k, tuple_end, k, tuple_end));
      }
      k = tuple_end;
    }
    return element_end;
  }

  // A latitude or longitude the form names (a KML element, a photo
  // property), with the part of the text it stands in.
  struct Element {
    bool latitude;
    Field field;
    std::size_t begin, end;
    // Set for photo properties only, and carried to the pairing, because a refusal needs the span
    // of the whole pair.
    bool beyond_sixty = false;
  };

  // A latitude and a longitude named next to each other, in either order;
  // the position found stands from the first value to the last, or with the
  // names ("Latitude<TAB>34; ...") from the first name on.
  void PairElements(std::vector<Element>& elements, bool with_names) {
    // Goes through neighbours in text order. Of two latitudes followed by a longitude, the second
    // latitude is paired and the first gives no reading; so does an element left over at the end.
    for (std::size_t e = 0; e + 1 < elements.size(); ++e) {
      const Element& a = elements[e];
      const Element& b = elements[e + 1];
      if (a.latitude == b.latitude) continue;
      const Element& latitude = a.latitude ? a : b;
      const Element& longitude = a.latitude ? b : a;
      const std::size_t begin = with_names ? a.begin : a.field.begin;
      const std::size_t end = with_names ? b.end : b.field.end;
      TCoordinatePair pair = Position(latitude.field, longitude.field, begin, end);
      for (const Element* v : {&a, &b}) {
        // A range refusal stays as it is, and when both halves have 60 or more, the first in the
        // text is the one named.
        if (v->beyond_sixty && pair.reading == TPairReading::Found) {
          pair = Refusal(TPairDoubt::BeyondSixty, begin, end, v->field.begin, v->field.end);
        }
      }
      forms_.readings.push_back(pair);
      // Skips the partner, so that it is not paired again with the element after it.
      ++e;
    }
    elements.clear();
  }

  // ---- WKT -------------------------------------------------------------------

  std::size_t Wkt(std::size_t start) {
    std::size_t k = start + 5;
    // Another letter directly after the word makes it a longer word, such as "points". Z and M may
    // be attached, as in "POINTZ(".
    if (k < text_.size() && IsLetter(text_[k]) && FormUpper(text_[k]) != u'Z' && FormUpper(text_[k]) != u'M') return k;
    while (k < text_.size() && IsFormBlank(text_[k])) ++k;
    // Counts the numbers the bracket must hold: 2 plain, 3 with Z or M, 4 with ZM.
    std::size_t dimensions = 2;
    if (k < text_.size() && FormUpper(text_[k]) == u'Z') {
      ++dimensions;
      ++k;
    }
    if (k < text_.size() && FormUpper(text_[k]) == u'M') {
      ++dimensions;
      ++k;
    }
    while (k < text_.size() && IsFormBlank(text_[k])) ++k;
    if (k >= text_.size() || text_[k] != u'(') {
      // Something between POINT and its bracket that no form reads.
      std::size_t bracket = k;
      while (bracket < text_.size() && bracket < k + 200 && text_[bracket] != u'(' && text_[bracket] != u'\n')
        ++bracket;
      // With a bracket later on the same line, within 200 characters, the text is refused, naming
      // what stands between. Without one the word is ordinary text and stays unmasked.
      if (bracket < text_.size() && text_[bracket] == u'(') {
        Add(Refusal(TPairDoubt::Unread, start, bracket + 1, start + 5, bracket), start, bracket + 1);
        return bracket + 1;
      }
      return start + 5;
    }
    const std::size_t open = k++;
    // The bracket closes on its line, within what a point can hold.
    constexpr std::size_t kLongest = 200;
    std::size_t close_at = k;
    while (close_at < text_.size() && close_at < k + kLongest && text_[close_at] != u')' && text_[close_at] != u'\n')
      ++close_at;
    // An unclosed bracket leaves the text unmasked, and the scan goes on right after the word.
    if (close_at >= text_.size() || text_[close_at] != u')') return start + 5;
    std::vector<std::pair<std::size_t, std::size_t>> numbers;
    while (k < close_at) {
      while (k < close_at && IsFormBlank(text_[k])) ++k;
      const std::size_t b = k;
      while (k < close_at && !IsFormBlank(text_[k])) ++k;
      if (k > b) numbers.emplace_back(b, k);
    }
    const std::size_t close = close_at + 1;
    if (numbers.empty()) {
      Add(Refusal(TPairDoubt::Unread, start, close, open, close), start, close);
      return close;
    }
    std::optional<double> x, y;
    // The count has to fit the letters: "POINT(13.4 52.5 30)" is refused, since three numbers need
    // a Z or M. Only blanks separate, so "13.4,52.5" is one part, and no number.
    bool all = numbers.size() == dimensions;
    for (std::size_t n = 0; n < numbers.size(); ++n) {
      const std::optional<double> v = DecimalIn(text_, numbers[n].first, numbers[n].second);
      all = all && v;
      if (n == 0) x = v;
      if (n == 1) y = v;
    }
    const std::size_t found_begin = numbers.front().first, found_end = numbers.back().second;
    // At least two numbers are certain here, and all of them were read, so x and y both hold
    // values. x is the longitude.
    if (all) {
      Add(Position({*y, numbers[1].first, numbers[1].second}, {*x, numbers[0].first, numbers[0].second}, found_begin,
                   found_end),
          start, close);
    } else {
      Add(Refusal(TPairDoubt::Unread, found_begin, found_end, open + 1, close - 1), start, close);
    }
    return close;
  }

  // "Z (", "M (" or "ZM (" that no read POINT stands before ("POIN#T Z (x y
  // z)"): a point whose order of values is not read.
  std::size_t DimensionWithoutPoint(std::size_t start) {
    std::size_t k = start + 1;
    if (text_[start] == u'Z' && k < text_.size() && text_[k] == u'M') ++k;
    // A letter right after it makes this the start of a word.
    if (k < text_.size() && IsLetter(text_[k])) return k;
    while (k < text_.size() && IsFormBlank(text_[k])) ++k;
    if (k >= text_.size() || text_[k] != u'(') return start + 1;
    // Only the letters and the opening bracket are masked and named; what stands inside the
    // bracket is still scanned.
    Add(Refusal(TPairDoubt::Unread, start, k + 1, start, k + 1), start, k + 1);
    return k + 1;
  }

  // ---- Photo properties --------------------------------------------------------

  // "Latitude", "Longitude" (or the German "Breitengrad", "Längengrad"),
  // blanks, then "34; 36; 13.3999999999".
  std::size_t PhotoProperty(std::size_t start) {
    static constexpr std::pair<std::u16string_view, bool> kNames[] = {
        {u"LATITUDE", true}, {u"LONGITUDE", false}, {u"BREITENGRAD", true}, {u"L\u00C4NGENGRAD", false}};
    for (const auto& [name, latitude] : kNames) {
      if (start + name.size() > text_.size()) continue;
      bool same = true;
      for (std::size_t k = 0; k < name.size() && same; ++k) {
        char16_t c = text_[start + k];
        // FormUpper leaves the umlaut alone, so its small form is raised here to match the name
        // table.
        if (c == u'\u00E4') c = u'\u00C4';
        same = FormUpper(c) == name[k];
      }
      if (!same) continue;
      std::size_t k = start + name.size();
      if (k >= text_.size() || !IsFormBlank(text_[k])) return k;
      while (k < text_.size() && IsFormBlank(text_[k])) ++k;
      double parts[3];
      const std::size_t value_begin = k;
      // Degrees, minutes and seconds, each without a sign. Blanks may follow a semicolon but not
      // precede it. If a part is missing, the scan goes on after the name with nothing masked, so
      // "Latitude 52.5" stays visible in the masked text.
      for (int p = 0; p < 3; ++p) {
        const std::size_t b = k;
        while (k < text_.size() && (IsFormDigit(text_[k]) || text_[k] == u'.')) ++k;
        const std::optional<double> v = DecimalIn(text_, b, k);
        if (!v) return start + name.size();
        parts[p] = *v;
        if (p < 2) {
          if (k >= text_.size() || text_[k] != u';') return start + name.size();
          ++k;
          while (k < text_.size() && IsFormBlank(text_[k])) ++k;
        }
      }
      std::size_t value_end = k;
      double sign = 1;
      std::size_t h = k;
      while (h < text_.size() && IsFormBlank(text_[h])) ++h;
      // A hemisphere letter counts only when no other letter follows, so the first letter of a
      // next word is not taken for one.
      if (h < text_.size() && (h + 1 == text_.size() || !IsLetter(text_[h + 1]))) {
        const char16_t letter = FormUpper(text_[h]);
        if (letter == (latitude ? u'S' : u'W')) sign = -1;
        if (letter == u'N' || letter == u'S' || letter == u'E' || letter == u'W') value_end = h + 1;
      }
      Mask(start, value_end);
      // "34; 36; 13.4 S" gives 34 + 0.6 + 0.003722 = 34.603722, then negative for the S.
      photo_.push_back({latitude, {sign * (parts[0] + parts[1] / 60.0 + parts[2] / 3600.0), value_begin, value_end},
                        start, value_end});
      // Still queued, so that the pair is refused as a whole instead of one half vanishing.
      if (parts[1] >= 60.0 || parts[2] >= 60.0) photo_.back().beyond_sixty = true;
      return value_end;
    }
    return start + 1;
  }

  std::u16string_view text_;
  StandardForms forms_;
  std::vector<Element> elements_;
  std::vector<Element> photo_;
};

}  // namespace

StandardForms ReadStandardForms(std::u16string_view text) {
  // Read can only be called on a temporary or a moved reader, since it gives its result away.
  StandardForms forms = FormReader(text).Read();
  // Readings in the order they stand in the text.
  std::stable_sort(forms.readings.begin(), forms.readings.end(),
                   [](const TCoordinatePair& a, const TCoordinatePair& b) { return a.begin < b.begin; });
  return forms;
}

}  // namespace zelkor::pair_text
