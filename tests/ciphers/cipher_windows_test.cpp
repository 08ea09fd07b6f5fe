// The cipher tool windows under Wine, driven through their controls: fields
// filled by message, buttons pressed, list items picked, outputs read back;
// file choosers answered by the test, message boxes and help pages recorded;
// the remembered values saved and restored as the main window does.
#include <algorithm>
#include <cstring>

#include "app/ui/tool_table.h"
#include "ciphers/chaocipher.h"
#include "ciphers/ui/affine_dlg.h"
#include "ciphers/ui/caesar_dlg.h"
#include "ciphers/ui/chao_dlg.h"
#include "ciphers/ui/playfair_dlg.h"
#include "ciphers/ui/vigenere_dlg.h"
#include "framework/random_service.h"
#include "tests/ciphers/cipher_window_fixture.h"
#include "tests/framework/encoding_files.h"

namespace zelkor::test {
namespace {

// ---------------------------------------------------------------- Caesar

TEST_F(CipherWindowsTest, CaesarShiftsInBothDirections) {
  TGC_rot13 w(owner.get());
  EXPECT_EQ(w.AlphabetField->GetText(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  Select(w, w.AlphabetList, 0);
  w.ShiftField->SetText(L"3");
  w.PlainPane()->SetText(L"ABC");
  Click(w, w.EncipherButton);
  EXPECT_EQ(w.CipherPane()->GetText(), L"XYZ");
  w.DirectionBox->SetChecked(true);
  Click(w, w.EncipherButton);
  EXPECT_EQ(w.CipherPane()->GetText(), L"DEF");
  // The published example; deciphering turns "!" into a blank, which the
  // wrap then drops.
  w.DirectionBox->SetChecked(false);
  w.PlainPane()->SetText(L"Hallo Welt!");
  Click(w, w.EncipherButton);
  EXPECT_EQ(w.CipherPane()->GetText(), L"EXIIL TBIQ!");
  Click(w, w.DecipherButton);
  EXPECT_EQ(Unwrapped(w.PlainPane()), L"HALLO WELT");
  // A negative shift reads as its absolute value and is written back.
  w.ShiftField->SetText(L"-3");
  w.PlainPane()->SetText(L"Hallo Welt!");
  Click(w, w.EncipherButton);
  EXPECT_EQ(w.ShiftField->GetText(), L"3");
  EXPECT_EQ(w.CipherPane()->GetText(), L"EXIIL TBIQ!");
  Snapshot(w, L"cipher_caesar.png");
}

TEST_F(CipherWindowsTest, CaesarNextShiftRunsThroughTheAlphabet) {
  TGC_rot13 w(owner.get());
  w.CipherPane()->SetText(L"KHOOR");
  struct Case {
    const wchar_t* alphabet;
    const wchar_t* shift;
    const wchar_t* next;
  } cases[] = {{L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", L"26", L"1"},
               {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", L"2", L"3"},
               {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", L"26", L"27"},
               {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", L"36", L"1"},
               {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", L"x", L"17"},  // not a number: 16
               {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", L"2147483647", L"1"}};
  for (const Case& c : cases) {
    w.AlphabetField->SetText(c.alphabet);
    w.ShiftField->SetText(c.shift);
    Click(w, w.NextShiftButton);
    EXPECT_EQ(w.ShiftField->GetText(), c.next) << c.alphabet << " " << c.shift;
  }
  // Next shift deciphers with the shift as it stands, whatever the direction box says.
  w.AlphabetField->SetText(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  w.ShiftField->SetText(L"2");
  w.DirectionBox->SetChecked(true);
  Click(w, w.NextShiftButton);
  EXPECT_EQ(Unwrapped(w.PlainPane()), L"NKRRU");
  // Without an alphabet nothing happens.
  MessageBoxRecorder boxes;
  w.AlphabetField->SetText(L"");
  Click(w, w.NextShiftButton);
  EXPECT_EQ(w.ShiftField->GetText(), L"3");
  EXPECT_TRUE(boxes.boxes.empty());
  // A shift that is no 32-bit whole number is refused; the field keeps it.
  w.AlphabetField->SetText(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  w.PlainPane()->SetText(L"kept");
  for (const wchar_t* shift : {L"99999999999", L"2.5", L"1e400"}) {
    w.ShiftField->SetText(shift);
    Click(w, w.NextShiftButton);
    EXPECT_EQ(w.ShiftField->GetText(), shift);
  }
  EXPECT_EQ(w.PlainPane()->GetText(), L"kept");
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_NE(boxes.boxes[0].text.find(Text(20)), std::wstring::npos) << boxes.boxes[0].text;
}

TEST_F(CipherWindowsTest, CaesarModesGuessAndEmptyAlphabet) {
  TGC_rot13 w(owner.get());
  // The reversed alphabet resets the alphabet to A to Z and is its own inverse.
  Select(w, w.ModeList, 8);
  EXPECT_EQ(w.KeyField->GetText(), L"ZYXWVUTSRQPONMLKJIHGFEDCBA");
  EXPECT_EQ(w.AlphabetField->GetText(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  w.PlainPane()->SetText(L"GEOCACHE");
  Click(w, w.EncipherButton);
  EXPECT_EQ(w.CipherPane()->GetText(), L"TVLXZXSV");
  Click(w, w.DecipherButton);
  EXPECT_EQ(Unwrapped(w.PlainPane()), L"GEOCACHE");
  // A keyword filling: the key's letters first, the rest after them.
  Select(w, w.ModeList, 1);
  w.KeyField->SetText(L"geocache");
  w.PlainPane()->SetText(L"ABCDEFGHIJ");
  Click(w, w.EncipherButton);
  EXPECT_EQ(w.CipherPane()->GetText(), L"GEOCAHBDFI");
  // A guess needs a cipher text: on an empty lower pane the typed key and
  // the mode stay, and the box names the pane. On a text it fills the key
  // from the frequencies and picks the mode "own cipher alphabet".
  MessageBoxRecorder boxes;
  w.CipherPane()->SetText(L"");
  Click(w, w.GuessButton);
  EXPECT_EQ(w.KeyField->GetText(), L"geocache");
  EXPECT_EQ(w.ModeList->GetItemIndex(), 1);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            L"The field \"Result (bottom)\" holds no text to work on: please type or paste the text there first. "
            L"Nothing was changed.");
  boxes.boxes.clear();
  w.CipherPane()->SetText(L"EEEEENNNNIIIU");
  Click(w, w.GuessButton);
  const std::wstring key = w.KeyField->GetText();
  ASSERT_EQ(key.size(), 26u);
  EXPECT_EQ(std::wstring({key[4], key[13], key[8], key[20]}), L"ENIU");  // the most frequent first
  EXPECT_EQ(w.ModeList->GetItemIndex(), 7);
  // An empty alphabet is refused with a message.
  w.AlphabetField->SetText(L"");
  for (TMiniAppButton* button : {w.EncipherButton, w.DecipherButton, w.GuessButton}) Click(w, button);
  ASSERT_EQ(boxes.boxes.size(), 3u);
  for (const auto& box : boxes.boxes) EXPECT_EQ(box.text, Text(348));
}

TEST_F(CipherWindowsTest, CaesarRot47ComesBackExactlyAfterReopening) {
  auto w = std::make_unique<TGC_rot13>(owner.get());
  Select(*w, w->AlphabetList, 2);
  EXPECT_EQ(w->AlphabetField->GetText().size(), 94u);
  w->ShiftField->SetText(L"47");
  // ROT47 maps "M" to "|", a character the remembered values must keep.
  w->PlainPane()->SetText(L"Hello, World! Mo");
  Click(*w, w->EncipherButton);
  EXPECT_EQ(w->CipherPane()->GetText(), L"w6==@[ (@C=5P |@");
  w->PlainPane()->SetText(L"line|one\r\nline two");
  w->KeyField->SetText(L"a|b");
  const std::wstring rot47 = w->AlphabetField->GetText();
  auto again = Reopen(*w);
  EXPECT_EQ(again->CipherPane()->GetText(), L"w6==@[ (@C=5P |@");
  EXPECT_EQ(again->PlainPane()->GetText(), L"line|one\r\nline two");
  EXPECT_EQ(again->KeyField->GetText(), L"a|b");
  EXPECT_EQ(again->ShiftField->GetText(), L"47");
  EXPECT_EQ(again->AlphabetList->GetItemIndex(), 2);
  EXPECT_EQ(again->AlphabetField->GetText(), rot47);
}

// What the user typed is kept: "Save result" writes every character (UTF-8
// after a byte-order mark, as the text does not fit Windows-1252), "Load
// text" gives it back, an older Windows-1252 file still loads, and the 8-bit
// cipher says which characters it cannot process before they turn into "?".
TEST_F(CipherWindowsTest, CaesarSaveAndLoadKeepEveryCharacterAndTheCipherSaysWhatItCannotTake) {
  TGC_rot13 w(owner.get());
  MessageBoxRecorder boxes;
  const std::wstring typed = L"\u03A9mega \u010D\u0161\u017E \U0001F600 \u20AC";
  w.CipherPane()->SetText(typed);
  ChooseFile(L"result.txt");
  w.SaveCommand();
  EXPECT_EQ(FileBytes(dir / "result.txt"),
            "\xEF\xBB\xBF\xCE\xA9mega \xC4\x8D\xC5\xA1\xC5\xBE \xF0\x9F\x98\x80 \xE2\x82\xAC\r\n");
  ChooseFile(L"result.txt");
  w.OpenCommand();
  EXPECT_EQ(Unwrapped(w.PlainPane()), typed);
  // A text that fits is written as before, byte for byte, and reads back.
  std::ofstream(dir / "old.txt", std::ios::binary) << "Gr\xFC\xDF" "e \x80\r\n";
  ChooseFile(L"old.txt");
  w.OpenCommand();
  EXPECT_EQ(Unwrapped(w.PlainPane()), L"Gr\u00FC\u00DF" L"e \u20AC");
  EXPECT_TRUE(boxes.boxes.empty());

  w.PlainPane()->SetText(typed);
  Select(w, w.AlphabetList, 0);
  w.ShiftField->SetText(L"3");
  Click(w, w.EncipherButton);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  for (const std::wstring c : {L"\u03A9", L"\u010D", L"\U0001F600"}) {
    EXPECT_NE(boxes.boxes[0].text.find(c), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
  }
  for (const std::wstring c : {L"\u0161", L"\u20AC"}) EXPECT_EQ(boxes.boxes[0].text.find(c), std::wstring::npos);
  EXPECT_EQ(w.PlainPane()->GetText(), typed);  // the user's text stays as typed
  // Once named, the same characters do not bring the box up again.
  Click(w, w.EncipherButton);
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

// Files that are no plain text load as what they are, in either language,
// with the box that says how each was read.
TEST_F(CipherWindowsTest, CaesarLoadsTextsOfMixedEncodingsAndSaysHow) {
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    TGC_rot13 w(owner.get());
    for (const TEncodingFile& file : EncodingFiles()) {
      SCOPED_TRACE(file.name);
      MessageBoxRecorder boxes;
      std::ofstream(dir / file.name, std::ios::binary) << file.bytes;
      ChooseFile(std::wstring(file.name, file.name + std::strlen(file.name)));
      w.OpenCommand();
      std::wstring expected = file.text;
      for (size_t at; (at = expected.find(L"\r\n")) != std::wstring::npos;) expected.replace(at, 2, L" ");
      while (!expected.empty() && expected.back() == L' ') expected.pop_back();
      EXPECT_EQ(Unwrapped(w.PlainPane()), expected);
      const std::wstring box = EncodingFileBox(file, dir / file.name);
      ASSERT_EQ(boxes.boxes.size(), box.empty() ? 0u : 1u);
      if (!box.empty()) EXPECT_EQ(boxes.boxes[0].text, box);
      if (!box.empty()) EXPECT_EQ(boxes.boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    }
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

TEST_F(CipherWindowsTest, CaesarFirstUseAndStoredModesOutOfRange) {
  TGC_rot13 first(owner.get());
  LoadState(first, WideFromU16(Settings.DialogIniFile), first.ClassName());
  EXPECT_EQ(first.ShiftField->GetText(), L"16");
  EXPECT_EQ(first.ModeList->GetItemIndex(), 0);
  EXPECT_EQ(first.AlphabetList->GetItemIndex(), 0);
  // A stored mode of 9 leaves no selection, which acts as the plain shift.
  first.SetValue(4, L"9");
  EXPECT_EQ(first.ModeList->GetItemIndex(), -1);
  first.AlphabetField->SetText(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  first.ShiftField->SetText(L"13");
  first.PlainPane()->SetText(L"URYYB");
  Click(first, first.EncipherButton);
  EXPECT_EQ(first.CipherPane()->GetText(), L"HELLO");
}

// ---------------------------------------------------------------- Vigenere

TEST_F(CipherWindowsTest, VigenereVectorsAndOptions) {
  TGC_vigenere w(owner.get());
  w.KeyField->SetText(L"lemon");
  w.PlainPane()->SetText(L"attack at dawn");
  Click(w, w.EncryptButton);
  EXPECT_EQ(w.CipherPane()->GetText(), L"LXFOPV EF RNHR");
  Click(w, w.DecryptButton);
  EXPECT_EQ(w.PlainPane()->GetText(), L"ATTACK AT DAWN");
  // With the advance box the blanks use key letters too.
  w.AdvanceBox->SetChecked(true);
  w.PlainPane()->SetText(L"attack at dawn");
  Click(w, w.EncryptButton);
  EXPECT_EQ(w.CipherPane()->GetText(), L"LXFOPV MH OEIB");
  w.AdvanceBox->SetChecked(false);
  // Autokey drops what is not in the alphabet.
  w.AutokeyBox->SetChecked(true);
  w.KeyField->SetText(L"QUEENLY");
  w.PlainPane()->SetText(L"Attack at dawn!");
  Click(w, w.EncryptButton);
  EXPECT_EQ(w.CipherPane()->GetText(), L"QNXEPVYTWTWP");
  Click(w, w.DecryptButton);
  EXPECT_EQ(w.PlainPane()->GetText(), L"ATTACKATDAWN");
  // A stored alphabet outside the list leaves it empty: nothing comes out.
  w.SetValue(4, L"3");
  Click(w, w.EncryptButton);
  EXPECT_EQ(w.CipherPane()->GetText(), L"");
  Snapshot(w, L"cipher_vigenere.png");
}

// A key without a character of the chosen alphabet has no shift: it is
// refused with a box naming the key field, and both panes keep their texts.
TEST_F(CipherWindowsTest, VigenereKeyWithoutAlphabetCharacterIsRefused) {
  TGC_vigenere w(owner.get());
  const struct {
    int alphabet;
    const wchar_t* key;
    bool refused;
  } cases[] = {
      {0, L"", true},      {0, L"1234", true},   {0, L"\u00e4\u00f6", true}, {0, L"  -", true},
      {0, L"a1", false},   {2, L"1234", false},  {2, L"-+ ", true},        {1, L"-", false},
      {1, L"", true},      {1, L"\u00e4", true}, {0, L"z", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alphabet << " " << AnsiFromWide(c.key));
    Select(w, w.AlphabetList, c.alphabet);
    w.KeyField->SetText(c.key);
    w.PlainPane()->SetText(L"geocache");
    w.CipherPane()->SetText(L"kept");
    MessageBoxRecorder boxes;
    Click(w, w.EncryptButton);
    if (c.refused) {
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_NE(boxes.boxes[0].text.find(Text(68)), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
      EXPECT_NE(boxes.boxes[0].text.find(Text(1401 + c.alphabet)), std::wstring::npos);
      EXPECT_EQ(w.CipherPane()->GetText(), L"kept");
      Click(w, w.DecryptButton);
      EXPECT_EQ(boxes.boxes.size(), 2u);
      EXPECT_EQ(w.PlainPane()->GetText(), L"geocache");
    } else {
      EXPECT_TRUE(boxes.boxes.empty());
      EXPECT_NE(w.CipherPane()->GetText(), L"kept");
    }
  }
}

TEST_F(CipherWindowsTest, VigenereKeyFinderKeepsItsValues) {
  TGC_vigenere w(owner.get());
  MessageBoxRecorder boxes;
  struct Step {
    const wchar_t* first;
    const wchar_t* second;
    const wchar_t* key;  // after Find
  } steps[] = {
      {L"LXFOPV, EF", L"ATTACK, AT", L"LEMONL__EM"},
      {L"ABC", L"AB", L"LEMONL__EM"},  // 541: the key stays
      {L"A,B", L"A;B", L"LEMONL__EM"},  // 542
  };
  for (const Step& s : steps) {
    RunLater(30, [&] {
      auto* finder = dynamic_cast<TGC_VigenereCode*>(FindWindowByHandle(FindWindowW(L"VigenereCodeDlg", nullptr)));
      ASSERT_NE(finder, nullptr);
      finder->Fields[0]->SetText(s.first);
      finder->Fields[1]->SetText(s.second);
      Click(*finder, finder->FindButton);
      EXPECT_EQ(finder->Fields[2]->GetText(), s.key);
      PostMessageW(finder->Handle, WM_COMMAND, finder->CloseItem->Id, 0);
    });
    w.KeyFinderCommand();
  }
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, Text(541));
  EXPECT_EQ(boxes.boxes[1].text, Text(542));
  // The next opening shows the last texts again.
  std::wstring seen[3];
  RunLater(30, [&] {
    auto* finder = dynamic_cast<TGC_VigenereCode*>(FindWindowByHandle(FindWindowW(L"VigenereCodeDlg", nullptr)));
    ASSERT_NE(finder, nullptr);
    for (int i = 0; i < 3; ++i) seen[i] = finder->Fields[i]->GetText();
    PostMessageW(finder->Handle, WM_CLOSE, 0, 0);
  });
  w.KeyFinderCommand();
  EXPECT_EQ(seen[0], L"A,B");
  EXPECT_EQ(seen[1], L"A;B");
  EXPECT_EQ(seen[2], L"LEMONL__EM");
}

// ---------------------------------------------------------------- affine

TEST_F(CipherWindowsTest, AffineKeysAndTheKeyWalk) {
  TGC_Affine w(owner.get());
  MessageBoxRecorder boxes;
  // First use: nothing selected, no additive key: the key is refused.
  w.PlainPane()->SetText(L"affine cipher");
  Click(w, w.EncryptButton);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(418));
  Select(w, w.AlphabetList, 0);
  EXPECT_EQ(w.AlphabetField->GetText(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  Select(w, w.MultiplierList, 2);  // 5
  w.AdditiveKeyField->SetText(L"8");
  Click(w, w.EncryptButton);
  EXPECT_EQ(w.CipherPane()->GetText(), L"IHHWVC SWFRCP");
  Click(w, w.DecryptButton);
  EXPECT_EQ(w.PlainPane()->GetText(), L"AFFINE CIPHER");
  // Next key: multiplier 5 goes on with 9, and at 26 the next multiplier starts.
  Click(w, w.NextKeyButton);
  EXPECT_EQ(w.AdditiveKeyField->GetText(), L"9");
  w.AdditiveKeyField->SetText(L"26");
  Click(w, w.NextKeyButton);
  EXPECT_EQ(w.MultiplierList->GetText(), L"7");
  EXPECT_EQ(w.AdditiveKeyField->GetText(), L"8");
  // 3 has no inverse modulo 36: refused over A-Z0-9.
  Select(w, w.AlphabetList, 1);
  Select(w, w.MultiplierList, 1);
  w.AdditiveKeyField->SetText(L"4");
  // The refused key changes no field: the box says the shown text is not its answer.
  const std::wstring shownPlain = w.PlainPane()->GetText();
  Click(w, w.DecryptButton);
  EXPECT_EQ(boxes.boxes.back().text, Text(418));
  EXPECT_EQ(w.PlainPane()->GetText(), shownPlain);
  w.PlainPane()->SetText(L"affine cipher");
  const std::wstring shownCipher = w.CipherPane()->GetText();
  Click(w, w.EncryptButton);
  EXPECT_EQ(boxes.boxes.back().text, Text(418));
  EXPECT_EQ(w.CipherPane()->GetText(), shownCipher);
  // An empty key counts as 1 (refused with the multiplier 3, so the field
  // stays empty); a key that is no number or no 32-bit whole number is
  // refused in a box and stays as typed.
  const size_t before = boxes.boxes.size();
  w.AdditiveKeyField->SetText(L"");
  Click(w, w.EncryptButton);
  EXPECT_EQ(w.AdditiveKeyField->GetText(), L"");
  for (const wchar_t* refused : {L"abc", L"99999999999"}) {
    w.AdditiveKeyField->SetText(refused);
    Click(w, w.EncryptButton);
    EXPECT_EQ(w.AdditiveKeyField->GetText(), refused);
  }
  ASSERT_EQ(boxes.boxes.size(), before + 3);
  EXPECT_NE(boxes.boxes.back().text.find(Text(417)), std::wstring::npos) << boxes.boxes.back().text;
  // The end of the walk changes nothing.
  Select(w, w.AlphabetList, 0);
  Select(w, w.MultiplierList, 11);
  w.AdditiveKeyField->SetText(L"26");
  w.PlainPane()->SetText(L"unchanged");
  Click(w, w.NextKeyButton);
  EXPECT_EQ(w.AdditiveKeyField->GetText(), L"26");
  EXPECT_EQ(w.PlainPane()->GetText(), L"unchanged");
  Snapshot(w, L"cipher_affine.png");
}

// ---------------------------------------------------------------- Playfair

TEST_F(CipherWindowsTest, PlayfairPublishedExample) {
  TGC_playfair w(owner.get());
  w.KeywordField->SetText(L"playfair example");
  w.PlainPane()->SetText(L"Hide the gold in the tree stump");
  Click(w, w.EncryptButton);
  EXPECT_EQ(Unwrapped(w.CipherPane()), L"BM OD ZB XD NA BE KU DM UI XM MO UV IF");
  Click(w, w.DecryptButton);
  EXPECT_EQ(Unwrapped(w.PlainPane()), L"HI DE TH EG OL DI NT HE TR EX ES TU MP");
  // A text full of X finishes.
  w.PlainPane()->SetText(std::wstring(2000, L'x'));
  Click(w, w.EncryptButton);
  EXPECT_FALSE(w.CipherPane()->GetText().empty());
  Snapshot(w, L"cipher_playfair.png");
}

// A text whose odd last letter is X, in either language at its screen
// size: the X is padded by Q and that pair is enciphered like the others.
// The square of GEOCACHE, worked out by hand:
//   G E O C A / H B D F I / K L M N P / Q R S T U / V W X Y Z
TEST_F(CipherWindowsTest, PlayfairEnciphersThePairOfAnOddLastX) {
  const struct {
    const char* language;
    platform::DeviceScreenSize screen;
  } settings[] = {{"english", {480, 640}}, {"germany", {240, 320}}};
  for (const auto& setting : settings) {
    SCOPED_TRACE(setting.language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, setting.language);
    platform::SetDeviceScreen(setting.screen);
    TGC_playfair w(owner.get());
    w.KeywordField->SetText(L"GEOCACHE");
    w.PlainPane()->SetText(L"MAGNETIC BOX");
    Click(w, w.EncryptButton);
    EXPECT_EQ(Unwrapped(w.CipherPane()), L"PO CK CR FA DE VS");
    Click(w, w.DecryptButton);
    EXPECT_EQ(Unwrapped(w.PlainPane()), L"MA GN ET IC BO XQ");
    w.DestroyHandle();
  }
}

// Decrypt refuses a cipher text no encipherment gives, naming the pair of
// one letter twice (as typed) or the lone last letter, and changes no pane.
TEST_F(CipherWindowsTest, PlayfairDecryptRefusesACipherTextNoEncipheringGives) {
  const struct {
    const char* language;
    platform::DeviceScreenSize screen;
    const wchar_t* doubledXX;
    const wchar_t* doubledIJ;
    const wchar_t* lone;
  } settings[] = {
      {"english", {480, 640},
       L"The cipher text holds the pair XX (pair 3), one letter twice, which no encipherment gives; "
       L"nothing was deciphered.",
       L"The cipher text holds the pair iJ (pair 2), one letter twice, which no encipherment gives; "
       L"nothing was deciphered.",
       L"The cipher text ends in the lone letter z: its letters do not make whole pairs, as every encipherment "
       L"gives; nothing was deciphered."},
      {"germany", {240, 320},
       L"Der Geheimtext enth\u00e4lt das Paar XX (das 3. Paar) aus zweimal demselben Buchstaben, das keine "
       L"Verschl\u00fcsselung ergibt; es wurde nichts entschl\u00fcsselt.",
       L"Der Geheimtext enth\u00e4lt das Paar iJ (das 2. Paar) aus zweimal demselben Buchstaben, das keine "
       L"Verschl\u00fcsselung ergibt; es wurde nichts entschl\u00fcsselt.",
       L"Der Geheimtext endet mit dem einzelnen Buchstaben z: seine Buchstaben ergeben keine ganzen Paare, wie "
       L"jede Verschl\u00fcsselung sie liefert; es wurde nichts entschl\u00fcsselt."},
  };
  for (const auto& setting : settings) {
    SCOPED_TRACE(setting.language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, setting.language);
    platform::SetDeviceScreen(setting.screen);
    const struct {
      const wchar_t* cipher;
      const wchar_t* box;
    } cases[] = {
        {L"BM OD XX IF", setting.doubledXX},
        {L"bm iJ od", setting.doubledIJ},
        {L"BM OD z", setting.lone},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(AnsiFromWide(c.cipher));
      TGC_playfair w(owner.get());
      w.KeywordField->SetText(L"playfair example");
      w.PlainPane()->SetText(L"unchanged");
      w.CipherPane()->SetText(c.cipher);
      MessageBoxRecorder boxes;
      Click(w, w.DecryptButton);
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, c.box);
      EXPECT_EQ(w.PlainPane()->GetText(), L"unchanged");
      EXPECT_EQ(w.CipherPane()->GetText(), c.cipher);
      EXPECT_EQ(w.KeywordField->GetText(), L"playfair example");
      w.DestroyHandle();
    }
  }
}

// ---------------------------------------------------------------- Chaocipher

TEST_F(CipherWindowsTest, ChaoDefaultsRandomAlphabetsAndReopening) {
  auto w = std::make_unique<TGC_Chao>(owner.get());
  Click(*w, w->EncryptButton);
  EXPECT_EQ(w->CipherPane()->GetText(), L"PNBOOMMIBAOJ");
  // The fields never move: a second press gives the same.
  Click(*w, w->EncryptButton);
  EXPECT_EQ(w->CipherPane()->GetText(), L"PNBOOMMIBAOJ");
  w->PlainPane()->SetText(L"");
  Click(*w, w->DecryptButton);
  EXPECT_EQ(w->PlainPane()->GetText(), L"WISSENSCHAFT");
  // "*" draws from the program's random service.
  auto previous = SetRandomService(std::make_unique<TSeededRandom>(583));
  TSeededRandom same(583);
  Click(*w, w->PlainRandomButton);
  Click(*w, w->CipherRandomButton);
  EXPECT_EQ(AnsiFromWide(w->PlainAlphabetField->GetText()), ChaoRandomAlphabet(same));
  EXPECT_EQ(AnsiFromWide(w->CipherAlphabetField->GetText()), ChaoRandomAlphabet(same));
  SetRandomService(std::move(previous));
  w->PlainPane()->SetText(L"two lines,\r\nKEPT AS THEY ARE");
  Click(*w, w->EncryptButton);
  const std::wstring cipher = w->CipherPane()->GetText();
  EXPECT_EQ(cipher.substr(0, 12), L"two lines,\r\n");
  const std::wstring alphabet = w->PlainAlphabetField->GetText();
  auto again = Reopen(*w);
  EXPECT_EQ(again->CipherPane()->GetText(), cipher);
  EXPECT_EQ(again->PlainAlphabetField->GetText(), alphabet);
  again->PlainPane()->SetText(L"");
  Click(*again, again->DecryptButton);
  EXPECT_EQ(again->PlainPane()->GetText(), L"two lines,\r\nKEPT AS THEY ARE");
  Snapshot(*again, L"cipher_chao.png");
  // An alphabet with a character twice is refused in a box; nothing changes.
  MessageBoxRecorder boxes;
  again->CipherPane()->SetText(L"kept");
  for (TMiniAppEdit* field : {again->PlainAlphabetField, again->CipherAlphabetField}) {
    const std::wstring before = field->GetText();
    field->SetText(L"AAB");
    Click(*again, again->EncryptButton);
    Click(*again, again->DecryptButton);
    field->SetText(before);
  }
  ASSERT_EQ(boxes.boxes.size(), 4u);
  for (const auto& box : boxes.boxes) EXPECT_EQ(box.text, Text(1255));
  EXPECT_EQ(again->CipherPane()->GetText(), L"kept");
  EXPECT_EQ(again->PlainPane()->GetText(), L"two lines,\r\nKEPT AS THEY ARE");
}

// Alphabets that cannot encipher are refused in both directions, in either
// language, with the field at fault focused: an empty one would give the text
// back unchanged, ones of different lengths a cipher that does not decipher.
TEST_F(CipherWindowsTest, ChaoRefusesAlphabetsThatCannotEncipher) {
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    TGC_Chao w(owner.get());
    ShowWindow(w.Handle, SW_SHOW);
    MessageBoxRecorder boxes;
    struct Case {
      const wchar_t* plainAlphabet;
      const wchar_t* cipherAlphabet;
      int text;
      int focused;  // 0 the plain, 1 the cipher alphabet
    } cases[] = {
        {L"", L"GSYEPVLCZKUAHRIWDMTOBXJNQF", 348, 0},
        {L"KDRMWQZAFXJTOYHBLUVGCNSEIP", L"", 348, 1},
        {L"ABCD", L"DC", 1683, 1},
        {L"KDRMWQZAFXJTOYHBLUVGCNSEIP", L"GSYEPVLCZKUAHRIWDMTOBXJNQ", 1683, 1},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(AnsiFromWide(c.plainAlphabet) + " / " + AnsiFromWide(c.cipherAlphabet));
      w.PlainAlphabetField->SetText(c.plainAlphabet);
      w.CipherAlphabetField->SetText(c.cipherAlphabet);
      w.PlainPane()->SetText(L"WISSENSCHAFT");
      w.CipherPane()->SetText(L"CBDA");
      boxes.boxes.clear();
      Click(w, w.EncryptButton);
      Click(w, w.DecryptButton);
      ASSERT_EQ(boxes.boxes.size(), 2u);
      for (const auto& box : boxes.boxes) EXPECT_EQ(box.text, Text(c.text));
      EXPECT_NE(Text(c.text), WideFromU16(kMissingText));
      EXPECT_EQ(w.CipherPane()->GetText(), L"CBDA");
      EXPECT_EQ(w.PlainPane()->GetText(), L"WISSENSCHAFT");
      EXPECT_EQ(GetFocus(), (c.focused == 0 ? w.PlainAlphabetField : w.CipherAlphabetField)->Handle);
    }
  }
}

// ---------------------------------------------------------------- the shared window

TEST_F(CipherWindowsTest, FilesAndClipboardGoThroughThePanes) {
  TGC_playfair w(owner.get());
  MessageBoxRecorder boxes;
  // Open: the file's text wrapped to the pane's width.
  std::string words;
  for (int i = 0; i < 40; ++i) words += "geocache ";
  std::ofstream(dir / "in.txt", std::ios::binary) << "first line\r\n" << words << "\r\n";
  ChooseFile(L"in.txt");
  w.OpenCommand();
  EXPECT_EQ(chooserPrompt, Text(55));
  const std::wstring opened = w.PlainPane()->GetText();
  EXPECT_EQ(opened.substr(0, 20), L"first line geocache ");
  size_t start = 0;
  for (size_t end; (end = opened.find(L"\r\n", start)) != std::wstring::npos; start = end + 2) {
    EXPECT_LT(static_cast<int>(end - start), w.WrapWidth());
  }
  // Paste replaces the upper pane; an empty clipboard leaves it.
  SetClipboardText(L"pasted\ntext");
  w.PasteCommand();
  EXPECT_EQ(w.PlainPane()->GetText(), L"pasted text");
  SetClipboardText(L"  ");
  w.PasteCommand();
  EXPECT_EQ(w.PlainPane()->GetText(), L"pasted text");
  // Save writes the lower pane; no name is an error; copy takes the lower pane.
  w.CipherPane()->SetText(L"AB CD\r\n\xC4|");
  ChooseFile(L"out.txt");
  w.SaveCommand();
  EXPECT_EQ(chooserPrompt, Text(56));
  EXPECT_EQ(FileBytes(dir / "out.txt"), "AB CD\r\n\xC4|\r\n");
  ChooseFile(L"");
  w.SaveCommand();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(207));
  w.CopyCommand();
  EXPECT_EQ(GetClipboardText(w.Handle), L"AB CD\r\n\xC4|");
}

TEST_F(CipherWindowsTest, EveryToolOpensFromItsRowWithItsHelpPage) {
  struct Row {
    const wchar_t* base;
    const wchar_t* windowKey;
    const wchar_t* help;
    int captionText;
  } rows[] = {{L"ROT13", L"Rot13Dlg", L"Caesar.html", 17},
              {L"VIGENERE", L"VigenereDlg", L"Vigenere.html", 63},
              {L"AFFINE", L"AffineDlg", L"Affine.html", 416},
              {L"PLAYFAIR", L"PlayfairDlg", L"Playfair.html", 477},
              {L"CHAO", L"ChaoDlg", L"Chao.html", 583},
              {L"ENIGMA", L"EnigmaDlg", L"Enigma.html", 22},
              {L"ADFGX", L"ADFGXDlg", L"ADFGX.html", 230},
              {L"Latten", L"LattenDlg", L"Lattenzaun.html", 221},
              {L"SOLITAIRE", L"SolitaireDlg", L"Solitaire.html", 301}};
  for (const Row& r : rows) OpenRowWithHelp(r.base, r.windowKey, r.captionText, r.help);
}

}  // namespace
}  // namespace zelkor::test
