// One NMEA 0183 sentence as a live receiver sends it: checked against its
// checksum and split into fields, whatever the talker ("$GPGGA", "$GNRMC",
// "$GLGSV", "$GAGSA"...). Corrupt, truncated and proprietary sentences are
// refused, so that nothing of a damaged line reaches a position.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

struct TNmeaSentence {
  std::string Talker;  // "GP", "GN", "GL", "GA"...
  std::string Type;    // "GGA", "RMC", "GSA", "GSV"...
  // Field n is the text after the n-th comma (Fields[0] is the address).
  std::vector<std::string> Fields;

  // Field n, empty when the sentence has fewer fields.
  std::string_view Field(size_t n) const { return n < Fields.size() ? std::string_view(Fields[n]) : ""; }
};

// The XOR of the characters between "$" and "*" (neither included).
unsigned NmeaChecksum(std::string_view body);

// The sentence of a line ("$" address "," fields "*" two hex digits, then at
// most blanks, CR and LF), or nothing when the line is not one: no "$", no
// or a wrong checksum, a character outside printable ASCII, an address that
// is not a two-letter talker with a sentence name of three letters (the
// proprietary "$P..." sentences included).
std::optional<TNmeaSentence> ParseNmeaSentence(std::string_view line);

// The "$...*hh" form of a sentence body (without "$" and "*"): for feeders
// and tests.
std::string WithNmeaChecksum(std::string_view body);

// Degrees from a "ddmm.mmmm" (latitude, two degree digits) or "dddmm.mmmm"
// (longitude, three) field and its hemisphere letter (N/S, E/W); nothing when
// either is empty, malformed, or out of range.
std::optional<double> ParseNmeaAngle(std::string_view value, std::string_view hemisphere, int degreeDigits);

// A decimal number field; nothing when empty or not a number.
std::optional<double> ParseNmeaNumber(std::string_view value);

}  // namespace zelkor

namespace zelkor {

// Cuts a byte stream into lines at LF (a CR before it is dropped with it).
// A line longer than maxLine is thrown away whole, so a stream without line
// ends cannot grow the buffer.
class TNmeaLineSplitter {
 public:
  explicit TNmeaLineSplitter(size_t maxLine = 256) : maxLine_(maxLine) {}
  // Calls take(line) for every line completed by the bytes.
  template <class Take>
  void Append(const char* data, size_t size, Take&& take) {
    for (size_t i = 0; i < size; ++i) {
      const char c = data[i];
      if (c == '\n') {
        if (!overlong_) take(std::string_view(line_));
        line_.clear();
        overlong_ = false;
      } else if (c != '\r' && !overlong_) {
        line_ += c;
        if (line_.size() > maxLine_) {
          overlong_ = true;
          line_.clear();
        }
      }
    }
  }
  // Forgets a started line (the source was lost in the middle of it).
  void Reset() {
    line_.clear();
    overlong_ = false;
  }

 private:
  size_t maxLine_;
  std::string line_;
  bool overlong_ = false;
};

}  // namespace zelkor
