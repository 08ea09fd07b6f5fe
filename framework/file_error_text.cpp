/*
 * Turns a FileException into the text a user reads. The action picks a language text that is
 * filled with the path, and the cause found by FaultOf follows it as a second sentence. A cause
 * without wording of its own falls back to the system's message, and a failure without a usable
 * language text to the exception's own.
 */
#include "framework/file_error_text.h"

#include "framework/language_message.h"
#include "framework/lingua.h"
#include "framework/safe_format.h"
#include "framework/text_encoding.h"

#ifdef _WIN32
#include <windows.h>
#endif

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
  // Negative means no language text, so FileErrorText shows the exception's message, as for a file
  // over its cap.
  return -1;
}

// The system's own words for an error it gave: one sentence.
std::u16string SystemWords(const std::error_code& error) {
  std::u16string words;
#ifdef _WIN32
  // The C library's table knows no Windows error: the system words its own.
  if (error.category() == std::system_category()) {
    wchar_t text[512] = {};
    // No arguments are passed, so inserts such as %1 must stay unexpanded. On failure the length
    // is 0 and the words stay empty.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        static_cast<DWORD>(error.value()), 0, text, 512, nullptr);
    words.assign(text, text + length);
  } else {
    words = Cp1252ToUtf16(error.message());
  }
#else
  words = Cp1252ToUtf16(error.message());
#endif
  // System messages may end in a full stop and a line break: "Access is denied.\r\n" is cut to
  // "Access is denied" and gets one full stop back.
  while (!words.empty() && (words.back() == u' ' || words.back() == u'\r' || words.back() == u'\n' || words.back() == u'.'))
    words.pop_back();
  return words.empty() ? std::u16string() : words + u".";
}

}  // namespace

std::u16string FileFaultText(const FileException& error) {
  // FaultOf looks at the disk again, so the answer reflects the moment of this call, not of the
  // failure.
  switch (FaultOf(error)) {
    case TFileFault::FileMissing: return LanguageMessage(2360, u"The file does not exist.");
    case TFileFault::FolderMissing:
      return LanguageMessage(2361, u"The folder %s does not exist.", {error.path().parent_path().u16string()});
    case TFileFault::Full: return LanguageMessage(2362, u"The disk or memory card is full.");
    case TFileFault::WriteProtected:
      return LanguageMessage(2363, u"The memory card, the folder or the file is write-protected or read-only.");
    case TFileFault::Held: return LanguageMessage(2364, u"Another program holds the file open.");
    case TFileFault::IsFolder: return LanguageMessage(2369, u"That is a folder, not a file.");
    case TFileFault::Other: break;
  }
  // A denied read also arrives here, since FaultOf gives Other for it.
  const std::u16string words = error.error() ? SystemWords(error.error()) : std::u16string();
  return words.empty() ? words : LanguageMessage(2365, u"The system reports: %s", {words});
}

std::u16string FileErrorText(const FileException& error) {
  const int number = TextNumber(error.action());
  if (number >= 0) {
    const std::u16string& format = Lingua.GetText(number);
    if (format != kMissingText) {
      try {
        const std::u16string failure = FormatText(format, {error.path().u16string()});
        const std::u16string cause = FileFaultText(error);
        return cause.empty() ? failure : failure + u" " + cause;
      } catch (const FormatException&) {
        // A language file with a broken directive: the message below still says it.
      }
    }
  }
  return Cp1252ToUtf16(error.what());
}

}  // namespace zelkor
