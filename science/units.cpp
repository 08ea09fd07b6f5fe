/*
 * Reads the unit table from text into categories and converts values between two units of one
 * category. Loading cuts the text into lines, parses each into an entry and opens a category or
 * adds a unit, depending on the entry before it. The queries work on that stored list, so loading
 * comes first; an index outside it gives a neutral answer. The last step chooses how many digits
 * of a converted value can be shown.
 */
#include "science/units.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/file_error.h"
#include "framework/lingua.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "science/two_language_name.h"
#include "science/value_text.h"

namespace zelkor {
namespace {

// Bytes are compared as unsigned, or letters above 127 would count as negative and be cut off.
// Control characters go too, among them the '\r' left by Windows line ends.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

// The next field: up to the next "," (trimmed), or the whole rest.
std::string_view NextField(std::string_view& rest) {
  const size_t comma = rest.find(',');
  // The last field comes back untrimmed and leaves the rest empty, so further calls on a short
  // line yield empty fields.
  if (comma == std::string_view::npos) {
    std::string_view field = rest;
    rest = {};
    return field;
  }
  std::string_view field = Trim(rest.substr(0, comma));
  rest.remove_prefix(comma + 1);
  return field;
}

}  // namespace

// The views point into the caller's text; caption and name are copied so that the entry can
// outlive it.
void TEinheit::Parse(std::string_view line) {
  std::string_view rest = line;
  CategoryId = ParseInt32(NextField(rest)).value_or(0);
  Caption = std::string(NextField(rest));
  Name = std::string(NextField(rest));
  LanguageId = ParseInt32(NextField(rest)).value_or(0);
  const std::string_view factor = Trim(NextField(rest));
  const auto value = ParseDecimalNumber(factor);
  // The fallback 1 also stands in for a number too large, so the flag below must tell the two
  // cases apart.
  Factor = value.value_or(1.0);
  // 0 would divide by zero; a number too large for a double has no value.
  FactorUsable = value ? *value != 0 : !IsDecimalNumberText(factor);
}

void TEinheiten::LoadFromFile(const std::filesystem::path& path) {
  // The unit table holds a few hundred lines.
  LoadFromText(ReadFileBytes(path, TFileCap{4u << 20, "unit table"}));
}

void TEinheiten::LoadFromText(std::string_view text) {
  bool first = true;
  int32_t previousId = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) continue;
    TEinheit entry;
    entry.Parse(line);
    // Ids 1, 1, 1, 2, 2 give a category with two units and one with a single unit. An id that
    // returns after another one opens a second category.
    if (first || entry.CategoryId != previousId) {
      categories_.push_back(TEinheitList{entry, {}});
    } else if (entry.FactorUsable) {
      categories_.back().Units.push_back(entry);
    }
    first = false;
    // Set for a left-out unit as well, so it does not split its run.
    previousId = entry.CategoryId;
  }
}

// The pointer goes into the table and is valid only until more categories are loaded.
const TEinheit* TEinheiten::Unit(int category, int unit) const {
  if (category < 0 || category >= CategoryCount()) return nullptr;
  const auto& units = categories_[category].Units;
  if (unit < 0 || unit >= static_cast<int>(units.size())) return nullptr;
  return &units[unit];
}

std::u16string TEinheiten::CategoryName(int category) const {
  if (category < 0 || category >= CategoryCount()) return {};
  const TEinheit& header = categories_[category].First;
  // A missing id reads as 0 and therefore selects language text 0, not the header's name.
  if (header.LanguageId >= 0) return Lingua.GetText(header.LanguageId);
  return Cp1252ToUtf16(NamePart(header.Name, LanguageNamePart()));
}

int TEinheiten::UnitCount(int category) const {
  if (category < 0 || category >= CategoryCount()) return 0;
  return static_cast<int>(categories_[category].Units.size());
}

std::string TEinheiten::UnitName(int category, int unit) const {
  const TEinheit* u = Unit(category, unit);
  return u ? u->Name : std::string();
}

std::string TEinheiten::UnitName(int category, int unit, int languagePart) const {
  return NamePart(UnitName(category, unit), languagePart);
}

std::string TEinheiten::UnitCaption(int category, int unit) const {
  const TEinheit* u = Unit(category, unit);
  return u ? u->Caption : std::string();
}

double TEinheiten::Factor(int category, int unit) const {
  const TEinheit* u = Unit(category, unit);
  return u ? u->Factor : 1.0;
}

// With km at 0.001, 5 km become 5 / 0.001 = 5000 m. Loading keeps no unit with factor 0, so the
// division is defined.
double TEinheiten::ToBase(int category, int unit, double value) const {
  const TEinheit* u = Unit(category, unit);
  return u ? value / u->Factor : value;
}

double TEinheiten::FromBase(int category, int unit, double value) const {
  const TEinheit* u = Unit(category, unit);
  return u ? value * u->Factor : value;
}

// By the ratio of the two factors: the way through the base unit can leave
// the doubles' range for a value whose result fits (1E308 Torr is 1.3E310
// Pa but 1.36E305 techn. atmospheres).
double TEinheiten::Convert(int category, double value, int from, int to) const {
  const double ratio = Factor(category, to) / Factor(category, from);
  // The ratio itself can overflow or vanish: factors 1E200 and 1E-200 give 0, yet 1E300 converts
  // in two steps to 1E100 and then 1E-100.
  if (std::isfinite(ratio) && ratio != 0) return value * ratio;
  return FromBase(category, to, ToBase(category, from, value));
}

TConvertedText ConvertedText(double value, double result) {
  const int digits = std::min(DigitsHeld(value), DigitsHeld(result));
  // DigitsHeld reports full digits for 0, so a lost result needs its own test; a typed 0 stays a
  // plain "0" without the note.
  if (digits == 0 || (result == 0 && value != 0)) return {"0", true};
  return {FormatTenDigits(result, digits), false};
}

}  // namespace zelkor
