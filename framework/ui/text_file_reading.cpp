#include "framework/ui/text_file_reading.h"

#include <algorithm>

#include "framework/file_error.h"
#include "framework/language_message.h"
#include "framework/unicode_text.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/window.h"

namespace zelkor {

std::u16string TextDecodingNotice(TTextDecoding decoding, const std::filesystem::path& file) {
  constexpr int kCutCharacterText = 1980, kUtf16WithoutMarkText = 1981, kZeroBytesText = 1982;
  switch (decoding) {
    case TTextDecoding::Plain: return {};
    case TTextDecoding::CutCharacter: return LanguageFormat(kCutCharacterText, {file.u16string()});
    case TTextDecoding::Utf16WithoutMark: return LanguageFormat(kUtf16WithoutMarkText, {file.u16string()});
    case TTextDecoding::ZeroBytes: return LanguageFormat(kZeroBytesText, {file.u16string()});
  }
  return {};
}

std::u16string LoadTextFileInto(TMiniAppWindow& window, const std::filesystem::path& file) {
  TDecodedText decoded = LoadDecodedTextFile(file, TFileCap{kMaxTextFileBytes, "text file"});
  const std::u16string notice = TextDecodingNotice(decoded.decoding, file);
  if (!notice.empty()) window.WarningBox(WideFromU16(notice));
  std::replace(decoded.text.begin(), decoded.text.end(), u'\0', kReplacementChar);
  return std::move(decoded.text);
}

}  // namespace zelkor
