/*
 * Exceptions from window procedures queue up here, each with the window it came from, until
 * ReportParkedErrors turns them into text and shows them, oldest first. The queue and its flag are
 * plain globals, so parking and reporting belong on one thread.
 */
#include "framework/ui/handler_errors.h"

#include <vector>

#include "framework/file_error_text.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/message_box.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window.h"

namespace zelkor {
namespace {

struct ParkedError {
  HWND window;
  std::exception_ptr error;
};
std::vector<ParkedError> g_parked;
bool g_reporting = false;

}  // namespace

void ParkHandlerError(HWND window, std::exception_ptr error) { g_parked.push_back({window, error}); }

bool HasParkedErrors() { return !g_parked.empty(); }

std::wstring ErrorText(std::exception_ptr error) {
  try {
    // An exception_ptr does not reveal its type, so the exception is thrown again and sorted by
    // the handlers below.
    std::rethrow_exception(error);
  } catch (const FileException& e) {
    return WideFromU16(FileErrorText(e));
  } catch (const std::exception& e) {
    return WideFromAnsi(e.what());
  } catch (...) {
    return LanguageMessageText(1376, u"Unknown error");
  }
}

void ReportParkedErrors() {
  // A box runs its own loop; errors raised meanwhile wait for this one.
  if (g_reporting) return;
  g_reporting = true;
  while (!g_parked.empty()) {
    ParkedError p = g_parked.front();
    // Taken out before its box opens, because that box's loop may park further errors and move the
    // vector's elements.
    g_parked.erase(g_parked.begin());
    std::wstring text = ErrorText(p.error);
    if (TMiniAppWindow* w = FindOwningWindow(p.window)) {
      w->ErrorBox(text);
    } else {
      ShowMessageBox(nullptr, text, L"Zelkor", MB_ICONHAND);
    }
  }
  g_reporting = false;
}

}  // namespace zelkor
