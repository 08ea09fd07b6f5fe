// The Enigma, ADFGX, rail fence and card-deck windows under Wine: the
// published messages through the fields, the machine that goes on between
// presses and windows, the key search with its progress, stopped by its
// button and by closing the window, and the remembered values.
#include <functional>
#include <regex>

#include "ciphers/adfgx.h"
#include "ciphers/enigma.h"
#include "ciphers/ui/adfgx_dlg.h"
#include "ciphers/ui/enigma_dlg.h"
#include "ciphers/ui/rail_fence_dlg.h"
#include "ciphers/ui/solitaire_dlg.h"
#include "framework/text_utils.h"
#include "tests/ciphers/cipher_window_fixture.h"

namespace zelkor::test {
namespace {

using CipherMachineWindowsTest = CipherWindowsTest;

// ---------------------------------------------------------------- Enigma

// The first test of the program to touch the machine: it has not been set up.
TEST_F(CipherMachineWindowsTest, EnigmaRefusesBeforeSetUpThenDecipheringBarbarossa) {
  auto w = std::make_unique<TGC_enigma>(owner.get());
  MessageBoxRecorder boxes;
  EXPECT_EQ(w->WheelsField->GetText(), Text(27));
  EXPECT_EQ(w->RingsField->GetText(), Text(28));
  EXPECT_EQ(w->PositionsField->GetText(), Text(29));
  EXPECT_EQ(w->PlugboardField->GetText(), Text(30));
  w->PlainPane()->SetText(L"GEHEIM");
  Click(*w, w->EncryptButton);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(700));
  EXPECT_EQ(w->CipherPane()->GetText(), L"");

  // The defaults are the 1941 message's setting with its message key.
  Click(*w, w->SetupButton);
  EXPECT_EQ(w->WindowLetters->GetText(), L"ABLAA");
  EXPECT_EQ(w->CipherPane()->GetText().substr(0, 17), L"Enigma Walzen: \r\n");
  EXPECT_NE(w->CipherPane()->GetText().find(L"Enigma Steckbrett:\r\n AVBSCGDLFUHZINKMOWRX"), std::wstring::npos);
  // A machine of the test's own, set up alike, tells where the wheels stand.
  TEnigmaMachine reference;
  ASSERT_EQ(reference.Setup("KCEFA", "ABULA", "ABLAA", "AVBSCGDLFUHZINKMOWRX"), kEnigmaOk);
  w->PlainPane()->SetText(L"EDPUD NRGYS ZRCXN\r\nUYTPO MRMBO");
  Click(*w, w->EncryptButton);
  EXPECT_EQ(Unwrapped(w->CipherPane()), L"AUFK LXAB TEIL UNGX VONX KURT I");
  reference.EncryptText(std::string(25, 'A'), false);
  EXPECT_EQ(w->WindowLetters->GetText(), WideFromAnsi(reference.PositionsText()));
  // The machine goes on: the same text again gives something else.
  Click(*w, w->EncryptButton);
  EXPECT_NE(Unwrapped(w->CipherPane()), L"AUFK LXAB TEIL UNGX VONX KURT I");
  reference.EncryptText(std::string(25, 'A'), false);
  const std::wstring letters = WideFromAnsi(reference.PositionsText());
  EXPECT_EQ(w->WindowLetters->GetText(), letters);
  Snapshot(*w, L"cipher_enigma.png");

  // A reopened window goes on where the machine stands, its label shows the
  // remembered letters.
  auto again = Reopen(*w);
  EXPECT_EQ(again->WindowLetters->GetText(), letters);
  again->PlainPane()->SetText(L"A");
  Click(*again, again->EncryptButton);
  reference.EncryptText("A", false);
  EXPECT_EQ(again->WindowLetters->GetText(), WideFromAnsi(reference.PositionsText()));
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(CipherMachineWindowsTest, EnigmaSetUpErrorsKeepTheMachineAndTheFields) {
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    TGC_enigma w(owner.get());
    MessageBoxRecorder boxes;
    w.WheelsField->SetText(L"KBCDA");
    w.RingsField->SetText(L"AAAAA");
    w.PositionsField->SetText(L"AAAAA");
    w.PlugboardField->SetText(L"");
    Click(w, w.SetupButton);
    const std::wstring report = w.CipherPane()->GetText();
    EXPECT_NE(report.find(L" -- unbenutzt --"), std::wstring::npos);
    struct Case {
      const wchar_t *wheels, *rings, *positions, *plugs;
      int text;
    } cases[] = {{L"KBCDAAA", L"AAAAAAA", L"AAAAA", L"", 33},
                 {L"KBCDA", L"AAAA", L"AAAAA", L"", 34},
                 {L"KBCDA", L"AAAAA", L"AAAAA", L"ABC", 35},
                 {L"KBCDA", L"AAAAA", L"AAAAA", L"A1", 701},
                 // A letter too many refused in the rings and the start
                 // positions alike (a character that is no letter is named
                 // with its field and place below).
                 {L"KBCDA", L"AAAAAA", L"AAAAA", L"", 34},
                 {L"KBCDA", L"AAAAA", L"AAAAAXYZ", L"", 38},
                 // Machines that cannot encipher: all four fields empty, no
                 // reflector in front, reflectors as rotors, no entry wheel last.
                 {L"", L"", L"", L"", 1680},
                 {L"KA", L"AA", L"AA", L"", 1680},
                 {L"BCDA", L"AAAA", L"AAAA", L"", 1681},
                 {L"KKKKA", L"AAAAA", L"AAAAA", L"", 1682},
                 {L"KKCDA", L"AAAAA", L"AAAAA", L"", 1682},
                 {L"KBCD", L"AAAA", L"AAAA", L"", 1920},
                 {L"KBC", L"AAA", L"AAA", L"", 1920}};
    for (const Case& c : cases) {
      w.WheelsField->SetText(c.wheels);
      w.RingsField->SetText(c.rings);
      w.PositionsField->SetText(c.positions);
      w.PlugboardField->SetText(c.plugs);
      Click(w, w.SetupButton);
      ASSERT_FALSE(boxes.boxes.empty());
      EXPECT_EQ(boxes.boxes.back().text, Text(c.text)) << c.wheels << " " << c.rings << " " << c.positions << " " << c.plugs;
      EXPECT_EQ(w.CipherPane()->GetText(), report);
      EXPECT_EQ(w.WindowLetters->GetText(), L"AAAAA");
      EXPECT_NE(boxes.boxes.back().text, WideFromU16(kMissingText));
    }
    // A character among the wheels, rings or start positions that is no
    // letter is named with its place and field (a blank, a tab, a no-break
    // space in words, any other invisible one by its code), an unknown wheel
    // code as itself with its place.
    const bool german = std::string(language) == "germany";
    const std::wstring rule = L": wheels, rings and start positions are letters A to Z written without blanks.";
    const std::wstring regel = L": Walzen, Ringe und Startpositionen sind Buchstaben A bis Z ohne Leerzeichen.";
    struct Named {
      const wchar_t *wheels, *rings, *positions;
      std::wstring english, german;
    } named[] = {
        {L"KBC DA", L"AAAAA", L"AAAAA", L"The field \"Wheels\" holds a blank at character 4" + rule,
         L"Das Feld \u201EWalzen\u201C enth\u00E4lt ein Leerzeichen an Stelle 4" + regel},
        {L"KBCDA ", L"AAAAA", L"AAAAA", L"The field \"Wheels\" holds a blank at character 6" + rule,
         L"Das Feld \u201EWalzen\u201C enth\u00E4lt ein Leerzeichen an Stelle 6" + regel},
        {L"KBCDA", L"AAAAA", L"AA AA", L"The field \"Start\" holds a blank at character 3" + rule,
         L"Das Feld \u201EStart\u201C enth\u00E4lt ein Leerzeichen an Stelle 3" + regel},
        {L"KB\tCDA", L"AAAAA", L"AAAAA", L"The field \"Wheels\" holds a tab at character 3" + rule,
         L"Das Feld \u201EWalzen\u201C enth\u00E4lt ein Tabulatorzeichen an Stelle 3" + regel},
        {L"\u00A0KBCDA", L"AAAAA", L"AAAAA", L"The field \"Wheels\" holds a no-break space at character 1" + rule,
         L"Das Feld \u201EWalzen\u201C enth\u00E4lt ein gesch\u00FCtztes Leerzeichen an Stelle 1" + regel},
        {L"KBCDA", L"AAAA\u00A0A", L"AAAAA", L"The field \"Rings\" holds a no-break space at character 5" + rule,
         L"Das Feld \u201ERinge\u201C enth\u00E4lt ein gesch\u00FCtztes Leerzeichen an Stelle 5" + regel},
        {L"KBCDA", L"AAAAA", L"AA\tAA", L"The field \"Start\" holds a tab at character 3" + rule,
         L"Das Feld \u201EStart\u201C enth\u00E4lt ein Tabulatorzeichen an Stelle 3" + regel},
        {L"KBCDA", L"AA1AA", L"AAAAA", L"The field \"Rings\" holds \"1\" at character 3" + rule,
         L"Das Feld \u201ERinge\u201C enth\u00E4lt \u201E1\u201C an Stelle 3" + regel},
        {L"KBCDA", L"AAAA1", L"AAAAA", L"The field \"Rings\" holds \"1\" at character 5" + rule,
         L"Das Feld \u201ERinge\u201C enth\u00E4lt \u201E1\u201C an Stelle 5" + regel},
        // One Windows-1252 lacks cannot be read at all.
        {L"KB\u200BCDA", L"AAAAA", L"AAAAA",
         L"U+200B at position 3 in the field \"Wheels\" cannot be read: this tool reads only the characters of "
         L"Windows-1252.",
         L"U+200B an Stelle 3 im Feld \u201EWalzen\u201C kann nicht gelesen werden: Dieses Werkzeug liest nur die "
         L"Zeichen von Windows-1252."},
        {L"KBWDA", L"AAAAA", L"AAAAA", L"Unknown wheel \"W\" at character 3: the wheel codes are A to V.",
         L"Unbekannte Walze \u201EW\u201C bei Zeichen 3: die Walzen hei\u00DFen A bis V."},
    };
    for (const Named& c : named) {
      w.WheelsField->SetText(c.wheels);
      w.RingsField->SetText(c.rings);
      w.PositionsField->SetText(c.positions);
      w.PlugboardField->SetText(L"");
      Click(w, w.SetupButton);
      ASSERT_FALSE(boxes.boxes.empty());
      EXPECT_EQ(boxes.boxes.back().text, german ? c.german : c.english) << c.wheels << " " << c.rings << " " << c.positions;
      EXPECT_EQ(w.CipherPane()->GetText(), report);
    }
    w.PositionsField->SetText(L"");
    w.WheelsField->SetText(L"KBCDA");
    w.RingsField->SetText(L"AAAAA");
    w.PlugboardField->SetText(L"");
    Click(w, w.SetupButton);
    EXPECT_EQ(boxes.boxes.back().text, Text(38));
    // The help page states the rules the set-up keeps.
    const std::string page = HelpPage("Enigma.html");
    for (const char* sentence : {"an entry wheel (A, M or R) last and nowhere else",
                                 "exactly one letter A to Z per wheel, the reflector and entry wheel included; a "
                                 "missing or extra letter is reported",
                                 "hinten eine Eintrittswalze (A, M oder R) und sonst keine"}) {
      EXPECT_NE(page.find(sentence), std::string::npos) << sentence;
    }
    // The machine is still the one set up last: the published result.
    w.PlainPane()->SetText(L"aaaaa");
    Click(w, w.EncryptButton);
    EXPECT_EQ(w.CipherPane()->GetText(), L"BDZG O");
    // With all four fields empty the machine is still the one set up last.
    for (TMiniAppEdit* field : {w.WheelsField, w.RingsField, w.PositionsField, w.PlugboardField}) field->SetText(L"");
    Click(w, w.SetupButton);
    EXPECT_EQ(boxes.boxes.back().text, Text(1680));
    Click(w, w.EncryptButton);
    TEnigmaMachine reference;
    ASSERT_EQ(reference.Setup("KBCDA", "AAAAA", "AAAAA", ""), kEnigmaOk);
    reference.EncryptText("AAAAA", false);
    EXPECT_EQ(w.CipherPane()->GetText(), WideFromAnsi(reference.EncryptText("AAAAA", true)));
  }
}

TEST_F(CipherMachineWindowsTest, EnigmaSeparatorLetter) {
  TGC_enigma w(owner.get());
  w.WheelsField->SetText(L"KBCDA");
  w.RingsField->SetText(L"AAAAA");
  w.PositionsField->SetText(L"AAAAA");
  w.PlugboardField->SetText(L"");
  Click(w, w.SetupButton);
  w.PlainPane()->SetText(L"GEOCACHE X FINDEN X HEUTE");
  Click(w, w.EncryptButton);
  const std::wstring cipher = Unwrapped(w.CipherPane());
  // Deciphered with X as the separator: split into the words again.
  Click(w, w.SetupButton);
  w.PlainPane()->SetText(cipher);
  w.SeparatorField->SetText(L" X ");
  Click(w, w.EncryptButton);
  EXPECT_EQ(Unwrapped(w.CipherPane()), L"GEOCACHE X FINDEN X HEUTE");
  // A blank separator is no separator; a lower-case one only ungroups.
  for (const wchar_t* sep : {L" ", L"x"}) {
    Click(w, w.SetupButton);
    w.SeparatorField->SetText(sep);
    Click(w, w.EncryptButton);
    EXPECT_EQ(Unwrapped(w.CipherPane()), *sep == L' ' ? L"GEOC ACHE XFIN DENX HEUT E" : L"GEOCACHEXFINDENXHEUTE");
  }
}

// ---------------------------------------------------------------- ADFGX

constexpr wchar_t kPublishedSquare[] = L"NA1C3H\r\n8TB2OM\r\nE5WRPD\r\n4F6G7I\r\n9J0KLQ\r\nSUVXYZ";

TEST_F(CipherMachineWindowsTest, AdfgxPublishedExampleAndSquares) {
  TGC_ADFGX w(owner.get());
  EXPECT_EQ(w.ModeList->GetItemIndex(), 1);
  w.SquareGivenBox->SetChecked(true);
  w.SquareField->SetText(kPublishedSquare);
  w.KeyField->SetText(L"privacy");
  w.PlainPane()->SetText(L"ATTACK AT 1200AM");
  Click(w, w.EncryptButton);
  EXPECT_EQ(Unwrapped(w.CipherPane()), L"DGDDD AGDDG AFADD FDADV DVFAA DVX");
  w.PlainPane()->SetText(L"");
  Click(w, w.DecryptButton);
  EXPECT_EQ(Unwrapped(w.PlainPane()), L"ATTAC KAT12 00AM");
  EXPECT_EQ(w.SquareField->GetText(), kPublishedSquare);
  // Without the tick the keyword builds the square, shown in its field.
  w.SquareGivenBox->SetChecked(false);
  Select(w, w.ModeList, 0);
  w.KeywordField->SetText(L"geocache");
  Click(w, w.EncryptButton);
  EXPECT_EQ(w.SquareField->GetText(), L"GEOCA\r\nHZYXW\r\nVUTSR\r\nQPNML\r\nKIFDB");
  // Example and random squares tick the box and empty the keyword; the
  // typed keyword goes only after Yes to the question naming it.
  {
    MessageBoxRecorder boxes({IDYES});
    Click(w, w.ExampleButton);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find(Text(232)), std::wstring::npos);
  }
  EXPECT_EQ(w.SquareField->GetText(), L"MEKQA\r\nTZCHO\r\nWLFXR\r\nBNUGY\r\nSDVIP");
  EXPECT_TRUE(w.SquareGivenBox->GetChecked());
  EXPECT_EQ(w.KeywordField->GetText(), L"");
  Select(w, w.ModeList, 1);
  Click(w, w.RandomButton);
  EXPECT_EQ(RemoveLineBreaks(AnsiFromWide(w.SquareField->GetText())).size(), 36u);
  // A mode stored as no number selects ADFGX.
  w.SetValue(5, L"x");
  EXPECT_EQ(w.ModeList->GetItemIndex(), 0);
  Snapshot(w, L"cipher_adfgx.png");
}

// The cipher text of a message enciphered with PRIVACY.
std::wstring PrivacyCipher() {
  std::string square = AnsiFromWide(kPublishedSquare);
  return WideFromAnsi(AdfgxEncrypt(AdfgxSetup(1, "", true, square, "PRIVACY"),
                                   "ATTACK AT 1200AM THE BRIDGE NEAR THE MILL IS THE TARGET"));
}

TEST_F(CipherMachineWindowsTest, AdfgxSearchFindsTheKeyAndGoesOnAfterIt) {
  TGC_ADFGX w(owner.get());
  w.CipherPane()->SetText(PrivacyCipher());
  w.CribField->SetText(L"Attack at 1200 am, the bridge");
  w.KeywordField->SetText(L"old");
  Click(w, w.SearchButton);
  EXPECT_EQ(w.StatusLabel->GetText(), L"OK");
  EXPECT_EQ(w.KeyField->GetText(), L"DECFABG");
  EXPECT_EQ(w.KeywordField->GetText(), L"");
  EXPECT_TRUE(w.SquareGivenBox->GetChecked());
  const std::wstring square = w.SquareField->GetText();
  EXPECT_NE(square.find(L'.'), std::wstring::npos);
  EXPECT_EQ(Unwrapped(w.PlainPane()).substr(0, 23), L"ATTAC KAT12 00AMT HEBRI");
  // Example square: the search starts again from three letters.
  w.CribField->SetText(L"");
  Click(w, w.ExampleButton);
  Click(w, w.SearchButton);
  EXPECT_EQ(w.KeyField->GetText(), L"ABC");
  Click(w, w.SearchButton);
  EXPECT_EQ(w.KeyField->GetText(), L"ACB");
  EXPECT_EQ(w.StatusLabel->GetText(), L"OK");
}

// The key search runs until it is stopped, by its button or by closing the
// window (refused while the search runs: it stops first, then the window
// closes). Either way it shows its progress while it runs, ends with "Stop"
// and leaves what the user typed; after the button it goes on where it
// stopped.
TEST_F(CipherMachineWindowsTest, AdfgxSearchShowsProgressAndStopsOnItsButtonOrOnClosing) {
  for (const bool byClosing : {false, true}) {
    SCOPED_TRACE(byClosing ? "closing the window" : "its button");
    auto w = std::make_unique<TGC_ADFGX>(owner.get());
    // A crib that fits no key: the search would run through all lengths.
    w->CipherPane()->SetText(L"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    w->CribField->SetText(L"ABCDEFGHIJKLMNOP");
    w->KeyField->SetText(L"DECFABG");
    w->KeywordField->SetText(L"WORD");
    std::vector<std::wstring> statuses;
    bool closeRefused = false;
    std::function<void()> watch = [&] {
      statuses.push_back(w->StatusLabel->GetText());
      if (statuses.size() < 5) {
        RunLater(40, watch);
      } else if (byClosing) {
        closeRefused = SendMessageW(w->Handle, WM_CLOSE, 0, 0) == 0 && w->Searching();
      } else {
        Snapshot(*w, L"cipher_adfgx_search.png");
        Click(*w, w->SearchButton);  // the second press stops it
      }
    };
    if (byClosing) {
      RunLater(1, [&] {
        RunLater(40, watch);
        Click(*w, w->SearchButton);
      });
      w->ShowModal();
      EXPECT_TRUE(closeRefused);
    } else {
      ShowWindow(w->Handle, SW_SHOW);
      RunLater(40, watch);
      Click(*w, w->SearchButton);
    }
    EXPECT_FALSE(w->Searching());
    EXPECT_EQ(w->StatusLabel->GetText(), L"Stop");
    ASSERT_EQ(statuses.size(), 5u);
    const std::wregex progress(L"([3-9]|1[01])/11");
    for (const std::wstring& s : statuses) EXPECT_TRUE(std::regex_match(s, progress)) << AnsiFromWide(s);
    // A stopped search leaves what the user typed.
    EXPECT_EQ(w->KeyField->GetText(), L"DECFABG");
    EXPECT_EQ(w->KeywordField->GetText(), L"WORD");
    EXPECT_FALSE(w->SquareGivenBox->GetChecked());
    if (byClosing) continue;
    // It goes on from where it stopped.
    const std::string stoppedAt = w->KeySearch().Key();
    EXPECT_FALSE(stoppedAt.empty());
    RunLater(30, [&] { Click(*w, w->SearchButton); });
    Click(*w, w->SearchButton);
    EXPECT_EQ(w->StatusLabel->GetText(), L"Stop");
    EXPECT_GE(w->KeySearch().Key().size(), stoppedAt.size());
    EXPECT_EQ(w->KeyField->GetText(), L"DECFABG");
  }
}

TEST_F(CipherMachineWindowsTest, AdfgxFailedSearchLeavesTheKey) {
  TGC_ADFGX w(owner.get());
  // Both pairs of the cipher fall into one cell, which cannot hold both crib
  // letters: no key of 3 to 11 letters fits.
  w.CipherPane()->SetText(L"AAAA");
  w.CribField->SetText(L"AB");
  w.KeyField->SetText(L"DECFABG");
  Click(w, w.SearchButton);
  EXPECT_EQ(w.StatusLabel->GetText(), L"Error");
  EXPECT_EQ(w.KeyField->GetText(), L"DECFABG");
}

TEST_F(CipherMachineWindowsTest, AdfgxValuesComeBack) {
  auto w = std::make_unique<TGC_ADFGX>(owner.get());
  w->PlainPane()->SetText(L"plain");
  w->KeywordField->SetText(L"kw");
  w->KeyField->SetText(L"KEY");
  w->CipherPane()->SetText(L"AD|FG");
  w->SquareField->SetText(L"ABC\r\nDEF");
  Select(*w, w->ModeList, 0);
  w->SquareGivenBox->SetChecked(true);
  w->CribField->SetText(L"crib");
  auto again = Reopen(*w);
  EXPECT_EQ(again->PlainPane()->GetText(), L"plain");
  EXPECT_EQ(again->KeywordField->GetText(), L"kw");
  EXPECT_EQ(again->KeyField->GetText(), L"KEY");
  EXPECT_EQ(again->CipherPane()->GetText(), L"AD|FG");
  EXPECT_EQ(again->SquareField->GetText(), L"ABC\r\nDEF");
  EXPECT_EQ(again->ModeList->GetItemIndex(), 0);
  EXPECT_TRUE(again->SquareGivenBox->GetChecked());
  EXPECT_EQ(again->CribField->GetText(), L"crib");
  // The tool's own settings file entries.
  ChooseFile(L"adfgx.ini");
  again->SaveValuesCommand();
  EXPECT_EQ(chooserPrompt, Text(237));
  again->KeyField->SetText(L"");
  ChooseFile(L"adfgx.ini");
  again->LoadValuesCommand();
  EXPECT_EQ(again->KeyField->GetText(), L"KEY");
}

// ---------------------------------------------------------------- rail fence

TEST_F(CipherMachineWindowsTest, RailFenceBothWaysAndItsRails) {
  auto w = std::make_unique<TGC_Latten>(owner.get());
  MessageBoxRecorder boxes;
  w->RailsField->SetText(L"2");
  w->PlainPane()->SetText(L"geo cache");
  Click(*w, w->EncodeButton);
  EXPECT_EQ(w->CipherPane()->GetText(), L"GOAHECCE");
  w->PlainPane()->SetText(L"");
  Click(*w, w->DecodeButton);
  EXPECT_EQ(w->PlainPane()->GetText(), L"GEOCACHE");
  // Empty: five rails, shown; long results are cut to the pane width.
  w->RailsField->SetText(L"");
  w->PlainPane()->SetText(std::wstring(200, L'a') + L"bcdef");
  Click(*w, w->EncodeButton);
  const std::wstring cipher = w->CipherPane()->GetText();
  EXPECT_EQ(cipher.substr(0, 4), L"AAAA");
  EXPECT_EQ(w->RailsField->GetText(), L"5");
  EXPECT_EQ(cipher.find(L"\r\n"), static_cast<size_t>(w->WrapWidth()));
  Click(*w, w->DecodeButton);
  std::wstring decoded = w->PlainPane()->GetText();
  std::erase(decoded, L'\r');
  std::erase(decoded, L'\n');
  EXPECT_EQ(decoded, std::wstring(200, L'A') + L"BCDEF");
  // Fewer than one rail, or a typo, is refused; the panes stay.
  for (const wchar_t* rails : {L"3x", L"five", L"0", L"-3"}) {
    w->RailsField->SetText(rails);
    Click(*w, w->EncodeButton);
    EXPECT_EQ(w->CipherPane()->GetText(), cipher) << rails;
  }
  ASSERT_EQ(boxes.boxes.size(), 4u);
  EXPECT_EQ(boxes.boxes[2].text, Text(702));
  // The help page says what the field does: empty is five rails, shown; a
  // text that is no number is refused like too few rails.
  const std::string page = HelpPage("Lattenzaun.html");
  EXPECT_NE(page.find("An empty field counts as five rails, and the field then shows 5; a text that is no whole "
                      "number, and fewer than one rail, report an error."),
            std::string::npos);
  EXPECT_EQ(page.find("without a number counts as five"), std::string::npos);
  Snapshot(*w, L"cipher_rail_fence.png");
  auto again = Reopen(*w);
  EXPECT_EQ(again->RailsField->GetText(), L"-3");
  EXPECT_EQ(again->CipherPane()->GetText(), cipher);
}

// ---------------------------------------------------------------- card deck

TEST_F(CipherMachineWindowsTest, SolitaireVectorsAndDeckLists) {
  auto w = std::make_unique<TGC_solitaire>(owner.get());
  MessageBoxRecorder boxes;
  w->PlainPane()->SetText(L"aaaaa aaaaa");
  Click(*w, w->EncryptButton);
  EXPECT_EQ(Unwrapped(w->CipherPane()), L"EXKYI ZSGEH");
  w->KeyField->SetText(L"cryptonomicon");
  w->PlainPane()->SetText(L"Solitaire");
  Click(*w, w->EncryptButton);
  EXPECT_EQ(Unwrapped(w->CipherPane()), L"KIRAK SFJAN");
  Click(*w, w->DecryptButton);
  EXPECT_EQ(Unwrapped(w->PlainPane()), L"SOLIT AIREX");
  // A card list: lower case and line breaks are fine; a bad one says so.
  w->KeyField->SetText(L"k3,\r\nk2");
  Click(*w, w->EncryptButton);
  EXPECT_TRUE(boxes.boxes.empty());
  const std::wstring cipher = w->CipherPane()->GetText();
  w->KeyField->SetText(L"K3,K3");
  Click(*w, w->EncryptButton);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(703));
  EXPECT_EQ(w->CipherPane()->GetText(), cipher);
  EXPECT_EQ(w->GetValueCount(), 4);
  EXPECT_EQ(w->GetValue(3), L"");
  Snapshot(*w, L"cipher_solitaire.png");
  auto again = Reopen(*w);
  EXPECT_EQ(again->KeyField->GetText(), L"K3,K3");
  EXPECT_EQ(again->CipherPane()->GetText(), cipher);
}

}  // namespace
}  // namespace zelkor::test
