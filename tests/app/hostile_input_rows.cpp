// The rows of the tool-table walk: the science, coordinate and settings
// tools. Edit numbers count the window's edit fields in creation order.
#include "tests/app/hostile_input_rows.h"

#include "app/ui/setup_dlg.h"
#include "science/ui/calculator_dlg.h"

namespace zelkor::test {

const std::vector<THostileTool>& HostileInputRows() {
  static const std::vector<THostileTool> rows = {
      // Sun times: latitude, longitude; the eight times follow.
      {L"SUNSET", 404, {},
       {{0, L"52.52", {L"-1", L"90", L"-90", L"N 52 31.2"}, {L"90.0001", L"-90.0001", L"N 91"}, {2, 3, 4, 5, 6, 7, 8, 9}},
        {1, L"13.405", {L"-1", L"180", L"-180"}, {L"180.0001", L"-180.0001"}, {2, 3, 4, 5, 6, 7, 8, 9}}}},
      // Celestial navigation: latitude, longitude, Hs, height of eye; then
      // GHA, declination, parallax, Zn, Hc, correction, intercept.
      {L"PLANET", 276, {},
       {{0, L"50", {L"-1", L"90", L"-90"}, {L"90.0001", L"-90.0001"}, {7, 8, 9, 10}},
        {1, L"8", {L"-1", L"180", L"-180"}, {L"180.0001", L"-180.0001"}, {7, 8, 9, 10}},
        {2, L"30", {L"90", L"0.01"}, {L"0", L"90.0001"}, {9, 10}},
        {3, L"2", {L"0", L"10000"}, {L"10000.1"}, {9, 10}}}},
      // Throw without drag: speed, angle, gravity, (body fields locked), air
      // density; flight time, height and distance. A text that is not a
      // number takes the tool's default and is shown in the field.
      {L"WURF", 73, {},
       {{0, L"20", {L"", L"abc", L"nan", L"0", L"100000"}, {L"100000.1"}, {7, 8, 9}},
        {1, L"45", {L"", L"abc", L"nan", L"0", L"90"}, {L"90.0001", L"-30"}, {7, 8, 9}},
        {2, L"9.81", {L"", L"abc", L"nan", L"0.001", L"1000"}, {L"0", L"1000.1"}, {7, 8, 9}},
        {6, L"1.293", {L"", L"abc", L"nan", L"0", L"1000"}, {L"1000.1"}, {7, 8, 9}}}},
      // Felt temperatures: wind chill (temperature, wind) and heat index
      // (temperature, humidity); a text that is not a number counts as 0.
      {L"WINDCHILL", 276, {},
       {{0, L"-10", {L"", L"abc", L"nan", L"-1", L"-100", L"100"}, {L"-100.1", L"100.1"}, {2}},
        {1, L"30", {L"", L"abc", L"nan", L"0", L"500"}, {L"500.1"}, {2}}}},
      {L"WINDCHILL", 280, {},
       {{3, L"30", {L"", L"abc", L"nan", L"-1", L"-100", L"100"}, {L"-100.1", L"100.1"}, {5}},
        {4, L"50", {L"", L"abc", L"nan", L"0", L"100"}, {L"100.1"}, {5}}},
       1},
      // Units: the first value converted into the second field.
      {L"EINHEITEN", 108, {}, {{0, L"1", {L"-1", L"99999999999", L"1e300"}, {L"1e309"}, {1}}}},
      // Easter: the two years (not a number: 1583 and 8702, shown); the list.
      {L"OSTERN", 365, {},
       {{0, L"2000", {L"", L"abc", L"nan", L"1"}, {L"0", L"10000", L"1.5"}, {3}},
        {1, L"2010", {L"", L"abc", L"nan", L"9999"}, {L"0", L"10000", L"1.5"}, {3}}}},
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
       {{0, L"1+1", {L"99999999999", L"-1", L"-2^2", L"((1+2", L"2*(3+4)*5"},
         {L"(0-5)!", L"1+2)*5", L"3)+100", L"2*(3+4))*5", L"3!^2"}, {}}},
       0,
       {},
       [](TMiniAppWindow& w) { return dynamic_cast<TGC_Calculator&>(w).ResultLabel()->GetText(); }},
      // Settings: the three font heights and the menu speed; accepting keeps
      // the dialog open while a field is refused or rewritten.
      {L"SETUP", 0, [](TMiniAppWindow& w) { dynamic_cast<TGC_Setup&>(w).AcceptCommand(nullptr); },
       {{4, L"9", {L"", L"abc", L"nan", L"1e400", L"-1", L"1", L"72", std::wstring(100000, L'9')}, {L"0", L"73"}, {}},
        {5, L"10", {L"", L"abc", L"-1", L"1", L"72"}, {L"0", L"73"}, {}},
        {6, L"11", {L"", L"abc", L"-1", L"1", L"72"}, {L"0", L"73"}, {}},
        {7, L"8", {L"", L"abc", L"-1", L"0", L"1000"}, {L"1001"}, {}}}},
  };
  return rows;
}

}  // namespace zelkor::test
