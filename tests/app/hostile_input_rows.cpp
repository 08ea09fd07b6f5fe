// The rows of the tool-table walk: the science, coordinate and settings
// tools. Edit numbers count the window's edit fields in creation order.
#include "tests/app/hostile_input_rows.h"

#include "app/ui/setup_dlg.h"
#include "framework/settings.h"
#include "geo/ui/map_calibration_dlg.h"
#include "geo/ui/projection_dlg.h"
#include "science/ui/calculator_dlg.h"

namespace zelkor::test {
namespace {

constexpr TNotation kAngle = TNotation::Angle, kNotANumber = TNotation::NotANumber;

}  // namespace

const std::vector<THostileTool>& HostileInputRows() {
  // The font heights the settings take at the walk's (large) screen.
  const std::wstring largest = std::to_wstring(LargestFontHeight(true));
  const std::wstring aboveLargest = std::to_wstring(LargestFontHeight(true) + 1);
  static const std::vector<THostileTool> rows = {
      // Sun times: latitude, longitude; the eight times follow.
      {L"SUNSET", 404, {},
       {{0, L"52.52", {L"-1", L"90", L"-90", L"N 52 31.2"}, {L"90.0001", L"-90.0001", L"N 91"}, {2, 3, 4, 5, 6, 7, 8, 9}, kAngle},
        {1, L"13.405", {L"-1", L"180", L"-180"}, {L"180.0001", L"-180.0001"}, {2, 3, 4, 5, 6, 7, 8, 9}, kAngle}}},
      // Celestial navigation: latitude, longitude, Hs, height of eye; then
      // GHA, declination, parallax, Zn, Hc, correction, intercept. A field
      // left empty is not given: what needs it stays empty.
      {L"PLANET", 276, {},
       {{0, L"50", {L"-1", L"90", L"-90"}, {L"90.0001", L"-90.0001"}, {7, 8, 10}, kAngle, true},
        {1, L"8", {L"-1", L"180", L"-180"}, {L"180.0001", L"-180.0001"}, {7, 8, 10}, kAngle, true},
        {2, L"30", {L"-1", L"90", L"0", L"-0.5", L"0.01"}, {L"-1.0001", L"-5", L"90.0001"}, {9, 10}, kAngle, true},
        {3, L"2", {L"0", L"10000"}, {L"10000.1"}, {9, 10}, TNotation::Number, true}}},
      // Projection from the start: latitude, longitude, bearing, distance;
      // the target's latitude and longitude.
      {L"PROJECTION", 73, {},
       {{0, L"50", {L"-1", L"90", L"-90", L"N 52 31.2"}, {L"90.0001", L"-90.0001", L"N 91"}, {4, 5}, kAngle},
        {1, L"8", {L"-1", L"180", L"-180"}, {L"180.0001", L"-180.0001"}, {4, 5}, kAngle},
        {2, L"45", {L"-1", L"360", L"-360"}, {L"360.0001", L"-360.0001", L"N 45"}, {4, 5}, kAngle},
        {3, L"1000", {L"0", L"100000000"}, {L"100000000.1"}, {4, 5}}}},
      // ... on a sphere of the typed radius (the method list's first entry).
      {L"PROJECTION", 0,
       [](TMiniAppWindow& w) {
         auto& projection = dynamic_cast<TGC_projection&>(w);
         projection.Method()->SetItemIndex(0);
         projection.Project(nullptr);
       },
       {{6, L"6371000", {L"1", L"6400000000"}, {L"0.99", L"6400000000.1"}, {4, 5}}},
       0, {{0, L"50"}, {1, L"8"}, {2, L"45"}, {3, L"1000"}}},
      // ... and from start and target: the bearing and the distance.
      {L"PROJECTION", 74, {},
       {{0, L"50", {L"-1", L"90", L"-90", L"N 52 31.2"}, {L"90.0001", L"-90.0001"}, {2, 3}, kAngle},
        {1, L"8", {L"-1", L"180", L"-180"}, {L"180.0001", L"-180.0001"}, {2, 3}, kAngle},
        {4, L"48", {L"-1", L"90", L"-90", L"S 12 31.2"}, {L"90.0001", L"-90.0001"}, {2, 3}, kAngle},
        {5, L"9", {L"-1", L"180", L"-180"}, {L"180.0001", L"-180.0001"}, {2, 3}, kAngle}}},
      // Cross bearing: two observers, each latitude, longitude and bearing;
      // where the lines meet.
      {L"KREUZ", 73, {},
       // Accepted positions keep the two geodesics meeting (they may meet far
       // away, even round the globe); rays that do not meet are refused.
       {{0, L"50", {L"49.99", L"50.02", L"N 50 0.5"}, {L"90.0001", L"-90.0001"}, {6, 7}, kAngle},
        {1, L"8", {L"-1", L"7.5", L"8.05"}, {L"180.0001", L"-180.0001"}, {6, 7}, kAngle},
        {2, L"45", {L"-1", L"360", L"-360"}, {L"360.0001", L"-360.0001", L"N 45"}, {6, 7}, kAngle},
        {3, L"50", {L"49.99", L"50.02"}, {L"90.0001", L"-90.0001"}, {6, 7}, kAngle},
        {4, L"8.1", {L"-1", L"8.05", L"8.5"}, {L"180.0001", L"-180.0001"}, {6, 7}, kAngle},
        {5, L"315", {L"-1", L"360", L"-360"}, {L"360.0001", L"-360.0001"}, {6, 7}, kAngle}}},
      // ... and from the target the two bearings.
      {L"KREUZ", 74, {},
       {{0, L"50", {L"-1", L"90", L"-90"}, {L"90.0001", L"-90.0001"}, {2, 5}, kAngle},
        {1, L"8", {L"-1", L"7.5"}, {L"180.0001", L"-180.0001"}, {2, 5}, kAngle},
        {3, L"50", {L"-1", L"90", L"-90"}, {L"90.0001", L"-90.0001"}, {2, 5}, kAngle},
        {4, L"8.1", {L"-1", L"7.5"}, {L"180.0001", L"-180.0001"}, {2, 5}, kAngle},
        {6, L"50.1", {L"-1", L"90", L"-90"}, {L"90.0001", L"-90.0001"}, {2, 5}, kAngle},
        {7, L"8.05", {L"-1", L"7.5"}, {L"180.0001", L"-180.0001"}, {2, 5}, kAngle}}},
      // Coordinate converter: each block's "Convert" reads that block and
      // writes every other one. An empty number field takes 0 (refused where
      // 0 is outside the grid) and shows it; an empty band letter takes the
      // band of the last conversion and shows it. A block whose grid has no
      // value at the position stays empty (84 N and 80 S lie beyond UTM's
      // bands, Gauss-Krueger ends south of the equator and far from Germany,
      // the tile keys at 85.05 N and S): the results named are the blocks
      // that have a value at every position the walk gives.
      {L"KOORD", 131, {},
       {{0, L"50", {L"-1", L"84", L"-80", L"85.1", L"-89.9", L"N 52 31.2"}, {L"90.0001", L"-90.0001", L"N 91"},
         {13}, kAngle},
        {1, L"8", {L"-1", L"180", L"-180"}, {L"180.0001", L"-180.0001"}, {2, 3, 4, 5, 12, 13}, kAngle}}},
      {L"KOORD", 131, {},
       {{2, L"32", {L"1", L"60"}, {L"0", L"61", L"1.5"}, {0, 1, 12, 13}},
        // The band has to hold the latitude the values lead to (U: 48 to 56
        // N), and a northern northing lies within 0 to 9,600,000.
        {3, L"U", {L"u"}, {L"I", L"UU", L"1", L"*", L"C", L"X"}, {0, 1, 12, 13}, kNotANumber},
        {4, L"500000", {L"0", L"1000000"}, {L"1000000.1"}, {0, 1, 12, 13}},
        {5, L"5500000", {L"5400000", L"6200000"}, {L"10000000.1", L"9600000.01", L"0"}, {0, 1, 12, 13}}},
       1},
      // Gauss-Krueger right values carry zones 1 to 60 in their millions.
      {L"KOORD", 131, {},
       {{6, L"3500000", {L"1000000", L"60000000", L"60999999.999"}, {L"999999.99", L"61000000"}, {0, 1, 2, 3, 4, 5}},
        {7, L"5500000", {L"0", L"9000000"}, {L"10000000.1"}, {0, 1, 2, 3, 4, 5}}},
       2},
      {L"KOORD", 131, {},
       {{8, L"155000", {L"-1", L"-7000", L"300000"}, {L"-7000.1", L"300000.1"}, {0, 1, 2, 3, 4, 5}},
        {9, L"463000", {L"289000", L"629000"}, {L"288999.9", L"629000.1"}, {0, 1, 2, 3, 4, 5}}},
       3},
      {L"KOORD", 131, {},
       {{10, L"200000", {L"0", L"400000"}, {L"400000.1"}, {0, 1, 2, 3, 4, 5}},
        {11, L"600000", {L"400000", L"900000"}, {L"399999.9", L"900000.1"}, {0, 1, 2, 3, 4, 5}}},
       4},
      // A tile key is "t" and one of q, r, t, s per level; a locator a field
      // pair and whole groups of a digit pair and a letter pair.
      {L"KOORD", 131, {},
       {{12, L"trtqt", {L"t", L"T", L"trtqtqst", L"TRTQ"}, {L"4", L"12a", L"1202102331", L"tqa", L"xq"},
         {0, 1, 2, 3, 4, 5}, kNotANumber}},
       5},
      {L"KOORD", 131, {},
       {{13, L"JO40bc", {L"JO40BC", L"jo62qm", L"RR99XX", L"JO62QM12AB"},
         {L"SS00AA", L"JO40", L"AA00", L"RR99", L"JO62QM1"}, {0, 1}, kNotANumber}},
       6},
      // Map calibration: the point's latitude, longitude, pixel row and
      // column, stored by "<" (at point 1 it stays there). A point is read
      // once it is placed on the map; placing shows the point's own values,
      // so the typed ones are put back.
      {L"OZICAL", 0,
       [](TMiniAppWindow& w) {
         auto& calibration = dynamic_cast<TGC_OziCal&>(w);
         TMiniAppEdit* fields[] = {calibration.LatitudeField(), calibration.LongitudeField(), calibration.RowField(),
                                   calibration.ColumnField()};
         std::wstring typed[4];
         for (int i = 0; i < 4; ++i) typed[i] = fields[i]->GetText();
         SendMessageW(calibration.MapView()->Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
         for (int i = 0; i < 4; ++i) fields[i]->SetText(typed[i]);
         calibration.PrevPoint(nullptr);
       },
       {{0, L"50", {L"-1", L"90", L"-90", L"N 52 31.2"}, {L"90.0001", L"-90.0001", L"N 91"}, {}, kAngle},
        {1, L"8", {L"-1", L"180", L"-180", L"W 8 30"}, {L"180.0001", L"-180.0001"}, {}, kAngle},
        {2, L"100", {L"0", L"2147483647"}, {L"1.5", L"2147483648"}, {}},
        {3, L"100", {L"0", L"2147483647"}, {L"1.5", L"2147483648"}, {}}}},
      // Throw without drag: speed, angle, gravity, (body fields locked), air
      // density; flight time, height and distance. An empty field takes the
      // tool's default and is shown in the field.
      {L"WURF", 1821, {},
       {{0, L"20", {L"", L"0", L"100000"}, {L"100000.1"}, {7, 8, 9}},
        {1, L"45", {L"", L"0", L"90", L"45\u00b0 30'"}, {L"90.0001", L"-30"}, {7, 8, 9}, kAngle},
        {2, L"9.81", {L"", L"0.001", L"1000"}, {L"0", L"1000.1"}, {7, 8, 9}},
        {6, L"1.293", {L"", L"0", L"1000"}, {L"1000.1"}, {7, 8, 9}}}},
      // Felt temperatures: wind chill (temperature, wind) and heat index
      // (temperature, humidity); an empty field counts as 0. Values far
      // beyond the charts (colder than -60 degrees, wind above 120 km/h, air
      // above 50 degrees or an index above 70) are taken but give no index:
      // the edges walked here are those of the charts.
      {L"WINDCHILL", 276, {},
       {{0, L"-10", {L"", L"-1", L"-60", L"100"}, {L"-100.1", L"100.1"}, {2}},
        {1, L"30", {L"", L"0", L"120"}, {L"500.1"}, {2}}}},
      {L"WINDCHILL", 280, {},
       {{3, L"30", {L"", L"-1", L"-100", L"40"}, {L"-100.1", L"100.1"}, {5}},
        {4, L"50", {L"", L"0", L"100"}, {L"100.1"}, {5}}},
       1},
      // Units: the first value converted into the second field.
      {L"EINHEITEN", 108, {}, {{0, L"1", {L"-1", L"99999999999", L"1e300"}, {L"1e309"}, {1}}}},
      // ... and the second value back into the first.
      {L"EINHEITEN", 108, {}, {{1, L"1", {L"-1", L"99999999999", L"1e300"}, {L"1e309"}, {0}}}, 1},
      // Easter: the two years (empty: 1583 and 8702, shown); the list.
      {L"OSTERN", 365, {},
       {{0, L"2000", {L"", L"1"}, {L"0", L"10000", L"1.5"}, {3}},
        {1, L"2010", {L"", L"9999"}, {L"0", L"10000", L"1.5"}, {3}}}},
      // Calculator: the expression, calculated by its "=" key into the
      // display. A factorial of a negative number and a ")" without its "("
      // are errors; -2^2 is 4 and a "(" left open at the end is closed.
      {L"CALCULATOR", 0,
       [](TMiniAppWindow& w) {
         auto& calculator = dynamic_cast<TGC_Calculator&>(w);
         for (int i = 0; i < TGC_Calculator::kKeyCount; ++i) {
           if (calculator.Key(i)->GetText() == L"=") calculator.KeyClick(calculator.Key(i));
         }
       },
       {{0, L"1+1", {L"99999999999", L"-1", L"-2^2", L"((1+2", L"2*(3+4)*5", L"3!^2", L"1e-3"},
         {L"(0-5)!", L"1+2)*5", L"3)+100", L"2*(3+4))*5", L"sin(1,2)"}, {}, kNotANumber}},
       0,
       {},
       [](TMiniAppWindow& w) { return dynamic_cast<TGC_Calculator&>(w).ResultLabel()->GetText(); }},
      // Settings: the three font heights and the menu speed; accepting keeps
      // the dialog open while a field is refused or rewritten.
      {L"SETUP", 0, [](TMiniAppWindow& w) { dynamic_cast<TGC_Setup&>(w).AcceptCommand(nullptr); },
       {{4, L"8", {L"", L"-5", L"5", largest}, {L"0", L"1", L"4", L"-4", aboveLargest}, {}},
        {5, L"7", {L"", L"-5", L"5", largest}, {L"0", L"1", L"4", L"-4", aboveLargest}, {}},
        {6, L"6", {L"", L"-5", L"5", largest}, {L"0", L"1", L"4", L"-4", aboveLargest}, {}},
        {7, L"8", {L"", L"-1", L"0", L"1000"}, {L"1001"}, {}}}},
  };
  return rows;
}

}  // namespace zelkor::test
