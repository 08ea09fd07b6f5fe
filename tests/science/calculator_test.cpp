// The calculator model: key words as edits of the expression, angle units,
// display modes and the constants of const.ini.
#include "science/calculator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/lingua.h"
#include "framework/text_encoding.h"
#include "science/calculate_error_text.h"
#include "tests/core/temp_folder.h"

namespace zelkor {
namespace {

// Feeds the key words to HandleKey one at a time. Each key edits the expression at the cursor the
// previous one left, so the order of the list matters: "sin", "3", "0" fills the new parentheses,
// while "3", "0", "sin" wraps the number already there.
void Keys(TCalculator& c, const std::vector<std::string>& keys) {
  for (const std::string& k : keys) c.HandleKey(k);
}

// Both orders of sin and 30 give sin(30), but the cursor tells them apart: typed inside, it stays
// before the ")" at 6; wrapped, it lands behind it at 7. A key that cannot apply, such as a second
// "+" or "!", leaves the expression as it was. "del" takes one digit of a number, but takes "sin("
// with its ")" as one piece and keeps what was inside.
TEST(Calculator, KeysEditTheExpression) {
  const struct {
    std::vector<std::string> keys;
    const char* expression;
    // Counted in characters before the insertion point, so 4 in "sin()" is between the
    // parentheses.
    int cursor;
    const char* result;
  } cases[] = {
      {{"sin"}, "sin()", 4, "Wrong number of arguments : SIN"},  // no argument yet
      {{"sin", "3", "0"}, "sin(30)", 6, "-9.880316241E-01"},
      {{"3", "0", "sin"}, "sin(30)", 7, "-9.880316241E-01"},
      {{"1", "+", "2", "x^2"}, "(1+2)^2", 7, "9"},
      {{"2", "+", "x^2"}, "2+()^2", 3, "Not ready"},
      {{"4", "1/x"}, "1/(4)", 5, "2.500000000E-01"},
      {{"-"}, "", 0, ""},
      {{"(", "-"}, "(-", 2, "Not ready"},
      {{"2", "+", "+"}, "2+", 2, "Not ready"},
      {{"2", "+", "-"}, "2+-", 3, "Not ready"},
      {{".", "5"}, "5", 1, "5"},
      {{"2", "x^(1/2)"}, "(2)^(1/2)", 9, "1.414213562E+00"},
      {{"8", "x^(1/3)"}, "(8)^(1/3)", 9, "2"},
      {{"2", "10^x"}, "10^(2)", 6, "100"},
      {{"1", "exp", "ln"}, "ln(exp(1))", 10, "1"},
      {{"1", "0", "0", "log"}, "log(100)", 8, "2"},
      {{"5", "!", "!"}, "5!", 2, "120"},
      {{"sin", "3", "0", "del"}, "sin(3)", 5, "1.411200081E-01"},
      {{"3", "0", "sin", "del"}, "30", 2, "30"},
      {{"1", "2", "del"}, "1", 1, "1"},
      {{"1", "+", "(", "2", "del", "del"}, "1+", 2, "Not ready"},
      {{"sin", "del"}, "", 0, ""},
      {{"x"}, "", 0, ""},
      {{"1", "2", "clear"}, "", 0, ""},
  };
  for (const auto& c : cases) {
    // A fresh model for each row, so no expression, cursor or unit carries over from the row
    // before.
    TCalculator calc;
    Keys(calc, c.keys);
    std::string trace;
    for (const auto& k : c.keys) trace += k + " ";
    EXPECT_EQ(calc.Expression(), c.expression) << trace;
    EXPECT_EQ(calc.Cursor(), c.cursor) << trace;
    EXPECT_EQ(calc.ResultText(), c.result) << trace;
  }
}

// The same number is read in each unit: sin of 90 radians is 0.894, of 90 degrees 1, and of 90
// gon, which are 81 degrees, 0.988. The unit the model calls "grad" is therefore degrees.
TEST(Calculator, AngleUnitsCycleAndRecalculate) {
  TCalculator calc;
  int angleChanges = 0;
  calc.OnAngleChange = [&] { ++angleChanges; };
  calc.SetExpression("sin(90)");
  EXPECT_EQ(calc.ResultText(), "8.939966636E-01");
  // Each of the three keys steps to the next unit: rad, grad, gon, rad.
  const struct {
    // The key pressed carries the name of the unit in force before the press; the next field is
    // the unit after it.
    const char* key;
    const char* unit;
    const char* result;
  } steps[] = {{"rad", "grad", "1"}, {"grad", "gon", "9.876883406E-01"}, {"gon", "rad", "8.939966636E-01"}};
  for (const auto& s : steps) {
    // The expression is not set again in this loop, so a new result shows that the key itself
    // recalculates.
    calc.HandleKey(s.key);
    EXPECT_EQ(TCalculator::AngleUnitName(calc.GetAngleUnit()), std::string(s.unit));
    EXPECT_EQ(calc.ResultText(), s.result) << s.key;
  }
  // One report for each of the three presses. The check stands before the SetAngleUnit calls
  // below, so these do not enter the count.
  EXPECT_EQ(angleChanges, 3);
  // Inverse functions answer in the unit; results pass through a 15-digit
  // value text, so 30.000000000000004 shows as 30.
  calc.SetAngleUnit(TCalculator::kDegrees);
  calc.SetExpression("asin(0.5)");
  EXPECT_EQ(calc.ResultText(), "30");
  calc.SetExpression("atan(1)");
  EXPECT_EQ(calc.ResultText(), "45");
  calc.SetAngleUnit(TCalculator::kGon);
  // Calculates the atan(1) set above again under the new unit: 45 degrees are 50 gon.
  calc.Calculate();
  EXPECT_EQ(calc.ResultText(), "50");
  // A number past the last unit becomes the first, radians, and one below the first becomes the
  // last, gon. 5 is not reduced by a remainder.
  calc.SetAngleUnit(5);
  EXPECT_EQ(calc.GetAngleUnit(), TCalculator::kRadians);
  calc.SetAngleUnit(-1);
  EXPECT_EQ(calc.GetAngleUnit(), TCalculator::kGon);
}

// Integer mode rounds a half to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and a value
// that rounds to zero loses its minus sign. A number too long for the display changes to twelve
// digits with an exponent even in integer mode. Auto shows whole numbers plain and fractions in
// scientific form.
TEST(Calculator, DisplayModes) {
  const struct {
    const char* expression;
    // A plain int, so that a row can pass a number that is no mode: 7 shows its result as auto
    // does.
    int mode;
    const char* result;
  } cases[] = {
      {"2.5", TCalculator::kInteger, "2"},
      {"3.5", TCalculator::kInteger, "4"},
      {"0-2.5", TCalculator::kInteger, "-2"},
      {"0-0.4", TCalculator::kInteger, "0"},
      {"1234567890123.4", TCalculator::kInteger, "1.23456789012E12"},
      {"1/3", TCalculator::kFixed2, "0.33"},
      {"1/3", TCalculator::kFixed8, "0.33333333"},
      {"1234.5", TCalculator::kFixed2, "1234.50"},
      {"1234.5", TCalculator::kScientific, "1.234500000E+03"},
      {"0", TCalculator::kScientific, "0.000000000E+00"},
      {"0*-1", TCalculator::kFixed2, "0.00"},
      {"0-0.001", TCalculator::kFixed2, "0.00"},  // never "-0.00"
      {"0-1E-9", TCalculator::kFixed8, "0.00000000"},
      {"42", TCalculator::kAuto, "42"},
      {"1234567890123", TCalculator::kAuto, "1.23456789012E12"},
      {"0.5", TCalculator::kAuto, "5.000000000E-01"},
      {"0.5", 7, "5.000000000E-01"},
      // Below 2.2E-308 only the digits the double holds.
      {"1E-300*1E-23", TCalculator::kScientific, "1E-323"},
      {"1E-300*1E-20", TCalculator::kAuto, "1.000E-320"},
      {"1.234E-318", TCalculator::kAuto, "1.23400E-318"},
      {"1E-300*5E-24", TCalculator::kScientific, "0.000000000E+00"},
      {"2.2250738585072014E-308", TCalculator::kScientific, "2.225073859E-308"},
  };
  for (const auto& c : cases) {
    TCalculator calc;
    // Set before the expression, so that the calculation SetExpression starts already uses this
    // mode.
    calc.SetDisplayMode(c.mode);
    calc.SetExpression(c.expression);
    EXPECT_EQ(calc.ResultText(), c.result) << c.expression << " mode " << c.mode;
  }
  // Changing the mode recalculates; every recalculation is reported.
  TCalculator calc;
  int changes = 0;
  calc.OnChange = [&] { ++changes; };
  calc.SetExpression("1/3");
  // Setting the expression already reports changes, so the count is taken here and the key only
  // has to raise it; the exact number of reports is left open.
  const int afterSet = changes;
  calc.HandleKey("Fix2");
  EXPECT_EQ(calc.ResultText(), "0.33");
  EXPECT_GT(changes, afterSet);
  // Going back to auto brings all digits of 1/3 back, so the mode formats a new calculation and
  // not the 0.33 shown before.
  calc.HandleKey("auto");
  EXPECT_EQ(calc.ResultText(), "3.333333333E-01");
}

// Two kinds of failure look different: an error in the expression shows its message, while an
// arithmetic failure such as ln(0) or 2^99999 shows an empty result. Names come back in upper
// case. An unknown function is reported as such before its arguments are counted, a trailing comma
// as in exp(1,) counts as a further argument, and in nested calls the inner one is reported.
TEST(Calculator, ErrorsShowAsTheResult) {
  const struct {
    const char* expression;
    const char* result;
  } cases[] = {
      {"x", "Variable undefined : X"},
      {"foo(1)", "Function undefined : FOO"},
      {"asin(2)", ""},
      {"ln(0)", ""},
      {"sin(x)", "Variable undefined : X"},
      {"1/0", "Division by zero : 1/0"},
      {"2^99999", ""},
      // Every function takes one argument: none or more is no call of it.
      {"sin()", "Wrong number of arguments : SIN"},
      {"ln()", "Wrong number of arguments : LN"},
      {"LOG()", "Wrong number of arguments : LOG"},
      {"exp()+1", "Wrong number of arguments : EXP"},
      {"2*atan()", "Wrong number of arguments : ATAN"},
      {"foo()", "Function undefined : FOO"},
      {"sin(1,2)", "Wrong number of arguments : SIN"},
      {"ln(2,0)", "Wrong number of arguments : LN"},
      {"exp(1,)", "Wrong number of arguments : EXP"},
      {"LOG(1,2,3)", "Wrong number of arguments : LOG"},
      {"cos(sin(1,2))", "Wrong number of arguments : SIN"},
      {"--2", "2"},
      {"2^3!", "64"},
      {"3!^2", "36"},
      {"1e-3*1000", "1"},
      {"2.5e+2", "250"},
      {"0-0.001", "-1.000000000E-03"},
  };
  for (const auto& c : cases) {
    TCalculator calc;
    calc.SetExpression(c.expression);
    EXPECT_EQ(calc.ResultText(), c.result) << c.expression;
  }
  // Runs through the function names in upper case, where the table above mostly writes them in
  // lower case; both spellings reach the same function.
  for (const char* name : {"SIN", "COS", "TAN", "ASIN", "ACOS", "ATAN", "LN", "LOG", "EXP"}) {
    TCalculator calc;
    calc.SetExpression(std::string(name) + "()");
    EXPECT_EQ(calc.ResultText(), std::string("Wrong number of arguments : ") + name);
  }
}

// Each error the user can meet, worded from the shipped language files: the
// German file gives the German row and leaves no English word of the message
// behind; the English file gives the system's own English message.
TEST(Calculator, ErrorsReadInTheLoadedLanguage) {
  const std::filesystem::path shipped = std::filesystem::path(ZELKOR_TEST_DATA_DIR) / ".." / ".." / "data";
  // The calculator's own result, or an evaluator without hooks (as a program
  // embedding it would have) worded as the calculator words its errors.
  const auto model = [](const char* expression) {
    TCalculator calc;
    calc.SetExpression(expression);
    return calc.ResultText();
  };
  // With no hooks set, an unknown name gets the evaluator's own message, a different text from the
  // calculator's. The memory entry a=a+1 refers to itself and so provides the circular case. If
  // nothing is thrown, "no error" comes back and fails the comparison.
  const auto bare = [](const char* expression) {
    TCalculate evaluator;
    evaluator.SetMemory({"a=a+1"});
    try {
      evaluator.Calculate(expression);
    } catch (const CalculateException& e) {
      return CalculateErrorText(e);
    }
    return std::string("no error");
  };
  // The lambdas below hold this string by reference, so it has to live as long as the table.
  const std::string deep = std::string(TCalculate::kMaxNesting + 1, '(') + "1";
  const struct {
    // A function and not a finished text, because the message is worded when it is called: each
    // row runs three times, with no language file, with the English one and with the German one.
    std::function<std::string()> result;
    std::string english;
    std::u16string german;
  } cases[] = {
      {[&] { return model("2+"); }, "Not ready", u"Unvollständig"},
      {[&] { return model(deep.c_str()); }, "Nesting too deep", u"Zu tief verschachtelt"},
      {[&] { return model("2*(3+4))*5"); }, "Missing ( for ) at 8", u"Fehlende ( zur ) an Stelle 8"},
      // A German decimal comma is no number: an error, never the 1 before it.
      {[&] { return model("1,5*2"); }, "Comma outside a function at 2", u"Komma außerhalb einer Funktion an Stelle 2"},
      {[&] { return model("1/0"); }, "Division by zero : 1/0", u"Division durch Null: 1/0"},
      {[&] { return model("5%0"); }, "Division by zero : 5/0", u"Division durch Null: 5/0"},
      {[&] { return model("(0-5)!"); }, "Factorial undefined : -5", u"Fakultät nicht definiert: -5"},
      {[&] { return model("x"); }, "Variable undefined : X", u"Unbekannte Variable: X"},
      {[&] { return model("fn(1)"); }, "Function undefined : FN", u"Unbekannte Funktion: FN"},
      {[&] { return model("sin(1,2)"); }, "Wrong number of arguments : SIN", u"Falsche Anzahl Argumente: SIN"},
      {[&] { return model("%2"); }, "Operand missing before %", u"Operand fehlt vor %"},
      {[&] { return model("2!3"); }, "Operator missing before 3", u"Operator fehlt vor 3"},
      {[&] { return bare("a"); }, "Circular dependency found: a", u"Zirkelbezug gefunden: a"},
      {[&] { return bare("b*2"); }, "Variable Undefined : b", u"Variable nicht definiert: b"},
      {[&] { return bare("f(1)"); }, "Function Undefined : f", u"Funktion nicht definiert: f"},
      // No input reaches it, but a text stands ready.
      {[] { return CalculateErrorText(CalculateException(TCalculateError::InvalidOperation, {"1", "&", "2"})); },
       "Invalid Operation : 1&2", u"Ungültige Operation: 1&2"},
  };
  // Words the two languages spell alike.
  const std::set<std::string> shared = {"Division", "Operation", "Variable", "Operand", "Operator", "SIN"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    CreateLingua();
    EXPECT_EQ(c.result(), c.english) << "without a language file";
    Lingua.LoadFromFile(shipped / "english.lng");
    EXPECT_EQ(c.result(), c.english);
    // Starts from the built-in state again, so that no English entry can stand in for one the
    // German file lacks.
    CreateLingua();
    Lingua.LoadFromFile(shipped / "germany.lng");
    const std::string german = c.result();
    // The model's text is in Windows-1252 and the expected one in UTF-16, so it is converted
    // before comparing.
    EXPECT_EQ(Cp1252ToUtf16(german), c.german);
    std::istringstream words(c.english);
    for (std::string word; words >> word;) {
      // Short words, words not starting with a letter and words common to both languages prove
      // nothing. Of "Missing ( for ) at 8" only "Missing" and "for" are searched for. The cast is
      // needed because isalpha is undefined for negative char values.
      if (word.size() < 3 || !std::isalpha(static_cast<unsigned char>(word[0])) || shared.count(word)) continue;
      EXPECT_EQ(german.find(word), std::string::npos) << "English \"" << word << "\" in \"" << german << "\"";
    }
  }
  // The language texts and menu captions are global; left in German they would change the results
  // of later tests in the same process.
  CreateLingua();
  EditMenuCaptions = DefaultEditMenuCaptions();
}

TEST(Calculator, ConstantsFromTheIniFile) {
  test::TempFolder folder;
  folder.Write("const.ini", "[other]\r\nq=1\r\n[const]\r\npi=3.14159265358979\r\nsin=2\r\ne=2.718281828459045\r\n"
                            "bad=abc\r\n");
  TCalculator calc(folder / "const.ini");
  // Four, since q belongs to another section and "bad" counts although its value is no number.
  // That shows only when it is used, as the empty result of bad+1 below.
  ASSERT_EQ(calc.ConstantCount(), 4);
  EXPECT_EQ(calc.ConstantName(0), "pi");
  EXPECT_EQ(calc.ConstantValue(0), "3.14159265358979");
  // The index just past the last constant gives an empty name and no failure.
  EXPECT_EQ(calc.ConstantName(4), "");

  Keys(calc, {"pi", "*", "2"});
  EXPECT_EQ(calc.Expression(), "pi*2");
  EXPECT_EQ(calc.ResultText(), "6.283185307E+00");
  calc.SetExpression("PI*2");
  EXPECT_EQ(calc.ResultText(), "6.283185307E+00");
  // A constant named like a key word runs that key; typed, it is a constant.
  calc.Clear();
  calc.HandleKey("sin");
  EXPECT_EQ(calc.Expression(), "sin()");
  calc.SetExpression("sin*3");
  EXPECT_EQ(calc.ResultText(), "6");
  // One-letter constants come through the character keys; a name goes in at
  // the insertion point.
  calc.Clear();
  Keys(calc, {"ln", "e"});
  EXPECT_EQ(calc.Expression(), "ln(e)");
  EXPECT_EQ(calc.ResultText(), "1");
  // A name after a digit is refused.
  calc.SetExpression("2");
  calc.HandleKey("pi");
  EXPECT_EQ(calc.Expression(), "2");
  calc.SetExpression("bad+1");
  EXPECT_EQ(calc.ResultText(), "");

  // A file that does not exist is no error: the calculator opens without constants.
  TCalculator none(folder / "missing.ini");
  EXPECT_EQ(none.ConstantCount(), 0);
}

// Spaces and tabs around a constant's value in the file are not part of it.
TEST(Calculator, ConstantValuesAreReadWithoutTheSpacesAroundThem) {
  test::TempFolder folder;
  // Spaces and tabs stand on both sides of the values, which a number reader that takes only plain
  // decimals would not accept.
  folder.Write("const.ini", "[const]\r\ng= \t9.80665\t \r\nh=\t2 \r\n");
  TCalculator calc(folder / "const.ini");
  calc.SetExpression("h+1");
  EXPECT_EQ(calc.ResultText(), "3");
  calc.SetExpression("g*h");
  EXPECT_EQ(calc.ResultText(), "1.961330000E+01");
}

// From the end at 10, the steps left pass 12, "+", ")", 30 and then "sin(" as one item, giving 8,
// 7, 6, 4 and 0. The further presses check that the cursor stays at the end it has reached. The
// way right stops at the same places.
TEST(Calculator, CursorMovesOverWholeItems) {
  TCalculator calc;
  calc.SetExpression("sin(30)+12");
  std::vector<int> left;
  for (int i = 0; i < 7; ++i) {
    calc.HandleKey("<");
    left.push_back(calc.Cursor());
  }
  EXPECT_EQ(left, (std::vector<int>{8, 7, 6, 4, 0, 0, 0}));
  std::vector<int> right;
  for (int i = 0; i < 6; ++i) {
    calc.HandleKey(">");
    right.push_back(calc.Cursor());
  }
  EXPECT_EQ(right, (std::vector<int>{4, 6, 7, 8, 10, 10}));
  // Digits typed at the insertion point.
  calc.SetExpression("1+3");
  // The cursor goes from 3 to 1, between the 1 and the "+", so the 2 joins the first number.
  Keys(calc, {"<", "<", "2"});
  EXPECT_EQ(calc.Expression(), "12+3");
}

}  // namespace
}  // namespace zelkor
