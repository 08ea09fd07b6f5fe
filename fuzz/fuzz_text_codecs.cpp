// The text codecs and letter tools on arbitrary bytes. Besides crashes and
// undefined behaviour it checks: every encoding decodes back to its input,
// decoders never write more than their size bound, the Base85 check names a
// place inside the text, and numbers-to-letters reads its own letters back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "codes/ascii85.h"
#include "codes/base64.h"
#include "codes/chronogram.h"
#include "codes/flipp_code.h"
#include "codes/letter_value_sums.h"
#include "codes/num2asc.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zelkor;
  if (size < 1) return 0;
  const int selector = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  Check(Base64Decode(Base64Encode(text)) == text);
  Check(Base85Decode(Base85Encode(text)) == text);
  Check(FlippCode(FlippCode(text)) == text);
  Check(Base64Decode(text).size() <= 3 * ((text.size() + 3) / 4));
  Check(Base85Decode(text).size() <= text.size());
  // A refusal names a character of the text; what the encoder wrote has none.
  const TBase85Check check85 = Base85Check(text);
  Check(check85.fault == TBase85Fault::kNone || (check85.position >= 1 && check85.position <= text.size()));
  Check(Base85Check(Base85Encode(text)).fault == TBase85Fault::kNone);
  FlippLines(text);

  TChronogramFlags flags;
  flags.jAsI = selector & 1;
  flags.uAsV = selector & 2;
  flags.wAsVV = selector & 4;
  flags.yAsII = selector & 8;
  ChronogramEvaluate(text, flags);

  const int range = selector % 4;  // 3: no range chosen
  TSeededRandom random(static_cast<uint64_t>(size));
  const TNum2AscResult letters = Num2AscEncode(text, range, random);
  if (letters.status == n2aOk && range == n2aZeroToNine) {
    std::string digits;
    for (char c : text) {
      if (c >= '0' && c <= '9') digits += c;
    }
    Check(Num2AscDecode(letters.text, range).text == digits);
  }
  Num2AscDecode(text, range);

  if (text.size() <= 512) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const int32_t first = static_cast<int32_t>(selector) - 128;
    LetterValuesDecode(LetterValuesCompute(text, alphabet, first, 1 + selector % 80), alphabet, first, 40);
    LetterValuesDecode(text, text, first, 1 + selector % 80);
  }
  return 0;
}
