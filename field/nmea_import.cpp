/*
 * Turns the position sentences of a log into waypoints. ImportNMEAText walks the lines, lets
 * NMEASentenceIndex pick the table row, and reads both coordinates from the fields that row names.
 * A line that matches no row is passed over silently, while a matching one without a readable
 * position is counted and reported at the end.
 */
#include "field/nmea_import.h"

#include <cstring>

#include "field/waypoint_file_text.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"

namespace zelkor {
namespace {

// Index of the "PMGNTRK" row in NMEASentences; it must follow that table's order.
constexpr int kProprietary = 6;  // "$PMGNTRK": no talker in front of the name

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// "$GPGGA" from a line that NMEASentenceIndex matched with row k.
std::string_view SentenceName(std::string_view line, int k) {
  // One character for "$", two for a talker, then the name: 1 + 2 + 3 for "$GPGGA", 1 + 0 + 7 for
  // "$PMGNTRK".
  return line.substr(0, 1 + (k == kProprietary ? 0 : 2) + std::strlen(NMEASentences[k].Name));
}

}  // namespace

int NMEASentenceIndex(std::string_view line) {
  if (line.empty() || line[0] != '$') return -1;
  // The length test also keeps substr(3) below from throwing on a shorter line.
  const bool talker = line.size() >= 3 && IsUpper(line[1]) && IsUpper(line[2]);
  for (int k = 0; k < static_cast<int>(std::size(NMEASentences)); ++k) {
    const std::string_view name = NMEASentences[k].Name;
    if (k == kProprietary) {
      if (line.substr(1, name.size()) == name) return k;
    } else if (talker && line.substr(3, name.size()) == name) {
      return k;
    }
  }
  return -1;
}

// With field 2 and two degree digits, "$GPGGA,123519,4807.038,N" yields the text "4807.038", split
// into 48 and 07.038, so 48 + 7.038 / 60 = 48.1173.
std::optional<double> ParseNMEACoordinate(std::string_view line, int field, int degree_digits) {
  if (field < 1) return std::nullopt;
  size_t start = std::string_view::npos;
  for (size_t i = 0, commas = 0; i < line.size(); ++i) {
    if (line[i] == ',' && ++commas == static_cast<size_t>(field)) {
      start = i + 1;
      break;
    }
  }
  if (start == std::string_view::npos) return std::nullopt;
  const size_t end = line.find(',', start);
  if (end == std::string_view::npos) return std::nullopt;  // the field runs to the end: cut off
  const std::string_view text = line.substr(start, end - start);
  const size_t d = static_cast<size_t>(degree_digits);
  // At least one character must remain for the minutes; this also turns away an empty field.
  if (text.size() <= d) return std::nullopt;
  const auto degrees = ParseFileNumber(text.substr(0, d));
  const auto minutes = ParseFileNumber(text.substr(d));
  if (!degrees || !minutes) return std::nullopt;
  const double value = *degrees + *minutes / 60.0;
  // Only the first character after the comma counts; a missing or different letter leaves the
  // value positive.
  const char hemisphere = end + 1 < line.size() ? line[end + 1] : '\0';
  return hemisphere == 'S' || hemisphere == 'W' ? -value : value;
}

int ImportNMEAText(TWaypointList& list, std::string_view text, std::string* error) {
  size_t failed = 0;
  size_t first_failed = 0;
  size_t i = 0;
  for (const std::string_view line : TLinesOfText(text)) {
    // Unrecognised lines count too, so the number in a point's name is a zero-based position in
    // the text; the error message adds 1.
    const size_t number = i++;
    const int k = NMEASentenceIndex(line);
    if (k < 0) continue;
    const auto latitude = ParseNMEACoordinate(line, NMEASentences[k].LatitudeField, 2);
    const auto longitude = ParseNMEACoordinate(line, NMEASentences[k].LongitudeField, 3);
    if (!latitude || !longitude) {
      if (failed++ == 0) first_failed = number;
      continue;
    }
    AddReadWaypoint(list, *latitude, *longitude,
                    Cp1252ToUtf16(std::string(SentenceName(line, k)) + "-" + FormatInteger(static_cast<int64_t>(number), 3)));
  }
  if (failed == 0) return kWaypointFileDone;
  return WaypointFileFailure(error, FormatInteger(static_cast<int64_t>(failed)) +
                                        " sentence(s) without a readable position, the first in line " +
                                        FormatInteger(static_cast<int64_t>(first_failed) + 1));
}

int ImportNMEA(TWaypointList& list, const std::filesystem::path& path, TWaypointFileError* error) {
  return LoadWaypointFile(path, error,
                          [&](std::string_view text, std::string* e) { return ImportNMEAText(list, text, e); });
}

}  // namespace zelkor
