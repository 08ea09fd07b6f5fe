#include "framework/file_error_text.h"

#include "framework/lingua.h"
#include "framework/safe_format.h"
#include "framework/text_encoding.h"

namespace zelkor {
namespace {

// Language texts "%s" = the file's path.
int TextNumber(FileAction action) {
  switch (action) {
    case FileAction::Open: return 800;
    case FileAction::Read: return 801;
    case FileAction::Create: return 802;
    case FileAction::Write: return 803;
    case FileAction::Picture: return 1374;
    case FileAction::Other: break;
  }
  return -1;
}

}  // namespace

std::u16string FileErrorText(const FileException& error) {
  const int number = TextNumber(error.action());
  if (number >= 0) {
    const std::u16string& format = Lingua.GetText(number);
    if (format != kMissingText) {
      try {
        return FormatText(format, {error.path().u16string()});
      } catch (const FormatException&) {
        // A language file with a broken directive: the message below still says it.
      }
    }
  }
  return Cp1252ToUtf16(error.what());
}

}  // namespace zelkor
