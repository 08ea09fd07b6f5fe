// The Chaocipher, card-deck, Kenny, Enigma and noise windows with characters
// Windows-1252 cannot hold typed in, in both languages. A field read for what
// it means (alphabet, key, symbols, search word, a code to decode, wheels,
// rings, start, plugs, split letter, marker, steps, alphabet, noise) refuses
// such a character with its place and field before anything else is said or
// changed; a text pane names it in a warning box and then takes it as "?",
// treated as a typed "?" is, as the help page says. Ordinary input still
// gives the published answers.
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ciphers/kenny.h"
#include "ciphers/ui/chao_dlg.h"
#include "ciphers/ui/enigma_dlg.h"
#include "ciphers/ui/kenny_dlg.h"
#include "ciphers/ui/noise_dlg.h"
#include "ciphers/ui/solitaire_dlg.h"
#include "framework/character_names.h"
#include "framework/safe_format.h"
#include "tests/ciphers/cipher_window_fixture.h"
#include "tests/framework/typed_outside.h"

namespace zelkor::test {
namespace {

using CipherTyped8BitWindowsTest = CipherWindowsTest;

// The text with "?" where the character stood: what the panes take it as.
std::wstring AsQuestionMark(const std::wstring& text, size_t index) {
  return text.substr(0, index) + L"?" + text.substr(index);
}

// The refusal: language text 2165 naming the field, 2162 for a field without
// a label, and the steps' own 2160 (a field of bytes in literal notation).
std::wstring Refusal(int text, const TTypedOutside& typed, const std::wstring& field) {
  if (text != 2160) return UnreadableBox(typed, text == 2162 ? std::wstring() : field);
  const auto place = static_cast<int64_t>(typed.place);
  return WideFromU16(FormatText(Lingua.GetText(2160), {place, CharacterName(typed.code), U16FromWide(field)}));
}

// A field read for what it means, and a command that reads it.
struct TReader {
  const char* what;
  TMiniAppEdit* field;
  const wchar_t* english;  // the field's name in the box; nullptr: no label
  const wchar_t* german;
  std::function<void()> press;
  int text = 2165;  // 2162 where there is no label
};

// Each field in turn, the others ordinary, gets a character Windows-1252
// cannot hold at a random place: the command shows one error box, the
// refusal naming the character, its place and the field, selects the
// character in the field and changes nothing the window shows (`shown`).
void ExpectEachRefused(const std::vector<TReader>& readers, const std::function<std::wstring()>& shown, bool german,
                       std::mt19937& random) {
  for (const TReader& r : readers) {
    SCOPED_TRACE(r.what);
    const std::wstring ordinary = r.field->GetText();
    const TTypedOutside typed = WithOutsideCharacter(ordinary, random);
    SCOPED_TRACE(typed.place);
    SCOPED_TRACE(static_cast<unsigned>(typed.code));
    r.field->SetText(typed.text);
    const std::wstring before = shown();
    MessageBoxRecorder boxes;
    r.press();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    const int text = r.english ? r.text : 2162;
    EXPECT_EQ(boxes.boxes[0].text, Refusal(text, typed, r.english ? (german ? r.german : r.english) : L""));
    EXPECT_EQ(boxes.boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(r.field->GetText(), typed.text);
    if (text != 2160) EXPECT_TRUE(SelectsTheCharacter(r.field, typed));
    r.field->SetText(ordinary);
  }
}

// The help page of the tool holds the sentence in the language's section.
void ExpectHelpSays(const char* page, bool german, const std::string& english, const std::string& deutsch) {
  const std::string help = HelpPage(page);
  const size_t section = help.find("<h2 id=\"en\">");
  ASSERT_NE(section, std::string::npos);
  const size_t at = help.find(german ? deutsch : english);
  ASSERT_NE(at, std::string::npos) << page;
  EXPECT_EQ(at > section, !german) << page;
}

std::wstring NoBlanks(std::wstring text) {
  std::erase_if(text, [](wchar_t c) { return c == L' ' || c == L'\r' || c == L'\n'; });
  return text;
}

constexpr const char* kLanguages[] = {"germany", "english"};

// ---------------------------------------------------------------- Chaocipher

// Byrne's alphabets and the example of Rubin's description of the machine.
constexpr wchar_t kChaoPlainAlphabet[] = L"PTLNBQDEOYSFAVZKGJRIHWXUMC";
constexpr wchar_t kChaoCipherAlphabet[] = L"HXUCZVAMDSLKPEFJRIGTWOBNYQ";
constexpr wchar_t kChaoPlain[] = L"WELLDONEISBETTERTHANWELLSAID";
constexpr wchar_t kChaoCipher[] = L"OAHQHCNYNXTSZJRRHJBYHQKSOUJY";

TEST_F(CipherTyped8BitWindowsTest, ChaocipherReadsItsAlphabetsAsTyped) {
  std::mt19937 random(583);
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    const bool german = language == std::string("germany");
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    TGC_Chao w(owner.get());
    w.PlainAlphabetField->SetText(kChaoPlainAlphabet);
    w.CipherAlphabetField->SetText(kChaoCipherAlphabet);
    w.PlainPane()->SetText(kChaoPlain);
    w.CipherPane()->SetText(L"untouched");
    auto encipher = [&] { Click(w, w.EncryptButton); };
    auto decipher = [&] { Click(w, w.DecryptButton); };
    ExpectEachRefused({{"plain alphabet, encipher", w.PlainAlphabetField, nullptr, nullptr, encipher},
                       {"cipher alphabet, encipher", w.CipherAlphabetField, nullptr, nullptr, encipher},
                       {"plain alphabet, decipher", w.PlainAlphabetField, nullptr, nullptr, decipher},
                       {"cipher alphabet, decipher", w.CipherAlphabetField, nullptr, nullptr, decipher}},
                      [&] { return w.PlainPane()->GetText() + L"|" + w.CipherPane()->GetText(); }, german, random);

    MessageBoxRecorder boxes;
    Click(w, w.EncryptButton);
    EXPECT_EQ(w.CipherPane()->GetText(), kChaoCipher);
    Click(w, w.DecryptButton);
    EXPECT_EQ(w.PlainPane()->GetText(), kChaoPlain);
    EXPECT_TRUE(boxes.boxes.empty());

    // In the panes the character is a "?", which no alphabet here holds: it
    // stays and moves nothing, both ways.
    const TTypedOutside plain = WithOutsideCharacter(kChaoPlain, random);
    w.PlainPane()->SetText(plain.text);
    Click(w, w.EncryptButton);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, BecomesQuestionMarkBox(plain));
    EXPECT_EQ(w.CipherPane()->GetText(), AsQuestionMark(kChaoCipher, plain.place - 1));
    const TTypedOutside cipher = WithOutsideCharacter(kChaoCipher, random);
    w.CipherPane()->SetText(cipher.text);
    Click(w, w.DecryptButton);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, BecomesQuestionMarkBox(cipher));
    EXPECT_EQ(w.PlainPane()->GetText(), AsQuestionMark(kChaoPlain, cipher.place - 1));
    ExpectHelpSays("Chao.html", german,
                   "becomes ?, which is then enciphered like a typed ?: it stays and moves nothing, unless an alphabet "
                   "holds ?; a box names it first.",
                   "zu ? und dann wie ein getipptes ? verschl&#252;sselt: Es bleibt stehen und bewegt nichts, "
                   "au&#223;er ein Alphabet enth&#228;lt ?; ein Fenster nennt es vorher.");
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

// ---------------------------------------------------------------- card deck

// The published test vector of the key "FOO".
constexpr wchar_t kSolitairePlain[] = L"AAAAAAAAAAAAAAA";
constexpr wchar_t kSolitaireCipher[] = L"ITHZU JIWGR FARMW";

TEST_F(CipherTyped8BitWindowsTest, SolitaireReadsItsKeyAsTyped) {
  std::mt19937 random(301);
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    const bool german = language == std::string("germany");
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    TGC_solitaire w(owner.get());
    w.KeyField->SetText(L"FOO");
    w.PlainPane()->SetText(kSolitairePlain);
    w.CipherPane()->SetText(kSolitaireCipher);
    ExpectEachRefused({{"key, encipher", w.KeyField, L"Key", L"Schl\u00FCssel", [&] { Click(w, w.EncryptButton); }},
                       {"key, decipher", w.KeyField, L"Key", L"Schl\u00FCssel", [&] { Click(w, w.DecryptButton); }}},
                      [&] { return w.PlainPane()->GetText() + L"|" + w.CipherPane()->GetText(); }, german, random);

    MessageBoxRecorder boxes;
    w.KeyField->SetText(L"foo");
    Click(w, w.EncryptButton);
    EXPECT_EQ(Unwrapped(w.CipherPane()), kSolitaireCipher);
    Click(w, w.DecryptButton);
    EXPECT_EQ(Unwrapped(w.PlainPane()), L"AAAAA AAAAA AAAAA");
    EXPECT_TRUE(boxes.boxes.empty());

    // In the panes the "?" is dropped like every character but A to Z.
    const TTypedOutside plain = WithOutsideCharacter(kSolitairePlain, random);
    w.PlainPane()->SetText(plain.text);
    Click(w, w.EncryptButton);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, BecomesQuestionMarkBox(plain));
    EXPECT_EQ(Unwrapped(w.CipherPane()), kSolitaireCipher);
    const TTypedOutside cipher = WithOutsideCharacter(kSolitaireCipher, random);
    w.CipherPane()->SetText(cipher.text);
    Click(w, w.DecryptButton);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, BecomesQuestionMarkBox(cipher));
    EXPECT_EQ(Unwrapped(w.PlainPane()), L"AAAAA AAAAA AAAAA");
    ExpectHelpSays("Solitaire.html", german,
                   "in the text becomes ?, which is then dropped like a typed ? (only A to Z count); a box names it "
                   "first.",
                   "wird im Text zu ? und f&#228;llt dann wie ein getipptes ? weg (nur A bis Z z&#228;hlen); ein "
                   "Fenster nennt es vorher.");
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

// ---------------------------------------------------------------- Kenny

// The letter table as the code is published: the letter's number (A = 0)
// in base 3 with the symbols M, P, F; a capital gives a capital first symbol.
std::wstring KennyReference(const std::wstring& text) {
  std::wstring code;
  for (wchar_t c : text) {
    const bool capital = c >= L'A' && c <= L'Z';
    const int n = (capital ? c - L'A' : c - L'a');
    const wchar_t symbols[] = L"mpf";
    std::wstring triplet = {symbols[n / 9], symbols[n / 3 % 3], symbols[n % 3]};
    if (capital) triplet[0] = static_cast<wchar_t>(triplet[0] - L'a' + L'A');
    code += triplet;
  }
  return code;
}

TEST_F(CipherTyped8BitWindowsTest, KennyReadsSymbolsSearchWordAndCodeAsTyped) {
  std::mt19937 random(467);
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    const bool german = language == std::string("germany");
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    TGC_Abalon w(owner.get());
    ShowWindow(w.Handle, SW_SHOW);
    std::vector<bool> sounds;
    w.SearchSound = [&](bool found) { sounds.push_back(found); };
    const std::wstring code = KennyReference(L"KENNY");
    w.CipherPane()->SetText(code);
    w.PlainPane()->SetText(L"untouched");
    w.SearchWordField->SetText(L"KENNY");
    // A tap on the first symbol of B's cell.
    const RECT cell = w.CellRect(1);
    const int symbolWidth = (cell.right - cell.left) / 5;
    auto tap = [&] {
      SendMessageW(w.TablePanel->Handle, WM_LBUTTONDOWN, MK_LBUTTON,
                   MAKELPARAM(cell.left + 2 * symbolWidth + symbolWidth / 2, (cell.top + cell.bottom) / 2));
    };
    auto decode = [&] { Click(w, w.DecodeButton); };
    std::vector<TReader> readers;
    for (TMiniAppEdit* symbol : w.SymbolFields) {
      readers.push_back({"symbol, decode", symbol, L"Symbols", L"Symbole", decode});
      readers.push_back({"symbol, build", symbol, L"Symbols", L"Symbole", [&] { Click(w, w.FromSymbolsButton); }});
      readers.push_back({"symbol, random", symbol, L"Symbols", L"Symbole", [&] { Click(w, w.RandomButton); }});
      readers.push_back({"symbol, tap", symbol, L"Symbols", L"Symbole", tap});
    }
    readers.push_back({"code, decode", w.CipherPane(), nullptr, nullptr, decode});
    readers.push_back({"code, solve", w.CipherPane(), nullptr, nullptr, [&] { Click(w, w.SolveButton); }});
    readers.push_back({"code, search", w.CipherPane(), nullptr, nullptr, [&] { Click(w, w.SearchButton); }});
    readers.push_back({"code, tap", w.CipherPane(), nullptr, nullptr, tap});
    readers.push_back({"search word", w.SearchWordField, nullptr, nullptr, [&] { Click(w, w.SearchButton); }});
    ExpectEachRefused(readers,
                      [&] {
                        return w.PlainPane()->GetText() + L"|" + WideFromAnsi(KennyCodesText(w.Table())) + L"|" +
                               std::to_wstring(w.SearchStart());
                      },
                      german, random);
    EXPECT_TRUE(sounds.empty());

    MessageBoxRecorder boxes;
    Click(w, w.DecodeButton);
    EXPECT_EQ(w.PlainPane()->GetText(), L"KENNY");
    w.PlainPane()->SetText(L"Kenny");
    Click(w, w.EncodeButton);
    EXPECT_EQ(NoBlanks(w.CipherPane()->GetText()), KennyReference(L"Kenny"));
    // The word search finds the word in a cleared table.
    Click(w, w.ClearButton);
    w.CipherPane()->SetText(code);
    Click(w, w.SearchButton);
    EXPECT_EQ(sounds, std::vector<bool>{true});
    EXPECT_EQ(w.PlainPane()->GetText(), L"KENNY");
    EXPECT_TRUE(boxes.boxes.empty());

    // The upper text's "?" stays with the letter table, as a typed one does.
    Click(w, w.LetterTableButton);
    const TTypedOutside plain = WithOutsideCharacter(L"Geocache", random);
    w.PlainPane()->SetText(plain.text);
    Click(w, w.EncodeButton);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, BecomesQuestionMarkBox(plain));
    const std::wstring geocache = L"Geocache";
    EXPECT_EQ(NoBlanks(w.CipherPane()->GetText()), KennyReference(geocache.substr(0, plain.place - 1)) + L"?" +
                                                       KennyReference(geocache.substr(plain.place - 1)));
    ExpectHelpSays("KennysCode.html", german,
                   "becomes ?, which is then encoded like a typed ?: it stays with the letter table and is left out "
                   "with the symbol table; a box names it first.",
                   "zu ? und dann wie ein getipptes ? kodiert: Mit der Buchstabentabelle bleibt es stehen, mit der "
                   "Symboltabelle f&#228;llt es weg; ein Fenster nennt es vorher.");
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

// With the symbol table the "?" is left out: A is &#181;&#181;&#181; there.
TEST_F(CipherTyped8BitWindowsTest, KennySymbolTableLeavesTheQuestionMarkOut) {
  std::mt19937 random(473);
  TGC_Abalon w(owner.get());
  Click(w, w.SymbolTableButton);
  MessageBoxRecorder boxes;
  const TTypedOutside plain = WithOutsideCharacter(L"A", random);
  w.PlainPane()->SetText(plain.text);
  Click(w, w.EncodeButton);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, BecomesQuestionMarkBox(plain));
  EXPECT_EQ(w.CipherPane()->GetText(), L"\u00B5\u00B5\u00B5");
}

// ---------------------------------------------------------------- Enigma

// The 1941 message (the window's defaults) and Enigma I's test vector.
constexpr wchar_t kBarbarossaCipher[] = L"EDPUD NRGYS ZRCXN\r\nUYTPO MRMBO";
constexpr wchar_t kBarbarossaPlain[] = L"AUFK LXAB TEIL UNGX VONX KURT I";

TEST_F(CipherTyped8BitWindowsTest, EnigmaReadsItsSettingsAsTyped) {
  std::mt19937 random(22);
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    const bool german = language == std::string("germany");
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    TGC_enigma w(owner.get());
    MessageBoxRecorder boxes;
    Click(w, w.SetupButton);
    w.PlainPane()->SetText(kBarbarossaCipher);
    w.SeparatorField->SetText(L"X");
    auto setUp = [&] { Click(w, w.SetupButton); };
    ExpectEachRefused({{"wheels", w.WheelsField, L"Wheels", L"Walzen", setUp},
                       {"rings", w.RingsField, L"Rings", L"Ringe", setUp},
                       {"start", w.PositionsField, L"Start", L"Start", setUp},
                       {"plugs", w.PlugboardField, L"Plugs", L"Stecker", setUp},
                       // Refused before the machine steps.
                       {"split", w.SeparatorField, L"Split", L"Trenner", [&] { Click(w, w.EncryptButton); }}},
                      [&] { return w.CipherPane()->GetText() + L"|" + w.WindowLetters->GetText(); }, german, random);

    w.SeparatorField->SetText(L"");
    Click(w, w.SetupButton);
    Click(w, w.EncryptButton);
    EXPECT_EQ(Unwrapped(w.CipherPane()), kBarbarossaPlain);
    w.WheelsField->SetText(L"KBCDA");
    w.RingsField->SetText(L"AAAAA");
    w.PositionsField->SetText(L"AAAAA");
    w.PlugboardField->SetText(L"");
    Click(w, w.SetupButton);
    w.PlainPane()->SetText(L"AAAAA");
    Click(w, w.EncryptButton);
    EXPECT_EQ(Unwrapped(w.CipherPane()), L"BDZG O");
    EXPECT_TRUE(boxes.boxes.empty());

    // The text's "?" is dropped like any character that is no letter.
    w.WheelsField->SetText(Text(27));
    w.RingsField->SetText(Text(28));
    w.PositionsField->SetText(Text(29));
    w.PlugboardField->SetText(Text(30));
    Click(w, w.SetupButton);
    const TTypedOutside typed = WithOutsideCharacter(kBarbarossaCipher, random);
    w.PlainPane()->SetText(typed.text);
    Click(w, w.EncryptButton);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, BecomesQuestionMarkBox(typed));
    EXPECT_EQ(Unwrapped(w.CipherPane()), kBarbarossaPlain);
    ExpectHelpSays("Enigma.html", german,
                   "in the text becomes ?, which is then dropped like a typed ?; a box names it first.",
                   "wird im Text zu ? und f&#228;llt dann wie ein getipptes ? weg; ein Fenster nennt es vorher.");
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

// ---------------------------------------------------------------- noise

std::wstring GroupedByFive(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); i += 5) out += (i ? L" " : L"") + text.substr(i, 5);
  return out;
}

// The text hidden in noise of the alphabet and found again among the lines.
bool FoundAgain(TGC_Rauschen& w, const std::wstring& hidden) {
  Click(w, w.HideButton);
  w.TextPane->SetText(L"");
  Click(w, w.ExtractButton);
  return (L"\r\n" + w.TextPane->GetText()).find(L"\r\n" + GroupedByFive(hidden) + L"\r\n") != std::wstring::npos;
}

TEST_F(CipherTyped8BitWindowsTest, NoiseReadsMarkerStepsAlphabetAndNoiseAsTyped) {
  std::mt19937 random(381);
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    const bool german = language == std::string("germany");
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    TGC_Rauschen w(owner.get());
    Select(w, w.AlphabetList, 1);
    // Marker QX, a step of 2: the marked text QX HI QX at every other place.
    w.MarkerField->SetText(L"QX");
    w.KeyField->SetText(L"2");
    w.NoisePane->SetText(L"QAXAH AIAQA XA");
    w.TextPane->SetText(L"HI");
    auto hide = [&] { Click(w, w.HideButton); };
    auto extract = [&] { Click(w, w.ExtractButton); };
    auto spacing = [&] { Click(w, w.CorrelationButton); };
    ExpectEachRefused({{"marker, hide", w.MarkerField, L"Marker", L"Marke", hide},
                       {"steps, hide", w.KeyField, L"Steps", L"Schritte", hide, 2160},
                       {"alphabet, hide", w.AlphabetField, L"Alphabet", L"Alphabet", hide},
                       {"marker, extract", w.MarkerField, L"Marker", L"Marke", extract},
                       {"steps, extract", w.KeyField, L"Steps", L"Schritte", extract, 2160},
                       {"alphabet, extract", w.AlphabetField, L"Alphabet", L"Alphabet", extract},
                       {"noise, extract", w.NoisePane, nullptr, nullptr, extract},
                       {"marker, spacing", w.MarkerField, L"Marker", L"Marke", spacing},
                       {"alphabet, spacing", w.AlphabetField, L"Alphabet", L"Alphabet", spacing},
                       {"noise, spacing", w.NoisePane, nullptr, nullptr, spacing}},
                      [&] { return w.TextPane->GetText() + L"|" + w.NoisePane->GetText(); }, german, random);

    MessageBoxRecorder boxes;
    Click(w, w.ExtractButton);
    EXPECT_EQ(w.TextPane->GetText().substr(0, 4), L"HI\r\n");
    w.NoisePane->SetText(L"GXEX\r\nOXP");
    w.MarkerField->SetText(L"GEO");
    Click(w, w.CorrelationButton);
    EXPECT_EQ(w.TextPane->GetText(), L"GEOP 2 1\r\n");
    w.MarkerField->SetText(L"QX");
    w.KeyField->SetText(L"3 5 7");
    w.TextPane->SetText(L"GEOCACHING");
    EXPECT_TRUE(FoundAgain(w, L"GEOCACHING"));
    EXPECT_TRUE(boxes.boxes.empty());

    // The text's "?" is left out, as the alphabet does not hold it.
    const TTypedOutside typed = WithOutsideCharacter(L"GEOCACHE", random);
    w.TextPane->SetText(typed.text);
    EXPECT_TRUE(FoundAgain(w, L"GEOCACHE"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, BecomesQuestionMarkBox(typed));
    ExpectHelpSays("Korrelation.html", german,
                   "becomes ?, which is then hidden like a typed ?: it is left out unless the alphabet holds ?; a box "
                   "names it first.",
                   "zu ? und dann wie ein getipptes ? versteckt: Es f&#228;llt weg, au&#223;er das Alphabet enth&#228;lt "
                   "?; ein Fenster nennt es vorher.");
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

// An alphabet that holds "?" hides the text's "?" as it hides a typed one.
TEST_F(CipherTyped8BitWindowsTest, NoiseHidesTheQuestionMarkWhereTheAlphabetHoldsIt) {
  std::mt19937 random(384);
  TGC_Rauschen w(owner.get());
  w.AlphabetField->SetText(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ?");
  w.MarkerField->SetText(L"QX");
  w.KeyField->SetText(L"3 5 7");
  MessageBoxRecorder boxes;
  const TTypedOutside typed = WithOutsideCharacter(L"GEOCACHE", random);
  w.TextPane->SetText(typed.text);
  EXPECT_TRUE(FoundAgain(w, AsQuestionMark(L"GEOCACHE", typed.place - 1)));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, BecomesQuestionMarkBox(typed));
}

}  // namespace
}  // namespace zelkor::test
