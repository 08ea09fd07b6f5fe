/*
 * Turns the answer into leave to go on; after Yes, the result of save decides, so a failed save
 * keeps the work.
 */
#include "framework/ui/unsaved_work.h"

#include "framework/ui/window.h"

namespace zelkor {

bool SettleUnsavedWork(TMiniAppWindow& window, const std::wstring& question, const std::function<bool()>& save) {
  switch (window.QuestionBox(question, true)) {
    case IDYES:
      return save();
    case IDNO:
      return true;
    default:
      return false;
  }
}

}  // namespace zelkor
