// The calculator's evaluator on arbitrary text: every input gives a value, a
// CalculateException or a MathError; never a crash, a hang, another error or
// a stack exhausted by nesting.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "science/calculate.h"
#include "science/calculator.h"

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TCalculate evaluator;
  evaluator.SetMemory({"a=2*b", "b=3", "c=c+1", "d=f(a,b)"});
  evaluator.OnFindVariable = [](TCalculate&, const std::string& name, double& value) {
    if (name.size() > 3) throw CalculateException(TCalculateError::ConstantUndefined, {name});
    value = static_cast<double>(name.size()) - 1.5;
  };
  evaluator.OnFindFunction = [](TCalculate&, const std::string&, const std::vector<std::string>& params,
                                double& value) { value = static_cast<double>(params.size()); };
  try {
    evaluator.Calculate(text);
  } catch (const CalculateException&) {
  } catch (const MathError&) {
  }

  // The model with its own hooks and every display mode.
  TCalculator model;
  model.SetExpression(std::string(text));
  for (int mode = 1; mode <= 4; ++mode) model.SetDisplayMode(mode);
  // Keys one byte at a time edit the expression without failing.
  TCalculator keys;
  for (size_t i = 0; i < size && i < 64; ++i) keys.HandleKey(std::string(1, text[i]));
  if (keys.Cursor() < 0 || keys.Cursor() > static_cast<int>(keys.Expression().size())) std::abort();
  return 0;
}
