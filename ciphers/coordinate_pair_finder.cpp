#include "ciphers/coordinate_pair_finder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ciphers/coordinate_standard_forms.h"
#include "ciphers/coordinate_text_atoms.h"
#include "ciphers/coordinate_text_cleaning.h"

namespace zelkor {
namespace {

using namespace pair_text;

// ---- Pairs ------------------------------------------------------------------

struct Axis {
  const Atom* value = nullptr;
  Offset begin = 0;
  Offset end = 0;
  double degrees = 0.0;
  char16_t letter = 0;
  Offset letter_begin = 0;
  Offset letter_end = 0;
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
  Offset zone_begin = kNoPosition;
  // The last word before it that says whether a position holds.
  WordMeaning label = WordMeaning::None;
  Offset item = 0;  // its place among the items

  static constexpr Offset kNoPosition = static_cast<Offset>(-1);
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
  if (v.stray_letter.set()) return refuse(TPairDoubt::StrayLetter, v.stray_letter.begin, v.stray_letter.end);
  if (v.stray_mark.set()) return refuse(TPairDoubt::StrayMark, v.stray_mark.begin, v.stray_mark.end);
  if (v.beyond_sixty.set()) return refuse(TPairDoubt::BeyondSixty, v.beyond_sixty.begin, v.beyond_sixty.end);
  if (v.unread.set()) return refuse(TPairDoubt::Unread, v.unread.begin, v.unread.end);
  if (v.glued_after.set() && (axis.letter != 0 || v.has_mark || axis.named != WordMeaning::None || axis.longitude_first))
    return refuse(TPairDoubt::Unread, v.glued_after.begin, v.glued_after.end);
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

// One item per number that can be half of a position, and one for whatever
// stands between them (a word, a stray letter or mark).
struct Item {
  Axis* axis = nullptr;        // kept apart: most items are no number
  const Atom* atom = nullptr;  // when no axis: what stands there
  Gap gap = Gap::None;         // what stands between the item before and this one
  Offset begin = 0;
  Offset end = 0;
};
using Items = std::vector<Item>;

// A position the text gives, with the word before it that says whether it
// holds ("corrected") or was replaced ("original").
struct Reading {
  TCoordinatePair pair;
  WordMeaning label = WordMeaning::None;
};

// Every number of the text that can be one half of a position, in text order,
// with what stands between them.
// The axes live in `axes`, reserved so that the items' pointers stay put.
void ItemsOf(const std::vector<Atom>& atoms, std::vector<Axis>& axes, Items& items) {
  items.clear();
  items.reserve(atoms.size());
  axes.clear();
  axes.reserve(atoms.size());
  // Naming words wait for their numbers in order: a header row "Lat<TAB>Lon"
  // names the two numbers of the row under it.
  WordMeaning pending[2] = {WordMeaning::None, WordMeaning::None};
  auto clear_pending = [&] { pending[0] = pending[1] = WordMeaning::None; };
  WordMeaning label = WordMeaning::None;
  std::size_t zone_values = 0;
  Offset zone_begin = Axis::kNoPosition;
  for (const Atom& atom : atoms) {
    if (atom.kind == AtomKind::Letter && atom.attached) continue;
    if (atom.kind != AtomKind::Value) {
      if (atom.kind == AtomKind::Zone) {
        zone_values = 2;
        zone_begin = atom.begin;
        clear_pending();
      } else if (atom.meaning == WordMeaning::Corrected || atom.meaning == WordMeaning::Original) {
        label = atom.meaning;
        clear_pending();
      } else if (atom.meaning != WordMeaning::None) {
        if (pending[0] == WordMeaning::None || pending[1] != WordMeaning::None || atom.meaning == pending[0] ||
            pending[0] == WordMeaning::LongitudeFirst || atom.meaning == WordMeaning::LongitudeFirst) {
          clear_pending();
          pending[0] = atom.meaning;
        } else {
          pending[1] = atom.meaning;
        }
      } else if (atom.kind != AtomKind::Breaker || !JoinsWordAndNumber(atom.breaker)) {
        clear_pending();
        zone_values = 0;
      }
      items.push_back({nullptr, &atom, atom.gap, atom.begin, atom.end});
      continue;
    }
    Axis axis;
    axis.value = &atom;
    axis.letter = atom.letter_char;
    axis.begin = atom.begin;
    axis.end = atom.end;
    axis.label = label;
    if (axis.letter != 0) {
      const Atom& letter = atoms[atom.letter_atom];
      axis.letter_begin = letter.begin;
      axis.letter_end = letter.end;
      axis.begin = std::min(axis.begin, letter.begin);
      axis.end = std::max(axis.end, letter.end);
    }
    const bool negative = atom.negative || (axis.letter != 0 && IsSouthOrWest(axis.letter));
    axis.degrees = negative ? -atom.magnitude : atom.magnitude;
    axis.marked = axis.letter != 0 || atom.has_mark || atom.stray_letter.set();
    axis.whole = !atom.marked;
    if (pending[0] == WordMeaning::LongitudeFirst) {
      axis.longitude_first = true;
    } else {
      axis.named = pending[0];
    }
    pending[0] = pending[1];
    pending[1] = WordMeaning::None;
    if (zone_values > 0) {
      --zone_values;
      if (axis.whole && !atom.has_sign && !atom.has_mark) {
        axis.grid = true;
        axis.zone_begin = zone_begin;
      }
    }
    axis.item = static_cast<Offset>(items.size());
    const bool letter_first = axis.letter != 0 && axis.letter_begin < atom.begin;
    axes.push_back(axis);
    items.push_back({&axes.back(), &atom, letter_first ? atoms[atom.letter_atom].gap : atom.gap, axis.begin, axis.end});
  }
  // Whole numbers of four digits or more side by side, each with its letter,
  // are an easting and a northing ("E 391776 N 5820123", "E 3917 N 5820");
  // without letters they are a phone number, an account, anything.
  auto grid_like = [&](std::size_t i) {
    if (i >= items.size() || !items[i].axis) return false;
    const Atom& v = *items[i].axis->value;
    return v.whole_digits >= 4 && !v.has_sign && !v.has_mark && v.letter_char != 0;
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (grid_like(i) && ((i > 0 && grid_like(i - 1)) || grid_like(i + 1))) items[i].axis->grid = true;
  }
}

bool Signposted(const Axis& a) { return a.marked || a.longitude_first; }


// Something beside a position that belongs to positions and no form reads:
// a stray degree, minute or second mark, an unknown entity, digits glued to
// other characters right at the position.
bool IsJunk(const Item& item, bool touching) {
  if (item.axis || item.atom->kind != AtomKind::Breaker) return false;
  return item.atom->junk == Junk::Always || (touching && item.atom->junk == Junk::Touching);
}

// A degree sign without its number, or an unknown entity: they stand in no
// text but a broken position.
bool StrayDegree(const Item& item) {
  return !item.axis && item.atom->kind == AtomKind::Breaker && item.atom->junk == Junk::Always &&
         (item.atom->breaker == u'\u00B0' || IsUnknownEntity(item.atom->breaker));
}

// Marks the position read from items i and i+1 as not read where something
// beside it no form reads: a number with a letter or mark that no pair takes
// ("N 48° 51.496° E 002° 17.670"), or a stray mark or entity right beside it,
// or between it and such a number ("N 48°x 51.496 E 002° 17.670").
void RefuseUnreadBeside(const Items& items, const std::vector<bool>& paired, std::size_t i, TCoordinatePair& pair) {
  if (pair.reading != TPairReading::Found) return;
  auto refuse = [&](const Item& item) {
    pair = TCoordinatePair{TPairReading::Refused, TPairDoubt::Unread, 0.0, 0.0, pair.begin, pair.end, item.begin,
                           item.end};
  };
  auto lone_marked = [&](std::size_t k) {
    return k < items.size() && items[k].axis && !paired[k] && Signposted(*items[k].axis);
  };
  // Left: the item before i; right: the item after i + 1.
  for (const bool left : {true, false}) {
    if (left ? i == 0 : i + 2 >= items.size()) continue;
    const std::size_t near = left ? i - 1 : i + 2;
    if (lone_marked(near)) return refuse(items[near]);
    if (items[near].axis) continue;
    const Gap gap = left ? items[i].gap : items[near].gap;
    // A degree sign without its number stands in no text but a broken
    // position, even beyond a separator ("E 76;° 15.233").
    if (StrayDegree(items[near])) return refuse(items[near]);
    if (gap == Gap::Hard) continue;
    if (IsJunk(items[near], gap == Gap::None)) return refuse(items[near]);
    if (left ? near == 0 : near + 1 >= items.size()) continue;
    // A word of its own beside a half that is whole in itself (a fraction,
    // a mark) stands outside the position: what lies beyond it is no part of
    // it ("E 013° 24.567 Peilung 245°"). Beside bare whole degrees it may
    // have split them ("W 49 Hello ° 23.316").
    const Axis& beside = *items[left ? i : i + 1].axis;
    if (!beside.whole && items[near].atom->breaker == 0 && items[near].atom->junk == Junk::None) continue;
    const std::size_t far = left ? near - 1 : near + 1;
    if ((lone_marked(far) || StrayDegree(items[far])) && (left ? items[near].gap : items[far].gap) != Gap::Hard)
      return refuse(items[near]);
  }
}

// Where one number of a pair carries its hemisphere letter and the other's
// letter stands apart from it, cut off by something ("S #56° 49.199 W 50°",
// "122.19°%2C W") or swallowed by a word ("108.28° WGC12AB", "Slat= 43°"),
// which hemisphere is meant is not sure.
bool IsLetterFor(const Item& item, bool latitude) {
  if (item.axis) return false;
  const Atom& atom = *item.atom;
  auto fits = [&](char16_t c) { return c != 0 && IsLatitudeLetter(c) == latitude; };
  if (atom.kind == AtomKind::Letter) return fits(atom.letter);
  return atom.kind == AtomKind::Breaker && (fits(atom.first_letter) || fits(atom.last_letter));
}

void RefuseLostLetter(const Items& items, std::size_t i, TCoordinatePair& pair) {
  if (pair.reading != TPairReading::Found) return;
  const Axis& a = *items[i].axis;
  const Axis& b = *items[i + 1].axis;
  // The letter looked for, within two items of what stands between.
  auto look = [&](std::size_t from, bool forward, bool latitude) -> std::optional<std::size_t> {
    for (std::size_t step = 0, k = from; step < 3; ++step) {
      if (forward ? k >= items.size() : k == static_cast<std::size_t>(-1)) return std::nullopt;
      if (IsLetterFor(items[k], latitude)) return k;
      if (items[k].axis && (Signposted(*items[k].axis) || !items[k].axis->whole)) return std::nullopt;
      k = forward ? k + 1 : k - 1;
    }
    return std::nullopt;
  };
  std::optional<std::size_t> lost;
  if (a.letter != 0 && a.letter_begin > a.value->begin && b.letter == 0) {
    lost = look(i + 2, true, !IsLatitudeLetter(a.letter));  // letters after their numbers
  } else if (b.letter != 0 && b.letter_begin < b.value->begin && a.letter == 0 && i > 0) {
    lost = look(i - 1, false, !IsLatitudeLetter(b.letter));  // letters before them
  }
  if (lost) {
    pair = TCoordinatePair{TPairReading::Refused, TPairDoubt::Unread, 0.0, 0.0, pair.begin, pair.end,
                           items[*lost].begin, items[*lost].end};
  }
}

// Pairs the text marks as positions: hemisphere letters or degree, minute
// and second marks on either number, or the longitude-first order of a format;
// neighbours paired greedily from the start.
std::vector<Reading> MarkedPairs(const Items& items) {
  auto usable = [&](std::size_t i) {
    if (i >= items.size() || !items[i].axis) return false;
    const Axis& a = *items[i].axis;
    if (a.grid || a.named != WordMeaning::None) return false;
    return !a.whole || a.letter != 0 || a.value->stray_mark.set();
  };
  auto signposted = [&](std::size_t i) { return Signposted(*items[i].axis); };
  std::vector<std::size_t> starts;
  std::vector<bool> paired(items.size(), false);
  for (std::size_t i = 0; i + 1 < items.size();) {
    if (!usable(i) || !usable(i + 1)) {
      ++i;
      continue;
    }
    const Axis& a = *items[i].axis;
    const Axis& b = *items[i + 1].axis;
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
      starts.push_back(i);
      paired[i] = paired[i + 1] = true;
    }
    i += 2;
  }
  std::vector<Reading> readings;
  for (const std::size_t i : starts) {
    const Axis& a = *items[i].axis;
    const Axis& b = *items[i + 1].axis;
    const LetterAxis la = AxisOf(a);
    const LetterAxis lb = AxisOf(b);
    const bool swapped = (la == LetterAxis::Longitude && lb == LetterAxis::Latitude) ||
                         (la == LetterAxis::None && lb == LetterAxis::None && a.longitude_first);
    Reading reading{swapped ? ReadPair(b, a, a, b) : ReadPair(a, b, a, b), a.label};
    RefuseUnreadBeside(items, paired, i, reading.pair);
    RefuseLostLetter(items, i, reading.pair);
    readings.push_back(reading);
  }
  // A half position with its hemisphere letter that no pair takes, with
  // something no form reads glued to it ("N 51&d eg; 46.537"): the text
  // holds a position that cannot be read.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i].axis || paired[i] || items[i].axis->letter == 0) continue;
    const Axis& a = *items[i].axis;
    const Span& damage = a.value->unread.set() ? a.value->unread : a.value->glued_after;
    if (!damage.set()) continue;
    readings.push_back({TCoordinatePair{TPairReading::Refused, TPairDoubt::Unread, 0.0, 0.0, a.begin, a.end,
                                        damage.begin, damage.end},
                        a.label});
  }
  return readings;
}

// Values named by the words before them ("mlat=-22.95&mlon=-43.21"): a named
// latitude and a named longitude next to each other in either order.
std::vector<Reading> NamedPairs(const Items& items) {
  std::vector<Reading> readings;
  const Axis* latitude = nullptr;
  const Axis* longitude = nullptr;
  for (const Item& item : items) {
    if (!item.axis || item.axis->named == WordMeaning::None) continue;
    (item.axis->named == WordMeaning::Latitude ? latitude : longitude) = &*item.axis;
    if (latitude && longitude) {
      const bool latitude_first = latitude->begin < longitude->begin;
      const Axis& first = latitude_first ? *latitude : *longitude;
      Reading reading{ReadPair(*latitude, *longitude, first, latitude_first ? *longitude : *latitude), first.label};
      // A joining mark after a named value and before another number
      // ("lat 42.5 =60.28"): which number the name names is not sure.
      for (const Axis* axis : {latitude, longitude}) {
        const std::size_t k = axis->item;
        if (reading.pair.reading == TPairReading::Found && k + 2 < items.size() && !items[k + 1].axis &&
            items[k + 1].atom->kind == AtomKind::Breaker && JoinsWordAndNumber(items[k + 1].atom->breaker) &&
            items[k + 2].axis && items[k + 2].gap == Gap::None) {
          reading.pair = TCoordinatePair{TPairReading::Refused, TPairDoubt::Unread, 0.0, 0.0, reading.pair.begin,
                                         reading.pair.end, items[k + 1].begin, items[k + 1].end};
        }
      }
      // A letter that names the other axis than the word ("lon= N 12°").
      for (const Axis* axis : {latitude, longitude}) {
        const LetterAxis named = axis == latitude ? LetterAxis::Latitude : LetterAxis::Longitude;
        if (reading.pair.reading == TPairReading::Found && AxisOf(*axis) != LetterAxis::None &&
            AxisOf(*axis) != named) {
          reading.pair = TCoordinatePair{TPairReading::Refused, TPairDoubt::StrayLetter, 0.0, 0.0, reading.pair.begin,
                                         reading.pair.end, axis->letter_begin, axis->letter_end};
        }
      }
      readings.push_back(reading);
      latitude = longitude = nullptr;
    }
  }
  return readings;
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
    if (i >= items.size() || !items[i].axis) return false;
    const Axis& a = *items[i].axis;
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
      const bool first_whole = items[i].axis->whole, second_whole = items[i + 1].axis->whole;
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
    if (std::fabs(items[i].axis->degrees) <= 90.0 && std::fabs(items[i + 1].axis->degrees) <= 180.0) readings.push_back(i);
  }
  if (readings.empty()) readings = strong.empty() ? weak : strong;
  if (readings.empty()) return std::nullopt;
  auto same = [&](std::size_t x, std::size_t y) {
    return items[x].axis->degrees == items[y].axis->degrees && items[x + 1].axis->degrees == items[y + 1].axis->degrees;
  };
  const std::size_t first = readings.front();
  std::size_t other = first;
  for (std::size_t r : readings) {
    if (!same(first, r)) other = r;
  }
  if (other == first) {
    const std::size_t i = readings.back();
    return ReadPair(*items[i].axis, *items[i + 1].axis, *items[i].axis, *items[i + 1].axis);
  }
  TCoordinatePair pair;
  pair.reading = TPairReading::Refused;
  pair.doubt = TPairDoubt::SeveralReadings;
  pair.begin = items[first].axis->begin;
  pair.end = items[first + 1].axis->end;
  pair.doubtBegin = items[other].axis->begin;
  pair.doubtEnd = items[other + 1].axis->end;
  return pair;
}

// An easting and a northing ("UTM: 33U E 391776 N 5820123") hold no latitude
// and longitude: named as such when the text holds nothing else.
std::optional<TCoordinatePair> LastGridPair(const Items& items) {
  std::optional<TCoordinatePair> last;
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    if (!items[i].axis || !items[i + 1].axis || !items[i].axis->grid || !items[i + 1].axis->grid) continue;
    TCoordinatePair pair;
    pair.reading = TPairReading::Refused;
    pair.doubt = TPairDoubt::GridPair;
    pair.doubtBegin = items[i].axis->begin;
    pair.doubtEnd = items[i + 1].axis->end;
    pair.begin = std::min<std::size_t>(pair.doubtBegin, items[i].axis->zone_begin);
    pair.end = pair.doubtEnd;
    last = pair;
    ++i;
  }
  return last;
}

// Two readings give the same position: within about a metre, as a listing
// gives it in minutes and again in decimal degrees.
bool SamePosition(const TCoordinatePair& a, const TCoordinatePair& b) {
  constexpr double kSame = 1e-5;
  return std::fabs(a.latitude - b.latitude) <= kSame && std::fabs(a.longitude - b.longitude) <= kSame;
}

// Of the positions the text marks: one that cannot be read refuses the text,
// and so do positions that differ, unless the text says which one holds
// ("Corrected coordinates: ... (original ...)").
TCoordinatePair DecideMarked(const std::vector<Reading>& readings) {
  const Reading* refused = nullptr;
  for (const Reading& r : readings) {
    if (r.pair.reading == TPairReading::Refused) refused = &r;
  }
  if (refused) return refused->pair;
  const TCoordinatePair& first = readings.front().pair;
  const TCoordinatePair* other = nullptr;
  for (const Reading& r : readings) {
    if (!SamePosition(first, r.pair)) other = &r.pair;
  }
  if (!other) return readings.back().pair;
  const Reading* corrected = nullptr;
  bool corrected_agree = true;
  for (const Reading& r : readings) {
    if (r.label != WordMeaning::Corrected) continue;
    if (corrected && !SamePosition(corrected->pair, r.pair)) corrected_agree = false;
    corrected = &r;
  }
  if (corrected && corrected_agree) return corrected->pair;
  TCoordinatePair pair;
  pair.reading = TPairReading::Refused;
  pair.doubt = TPairDoubt::SeveralReadings;
  pair.begin = first.begin;
  pair.end = first.end;
  pair.doubtBegin = other->begin;
  pair.doubtEnd = other->end;
  return pair;
}

// A reading of the clean text, placed in the text as pasted.
TCoordinatePair InPastedText(TCoordinatePair pair, const CleanText& clean) {
  if (pair.reading == TPairReading::NotFound) return pair;
  pair.begin = clean.OriginBegin(pair.begin);
  pair.end = clean.OriginEnd(pair.end);
  if (pair.reading == TPairReading::Refused) {
    pair.doubtBegin = clean.OriginBegin(pair.doubtBegin);
    pair.doubtEnd = clean.OriginEnd(pair.doubtEnd);
  }
  return pair;
}

}  // namespace

TCoordinatePair ReadCoordinatePair(std::u16string_view text) {
  // The standards are read without the characters of zero width ("POIN\u200BT"
  // is the POINT a person sees), their spans placed back in the text.
  std::u16string visible;
  std::vector<Offset> origin;
  visible.reserve(text.size());
  origin.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsZeroWidth(text[i])) continue;
    visible += text[i];
    origin.push_back(static_cast<Offset>(i));
  }
  origin.push_back(static_cast<Offset>(text.size()));
  StandardForms forms = ReadStandardForms(visible);
  std::u16string masked(text);
  for (std::size_t i = 0; i < visible.size(); ++i) {
    if (forms.masked[i] == kMasked) masked[origin[i]] = kMasked;
  }
  for (TCoordinatePair& pair : forms.readings) {
    pair.begin = origin[pair.begin];
    pair.end = origin[pair.end - 1] + 1;
    if (pair.reading == TPairReading::Refused) {
      pair.doubtBegin = origin[pair.doubtBegin];
      pair.doubtEnd = origin[pair.doubtEnd - 1] + 1;
    }
  }
  const CleanText clean = CleanPastedText(masked);
  // Kept from one read to the next: for a whole text they take megabytes, and
  // memory handed back and asked for again costs more than reading it.
  thread_local std::vector<Atom> atoms;
  thread_local std::vector<Axis> axes;
  thread_local Items items;
  ReadAtoms(clean.text, atoms);
  ItemsOf(atoms, axes, items);

  // What the text marks as a position wins over plain numbers.
  std::vector<Reading> marked = MarkedPairs(items);
  for (Reading& r : NamedPairs(items)) marked.push_back(r);
  for (Reading& r : marked) r.pair = InPastedText(r.pair, clean);
  for (const TCoordinatePair& pair : forms.readings) marked.push_back({pair, WordMeaning::None});
  std::stable_sort(marked.begin(), marked.end(),
                   [](const Reading& a, const Reading& b) { return a.pair.begin < b.pair.begin; });
  if (!marked.empty()) return DecideMarked(marked);
  if (std::optional<TCoordinatePair> plain = PlainReading(items)) return InPastedText(*plain, clean);
  if (std::optional<TCoordinatePair> grid = LastGridPair(items)) return InPastedText(*grid, clean);
  return {};
}

}  // namespace zelkor
