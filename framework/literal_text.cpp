#include "framework/literal_text.h"

#include "framework/number_text.h"

namespace zelkor {
namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class LiteralDecoder {
 public:
  std::string Run(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      unsigned char byte = static_cast<unsigned char>(c);
      if (quoted_) {
        if (c != '\'') {
          token_ += c;
        } else if (i + 1 < text.size() && text[i + 1] == '\'') {
          token_ += '\'';
          ++i;
        } else {
          Flush(10);  // the closing quote
        }
        continue;
      }
      switch (c) {
        case '#': Flush(10); break;
        case '$': Flush(16); break;
        case '%': Flush(2); break;
        case '\'':
          Flush(256);
          quoted_ = true;
          break;
        default:
          if (byte <= 32) {
            Flush(10);
          } else {
            token_ += c;
          }
      }
    }
    Flush(base_);
    return out_;
  }

 private:
  // Appends the pending code and starts the next one in the given base.
  void Flush(int next_base) {
    if (!token_.empty()) {
      if (base_ == 256) {
        out_ += token_;
      } else {
        uint32_t value = 0;  // wraps around modulo 2^32 on purpose
        for (char c : token_) {
          value = value * static_cast<uint32_t>(base_) + static_cast<uint32_t>(DigitValue(c));
        }
        out_ += static_cast<char>(value & 0xFF);
      }
      token_.clear();
    }
    quoted_ = false;
    base_ = next_base;
  }

  std::string out_;
  std::string token_;
  int base_ = 10;
  bool quoted_ = false;
};

// Quoted runs: a byte inside the run is written by `inside`, others as "#n".
template <class InRun, class Inside>
std::string EncodeQuoted(std::string_view bytes, InRun in_run, Inside inside) {
  std::string out;
  bool open = false;
  for (char c : bytes) {
    unsigned char b = static_cast<unsigned char>(c);
    if (in_run(b)) {
      if (!open) out += '\'';
      open = true;
      out += inside(b);
    } else {
      if (open) out += '\'';
      open = false;
      out += '#';
      out += FormatInteger(b);
    }
  }
  if (open) out += '\'';
  return out;
}

}  // namespace

std::string DecodeLiteralText(std::string_view text) { return LiteralDecoder().Run(text); }

std::string EncodeLiteralText(std::string_view bytes, int32_t base) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  switch (base) {
    case 2:
      for (char c : bytes) {
        unsigned char b = static_cast<unsigned char>(c);
        out += '%';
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
      return EncodeQuoted(
          bytes, [](unsigned char b) { return b >= 32; },
          [](unsigned char b) { return b == '\'' ? std::string("''") : std::string(1, static_cast<char>(b)); });
    case 26:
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
