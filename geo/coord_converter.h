#pragma once
// The coordinate converter without its window: one stored position shown in
// seven notations (WGS84 degrees, UTM, Gauss-Krueger, Dutch RD, Swiss grid,
// tile key, Maidenhead locator). Converting a block reads that block's
// fields, turns them into a WGS84 position and rewrites every other block;
// the block that was read keeps the text the user typed. Field texts are
// Windows-1252.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/coordinate_pair_finder.h"
#include "geo/grid_domains.h"

namespace zelkor {

enum class TConverterBlock { Degrees, UTM, GaussKrueger, RD, Swiss, QuadKey, Locator };

// The fourteen fields in the order the window remembers them.
enum TConverterField : int {
  cfLatitude = 0, cfLongitude, cfZone, cfBand, cfEasting, cfNorthing, cfRight, cfHigh,
  cfRDFirst, cfRDSecond, cfSwissFirst, cfSwissSecond, cfQuadKey, cfLocator,
  ConverterFieldCount
};

// The block a field belongs to.
TConverterBlock BlockOf(int field);
// Where a number field is read (degrees, zone, grid values); nothing for the
// band letter, the tile key and the locator.
std::optional<TGridRange> ConverterFieldRange(int field);

enum class TConvertResult {
  Done,
  InvalidKeyOrLocator,  // the tile key or locator was rejected; nothing changed
  InvalidField,         // field BadField is unreadable or outside its grid; nothing changed
  Refused,              // the values name no place field BadField's grid holds (Refusal says why); nothing changed
};

struct TCoordConverter {
  std::array<std::string, ConverterFieldCount> Fields;
  // The stored position and the grid values behind the fields.
  double Latitude = 0, Longitude = 0;
  std::int32_t Zone = 0;
  char Band = 0;
  double Easting = 0, Northing = 0;
  double Right = 0, High = 0;
  double GridFirst = 0, GridSecond = 0;  // RD or Swiss, whichever ran last
  // The field that made the last Convert fail with InvalidField, else -1.
  int BadField = -1;
  // Why the last Convert was Refused (Windows-1252, in the loaded language).
  std::string Refusal;
  // The blocks whose grid has no value at the stored position (a pole, or far
  // outside the grid's area: values the converter would refuse as input or
  // that name another place); their fields are empty. Never the block read.
  std::array<bool, 7> OutsideGrid{};
  bool IsOutsideGrid(TConverterBlock block) const { return OutsideGrid[static_cast<size_t>(block)]; }

  // Reads the block strictly (every value must be readable and lie where its
  // grid is defined, and the result must be a position on the globe) and
  // fills the others. An empty number field takes 0 and an empty band letter
  // the band of the last position converted here; either is then shown in its
  // field. A tile key starts with "t". Errors of the coordinate routines
  // (GeoMathError and the like) pass to the caller, with the blocks written so
  // far kept and the others empty.
  TConvertResult Convert(TConverterBlock from);
  // Writes every block except own from the stored position. The blocks are
  // emptied first: one whose conversion fails, or whose grid has no value
  // here (OutsideGrid), stays empty rather than showing the previous
  // position beside the new one.
  void FillFrom(TConverterBlock own);
  // Takes the last coordinate pair out of free text (ReadCoordinatePair) into
  // the stored position; when it is read, the degree fields show it and every
  // other block is filled from it. Otherwise nothing changes, and the reading
  // says why.
  TCoordinatePair PastePosition(std::u16string_view text);
  // The stored position in a web map (the blank before "(Zelkor)" escaped), and the satellite tile of the tile-key
  // field's first 19 characters (characters other than letters and digits
  // percent-encoded, so that typed text cannot change the link).
  std::string WebMapLink() const;
  std::string SatelliteTileLink() const;

 private:
  TConvertResult Refuse(int field);
  TConvertResult RefuseWith(int field, std::string why);
  // The field's number in its range; an empty field gives 0 and is noted in
  // shownDefaults_, to show that 0 once the block has converted.
  std::optional<double> ReadNumber(int field);
  std::vector<int> shownDefaults_;
};

inline constexpr char WebMapHost[] = "https://maps.google.com";
inline constexpr char SatelliteTileHost[] = "https://khm.google.com";

}  // namespace zelkor
