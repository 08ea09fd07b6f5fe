/*
 * Converts between bytes and their notation as character literals. LiteralDecoder reads in one
 * pass: it gathers a code or quoted run in token_, and Flush turns that into bytes when a
 * delimiter or the end of the text comes. Lenient and strict reading share this path; the strict
 * one also records the first fault, upon which DecodeLiteralBytes discards the output.
 * EncodeLiteralText goes the other way, with EncodeQuoted writing the quoted styles.
 */
#include "framework/literal_text.h"

#include <optional>
#include <utility>

#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "framework/typed_8bit.h"

namespace zelkor {
namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;  // "$ff" as "$FF"
  return -1;
}

// Meant for a single Run: out_ and fault_ are not reset between calls.
class LiteralDecoder {
 public:
  explicit LiteralDecoder(bool strict = false) : strict_(strict) {}

  // Strict reading: the first code that is not a byte.
  const std::optional<TLiteralFault>& Fault() const { return fault_; }

  std::string Run(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      unsigned char byte = static_cast<unsigned char>(c);
      if (quoted_) {
        if (c != '\'') {
          // Blanks, "#", "$" and "%" are plain characters inside quotes; only a quote has a
          // meaning there.
          token_ += c;
        } else if (i + 1 < text.size() && text[i + 1] == '\'') {
          token_ += '\'';
          ++i;
        } else {
          // Decimal is the base after a quote, so 'A'66 reads as the bytes 65 and 66.
          Flush(10);  // the closing quote
        }
        continue;
      }
      switch (c) {
        case '#':
        case '$':
        case '%':
          // Flush comes before prefix_ and start_ are set, since it still needs the old ones to
          // name a fault of the code that ends here, and it clears prefix_.
          Flush(c == '#' ? 10 : c == '$' ? 16 : 2);
          prefix_ = c;
          start_ = i;
          break;
        case '\'':
          Flush(256);
          quoted_ = true;
          start_ = i;
          break;
        default:
          if (byte <= 32) {
            Flush(10);
          } else {
            // A bare code begins at its first digit; one with a prefix keeps the place of the
            // prefix.
            if (token_.empty() && prefix_.empty()) start_ = i;
            token_ += c;
          }
      }
    }
    // Has to come before the last Flush, which empties token_.
    if (quoted_) Report(TLiteralFault::OpenQuote, "'" + token_);
    Flush(base_);
    return out_;
  }

 private:
  // Appends the pending code and starts the next one in the given base.
  void Flush(int next_base) {
    // A prefix with nothing after it gives no byte: in "# 65" the "#" is a fault in strict
    // reading, and 65 is then read as a bare decimal.
    if (token_.empty() && !prefix_.empty()) Report(TLiteralFault::NoDigits, prefix_);
    if (!token_.empty()) {
      if (base_ == 256) {
        out_ += token_;
      } else {
        // An invalid character adds -1 as an unsigned number: "-5" becomes -1 * 10 + 5 = -5 modulo
        // 2^32, whose low byte is 251.
        uint32_t value = 0;  // wraps around modulo 2^32 on purpose
        for (char c : token_) {
          value = value * static_cast<uint32_t>(base_) + static_cast<uint32_t>(DigitValue(c));
        }
        if (!IsByte()) Report(TLiteralFault::NotAByte, prefix_ + token_);
        out_ += static_cast<char>(value & 0xFF);
      }
      token_.clear();
    }
    quoted_ = false;
    base_ = next_base;
    prefix_.clear();
  }

  // Keeps the first fault of a strict reading: the pending code's.
  void Report(TLiteralFault::TKind kind, std::string code) {
    // Codes are flushed in the order of the text, so the first report is the leftmost fault.
    // Places count from 1, start_ from 0.
    if (strict_ && !fault_) fault_ = TLiteralFault{kind, std::move(code), start_ + 1};
  }

  // The pending code has only digits of its base and a value up to 255.
  bool IsByte() const {
    uint32_t value = 0;
    for (char c : token_) {
      const int digit = DigitValue(c);
      if (digit < 0 || digit >= base_) return false;
      value = value * static_cast<uint32_t>(base_) + static_cast<uint32_t>(digit);
      if (value > 255) return false;
    }
    return true;
  }

  bool strict_;
  std::optional<TLiteralFault> fault_;
  std::string prefix_;  // the "#", "$" or "%" that opened the pending code
  std::size_t start_ = 0;  // where the pending code or quote began
  std::string out_;
  std::string token_;
  int base_ = 10;
  bool quoted_ = false;
};

}  // namespace

std::string DecodeLiteralText(std::string_view text) { return LiteralDecoder().Run(text); }

// fault is written only when nothing is returned; on success it keeps what the caller had in it.
std::optional<std::string> DecodeLiteralBytes(std::string_view text, TLiteralFault& fault) {
  LiteralDecoder decoder(true);
  std::string bytes = decoder.Run(text);
  if (!decoder.Fault()) return bytes;
  fault = *decoder.Fault();
  return std::nullopt;
}

std::optional<std::string> DecodeLiteralBytes(std::u16string_view typed, TLiteralFault& fault) {
  std::optional<std::string> bytes = DecodeLiteralBytes(Utf16ToCp1252(typed), fault);
  const std::optional<TCharOutsideCp1252> outside = FirstCharOutsideCp1252(typed);
  if (!outside) return bytes;
  // A fault of the 8-bit text before it stands, unless it is the code that
  // holds it.
  const bool inCode = !bytes && fault.kind == TLiteralFault::NotAByte && outside->place < fault.place + fault.code.size();
  // In "12Ω" the Ω at place 3 lies within the faulty code at places 1 to 3, so it becomes the
  // fault; in "999 Ω" the code 999 comes first and stands. A text that read without fault still
  // fails here, as its Ω has no byte.
  if (bytes || inCode || outside->place < fault.place) {
    fault = TLiteralFault{TLiteralFault::NoByte, std::string(), outside->place, outside->code};
  }
  return std::nullopt;
}

std::string EncodeLiteralText(std::string_view bytes, int32_t base) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  switch (base) {
    case 2:
      for (char c : bytes) {
        unsigned char b = static_cast<unsigned char>(c);
        out += '%';
        // Highest bit first, with leading zeros kept: 5 gives %00000101.
        for (int bit = 7; bit >= 0; --bit) out += (b >> bit) & 1 ? '1' : '0';
        out += ' ';
      }
      return out;
    case 16:
      for (char c : bytes) {
        unsigned char b = static_cast<unsigned char>(c);
        out.append(1, '$').append(1, kHex[b >> 4]).append(1, kHex[b & 15]).append(1, ' ');
      }
      return out;
    case 256:
      // The bytes of "It's" and a line feed give 'It''s'#10; a quote or "#" ends the code before
      // it, so no blanks are needed.
      return EncodeQuoted(
          bytes, [](unsigned char b) { return b >= 32; },
          [](unsigned char b) { return b == '\'' ? std::string("''") : std::string(1, static_cast<char>(b)); });
    case 26:
      // For showing only: byte 1 is written as 'A', which the decoder reads as 65.
      return EncodeQuoted(
          bytes, [](unsigned char b) { return b >= 1 && b <= 26; },
          [](unsigned char b) { return std::string(1, static_cast<char>(b + 64)); });
    case 36:
      return EncodeQuoted(
          bytes, [](unsigned char b) { return b >= 1 && b <= 36; },
          [](unsigned char b) { return std::string(1, static_cast<char>(b <= 26 ? b + 64 : b + 21)); });
    default:
      for (char c : bytes) out.append(FormatInteger(static_cast<unsigned char>(c), 3)).append(" ");
      return out;
  }
}

}  // namespace zelkor
