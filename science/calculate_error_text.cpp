#include "science/calculate_error_text.h"

#include "framework/language_message.h"

namespace zelkor {
namespace {

// Language texts 1451 to 1461 in the order of TCalculateError; the errors
// added later have texts of their own further on.
int TextNumber(TCalculateError error) {
  switch (error) {
    case TCalculateError::CommaOutsideCall: return 1650;
    case TCalculateError::ArgumentCount: return 1862;
    case TCalculateError::OperandMissing: return 1863;
    case TCalculateError::OperatorMissing: return 1864;
    default: break;
  }
  return 1451 + static_cast<int>(error);
}

}  // namespace

std::string CalculateErrorText(const CalculateException& error) {
  return LanguageMessageAnsi(TextNumber(error.error()), CalculateErrorFormat(error.error()), error.args());
}

}  // namespace zelkor
