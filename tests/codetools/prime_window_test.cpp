// The prime window under Wine, driven through its controls: queries answered
// from the prime table, and a missing table named.
#include "tests/codetools/search_window_support.h"

namespace zelkor::test {
namespace {

TEST_F(CodeToolsTest, PrimeQueries) {
  MessageBoxRecorder boxes;
  TGC_Primzahl w(owner.get());
  EXPECT_TRUE(boxes.boxes.empty());
  using F = TGC_Primzahl::Field;
  // A text that is no number takes the command's default and a number below
  // its minimum is raised, both shown in the field; a number that is no
  // 32-bit whole number is refused (result "old": nothing computed).
  const struct {
    F field;
    int button;
    const wchar_t *input, *shown, *result;
  } cases[] = {
      {F::Number, 0, L"0", L"2", L"2 is prime number no. 1."},
      {F::Number, 0, L"-5", L"2", L"2 is prime number no. 1."},
      {F::Number, 0, L"", L"2", L"2 is prime number no. 1."},
      {F::Number, 0, L"4", L"4", L"That is not a prime number."},
      {F::Number, 0, L"2147483648", L"2147483648", L"old"},
      {F::Number, 0, L"4.5", L"4.5", L"old"},
      {F::Number, 0, L"179424673", L"179424673", L"179424673 is prime number no. 10000000."},
      {F::Number, 0, L"2147483647", L"2147483647", L"The number lies beyond the prime table."},
      {F::Position, 1, L"0", L"1", L"Prime number no. 1 is 2."},
      {F::Position, 1, L"99999999999", L"99999999999", L"old"},
      {F::Position, 1, L"10000000", L"10000000", L"Prime number no. 10000000 is 179424673."},
      {F::Position, 1, L"10000001", L"10000001", L"The number lies beyond the prime table."},
      {F::ToFactorize, 2, L"360", L"360", L"360 = 2^3 * 3^2 * 5"},
      {F::ToFactorize, 2, L"1", L"1", L"1 has no prime factors."},
      {F::ToFactorize, 2, L"x", L"x", L"old"},
      {F::ToFactorize, 2, L"1e400", L"1e400", L"old"},
      {F::ToFactorize, 2, L"2147483647", L"2147483647", L"2147483647 = 2147483647"},
      // Blanks, tabs and no-break spaces around the number are passed over.
      {F::Number, 0, L"\u00A0" L"7", L"\u00A0" L"7", L"7 is prime number no. 4."},
      {F::Position, 1, L"\t4\u00A0 ", L"\t4\u00A0 ", L"Prime number no. 4 is 7."},
      {F::ToFactorize, 2, L"\u00A0" L"12\u00A0", L"\u00A0" L"12\u00A0", L"12 = 2^2 * 3"},
  };
  for (const auto& c : cases) {
    boxes.boxes.clear();
    w.Edit(c.field)->SetText(c.input);
    w.Edit(TGC_Primzahl::Result)->SetText(L"old");
    Click(w, w.Button(c.button));
    EXPECT_EQ(w.Edit(c.field)->GetText(), c.shown) << c.input;
    EXPECT_EQ(w.Edit(TGC_Primzahl::Result)->GetText(), c.result) << c.input;
    EXPECT_EQ(boxes.boxes.size(), std::wstring(c.result) == L"old" ? 1u : 0u) << c.input;
  }
  const struct {
    const wchar_t *a, *b;
    int button;
    const wchar_t *shownA, *result;
  } pairs[] = {
      {L"12", L"18", 3, L"12", L"gcd(12, 18) = 6"},
      {L"0", L"12", 3, L"1", L"gcd(1, 12) = 1"},  // the number used is shown
      {L"4", L"6", 4, L"4", L"lcm(4, 6) = 12"},
      {L"2147483647", L"2147483646", 4, L"2147483647", L"lcm(2147483647, 2147483646) = 4611686011984936962"},
  };
  for (const auto& p : pairs) {
    w.Edit(TGC_Primzahl::FirstNumber)->SetText(p.a);
    w.Edit(TGC_Primzahl::SecondNumber)->SetText(p.b);
    Click(w, w.Button(p.button));
    EXPECT_EQ(w.Edit(TGC_Primzahl::Result)->GetText(), p.result);
    EXPECT_EQ(w.Edit(TGC_Primzahl::FirstNumber)->GetText(), p.shownA);
  }
  // What the help page says of the fields: the cases above do it.
  EXPECT_NE(HelpPageText(ZELKOR_DATA_DIR, "Primzahl.html")
                .find("an empty field and numbers too small are replaced by the smallest allowed value, which the "
                      "field then shows. Text that is not a whole number (abc, 2.5, 99999999999) is reported."),
            std::string::npos);
  Snapshot(w, L"codetools_primes.png");
}

TEST_F(CodeToolsTest, PrimeToolNamesAMissingTable) {
  UseAppDir(dir);
  TOpenedWithoutItsFile<TGC_Primzahl> opened(owner.get(), L"Primzahl10M.bin");
  auto& [boxes, w] = opened;
  EXPECT_EQ(boxes.boxes[0].flags & MB_ICONHAND, static_cast<UINT>(MB_ICONHAND));
  w.Edit(TGC_Primzahl::FirstNumber)->SetText(L"12");
  w.Edit(TGC_Primzahl::SecondNumber)->SetText(L"18");
  Click(w, w.Button(3));
  EXPECT_EQ(w.Edit(TGC_Primzahl::Result)->GetText(), L"gcd(12, 18) = 6");
  // Every command that needs the table names the missing file again and
  // leaves no old answer standing: no "360 = ToBig".
  for (const auto& [field, input] : {std::pair{TGC_Primzahl::Number, L"7"}, std::pair{TGC_Primzahl::Position, L"3"},
                                     std::pair{TGC_Primzahl::ToFactorize, L"360"}}) {
    boxes.boxes.clear();
    w.Edit(field)->SetText(input);
    Click(w, w.Button(field));
    SCOPED_TRACE(input);
    ExpectOneBoxNaming(boxes, L"Primzahl10M.bin");
    EXPECT_EQ(w.Edit(TGC_Primzahl::Result)->GetText(), L"") << input;
  }
  // 1 needs no table.
  w.Edit(TGC_Primzahl::ToFactorize)->SetText(L"1");
  Click(w, w.Button(2));
  EXPECT_EQ(w.Edit(TGC_Primzahl::Result)->GetText(), L"1 has no prime factors.");
}

}  // namespace
}  // namespace zelkor::test
