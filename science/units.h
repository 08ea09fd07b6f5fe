// The table of units behind the unit conversion tool, read from "units.csv":
// categories of units, each unit with its factor to the category's base unit.
// Conversion is by the ratio of the factors: value * factor(to) / factor(from).
//
// File: 8-bit text, one entry a line, five fields separated by ",":
//   category id, caption, name, language id, factor
// Consecutive lines with the same category id form one category; the first
// line of such a run is its header (named by language text <language id>, or
// by its name when the id is negative, "German|English" like a unit's name);
// every further line is a unit, whose
// factor says how many of it make one base unit (km: 0.001 when the base is
// the metre). Missing or unreadable ids read as 0, a missing or unreadable
// factor as 1. A unit whose factor is 0 or too large for a double is left out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

struct TEinheit {
  int32_t CategoryId = 0;
  std::string Caption;  // shown beside the value
  std::string Name;     // in the unit lists; on a header the category name
  int32_t LanguageId = 0;
  double Factor = 1.0;  // units per base unit
  bool FactorUsable = true;

  void Parse(std::string_view line);
};

struct TEinheitList {
  TEinheit First;  // the header, not one of the units
  std::vector<TEinheit> Units;
};

class TEinheiten {
 public:
  // Appends the categories of the file. Throws FileException when it cannot
  // be read.
  void LoadFromFile(const std::filesystem::path& path);
  void LoadFromText(std::string_view text);

  int CategoryCount() const { return static_cast<int>(categories_.size()); }
  // Empty texts, a count of 0, a factor of 1 and unchanged values for indexes
  // outside the table.
  // The category's name in the loaded language: its language text, or the
  // header's name "German|English" as the language shows it (LanguageNamePart).
  std::u16string CategoryName(int category) const;
  int UnitCount(int category) const;
  std::string UnitName(int category, int unit) const;
  // The name as a language shows it: a name "German|English" has one part per
  // language, counted from 1 (a part the name lacks gives its first part); a
  // name without "|" is the same in every language.
  std::string UnitName(int category, int unit, int languagePart) const;
  std::string UnitCaption(int category, int unit) const;
  double Factor(int category, int unit) const;
  double ToBase(int category, int unit, double value) const;
  double FromBase(int category, int unit, double value) const;
  double Convert(int category, double value, int from, int to) const;

 private:
  const TEinheit* Unit(int category, int unit) const;

  std::vector<TEinheitList> categories_;
};

// A converted value as the unit tool writes it: at most 10 significant digits,
// and no more than both the value and the result hold (a value or a result
// in the subnormal range below 2.2E-308 holds fewer, DigitsHeld). A result
// that holds no digit at all, or that a nonzero value lost entirely, is
// written as 0 with `tooSmall` set, for the tool to say so.
struct TConvertedText {
  std::string text;
  bool tooSmall = false;
};
TConvertedText ConvertedText(double value, double result);

}  // namespace zelkor
