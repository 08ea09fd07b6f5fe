/*
 * Keeps two running totals side by side, one for the whole text and one for the current word, and
 * fills both in a single pass over the normalised text. A blank closes the word and turns its
 * totals into a table row. The last word has no blank after it, so it must be closed before the
 * report is rendered. Decoding is a separate pass that gathers digits and resolves them to a
 * letter when the number ends.
 */
#include "codes/letter_value_sums.h"

#include <optional>
#include <vector>

#include "codes/big_int.h"
#include "framework/number_text.h"
#include "framework/text_utils.h"

namespace zelkor {
namespace {

constexpr char kTableHeader[] = "Wort Quer iQuer Summe Quer iQuer Produkt Quer iQuer";

// Sum, product and the total of the letter values' digit sums, for the whole
// text or for one word.
struct TValueTotals {
  // The product starts at 1, the neutral factor; a single letter value of 0 makes it 0 from then
  // on.
  TBigInt sum{0}, product{1}, digits{0};

  void Add(uint8_t v) {
    const TBigInt value(v);
    // Digits are summed per value, not from the sum: 19 and 5 give 10 + 5 = 15 here, while their
    // sum 24 has the digit sum 6.
    digits.AddDigitsOf(value);
    sum.AddInt(v);
    product.MulInt(v);
  }
};

class TLetterValueReport {
 public:
  void Letter(uint8_t v) {
    valueLine_ += std::to_string(v);
    valueLine_ += ' ';
    text_.Add(v);
    word_.Add(v);
    lettersInWord_ = true;
  }

  void EndWord() {
    // Blanks with no letter since the last word, as around a skipped number, add no row.
    if (!lettersInWord_) return;
    // The header takes index 0, so the table's size is also the 1-based number of the next word.
    if (table_.empty()) table_.emplace_back(kTableHeader);
    const TValueTotals& w = word_;
    table_.push_back(FormatInteger(static_cast<int64_t>(table_.size()), 2) + " " + w.digits.ToString() + " " +
                     w.digits.IteratedDigitSum() + " " + w.sum.ToString() + " " + w.sum.DigitSum() + " " +
                     w.sum.IteratedDigitSum() + " " + w.product.ToString() + " " + w.product.DigitSum() + " " +
                     w.product.IteratedDigitSum());
    // w refers to word_, so the row has to be built before this reset; text_ keeps accumulating.
    word_ = TValueTotals{};
    valueLine_ += ", ";
    lettersInWord_ = false;
  }

  std::string Text(int32_t width) const {
    const TValueTotals& t = text_;
    const std::string lines[8] = {
        "Quer   : " + t.digits.ToString(),        "iQuer  : " + t.digits.IteratedDigitSum(),
        "Summe  : " + t.sum.ToString(),           "Quer   : " + t.sum.DigitSum(),
        "iQuer  : " + t.sum.IteratedDigitSum(),   "Produkt: " + t.product.ToString(),
        "Quer   : " + t.product.DigitSum(),       "iQuer  : " + t.product.IteratedDigitSum(),
    };
    std::string out = WordWrap(valueLine_, width) + "\r\n(\r\n";
    for (const std::string& line : lines) out += HardWrap(line, width) + "\r\n";
    for (const std::string& row : table_) out += row + "\r\n";
    out += ')';
    return out;
  }

 private:
  std::string valueLine_;
  TValueTotals text_, word_;
  std::vector<std::string> table_;
  bool lettersInWord_ = false;
};

}  // namespace

uint8_t LetterValueAt(int32_t first, std::size_t position) {
  // Unsigned arithmetic wraps where a signed sum could overflow, and a
  // negative first value comes out modulo 256 as well.
  return static_cast<uint8_t>(static_cast<uint32_t>(first) + static_cast<uint32_t>(position));
}

std::string LetterValuesCompute(std::string_view text, std::string_view alphabet, int32_t first, int32_t width) {
  const std::string prepared = CollapseSpaces(LineBreaksToSpaces(UpperCaseGerman(text)), 1);
  TLetterValueReport report;
  for (char c : prepared) {
    const std::size_t p = alphabet.find(c);
    // The alphabet is asked first, so a blank that belongs to it counts as a letter and ends no
    // word.
    if (p != std::string_view::npos) {
      report.Letter(LetterValueAt(first, p));
    } else if (c == ' ') {
      report.EndWord();
    }
  }
  report.EndWord();
  return report.Text(width);
}

std::string LetterValuesDecode(std::string_view values, std::string_view alphabet, int32_t first, int32_t width) {
  const std::string text = LineBreaksToSpaces(values);
  std::string out, pending;
  auto endNumber = [&] {
    if (pending.empty()) return;
    const std::optional<int32_t> number = ParseInt32(pending);
    // Cleared before the result is checked, so that a rejected number leaves no digits for the
    // next one.
    pending.clear();
    if (!number) return;
    // Widened to 64 bits because the difference of two 32-bit values can overflow. With first 1,
    // the number 3 gives k = 2, the third letter.
    const int64_t k = static_cast<int64_t>(*number) - first;  // 0-based position
    if (k >= 0 && k < static_cast<int64_t>(alphabet.size())) out += alphabet[static_cast<std::size_t>(k)];
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(') {
      const std::size_t close = text.find(')', i);
      if (close == std::string::npos) break;
      i = close;
    } else if (c == ',') {
      out += ' ';
    } else if (c >= '0' && c <= '9') {
      pending += c;
    } else {
      endNumber();
    }
  }
  endNumber();
  return WordWrap(out, width);
}

}  // namespace zelkor
