#include "ciphers/coordinate_pair_finder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ciphers/coordinate_text_atoms.h"

namespace zelkor {
namespace {

using namespace pair_text;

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
// the text gives no other reading. An even run of them reads in pairs from
// its start ("52.52, 13.40\r\n52.52, 13.40" is one position twice); an odd
// run can be paired either way, so each neighbour pair is a reading. Two
// numbers with fractions read before one with a whole number
// ("-90.000001, 0"); two whole numbers never. Readings that differ are
// refused naming the first and the last that differs.
std::optional<TCoordinatePair> PlainReading(const Items& items) {
  auto plain = [&](std::size_t i) {
    if (i >= items.size() || !items[i]) return false;
    const Axis& a = *items[i];
    return !a.marked && !a.longitude_first && !a.grid && a.named == WordMeaning::None;
  };
  std::vector<std::size_t> strong, weak;  // index of each reading's first number
  for (std::size_t start = 0; start < items.size();) {
    if (!plain(start)) {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (plain(end)) ++end;
    const std::size_t step = (end - start) % 2 == 0 ? 2 : 1;
    for (std::size_t i = start; i + 1 < end; i += step) {
      const bool first_whole = items[i]->whole, second_whole = items[i + 1]->whole;
      if (!first_whole && !second_whole) {
        strong.push_back(i);
      } else if (!(first_whole && second_whole)) {
        weak.push_back(i);
      }
    }
    start = end;
  }
  // A reading beyond 90 or 180 degrees is no other reading of a position
  // where one within them stands beside it ("-0.05, -107.07, 3.5").
  std::vector<std::size_t> readings;
  for (std::size_t i : strong.empty() ? weak : strong) {
    if (std::fabs(items[i]->degrees) <= 90.0 && std::fabs(items[i + 1]->degrees) <= 180.0) readings.push_back(i);
  }
  if (readings.empty()) readings = strong.empty() ? weak : strong;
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
  const std::vector<Atom> atoms = ReadAtoms(text);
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
