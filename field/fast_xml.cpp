#include "field/fast_xml.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>

#include "framework/character_names.h"
#include "framework/file_error.h"
#include "framework/mixed_utf8.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The code point of a numeric reference body ("#228", "#xE4"); 0 when it is
// not one XML allows.
char32_t NumericReference(std::string_view body) {
  if (body.size() < 2 || body[0] != '#') return 0;
  const bool hex = body[1] == 'x';
  size_t i = hex ? 2 : 1;
  if (i >= body.size()) return 0;
  uint32_t value = 0;
  for (; i < body.size(); ++i) {
    const char c = body[i];
    uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else {
      return 0;
    }
    value = value * (hex ? 16 : 10) + digit;
    if (value > 0x10FFFF) return 0;
  }
  if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return value;
}

// UTF-16 bytes to UTF-8, piece by piece as they are read: an odd byte or a
// high surrogate at the end of one piece waits for the next; a surrogate
// without its other half, and an odd byte at the very end, become U+FFFD.
class Utf16Pieces {
 public:
  explicit Utf16Pieces(bool little_endian) : little_(little_endian) {}
  void Convert(const char* data, size_t n, std::string& out) {
    for (size_t i = 0; i < n; ++i) {
      const auto byte = static_cast<unsigned char>(data[i]);
      if (odd_ < 0) {
        odd_ = byte;
        continue;
      }
      const auto unit = static_cast<char16_t>(little_ ? (odd_ | byte << 8) : (odd_ << 8 | byte));
      odd_ = -1;
      Unit(unit, out);
    }
  }
  // The input is over: true when it ended inside a character (an odd byte,
  // or the first half of a surrogate pair), which is a file cut short.
  bool Finish() {
    const bool cut = high_ || odd_ >= 0;
    high_ = 0;
    odd_ = -1;
    return cut;
  }

 private:
  void Unit(char16_t unit, std::string& out) {
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (high_) {
      if (low) {
        AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(high_) - 0xD800) << 10) + (unit - 0xDC00));
        high_ = 0;
        return;
      }
      AppendUtf8(out, kReplacementChar);
      high_ = 0;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      high_ = unit;
    } else {
      AppendUtf8(out, low ? kReplacementChar : unit);
    }
  }
  bool little_;
  int odd_ = -1;
  char16_t high_ = 0;
};

// The encoding the first bytes show: a UTF-16 byte-order mark, or "<?" in
// UTF-16 without one; anything else is read as its bytes (UTF-8). bom_size
// is the length of the mark to skip.
enum class XmlBytes { Plain, Utf16Le, Utf16Be };
XmlBytes DetectEncoding(std::string_view start, size_t& bom_size) {
  bom_size = 0;
  if (start.starts_with("\xFF\xFE")) {
    bom_size = 2;
    return XmlBytes::Utf16Le;
  }
  if (start.starts_with("\xFE\xFF")) {
    bom_size = 2;
    return XmlBytes::Utf16Be;
  }
  if (start.starts_with(std::string_view("<\0?\0", 4))) return XmlBytes::Utf16Le;
  if (start.starts_with(std::string_view("\0<\0?", 4))) return XmlBytes::Utf16Be;
  return XmlBytes::Plain;
}

// Enough of a file's start to hold its XML declaration.
constexpr size_t kDeclarationBytes = 512;

class Scanner {
 public:
  Scanner(TFastXmlHandler& handler, std::istream* stream, uint64_t size)
      : handler_(handler), stream_(stream), size_(size) {}

  // The stream's bytes are UTF-16 of that order: read through the converter.
  void ReadUtf16(bool little_endian) { utf16_.emplace(little_endian); }
  // The stream's bytes are in the 8-bit code page the document declares.
  void ReadEightBit(const TEightBitCodePage& page) { page_ = &page; }
  const TUndefinedBytes& Undefined() const { return undefined_; }
  // The document declares an encoding not read: whether it holds bytes
  // beyond ASCII is looked at.
  void WatchForBytesBeyondAscii() { watch_ = true; }
  bool SawBytesBeyondAscii() const { return beyond_ascii_; }
  // The input ended inside a character.
  void MarkCut() { cut_ = true; }

  void SetText(std::string_view text) {
    cur_ = text.data();
    end_ = text.data() + text.size();
  }

  bool Run() {
    if (stream_) buffer_ = std::make_unique<char[]>(TFastXML::kBufferSize);
    for (;;) {
      const int c = Peek();
      if (c < 0) break;
      if (c == '<') {
        Advance();
        Markup();
      } else if (c == '&') {
        Advance();
        Entity(text_, TFastXML::kMaxTextLength);
        text_has_content_ = true;
      } else if (!text_has_content_ && IsSpace(c)) {
        Advance();
      } else {
        if (root_closed_ && trailing_.empty()) trailing_ = TextStart();
        CopyTextRun();
      }
    }
    if (stopped_) return false;
    if (last_percent_ != 100) Progress(100);
    return !stopped_;
  }

  bool Complete() const { return root_closed_ && !cut_ && trailing_.empty(); }
  const std::string& Trailing() const { return trailing_; }

 private:
  // -1 at the end of the input.
  int Peek() {
    if (cur_ == end_ && !Refill()) return -1;
    return static_cast<unsigned char>(*cur_);
  }
  void Advance() { ++cur_; }
  int Get() {
    const int c = Peek();
    if (c >= 0) ++cur_;
    return c;
  }

  bool Refill() {
    if (!stream_ || stopped_) return false;
    if (utf16_) return RefillUtf16();
    if (page_) return RefillEightBit();
    stream_->read(buffer_.get(), static_cast<std::streamsize>(TFastXML::kBufferSize));
    const auto n = static_cast<size_t>(stream_->gcount());
    if (n == 0) {
      if (stream_->bad()) throw std::runtime_error("read error");
      return false;
    }
    cur_ = buffer_.get();
    end_ = cur_ + n;
    if (watch_ && !beyond_ascii_) beyond_ascii_ = HasByteBeyondAscii(std::string_view(cur_, n));
    return Read(n);
  }

  // The next piece of UTF-16 as UTF-8 (a piece may give no whole character).
  bool RefillUtf16() {
    decoded_.clear();
    while (decoded_.empty()) {
      stream_->read(buffer_.get(), static_cast<std::streamsize>(TFastXML::kBufferSize / 2));
      const auto n = static_cast<size_t>(stream_->gcount());
      if (n == 0) {
        if (stream_->bad()) throw std::runtime_error("read error");
        if (utf16_->Finish()) cut_ = true;
        return false;
      }
      utf16_->Convert(buffer_.get(), n, decoded_);
      if (!Read(n)) return false;
    }
    cur_ = decoded_.data();
    end_ = cur_ + decoded_.size();
    return true;
  }

  // The next piece of 8-bit bytes as UTF-8.
  bool RefillEightBit() {
    stream_->read(buffer_.get(), static_cast<std::streamsize>(TFastXML::kBufferSize));
    const auto n = static_cast<size_t>(stream_->gcount());
    if (n == 0) {
      if (stream_->bad()) throw std::runtime_error("read error");
      return false;
    }
    decoded_ = EightBitToUtf8(*page_, std::string_view(buffer_.get(), n), &undefined_);
    cur_ = decoded_.data();
    end_ = cur_ + decoded_.size();
    return Read(n);
  }

  // n more bytes of the file read: the progress.
  bool Read(size_t n) {
    position_ += n;
    const auto percent =
        size_ == 0 ? 100 : static_cast<int32_t>((position_ * 100 + size_ / 2) / size_);
    if (percent != last_percent_) Progress(percent > 100 ? 100 : percent);
    return !stopped_;
  }

  void Progress(int32_t percent) {
    last_percent_ = percent;
    if (!handler_.XmlProgress(percent)) stopped_ = true;
  }

  static void AppendCapped(std::string& s, const char* p, size_t n, size_t cap) {
    if (s.size() < cap) s.append(p, std::min(n, cap - s.size()));
  }

  // Character data up to the next '<' or '&', across buffer refills.
  void CopyTextRun() {
    for (;;) {
      const size_t n = static_cast<size_t>(end_ - cur_);
      const char* lt = static_cast<const char*>(std::memchr(cur_, '<', n));
      const char* stop = lt ? lt : end_;
      const char* amp = static_cast<const char*>(std::memchr(cur_, '&', static_cast<size_t>(stop - cur_)));
      if (amp) stop = amp;
      AppendCapped(text_, cur_, static_cast<size_t>(stop - cur_), TFastXML::kMaxTextLength);
      text_has_content_ = true;
      cur_ = stop;
      if (stop != end_ || !Refill()) return;
    }
  }

  void FlushText() {
    if (text_has_content_) handler_.XmlText(text_);
    text_.clear();
    text_has_content_ = false;
  }

  // After '&': a reference up to ';' decoded; anything else kept as written.
  void Entity(std::string& out, size_t cap) {
    std::string body;
    int c;
    while ((c = Peek()) >= 0 && c != ';' && body.size() < 12 && c != '<' && c != '&' && !IsSpace(c)) {
      body += static_cast<char>(c);
      Advance();
    }
    std::string decoded;
    if (c == ';') {
      if (body == "amp") decoded = "&";
      else if (body == "lt") decoded = "<";
      else if (body == "gt") decoded = ">";
      else if (body == "quot") decoded = "\"";
      else if (body == "apos") decoded = "'";
      else if (const char32_t cp = NumericReference(body)) AppendUtf8(decoded, cp);
    }
    if (!decoded.empty()) {
      Advance();  // the ';'
    } else {
      decoded = "&" + body;
    }
    AppendCapped(out, decoded.data(), decoded.size(), cap);
  }

  // A name up to white space, '/', '>' or '=' (kept to the cap).
  std::string Name() {
    std::string name;
    int c;
    while ((c = Peek()) >= 0 && !IsSpace(c) && c != '/' && c != '>' && c != '=') {
      if (name.size() < TFastXML::kMaxNameLength) name += static_cast<char>(c);
      Advance();
    }
    return name;
  }

  void SkipSpace() {
    int c;
    while ((c = Peek()) >= 0 && IsSpace(c)) Advance();
  }

  // Skips up to and including the terminator; false (and the document cut
  // off) at the end of the input.
  bool SkipPast(std::string_view terminator) {
    size_t matched = 0;
    int c;
    while ((c = Get()) >= 0) {
      if (c == terminator[matched]) {
        if (++matched == terminator.size()) return true;
      } else {
        matched = (c == terminator[0]) ? 1 : 0;
      }
    }
    cut_ = true;
    return false;
  }

  // True when the next bytes are the word (consumed), false otherwise (only
  // the matching start consumed, which the callers' skipping tolerates).
  bool Expect(std::string_view word) {
    for (char w : word) {
      if (Peek() != static_cast<unsigned char>(w)) return false;
      Advance();
    }
    return true;
  }

  void Markup() {
    const int c = Peek();
    if (c == '/') {
      Advance();
      std::string name = "/" + Name();
      const bool whole = SkipPast(">");
      FlushText();
      handler_.XmlTag(name);
      if (open_elements_ > 0) --open_elements_;
      CloseElement(whole, std::string_view(name).substr(1));
    } else if (c == '?') {
      SkipPast("?>");
    } else if (c == '!') {
      Advance();
      if (Peek() == '-') {
        if (Expect("--")) SkipPast("-->");
        else SkipPast(">");
      } else if (Peek() == '[') {
        if (Expect("[CDATA[")) CData();
        else SkipPast(">");
      } else {
        SkipDeclaration();
      }
    } else if (c >= 0) {
      StartTag();
    } else {
      cut_ = true;  // a '<' at the very end
    }
  }

  void CData() {
    // Taken as it stands, up to "]]>".
    static constexpr std::string_view kEnd = "]]>";
    size_t matched = 0;
    int c;
    text_has_content_ = true;
    while ((c = Get()) >= 0) {
      if (c == kEnd[matched]) {
        if (++matched == kEnd.size()) return;
        continue;
      }
      // A partial "]]" match that failed belongs to the data.
      for (size_t i = 0; i < matched; ++i) AppendCapped(text_, "]", 1, TFastXML::kMaxTextLength);
      if (c == ']') {
        matched = 1;
        continue;
      }
      matched = 0;
      const char ch = static_cast<char>(c);
      AppendCapped(text_, &ch, 1, TFastXML::kMaxTextLength);
    }
    cut_ = true;
  }

  // <!DOCTYPE ...> with an internal subset in brackets and quoted literals.
  void SkipDeclaration() {
    int depth = 0;
    int quote = 0;
    int c;
    while ((c = Get()) >= 0) {
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '[') {
        ++depth;
      } else if (c == ']') {
        if (depth > 0) --depth;
      } else if (c == '>' && depth == 0) {
        return;
      }
    }
    cut_ = true;
  }

  // The first bytes of a text run (for a message: enough for
  // kTrailingShown characters of UTF-8).
  std::string TextStart() {
    std::string start;
    while (start.size() < 4 * kTrailingShown && cur_ != end_ && *cur_ != '<' && *cur_ != '\r' && *cur_ != '\n')
      start += *cur_++;
    cur_ -= start.size();
    return start;
  }

  void StartTag() {
    FlushText();
    const std::string name = Name();
    if (root_closed_ && trailing_.empty()) trailing_ = "<" + name + ">";
    handler_.XmlTag(name);
    // The first element is the root; anything that starts after it closed
    // (a second root) leaves the document open again until it closes too.
    if (!root_seen_) {
      root_seen_ = true;
      root_name_ = name;
    }
    root_closed_ = false;
    ++open_elements_;
    for (;;) {
      SkipSpace();
      const int c = Peek();
      if (c < 0) {
        cut_ = true;
        return;
      }
      if (c == '>') {
        Advance();
        return;
      }
      if (c == '/') {
        Advance();
        if (Peek() == '>') {
          Advance();
          handler_.XmlTag("/" + name);
          --open_elements_;
          CloseElement(true, name);
          return;
        }
        continue;
      }
      const std::string attribute = Name();
      if (attribute.empty()) {
        Advance();  // a stray '=' or the like
        continue;
      }
      SkipSpace();
      std::string value;
      if (Peek() == '=') {
        Advance();
        SkipSpace();
        const int quote = Peek();
        if (quote == '"' || quote == '\'') {
          Advance();
          int v;
          while ((v = Peek()) >= 0 && v != quote) {
            Advance();
            if (v == '&') {
              Entity(value, TFastXML::kMaxNameLength);
            } else if (value.size() < TFastXML::kMaxNameLength) {
              value += static_cast<char>(v);
            }
          }
          if (v < 0) {
            cut_ = true;
            return;
          }
          Advance();
        }
      }
      handler_.XmlAttribute(attribute, value);
    }
  }

  // Only the end of the outermost element closes the root: an inner element
  // named like the root (a "gpx" inside an extension) ends nothing.
  void CloseElement(bool whole, std::string_view name) {
    if (whole && open_elements_ == 0 && root_seen_ && name == root_name_) root_closed_ = true;
  }

  TFastXmlHandler& handler_;
  std::istream* stream_;
  uint64_t size_;
  uint64_t position_ = 0;
  int32_t last_percent_ = 0;
  bool stopped_ = false;
  std::unique_ptr<char[]> buffer_;
  const char* cur_ = nullptr;
  const char* end_ = nullptr;
  std::string text_;
  bool text_has_content_ = false;
  // Whether the document was whole: its root element's name, whether that
  // element was met and closed, and whether the end of the input cut a
  // token off.
  std::string root_name_;
  bool root_seen_ = false;
  bool root_closed_ = false;
  bool cut_ = false;
  // What came after the root element had closed: a start tag or text (XML
  // allows only comments, processing instructions and white space there).
  std::string trailing_;
  std::optional<Utf16Pieces> utf16_;
  const TEightBitCodePage* page_ = nullptr;
  TUndefinedBytes undefined_;
  bool watch_ = false;
  bool beyond_ascii_ = false;
  std::string decoded_;
  // Elements started and not yet ended.
  uint64_t open_elements_ = 0;
};

// The character at text[i] (a surrogate pair is one), i moved past it.
char32_t NextCharacter(std::u16string_view text, size_t& i) {
  const char32_t unit = text[i++];
  if (unit >= 0xD800 && unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
    return 0x10000 + ((unit - 0xD800) << 10) + (text[i++] - 0xDC00);
  return unit;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

TXmlDeclaredEncoding DeclaredXmlEncoding(std::string_view text) {
  TXmlDeclaredEncoding declared;
  if (!text.starts_with("<?xml")) return declared;
  const std::string_view declaration = text.substr(0, std::min(text.find("?>"), kDeclarationBytes));
  const std::string lower = LowerAscii(declaration);
  size_t at = lower.find("encoding");
  if (at == std::string::npos) return declared;
  at = lower.find_first_not_of(" \t\r\n", at + 8);
  if (at == std::string::npos || lower[at] != '=') return declared;
  at = lower.find_first_not_of(" \t\r\n", at + 1);
  if (at == std::string::npos || (lower[at] != '"' && lower[at] != '\'')) return declared;
  const size_t end = lower.find(lower[at], at + 1);
  if (end == std::string::npos) return declared;
  const std::string_view name = declaration.substr(at + 1, end - at - 1);
  declared.page = FindEightBitCodePage(name);
  if (declared.page) return declared;
  // The bytes tell what they are.
  for (const std::string_view unicode : {"utf-8", "utf8", "utf-16", "utf-16le", "utf-16be", "utf-32", "utf-32le",
                                         "utf-32be", "ucs-2", "iso-10646-ucs-2", "ucs-4", "us-ascii", "ascii"}) {
    if (LowerAscii(name) == unicode) return declared;
  }
  declared.unread = std::string(name);
  return declared;
}

std::u16string XmlTrailingText(std::string_view what) {
  const std::u16string text = NameBytesToUtf16(what);
  if (text.empty()) return text;
  size_t i = 0;
  const char32_t first = NextCharacter(text, i);
  if (!ShowsAsItself(first)) return CharacterName(first);
  // The start of the text, up to the first character that shows no sign of
  // its own (a blank between words is part of it).
  std::u16string shown;
  size_t count = 0;
  for (i = 0; i < text.size() && count < kTrailingShown; ++count) {
    const size_t at = i;
    const char32_t c = NextCharacter(text, i);
    if (c != U' ' && !ShowsAsItself(c)) break;
    shown.append(text, at, i - at);
  }
  while (!shown.empty() && shown.back() == u' ') shown.pop_back();
  return shown;
}

bool TFastXML::Parse(const std::filesystem::path& file, TFastXmlHandler& handler) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  std::ifstream stream(file, std::ios::binary);
  if (error || !stream) throw FileException("Cannot open \"" + PathToText(file) + "\"", file, FileAction::Open);
  char start[kDeclarationBytes] = {};
  stream.read(start, sizeof start);
  const std::string_view first(start, static_cast<size_t>(stream.gcount()));
  size_t bom_size = 0;
  const XmlBytes encoding = DetectEncoding(first, bom_size);
  stream.clear();
  stream.seekg(static_cast<std::streamoff>(bom_size));
  Scanner scanner(handler, &stream, size);
  const TXmlDeclaredEncoding declared = encoding == XmlBytes::Plain ? DeclaredXmlEncoding(first) : TXmlDeclaredEncoding{};
  if (encoding != XmlBytes::Plain) scanner.ReadUtf16(encoding == XmlBytes::Utf16Le);
  if (declared.page) scanner.ReadEightBit(*declared.page);
  if (!declared.unread.empty()) scanner.WatchForBytesBeyondAscii();
  complete_ = false;
  trailing_.clear();
  unread_.clear();
  undefined_ = {};
  try {
    const bool read = scanner.Run();
    complete_ = read && scanner.Complete();
    trailing_ = scanner.Trailing();
    undefined_ = scanner.Undefined();
    if (scanner.SawBytesBeyondAscii()) unread_ = declared.unread;
    return read;
  } catch (const std::runtime_error& e) {
    if (stream.bad()) throw FileException("Cannot read \"" + PathToText(file) + "\"", file, FileAction::Read);
    throw;
  }
}

bool TFastXML::ParseText(std::string_view text, TFastXmlHandler& handler) {
  size_t bom_size = 0;
  const XmlBytes encoding = DetectEncoding(text, bom_size);
  std::string utf8;
  bool cut = false;
  if (encoding != XmlBytes::Plain) {
    Utf16Pieces converter(encoding == XmlBytes::Utf16Le);
    converter.Convert(text.data() + bom_size, text.size() - bom_size, utf8);
    cut = converter.Finish();
    text = utf8;
  }
  const TXmlDeclaredEncoding declared = encoding == XmlBytes::Plain ? DeclaredXmlEncoding(text) : TXmlDeclaredEncoding{};
  undefined_ = {};
  if (declared.page) {
    utf8 = EightBitToUtf8(*declared.page, text, &undefined_);
    text = utf8;
  }
  unread_ = !declared.unread.empty() && HasByteBeyondAscii(text) ? declared.unread : std::string();
  Scanner scanner(handler, nullptr, text.size());
  scanner.SetText(text);
  if (cut) scanner.MarkCut();
  complete_ = false;
  const bool read = scanner.Run();
  complete_ = read && scanner.Complete();
  trailing_ = scanner.Trailing();
  return read;
}

}  // namespace zelkor
