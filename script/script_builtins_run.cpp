// The run side of the built-in routines, opcodes 60..185: arguments from the
// stack, the program's routine, results back. A function's result goes into
// the cell of its first argument (a new top cell without arguments); a
// procedure frees all its argument cells.
//
// Failures never leave the interpreter: a routine's exception or a math
// error is turned into the run-time error the routine names, else into a
// failure report with the reason. Arguments outside the domain where a
// built-in's result means something, and results that are not finite, stop
// the run with a report naming the built-in (script_builtin_checks.h).
#include <array>
#include <cstring>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "codes/letter_values.h"
#include "codes/number_system.h"
#include "codes/roman_numerals.h"
#include "framework/coord_text.h"
#include "framework/text_utils.h"
#include "geo/gauss_krueger.h"
#include "geo/geocentric.h"
#include "geo/geocentric_sphere.h"
#include "geo/geodesic.h"
#include "geo/geodesic_angles.h"
#include "geo/geo_math_error.h"
#include "geo/plane_geometry.h"
#include "geo/rd_grid.h"
#include "geo/sphere_intersection.h"
#include "geo/swiss_grid.h"
#include "geo/triangle_centres.h"
#include "geo/triangle_circles.h"
#include "geo/triangle_feet.h"
#include "geo/utm.h"
#include "geo/utm_extent.h"
#include "geo/wgs84_geometry.h"
#include "geo/wgs84_geometry_triangle.h"
#include "script/script_builtin_checks.h"
#include "script/script_machine.h"
#include "script/script_number_routines.h"

namespace zelkor {

namespace {

// The argument cells of one instruction: n cells ending at the top.
class TArgs {
 public:
  // With the top at 10 and n = 4, base_ is 7 and the arguments are cells 7 to 10. With n = 0,
  // base_ is the free cell above the top, so the upper bound also covers the cell a function
  // without arguments is about to claim.
  TArgs(TScriptMachine& m, int32_t n) : m_(m), base_(m.Top() - n + 1) {
    if (base_ < 1 || base_ > TScriptMachine::StackCells) throw TScriptRunError(RunStorageOverflow, "");
  }
  double V(int32_t k) const { return m_.S(base_ + k).r; }
  int32_t I(int32_t k) const { return m_.S(base_ + k).i; }
  // The variable whose cell number argument k holds.
  TScriptStackCell& Var(int32_t k) const { return m_.At(m_.S(base_ + k).i); }
  // A string literal argument: its length is in cell k, its index in the instruction.
  std::string Text(int32_t k, int32_t index) const { return m_.Literal(index, I(k)); }

  // Drops the top to the cell below the first argument: with base_ 7 the new top is 6. Read the
  // arguments and finish the work before this call.
  void Procedure() const { m_.SetTop(base_ - 1); }
  void Real(double v) const { Done().r = v; }
  void Int(int32_t v) const { Done().i = v; }
  void Bool(bool v) const { Done().i = v ? 1 : 0; }
  // The cell holds the number NewText returns for the string, not the characters.
  void Text(std::string text) const { Done().i = m_.NewText(std::move(text)); }

 private:
  // Makes the first argument's cell the top and hands it out for the result, which overwrites that
  // argument. Callers compute the result completely before they get here; for n = 0 the same step
  // raises the top by one.
  TScriptStackCell& Done() const {
    m_.SetTop(base_);
    return m_.S(base_);
  }
  TScriptMachine& m_;
  int32_t base_;
};

// The domain of each value argument, one letter each: N a latitude, E a
// longitude, - any finite number.
constexpr std::string_view kPosition = "NE";
constexpr std::string_view kTwoPoints = "NENE";
constexpr std::string_view kThreePoints = "NENENE";
constexpr std::string_view kFourPoints = "NENENENE";
// Eight marks, enough for the six-value and the eight-value plane routines alike.
constexpr std::string_view kPlane = "--------";

// An unknown letter falls into the default branch and is tested only for being finite.
void CheckValue(int32_t op, char domain, double v) {
  switch (domain) {
    case 'N': CheckBuiltinArgument(op, v, LatitudeRange, TScriptArgument::Latitude); break;
    case 'E': CheckBuiltinArgument(op, v, LongitudeRange, TScriptArgument::Longitude); break;
    default:
      if (!std::isfinite(v)) BuiltinFailure(op, ScriptFailureText(TScriptFailure::ArgumentNotFinite));
      break;
  }
}

// An out value the routine changed has to be finite; one it left alone keeps
// the script's value (which may be the undefined marker).
void CheckChanged(int32_t op, double before, double after) {
  // Compares the bits, not the values: a NaN is unequal to itself, so != would call an untouched
  // NaN changed and stop the run.
  if (std::memcmp(&before, &after, sizeof before) != 0) CheckBuiltinResult(op, after);
}

// In values, out variables (real cells): the routine reads the current values
// of its out variables and writes them all back. domain has a letter for each
// in value.
template <size_t In, size_t Out, class F>
void Geometry(TScriptMachine& m, int32_t op, std::string_view domain, bool function, F&& f) {
  // The first In cells hold the values themselves, the next Out cells hold the cell numbers of the
  // script's variables. For Geometry<6, 4> that is ten cells, with the variables named by
  // arguments 6 to 9.
  TArgs a(m, static_cast<int32_t>(In + Out));
  std::array<double, In> v{};
  for (size_t k = 0; k < In; ++k) {
    v[k] = a.V(static_cast<int32_t>(k));
    // The domain is checked before f runs. Positions past the end of the domain string count as
    // '-', so they must at least be finite.
    CheckValue(op, k < domain.size() ? domain[k] : '-', v[k]);
  }
  std::array<TScriptStackCell*, Out> cells{};
  std::array<double, Out> o{};
  for (size_t k = 0; k < Out; ++k) {
    cells[k] = &a.Var(static_cast<int32_t>(In + k));
    o[k] = cells[k]->r;
  }
  // f works on the copies in o, so an exception from it leaves the script's variables as they
  // were.
  const bool ok = f(v, o);
  // All results are checked before the next loop stores the first one; merging the two loops could
  // leave some variables written when a later value stops the run.
  for (size_t k = 0; k < Out; ++k) CheckChanged(op, cells[k]->r, o[k]);
  for (size_t k = 0; k < Out; ++k) cells[k]->r = o[k];
  // A function's success flag replaces its first argument, while for a procedure ok is dropped and
  // the script sees only the variables.
  if (function) a.Bool(ok);
  else a.Procedure();
}

// A grid value back to WGS84: the result has to be a position on the globe.
template <class V, class O>
bool InverseGrid(int32_t op, void (*toWGS84)(double, double, double&, double&), const V& v, O& o) {
  // o is Geometry's local copy, so a position refused here has not reached the script's variables.
  toWGS84(v[0], v[1], o[0], o[1]);
  if (!IsWGS84Position(o[0], o[1])) BuiltinFailure(op, ScriptFailureText(TScriptFailure::NoPositionOnGlobe));
  return true;
}

// Checks the result rather than the argument: the cosine of an infinite value is NaN and is
// reported under the built-in's name.
template <class F>
void Math1(TScriptMachine& m, int32_t op, F&& f) {
  TArgs a(m, 1);
  a.Real(CheckBuiltinResult(op, f(a.V(0))));
}

// A guarded math function: a bad argument or result is the given error, and
// the argument stays in the result cell.
template <class F>
void Guarded1(TScriptMachine& m, int32_t error, F&& f) {
  // The throw comes before Real, so neither the top nor the cell has been touched when the error
  // leaves.
  TArgs a(m, 1);
  const double v = f(a.V(0));
  if (!std::isfinite(v)) throw TScriptRunError(error, "");
  a.Real(v);
}

// Both bounds are exclusive because the cast cuts off the fraction: 2147483647.5 still becomes
// 2147483647 and -2147483648.5 becomes -2147483648. The negated condition also catches NaN, for
// which both comparisons are false. The test has to precede the cast, which is undefined for
// values that do not fit.
int32_t ToInt32(int32_t op, double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) {
    BuiltinFailure(op, ScriptFailureText(TScriptFailure::OutsideIntegerRange));
  }
  return static_cast<int32_t>(v);
}

// An unset hook raises a plain runtime_error. ScriptRunBuiltin does not catch that type, so it
// reaches the caller of ScriptRunBuiltin as it is.
template <class H>
const H& Hook(const H& hook, const char* name) {
  if (!hook) throw std::runtime_error(std::string("host hook not set: ") + name);
  return hook;
}

// A script-supplied file name is reduced to a plain name before the host puts
// it behind its folder: no drive, no folder part, no "..".
std::string PlainFileName(const std::string& name) {
  // Cuts after the last slash, backslash or colon: "C:\data\a.wpt" and "C:a.wpt" both give
  // "a.wpt". A name that ends in a separator, or is just "..", gives an empty string, which goes
  // on to the hook.
  const size_t cut = name.find_last_of("\\/:");
  std::string plain = cut == std::string::npos ? name : name.substr(cut + 1);
  if (plain == "." || plain == "..") plain.clear();
  return plain;
}

// Shared by the built-ins whose single argument is a file name. The literal's length is in the
// argument cell and its index in the instruction's Operand; the cell is freed only after the hook
// has returned.
void FileHook(TScriptMachine& m, const std::function<void(const std::string&)>& hook, const char* name) {
  TArgs a(m, 1);
  const std::string file = PlainFileName(a.Text(0, m.Current().Operand));
  Hook(hook, name)(file);
  a.Procedure();
}

// Runs a hook; any exception becomes the given run-time error.
template <class F>
auto GuardedHook(int32_t error, F&& f) {
  // GeoMathError has to be caught first, since the catch-all below would drop its text. The
  // catch-all also replaces a TScriptRunError thrown inside f, so checks with an error of their
  // own belong outside the guarded call.
  try {
    return f();
  } catch (const GeoMathError& e) {
    // The report names the routine's reason after the error's fixed text.
    throw TScriptRunError(error, e.what());
  } catch (...) {
    throw TScriptRunError(error, "");
  }
}

// Seeded once, on the first call, and kept for the life of the process, so a later run continues
// the sequence instead of starting it again.
std::mt19937_64& RandomGenerator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

// Three points on WGS84 or in the plane, out values.
#define ZELKOR_TRIANGLE(op, fn, out, domain)                                                        \
  case op:                                                                                          \
    Geometry<6, out>(m, op, domain, false, [](const auto& v, auto& o) { return Call##out(fn, v, o); }); \
    return true;

// The macro above builds the name from its out count: 2 selects Call2, 9 selects Call9. A count
// without a matching helper does not compile, and the count has to equal the number of out
// parameters of fn. The routine's truth value ends in Geometry, which drops it because the macro
// passes function as false.
template <class F, class V, class O>
bool Call2(F fn, const V& v, O& o) {
  return static_cast<bool>(fn(v[0], v[1], v[2], v[3], v[4], v[5], o[0], o[1]));
}
template <class F, class V, class O>
bool Call3(F fn, const V& v, O& o) {
  return static_cast<bool>(fn(v[0], v[1], v[2], v[3], v[4], v[5], o[0], o[1], o[2]));
}
template <class F, class V, class O>
bool Call6(F fn, const V& v, O& o) {
  return static_cast<bool>(fn(v[0], v[1], v[2], v[3], v[4], v[5], o[0], o[1], o[2], o[3], o[4], o[5]));
}
template <class F, class V, class O>
bool Call9(F fn, const V& v, O& o) {
  return static_cast<bool>(
      fn(v[0], v[1], v[2], v[3], v[4], v[5], o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8]));
}
// Routines without a result.
template <class... A>
auto Void(void (*fn)(A...)) {
  // A keeps the reference types of fn's parameters, so a double& stays one and what fn writes
  // reaches the array o. The fixed true gives the Call helpers something to convert to bool.
  return [fn](A... args) {
    fn(args...);
    return true;
  };
}

// The built-in of opcode op; false for an opcode that is none.
bool RunBuiltin(TScriptMachine& m, int32_t op) {
  const TScriptHooks& hooks = m.Hooks();
  // Index of the string literal for the built-ins that take one; for the others it is not used.
  // Opcode 148 has two literals and takes the index of the first from the instruction's Index
  // field.
  const int32_t literal = m.Current().Operand;
  // A handled opcode returns true once its cells are settled. The default branch returns false
  // without touching the stack.
  switch (op) {
    // Geodesy on WGS84 positions and in the plane.
    case 60: Geometry<6, 4>(m, op, "NENE--", true, [](const auto& v, auto& o) { return Bogenschnitt(v[0], v[1], v[2], v[3], v[4], v[5], o[0], o[1], o[2], o[3]); }); return true;
    // The plane twin of opcode 60: same cell layout, but each value only has to be finite, because
    // plane coordinates have no latitude or longitude limits.
    case 98: Geometry<6, 4>(m, op, kPlane, true, [](const auto& v, auto& o) { return XYBogenschnitt(v[0], v[1], v[2], v[3], v[4], v[5], o[0], o[1], o[2], o[3]); }); return true;
    case 143: Geometry<6, 4>(m, op, "NENE--", true, [](const auto& v, auto& o) { return Kreislinie(v[0], v[1], v[2], v[3], v[4], v[5], o[0], o[1], o[2], o[3]); }); return true;
    case 144: Geometry<6, 4>(m, op, kPlane, true, [](const auto& v, auto& o) { return XYKreislinie(v[0], v[1], v[2], v[3], v[4], v[5], o[0], o[1], o[2], o[3]); }); return true;
    // The cross-bearing window's target: the crossing ahead of both observers.
    case 61: Geometry<6, 2>(m, op, "NE-NE-", false, [op](const auto& v, auto& o) { if (!KreuzpeilungMeets(v[0], v[1], v[2], v[3], v[4], v[5], o[0], o[1])) BuiltinFailure(op, KreuzpeilungRefusalText()); return true; }); return true;
    case 140: Geometry<8, 2>(m, op, kFourPoints, true, [](const auto& v, auto& o) { return Kreuzstrecken(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], o[0], o[1]); }); return true;
    case 139: Geometry<8, 2>(m, op, kPlane, true, [](const auto& v, auto& o) { return XYKreuzstrecken(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], o[0], o[1]); }); return true;
    case 62: {
      TArgs a(m, 4);
      for (int32_t k = 0; k < 4; ++k) CheckValue(op, kTwoPoints[static_cast<size_t>(k)], a.V(k));
      // The distance is computed from all four cells before Real shrinks the stack and overwrites
      // the first latitude.
      a.Real(CheckBuiltinResult(op, GeodeticDistance(a.V(0), a.V(1), a.V(2), a.V(3))));
      return true;
    }
    case 97: {
      TArgs a(m, 4);
      const double dx = a.V(0) - a.V(2), dy = a.V(1) - a.V(3);
      // Points (0, 0) and (3, 4) give 5. hypot also avoids overflow in the squares: with
      // differences near 1e200 a plain root of the sum would be infinite, although the distance is
      // finite.
      a.Real(CheckBuiltinResult(op, std::hypot(dx, dy)));
      return true;
    }
    case 63: Geometry<4, 2>(m, op, kTwoPoints, true, [](const auto& v, auto& o) { return CalcProjection(v[0], v[1], v[2], v[3], 0, o[0], o[1]); }); return true;
    case 64: Geometry<4, 2>(m, op, "NE--", false, [](const auto& v, auto& o) { MakeProjection(v[0], v[1], v[2], v[3], 0, o[0], o[1]); return true; }); return true;
    case 134: {
      // Thirteen cells: eight coordinates, four real variables and one integer variable. Geometry
      // does not fit because it treats every out variable as a real cell.
      TArgs a(m, 13);
      for (int32_t k = 0; k < 8; ++k) CheckValue(op, kFourPoints[static_cast<size_t>(k)], a.V(k));
      std::array<TScriptStackCell*, 5> cells{};
      for (int32_t k = 0; k < 5; ++k) cells[static_cast<size_t>(k)] = &a.Var(8 + k);
      double o[4] = {cells[0]->r, cells[1]->r, cells[2]->r, cells[3]->r};
      int32_t flags = cells[4]->i;
      Orthodrome(a.V(0), a.V(1), a.V(2), a.V(3), a.V(4), a.V(5), a.V(6), a.V(7), o[0], o[1], o[2], o[3], flags);
      // The same order as in Geometry: check the four reals, then store them. The flags need no
      // such check, as an integer cannot be NaN or infinite.
      for (int k = 0; k < 4; ++k) CheckChanged(op, cells[static_cast<size_t>(k)]->r, o[k]);
      for (int k = 0; k < 4; ++k) cells[static_cast<size_t>(k)]->r = o[k];
      cells[4]->i = flags;
      a.Procedure();
      return true;
    }
    case 65: Geometry<5, 2>(m, op, "NENE-", false, [](const auto& v, auto& o) { return MidpointAngle(v[0], v[1], v[2], v[3], v[4], o[0], o[1]); }); return true;
    // These rows take six values, that is three points, followed by the out variables. The third
    // macro argument is the number of variables and so fixes how many cells are freed: 6 + 6 = 12
    // here, 6 + 2 = 8 for the rows with two.
    ZELKOR_TRIANGLE(66, Max3Point, 6, kThreePoints)
    ZELKOR_TRIANGLE(95, XYMax3Point, 6, kPlane)
    ZELKOR_TRIANGLE(90, Void(Circumcircle), 2, kThreePoints)
    ZELKOR_TRIANGLE(96, Void(XYCircumcircle), 2, kPlane)
    ZELKOR_TRIANGLE(152, Lot, 2, kThreePoints)
    ZELKOR_TRIANGLE(153, Spiegel, 2, kThreePoints)
    ZELKOR_TRIANGLE(154, XYLot, 2, kPlane)
    ZELKOR_TRIANGLE(155, XYSpiegel, 2, kPlane)
    // Triangles.
    ZELKOR_TRIANGLE(156, Schwerpunkt, 2, kThreePoints)
    ZELKOR_TRIANGLE(157, Hoehenschnittpunkt, 2, kThreePoints)
    ZELKOR_TRIANGLE(158, Lemoinepunkt, 2, kThreePoints)
    ZELKOR_TRIANGLE(159, Napoleonpunkt, 2, kThreePoints)
    ZELKOR_TRIANGLE(160, Feuerbachpunkt, 2, kThreePoints)
    ZELKOR_TRIANGLE(161, Spiekerpunkt, 2, kThreePoints)
    ZELKOR_TRIANGLE(162, Gergonnepunkt, 2, kThreePoints)
    ZELKOR_TRIANGLE(163, XYSchwerpunkt, 2, kPlane)
    ZELKOR_TRIANGLE(164, XYHoehenschnittpunkt, 2, kPlane)
    ZELKOR_TRIANGLE(165, XYLemoinepunkt, 2, kPlane)
    ZELKOR_TRIANGLE(166, XYNapoleonpunkt, 2, kPlane)
    ZELKOR_TRIANGLE(167, XYFeuerbachpunkt, 2, kPlane)
    ZELKOR_TRIANGLE(168, XYSpiekerpunkt, 2, kPlane)
    ZELKOR_TRIANGLE(169, XYGergonnepunkt, 2, kPlane)
    ZELKOR_TRIANGLE(170, Innenkreis, 3, kThreePoints)
    ZELKOR_TRIANGLE(171, Umkreis, 3, kThreePoints)
    ZELKOR_TRIANGLE(172, Feuerbachkreis, 3, kThreePoints)
    ZELKOR_TRIANGLE(173, Ankreise, 9, kThreePoints)
    ZELKOR_TRIANGLE(174, XYInnenkreis, 3, kPlane)
    ZELKOR_TRIANGLE(175, XYUmkreis, 3, kPlane)
    ZELKOR_TRIANGLE(176, XYFeuerbachkreis, 3, kPlane)
    ZELKOR_TRIANGLE(177, XYAnkreise, 9, kPlane)
    ZELKOR_TRIANGLE(178, Halbewinkelpunkte, 6, kThreePoints)
    ZELKOR_TRIANGLE(179, Halbesteitenpunkte, 6, kThreePoints)
    ZELKOR_TRIANGLE(180, Hoehenpunkte, 6, kThreePoints)
    ZELKOR_TRIANGLE(181, Symmedianpunkte, 6, kThreePoints)
    ZELKOR_TRIANGLE(182, XYHalbewinkelpunkte, 6, kPlane)
    ZELKOR_TRIANGLE(183, XYHalbesteitenpunkte, 6, kPlane)
    ZELKOR_TRIANGLE(184, XYHoehenpunkte, 6, kPlane)
    ZELKOR_TRIANGLE(185, XYSymmedianpunkte, 6, kPlane)

    // Grids and coordinate forms.
    case 67: {
      // Zone and band are integer cells, east and north real ones, so this case does by hand what
      // Geometry does for real variables only.
      TArgs a(m, 6);
      CheckBuiltinPosition(op, a.V(0), a.V(1));
      TScriptStackCell& zone = a.Var(2);
      TScriptStackCell& band = a.Var(3);
      TScriptStackCell& east = a.Var(4);
      TScriptStackCell& north = a.Var(5);
      int32_t z = zone.i;
      char letter = static_cast<char>(band.i);
      double e = east.r, n = north.r;
      // Works on local copies; the four variables are stored only after both coordinates have
      // passed the finite check, so a refused result changes none of them.
      WGS84ToUTM(a.V(0), a.V(1), z, letter, e, n);
      CheckBuiltinResult(op, e);
      CheckBuiltinResult(op, n);
      zone.i = z;
      // The detour over unsigned char keeps the stored code within 0 to 255 on platforms where
      // char is signed.
      band.i = static_cast<unsigned char>(letter);
      east.r = e;
      north.r = n;
      a.Procedure();
      return true;
    }
    case 68: {
      // The band letter only tells the hemisphere ('C' to 'M' south), whose
      // northings have to lie within what a zone holds there.
      TArgs a(m, 6);
      // The zone is checked first because the northing test below takes it as an argument.
      CheckBuiltinInteger(op, a.I(0), UTMFirstZone, UTMLastZone, TScriptArgument::Zone);
      CheckBuiltinArgument(op, a.V(2), UTMEastingRange, TScriptArgument::Easting);
      CheckBuiltinArgument(op, a.V(3), UTMNorthingRange, TScriptArgument::Northing);
      // An empty text means the northing is accepted; otherwise the text is the reason shown in
      // the report.
      if (const std::string why = UTMNorthingRefusal(a.I(0), static_cast<char>(a.I(1)), a.V(3)); !why.empty()) {
        BuiltinFailure(op, why);
      }
      TScriptStackCell& lat = a.Var(4);
      TScriptStackCell& lon = a.Var(5);
      double la = lat.r, lo = lon.r;
      UTMToWGS84(a.I(0), static_cast<char>(a.I(1)), a.V(2), a.V(3), la, lo);
      // The ranges above limit zone, easting and northing one by one, and this tests the
      // combination: the computed position has to be on the globe before it is stored.
      if (!IsWGS84Position(la, lo)) BuiltinFailure(op, ScriptFailureText(TScriptFailure::NoPositionOnGlobe));
      lat.r = la;
      lon.r = lo;
      a.Procedure();
      return true;
    }
    case 135: {
      TArgs a(m, 1);
      CheckBuiltinInteger(op, a.I(0), UTMFirstZone, UTMLastZone, TScriptArgument::Zone);
      // The call gets no machine, so the chosen zone is not part of the script's stack and is not
      // undone by freeing the argument.
      SetUTMZone(a.I(0));
      a.Procedure();
      return true;
    }
    case 136: ClearUTMZone(); return true;
    case 70: Geometry<2, 2>(m, op, kPosition, false, [](const auto& v, auto& o) { WGS84ToGK(v[0], v[1], o[0], o[1]); return true; }); return true;
    // The domain string only ensures finite numbers; the grid's own limits are tested in the
    // lambda, so that the report can name the value at fault, before the conversion runs.
    case 71: Geometry<2, 2>(m, op, "--", false, [op](const auto& v, auto& o) {
        CheckBuiltinArgument(op, v[0], GKWorldRightRange, TScriptArgument::RightValue);
        CheckBuiltinArgument(op, v[1], GKWorldHighRange, TScriptArgument::HighValue);
        return InverseGrid(op, GKToWGS84, v, o);
      });
      return true;
    case 69: {
      TArgs a(m, 1);
      CheckValue(op, 'E', a.V(0));
      a.Int(GKZoneOf(a.V(0)));
      return true;
    }
    case 137: {
      TArgs a(m, 1);
      CheckBuiltinInteger(op, a.I(0), GKWorldFirstZone, GKWorldLastZone, TScriptArgument::Zone);
      SetGKZone(a.I(0));
      a.Procedure();
      return true;
    }
    case 138: ClearGKZone(); return true;
    case 88: Geometry<2, 2>(m, op, kPosition, false, [](const auto& v, auto& o) { WGS84ToRD(v[0], v[1], o[0], o[1]); return true; }); return true;
    case 89: Geometry<2, 2>(m, op, "--", false, [op](const auto& v, auto& o) {
        CheckBuiltinArgument(op, v[0], RDXRange, "x");
        CheckBuiltinArgument(op, v[1], RDYRange, "y");
        return InverseGrid(op, RDToWGS84, v, o);
      });
      return true;
    case 151: Geometry<2, 2>(m, op, kPosition, false, [](const auto& v, auto& o) { WGS84ToCH(v[0], v[1], o[0], o[1]); return true; }); return true;
    // The order is north before east here, whereas opcode 71 takes the right value before the high
    // value. Swapping v[0] and v[1] would test each against the wrong range.
    case 150: Geometry<2, 2>(m, op, "--", false, [op](const auto& v, auto& o) {
        CheckBuiltinArgument(op, v[0], SwissNorthRange, TScriptArgument::NorthValue);
        CheckBuiltinArgument(op, v[1], SwissEastRange, TScriptArgument::EastValue);
        return InverseGrid(op, CHToWGS84, v, o);
      });
      return true;
    case 131: Geometry<3, 3>(m, op, "NE-", false, [](const auto& v, auto& o) { WGS84ToXYZ(v[0], v[1], v[2], o[0], o[1], o[2]); return true; }); return true;
    case 132:
      Geometry<3, 3>(m, op, "---", false, [](const auto& v, auto& o) {
        // A failure in the conversion becomes this built-in's own run-time error. Without the
        // guard a GeoMathError would reach ScriptRunBuiltin and end as a general failure report.
        GuardedHook(RunXyzToWgs84Error, [&] { XYZToWGS84(v[0], v[1], v[2], o[0], o[1], o[2]); });
        // Looks at all three values, changed or not, and throws before Geometry's own check, so
        // the script gets the specific error.
        for (double x : o)
          if (!std::isfinite(x)) throw TScriptRunError(RunXyzToWgs84Error, "");
        return true;
      });
      return true;
    case 141: Geometry<3, 3>(m, op, "NE-", false, [](const auto& v, auto& o) { SphereToXYZ(v[0], v[1], v[2], o[0], o[1], o[2]); return true; }); return true;
    case 142:
      // The radius is read from the first variable; latitude and longitude go
      // into the second and third.
      Geometry<3, 3>(m, op, "---", false, [](const auto& v, auto& o) {
        // Latitude and longitude go through locals and return to o only when both are finite. o[0]
        // is handed in as it was read from the first variable.
        double lat = o[1], lon = o[2];
        GuardedHook(RunSphereToWgs84Error, [&] { XYZToSphere(v[0], v[1], v[2], o[0], lat, lon); });
        if (!std::isfinite(lat) || !std::isfinite(lon)) throw TScriptRunError(RunSphereToWgs84Error, "");
        o[1] = lat;
        o[2] = lon;
        return true;
      });
      return true;
    case 72: Math1(m, op, DegToRad); return true;
    case 73: Math1(m, op, RadToDeg); return true;
    case 79: {
      TArgs a(m, 5);
      a.Real(CheckBuiltinResult(op, DegreesFromMinuteDigits(a.V(0), a.V(1), a.V(2), a.V(3), a.V(4))));
      return true;
    }
    case 77: {
      TArgs a(m, 2);
      CheckBuiltinPosition(op, a.V(0), a.V(1));
      // The latitude comes first, then a blank, then the longitude. The text is complete before
      // the two cells give way to one.
      a.Text(FormatLatitude(a.V(0), true) + " " + FormatLongitude(a.V(1), true));
      return true;
    }
    case 74: {
      // A latitude or a longitude.
      TArgs a(m, 1);
      // The longitude check is the wider of the two, so it lets latitudes through as well.
      CheckValue(op, 'E', a.V(0));
      a.Int(CoordinateDigitSum(a.V(0)));
      return true;
    }

    // Numbers and texts.
    case 75: { TArgs a(m, 1); a.Int(DigitSum(a.I(0))); return true; }
    case 76: { TArgs a(m, 1); a.Int(IteratedDigitSum(a.I(0))); return true; }
    case 100: { TArgs a(m, 1); a.Int(AlternatingDigitSum(a.I(0))); return true; }
    case 101: { TArgs a(m, 1); a.Int(IteratedAlternatingDigitSum(a.I(0))); return true; }
    case 99: {
      TArgs a(m, 1);
      // FactorialException is turned into a report here because ScriptRunBuiltin catches only
      // GeoMathError. The argument cell is still in place then, as Text has not been reached.
      try {
        a.Text(BigFactorial(a.I(0)));  // refuses arguments above its bound
      } catch (const FactorialException& e) {
        BuiltinFailure(op, e.what());
      }
      return true;
    }
    case 129: { TArgs a(m, 1); a.Text(DecToRoman(a.I(0))); return true; }
    // The literal takes one cell, its length, and the result goes into that same cell once the
    // text has been read.
    case 130: { TArgs a(m, 1); a.Int(RomanToDec(a.Text(0, literal))); return true; }
    case 145: { TArgs a(m, 1); a.Real(FirstCharCode(a.Text(0, literal))); return true; }
    case 146: { TArgs a(m, 1); a.Real(CheckBuiltinResult(op, LetterNumberValue(a.Text(0, literal)))); return true; }
    case 147: { TArgs a(m, 1); a.Real(CheckBuiltinResult(op, LetterValueSum(a.Text(0, literal)))); return true; }
    case 148: {
      TArgs a(m, 2);
      double value = 0.0;
      // Two literals in one instruction: the first has its index in Index, the second in Operand,
      // and their lengths are in cells 0 and 1.
      const int code = BasisToDezimal(a.Text(0, m.Current().Index), a.Text(1, literal), value);
      // Codes 0 and 4 both let the value through, provided it is finite; any other code is the
      // conversion error.
      if ((code != 0 && code != 4) || !std::isfinite(value)) throw TScriptRunError(RunBasisToDezimalError, "");
      a.Real(value);
      return true;
    }
    case 149: {
      TArgs a(m, 2);
      std::string text;
      if (DezimalToBasis(a.Text(0, literal), a.V(1), text) != 0) throw TScriptRunError(RunDezimalToBasisError, "");
      a.Text(std::move(text));
      return true;
    }
    case 91: {
      TArgs a(m, 1);
      // Sign and fraction do not matter: -6.7 gives 6, so the result is a whole number from 0 to
      // 5. Anything below 1 in size gives 0.
      const double range = std::trunc(std::fabs(a.V(0)));
      double v = 0.0;
      if (range >= 1.0) {
        // Very large doubles do not fit into 64 bits and casting them would be undefined, so from
        // 9.2e18 on the count is fixed at 2 to the power of 63.
        const uint64_t n = range < 9.2e18 ? static_cast<uint64_t>(range) : (uint64_t{1} << 63);
        // The distribution includes both ends, hence n - 1.
        v = static_cast<double>(std::uniform_int_distribution<uint64_t>(0, n - 1)(RandomGenerator()));
      } else if (!std::isfinite(range)) {
        BuiltinFailure(op, ScriptFailureText(TScriptFailure::ArgumentNotFinite));
      }
      a.Real(v);
      return true;
    }
    // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
    // 4.
    case 92: { TArgs a(m, 1); a.Int(ToInt32(op, std::nearbyint(a.V(0)))); return true; }
    // Cuts towards zero, so -2.7 becomes -2.
    case 93: { TArgs a(m, 1); a.Int(ToInt32(op, std::trunc(a.V(0)))); return true; }
    // The fraction keeps the sign: -2.75 gives -0.75.
    case 94: Math1(m, op, [](double x) { return x - std::trunc(x); }); return true;
    // No arguments, so Bool claims a new cell above the top.
    case 85: TArgs(m, 0).Bool(true); return true;
    case 86: TArgs(m, 0).Bool(false); return true;

    // Mathematical functions.
    case 102: Math1(m, op, [](double x) { return std::cos(x); }); return true;
    case 103: Math1(m, op, [](double x) { return std::sin(x); }); return true;
    case 104: Guarded1(m, RunTanError, [](double x) { return std::tan(x); }); return true;
    case 105:
    case 106: {
      TArgs a(m, 1);
      // Outside -1 to 1 both functions give NaN, so the argument is refused by name; inside, the
      // result is finite and needs no check.
      CheckBuiltinArgument(op, a.V(0), TGridRange{-1, 1}, TScriptArgument::Argument);
      a.Real(op == 105 ? std::asin(a.V(0)) : std::acos(a.V(0)));
      return true;
    }
    case 107: Math1(m, op, [](double x) { return std::atan(x); }); return true;
    case 108: {
      TArgs a(m, 2);
      a.Real(CheckBuiltinResult(op, std::atan2(a.V(0), a.V(1))));
      return true;
    }
    // The NaN is only a signal: Guarded1 turns it into RunSqrError. An argument that is already
    // NaN or infinite ends in the same error.
    case 109: Guarded1(m, RunSqrError, [](double x) { return x < 0.0 ? std::nan("") : std::sqrt(x); }); return true;
    case 110: Guarded1(m, RunLnError, [](double x) { return x <= 0.0 ? std::nan("") : std::log(x); }); return true;
    case 111: Math1(m, op, [](double x) { return std::exp(x); }); return true;
    case 112: Math1(m, op, [](double x) { return x * x; }); return true;
    case 113: Math1(m, op, [](double x) { return std::fabs(x); }); return true;
    case 114: {
      TArgs a(m, 2);
      // A negative base with a fractional exponent gives NaN, and 0 to a negative power gives
      // infinity; both stop the run through the result check.
      a.Real(CheckBuiltinResult(op, std::pow(a.V(0), a.V(1))));
      return true;
    }

    // Waypoints and the map link.
    case 80: {
      TArgs a(m, 2);
      // Checked before the hook is looked up and called, so the host receives only positions that
      // passed.
      CheckBuiltinPosition(op, a.V(0), a.V(1));
      Hook(hooks.OziMove, "OziMove")(a.V(0), a.V(1));
      a.Procedure();
      return true;
    }
    case 81: Hook(hooks.WptsClear, "WptsClear")(); return true;
    case 82: {
      TArgs a(m, 2);
      CheckBuiltinPosition(op, a.V(0), a.V(1));
      Hook(hooks.WptsAdd, "WptsAdd")(a.V(0), a.V(1));
      a.Procedure();
      return true;
    }
    case 125: {
      TArgs a(m, 3);
      CheckBuiltinPosition(op, a.V(0), a.V(1));
      Hook(hooks.WptsAddNamed, "WptsAddNamed")(a.V(0), a.V(1), a.Text(2, literal));
      a.Procedure();
      return true;
    }
    case 126: {
      TArgs a(m, 4);
      CheckBuiltinPosition(op, a.V(0), a.V(1));
      // The literal's length is in cell 2 and the number in cell 3; the literal's index takes no
      // cell, as it comes with the instruction.
      Hook(hooks.WptsAddNumbered, "WptsAddNumbered")(a.V(0), a.V(1), a.Text(2, literal), a.I(3));
      a.Procedure();
      return true;
    }
    case 127: {
      TArgs a(m, 3);
      CheckBuiltinPosition(op, a.V(0), a.V(1));
      Hook(hooks.WptsPermu, "WptsPermu")(a.V(0), a.V(1), a.Text(2, literal));
      a.Procedure();
      return true;
    }
    case 83: FileHook(m, hooks.WptsSaveOzi, "WptsSaveOzi"); return true;
    case 115: FileHook(m, hooks.WptsSaveCsv, "WptsSaveCsv"); return true;
    case 87: FileHook(m, hooks.WptsSaveGpx, "WptsSaveGpx"); return true;
    case 116: FileHook(m, hooks.WptsLoadOzi, "WptsLoadOzi"); return true;
    case 117: FileHook(m, hooks.WptsLoadCsv, "WptsLoadCsv"); return true;
    case 118: FileHook(m, hooks.WptsLoadGpx, "WptsLoadGpx"); return true;
    case 128: FileHook(m, hooks.WptsLoadNmea, "WptsLoadNmea"); return true;
    case 84: Hook(hooks.WptsTransferOzi, "WptsTransferOzi")(); return true;
    case 119: {
      // Built before the hook is called, so a stack without room for the result is reported first.
      TArgs a(m, 0);
      a.Int(Hook(hooks.WptsCount, "WptsCount")());
      return true;
    }
    case 120:
    case 121: {
      TArgs a(m, 1);
      // Looked up outside GuardedHook on purpose: inside it, an unset hook would appear as an
      // index error.
      const auto& hook = Hook(op == 120 ? hooks.WptsLat : hooks.WptsLon, op == 120 ? "WptsLat" : "WptsLon");
      // Any exception from the hook is taken as an index out of range; a value that comes back
      // still has to be finite.
      a.Real(CheckBuiltinResult(op, GuardedHook(RunOutOfIndex, [&] { return hook(a.I(0)); })));
      return true;
    }
    case 124: {
      TArgs a(m, 1);
      const auto& hook = Hook(hooks.WptsName, "WptsName");
      a.Text(GuardedHook(RunOutOfIndex, [&] { return hook(a.I(0)); }));
      return true;
    }
    case 122:
    case 123: {
      TArgs a(m, 3);
      // All three arguments are variables. The hook works on copies, and the cells are written
      // only after each of the three values has proved finite.
      TScriptStackCell* cells[3] = {&a.Var(0), &a.Var(1), &a.Var(2)};
      double o[3] = {cells[0]->r, cells[1]->r, cells[2]->r};
      const auto& hook = Hook(op == 122 ? hooks.WptsCenter : hooks.WptsArea, op == 122 ? "WptsCenter" : "WptsArea");
      GuardedHook(RunWptsCenterError, [&] { hook(o[0], o[1], o[2]); });
      for (double v : o)
        if (!std::isfinite(v)) throw TScriptRunError(RunWptsCenterError, "");
      for (int k = 0; k < 3; ++k) cells[k]->r = o[k];
      a.Procedure();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// Last stop for a GeoMathError that no GuardedHook has translated: it becomes a report under the
// built-in's name with the routine's own reason. Other exceptions, TScriptRunError among them,
// pass through unchanged.
bool ScriptRunBuiltin(TScriptMachine& m, int32_t op) {
  try {
    return RunBuiltin(m, op);
  } catch (const GeoMathError& e) {
    BuiltinFailure(op, e.what());
  }
}

}  // namespace zelkor
