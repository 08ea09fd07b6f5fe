// TCalculator: the model behind the calculator window. It holds the
// expression being typed with its insertion point, the angle unit and the
// display mode; turns the keypad's key words into edits of the expression;
// recalculates after every key and formats the result.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "science/calculate.h"

namespace zelkor {

class TCalculator {
 public:
  enum AngleUnit { kRadians = 0, kDegrees = 1, kGon = 2 };
  enum DisplayMode { kAuto = 0, kInteger = 1, kScientific = 2, kFixed2 = 3, kFixed8 = 4 };

  // Reads the constants of section "const" of `constFile` (none when the
  // file or the section is missing).
  explicit TCalculator(const std::filesystem::path& constFile = {});

  // One key of the keypad, then a recalculation (except for "clear").
  void HandleKey(const std::string& key);
  // A whole text as the new expression, calculated at once.
  void SetExpression(const std::string& text);
  void Calculate();
  void Clear();
  void SetAngleUnit(int unit);
  void SetDisplayMode(int mode);

  int ConstantCount() const { return static_cast<int>(constants_.size()); }
  std::string ConstantName(int i) const;
  std::string ConstantValue(int i) const;

  const std::string& Expression() const { return expression_; }
  int Cursor() const { return cursor_; }
  const std::string& ResultText() const { return result_; }
  int GetAngleUnit() const { return angleUnit_; }
  int GetDisplayMode() const { return displayMode_; }
  // "rad", "grad" (degrees) or "gon".
  static const char* AngleUnitName(int unit);

  std::function<void()> OnChange;
  std::function<void()> OnAngleChange;

 private:
  void HandleChar(char c);
  void InsertChar(char c);
  void InsertText(const std::string& text);
  void ApplyFunction(const std::string& name);
  void ApplyPower(const std::string& power);
  void AppendName(const std::string& name);
  void DeleteBack();
  void CursorLeft();
  void CursorRight();
  std::string FormatResult(double v) const;
  void FindFunction(const std::string& name, const std::vector<std::string>& params, double& value) const;
  void FindVariable(const std::string& name, double& value) const;
  bool IsConstant(const std::string& name) const;
  // The character before the insertion point, 0 when there is none.
  char Before() const;
  void Changed() const;

  TCalculate evaluator_;
  std::vector<std::pair<std::string, std::string>> constants_;  // name, value
  std::string expression_;
  std::string result_;
  int cursor_ = 0;
  int angleUnit_ = kRadians;
  double angleFactor_ = 1;
  int displayMode_ = kAuto;
};

}  // namespace zelkor
