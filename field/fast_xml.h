// A small streaming XML scanner for large cache files: it reads through one
// fixed buffer, builds no tree and keeps at most a few fixed-size texts, so its
// memory does not grow with the file. It reports start and end tags,
// attributes and character data as events.
//
// What it reads as XML defines it: comments, processing instructions and the
// document type are skipped; CDATA sections are character data taken as they
// stand; the five predefined entities and numeric character references are
// decoded (into UTF-8); blanks, tabs, CR and LF are white space; an empty
// element "<x/>" or "<x />" reports its start and its end. Texts stay in the
// file's bytes (UTF-8 for the files it is meant for), except in a UTF-16 file
// (a byte-order mark, or "<?" in UTF-16 without one) and in a file whose
// declaration names an 8-bit encoding this program holds
// (DeclaredXmlEncoding), which are read as UTF-8. A UTF-16 file that ends
// inside a character is cut off.
//
// Outside input is never trusted: names and attribute values keep at most
// kMaxNameLength bytes and texts kMaxTextLength (the rest is skipped), and a
// token cut off by the end of the file is dropped. The scan itself goes on to
// the end whatever it meets; whether the document was whole (its root
// element closed, nothing cut off) is told afterwards, so that a reader can
// refuse a file that was cut off in a download or a copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "field/eight_bit_code_pages.h"

namespace zelkor {

// What the XML declaration at the start of a text says of its bytes. Only a
// declaration at the very start counts; a byte-order mark or UTF-16 tells
// what the bytes are whatever a declaration says, and so do the names of
// UTF-8, UTF-16, UTF-32 and ASCII, or no declaration. Both GPX readers read
// by it.
struct TXmlDeclaredEncoding {
  // The 8-bit code page the bytes are in (eight_bit_code_pages.h).
  const TEightBitCodePage* page = nullptr;
  // The name of an encoding declared that this program does not read, as
  // the declaration writes it.
  std::string unread;
};
TXmlDeclaredEncoding DeclaredXmlEncoding(std::string_view text);

// What goes on after a document's end (TFastXML::TrailingContent) as a
// message shows it: a start tag as it stands; text read as GPX texts are
// (NameBytesToUtf16), its first kTrailingShown characters up to the first
// one that shows no sign of its own; text that begins with such a
// character (a NUL of padding, a byte-order mark) as that character's name.
inline constexpr size_t kTrailingShown = 20;
std::u16string XmlTrailingText(std::string_view what);

class TFastXmlHandler {
 public:
  virtual ~TFastXmlHandler() = default;
  // "name" for a start tag, "/name" for its end (an empty element gives both).
  virtual void XmlTag(std::string_view name) = 0;
  // After the XmlTag of its start tag; the value with entities decoded.
  virtual void XmlAttribute(std::string_view name, std::string_view value) = 0;
  // The character data between two tags, leading white space skipped; white
  // space alone between tags gives no event.
  virtual void XmlText(std::string_view text) = 0;
  // The whole-number percentage of the file read so far, each time it changes
  // (checked when the buffer is refilled). False stops the scan.
  virtual bool XmlProgress(int32_t percent) {
    (void)percent;
    return true;
  }
};

class TFastXML {
 public:
  static constexpr size_t kBufferSize = 64 * 1024;
  static constexpr size_t kMaxNameLength = 1023;
  static constexpr size_t kMaxTextLength = 10239;

  // Scans the file. True when it was read to its end, false when XmlProgress
  // stopped it. Throws FileException when the file cannot be opened or read;
  // an exception of a handler ends the scan and passes on (the file is closed).
  bool Parse(const std::filesystem::path& file, TFastXmlHandler& handler);
  // The same scan over a text in memory (progress 100 at the end).
  bool ParseText(std::string_view text, TFastXmlHandler& handler);

  // After a scan that was read to its end: true when the end tag of the root
  // element (the first element) came whole and nothing after it was cut off
  // (no start tag, comment or other markup left open by the end of the file).
  bool DocumentComplete() const { return complete_; }
  // After a scan: what went on after the root element had closed (its
  // start tag as "<name>", or the first bytes of a text, as XmlTrailingText
  // shows them); empty when nothing did. Such a document is not complete
  // either. This is the one rule of both GPX readers: after the root element
  // only comments, processing instructions and white space may follow.
  const std::string& TrailingContent() const { return trailing_; }
  // After a scan: the encoding the document declares when this program does
  // not read it and the document holds bytes beyond ASCII, whose characters
  // it alone tells (as the declaration writes it); empty otherwise. Such
  // bytes reach the handler as they stand: a reader refuses the document.
  const std::string& UnreadEncoding() const { return unread_; }
  // After a scan of a document in a declared 8-bit code page: the bytes it
  // held that the page leaves undefined (read as U+FFFD).
  const TUndefinedBytes& UndefinedBytes() const { return undefined_; }

 private:
  bool complete_ = false;
  std::string trailing_;
  std::string unread_;
  TUndefinedBytes undefined_;
};

}  // namespace zelkor
