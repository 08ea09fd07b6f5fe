/*
 * Turns the outcome of decoding a text file into a warning for the user and hands the text to the
 * window that will show it. LoadTextFileInto drives this: it loads the file, builds the notice,
 * shows it if there is one, and returns the text in either case. The two TextDecodingNotice forms
 * build on each other, the one for a decoded text adding line details to the sentence chosen by
 * the one for a bare decoding.
 */
#include "framework/ui/text_file_reading.h"

#include <algorithm>
#include <string>

#include "framework/file_error.h"
#include "framework/language_message.h"
#include "framework/unicode_text.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/window.h"

namespace zelkor {
namespace {

constexpr int kCutCharacterText = 1980, kUtf16WithoutMarkText = 1981, kZeroBytesText = 1982;
constexpr int kMixedUtf8Text = 1984, kAnsiLinesText = 1985, kAnsiCharsText = 1986, kMarkedLinesText = 1987;
constexpr int kUtf16WithoutMarkCutText = 1988, kUtf32WithoutMarkText = 1989, kUtf32WithoutMarkCutText = 2110;

// Line numbers as "3, 7, 12"; past the tenth "…" stands for the rest.
std::u16string LineList(const std::vector<size_t>& lines) {
  // Ten lines are listed in full; with twelve, the first ten are followed by the ellipsis.
  constexpr size_t kShown = 10;
  std::u16string list;
  for (size_t i = 0; i < lines.size() && i < kShown; ++i) {
    if (!list.empty()) list += u", ";
    for (char c : std::to_string(lines[i])) list += static_cast<char16_t>(c);
  }
  if (lines.size() > kShown) list += u", \u2026";
  return list;
}

}  // namespace

std::u16string TextDecodingNotice(TTextDecoding decoding, const std::filesystem::path& file) {
  const std::u16string name = file.u16string();
  switch (decoding) {
    case TTextDecoding::Plain: return {};
    case TTextDecoding::CutCharacter: return LanguageFormat(kCutCharacterText, {name});
    case TTextDecoding::Utf16WithoutMark: return LanguageFormat(kUtf16WithoutMarkText, {name});
    case TTextDecoding::ZeroBytes: return LanguageFormat(kZeroBytesText, {name});
    case TTextDecoding::MixedUtf8: return LanguageFormat(kMixedUtf8Text, {name});
    case TTextDecoding::Utf16WithoutMarkCut: return LanguageFormat(kUtf16WithoutMarkCutText, {name});
    case TTextDecoding::Utf32WithoutMark: return LanguageFormat(kUtf32WithoutMarkText, {name});
    case TTextDecoding::Utf32WithoutMarkCut: return LanguageFormat(kUtf32WithoutMarkCutText, {name});
  }
  // Reached only by a value that is none of the enumerators; like Plain, it gives no notice.
  return {};
}

// Only mixed text gets details. Up to three further lines follow the main sentence, each left out
// when its list is empty, so no sentence appears with an empty line list.
std::u16string TextDecodingNotice(const TDecodedText& decoded, const std::filesystem::path& file) {
  std::u16string notice = TextDecodingNotice(decoded.decoding, file);
  if (decoded.decoding != TTextDecoding::MixedUtf8) return notice;
  if (!decoded.ansiLines.empty()) notice += u"\r\n" + LanguageFormat(kAnsiLinesText, {LineList(decoded.ansiLines)});
  if (!decoded.ansiCharLines.empty()) {
    notice += u"\r\n" + LanguageFormat(kAnsiCharsText, {QuoteOutsideText(decoded.ansiChars, 20),
                                                        LineList(decoded.ansiCharLines)});
  }
  if (!decoded.markedLines.empty()) {
    notice += u"\r\n" + LanguageFormat(kMarkedLinesText, {LineList(decoded.markedLines)});
  }
  return notice;
}

// The warning comes up before the text is returned, so the user has read it by the time a caller
// puts the text into a field.
std::u16string LoadTextFileInto(TMiniAppWindow& window, const std::filesystem::path& file) {
  TDecodedText decoded = LoadDecodedTextFile(file, TFileCap{kMaxTextFileBytes, "text file"});
  const std::u16string notice = TextDecodingNotice(decoded, file);
  if (!notice.empty()) window.WarningBox(WideFromU16(notice));
  // A field's text ends at its first zero character, so one left inside would hide the rest of the
  // file. Each is swapped for one replacement character, which keeps the length and the positions.
  std::replace(decoded.text.begin(), decoded.text.end(), u'\0', kReplacementChar);
  // A member of a local is not moved by a plain return, so without std::move the whole text would
  // be copied.
  return std::move(decoded.text);
}

}  // namespace zelkor
