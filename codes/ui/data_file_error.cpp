/*
 * Puts the data file's path into language text 924 and shows it as an error box over the given
 * window.
 */
#include "codes/ui/data_file_error.h"
#include "framework/language_message.h"

#include "framework/lingua.h"
#include "framework/safe_format.h"
#include "framework/ui/dialogs_text.h"

namespace zelkor {

void ShowDataFileError(TMiniAppWindow* window, const std::filesystem::path& file) {
  window->ErrorBox(WideFromU16(LanguageFormat(924, {file.u16string()})));
}

}  // namespace zelkor
