// The letter cipher windows under Wine with a character Windows-1252 cannot
// hold typed into a field. A field read for what it means (a key, a keyword,
// an alphabet, a square, a crib, an ADFGX cipher text) refuses it in a box
// that names it as typed with its place, selects it, and leaves the result
// as it was; the same window with ordinary input still gives the published
// answer. A text pane takes it as "?" after a box naming it, and enciphers
// that "?" exactly as a typed "?", as the tool's help page says.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ciphers/ui/adfgx_dlg.h"
#include "ciphers/ui/affine_dlg.h"
#include "ciphers/ui/caesar_dlg.h"
#include "ciphers/ui/one_time_pad_dlg.h"
#include "ciphers/ui/playfair_dlg.h"
#include "ciphers/ui/rail_fence_dlg.h"
#include "ciphers/ui/vigenere_dlg.h"
#include "framework/character_names.h"
#include "framework/language_message.h"
#include "framework/ui/engine_text.h"
#include "tests/ciphers/cipher_window_fixture.h"
#include "tests/framework/typed_outside.h"

namespace zelkor::test {
namespace {

// Blanks and line breaks left out: the tools group and wrap their output.
std::wstring Compact(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c != L' ' && c != L'\r' && c != L'\n') out += c;
  }
  return out;
}

template <class W>
std::unique_ptr<TMiniAppWindow> Hidden(std::unique_ptr<W> w) {
  // Each field change of a shown window is copied to the X display.
  ShowWindow(w->Handle, SW_HIDE);
  return w;
}

// Each tool with ordinary values in every field, the inputs of a published
// example.

std::unique_ptr<TMiniAppWindow> Affine(TMiniAppWindow* owner) {
  auto w = std::make_unique<TGC_Affine>(owner);
  Select(*w, w->AlphabetList, 0);  // A-Z
  Select(*w, w->MultiplierList, 2);  // 5
  w->AdditiveKeyField->SetText(L"8");
  w->PlainPane()->SetText(L"AFFINECIPHER");
  w->CipherPane()->SetText(L"IHHWVCSWFRCP");
  return Hidden(std::move(w));
}

std::unique_ptr<TMiniAppWindow> Vigenere(TMiniAppWindow* owner) {
  auto w = std::make_unique<TGC_vigenere>(owner);
  w->KeyField->SetText(L"LEMON");
  w->PlainPane()->SetText(L"ATTACKATDAWN");
  w->CipherPane()->SetText(L"LXFOPVEFRNHR");
  return Hidden(std::move(w));
}

std::unique_ptr<TMiniAppWindow> VigenereAscii(TMiniAppWindow* owner) {
  auto w = Vigenere(owner);
  auto& v = static_cast<TGC_vigenere&>(*w);
  Select(v, v.AlphabetList, 1);
  v.PlainPane()->SetText(L"Attack at dawn!");
  return w;
}

std::unique_ptr<TMiniAppWindow> VigenereKeyFinder(TMiniAppWindow* owner) {
  auto w = std::make_unique<TGC_VigenereCode>(owner);
  w->Fields[0]->SetText(L"LXFOPVEFRNHR");
  w->Fields[1]->SetText(L"ATTACKATDAWN");
  return Hidden(std::move(w));
}

std::unique_ptr<TMiniAppWindow> Playfair(TMiniAppWindow* owner) {
  auto w = std::make_unique<TGC_playfair>(owner);
  w->KeywordField->SetText(L"playfair example");
  w->PlainPane()->SetText(L"Hide the gold in the tree stump");
  w->CipherPane()->SetText(L"BMODZBXDNABEKUDMUIXMMOUVIF");
  return Hidden(std::move(w));
}

// The published ADFGVX example: its square given, or built from a keyword
// that holds every cell in the square's order.
constexpr wchar_t kAdfgvxSquare[] = L"NA1C3H\r\n8TB2OM\r\nE5WRPD\r\n4F6G7I\r\n9J0KLQ\r\nSUVXYZ";

std::unique_ptr<TMiniAppWindow> Adfgvx(TMiniAppWindow* owner, bool squareGiven) {
  auto w = std::make_unique<TGC_ADFGX>(owner);
  Select(*w, w->ModeList, 1);
  w->SquareGivenBox->SetChecked(squareGiven);
  w->SquareField->SetText(kAdfgvxSquare);
  w->KeywordField->SetText(L"NA1C3H8TB2OME5WRPD4F6G7I9J0KLQSUVXYZ");
  w->KeyField->SetText(L"privacy");
  w->PlainPane()->SetText(L"ATTACK AT 1200AM");
  w->CipherPane()->SetText(L"DGDDD AGDDG AFADD FDADV DVFAA DVX");
  w->CribField->SetText(L"ATTACK AT");
  return Hidden(std::move(w));
}

std::unique_ptr<TMiniAppWindow> AdfgvxGiven(TMiniAppWindow* owner) { return Adfgvx(owner, true); }
std::unique_ptr<TMiniAppWindow> AdfgvxKeyword(TMiniAppWindow* owner) { return Adfgvx(owner, false); }

// A keyed alphabet: the key's letters, then the rest in order (mode 1).
std::unique_ptr<TMiniAppWindow> Caesar(TMiniAppWindow* owner) {
  auto w = std::make_unique<TGC_rot13>(owner);
  Select(*w, w->AlphabetList, 0);
  Select(*w, w->ModeList, 1);
  w->KeyField->SetText(L"ZEBRAS");
  w->PlainPane()->SetText(L"flee at once. we are discovered!");
  w->CipherPane()->SetText(L"SIAA ZQ LKBA. VA ZOA RFPBLUAOAR!");
  return Hidden(std::move(w));
}

std::unique_ptr<TMiniAppWindow> CaesarRot47(TMiniAppWindow* owner) {
  auto w = std::make_unique<TGC_rot13>(owner);
  Select(*w, w->AlphabetList, 2);
  w->ShiftField->SetText(L"47");
  w->PlainPane()->SetText(L"The Quick Brown Fox");
  w->CipherPane()->SetText(L"%96 \"F:4< qC@H? u@I");
  return Hidden(std::move(w));
}

std::unique_ptr<TMiniAppWindow> RailFence(TMiniAppWindow* owner) {
  auto w = std::make_unique<TGC_Latten>(owner);
  w->RailsField->SetText(L"3");
  w->PlainPane()->SetText(L"WEAREDISCOVERED");
  w->CipherPane()->SetText(L"WRIOREESVEADCED");
  return Hidden(std::move(w));
}

std::unique_ptr<TMiniAppWindow> OneTimePad(TMiniAppWindow* owner) {
  auto w = std::make_unique<TGC_OneTimePad>(owner);
  w->NumberField->SetText(L"0");
  w->TextPane->SetText(L"HELLO");
  w->KeyPane->SetText(L"XMCKL");
  w->ResultPane->SetText(L"EQNVZ");
  return Hidden(std::move(w));
}

using TOpen = std::function<std::unique_ptr<TMiniAppWindow>(TMiniAppWindow*)>;
using TEditOf = std::function<TMiniAppEdit*(TMiniAppWindow&)>;
using TButtonOf = std::function<TMiniAppButton*(TMiniAppWindow&)>;

// A control of the window as its own class.
template <class W, class F>
auto Of(F control) {
  return [control](TMiniAppWindow& w) { return control(static_cast<W&>(w)); };
}
template <class W>
TEditOf PlainOf() {
  return Of<W>([](W& w) { return w.PlainPane(); });
}
template <class W>
TEditOf CipherOf() {
  return Of<W>([](W& w) { return w.CipherPane(); });
}

struct TFieldRow {
  const char* what;
  TOpen open;
  TEditOf field;
  int label;  // the field's label, which the box names; 0: the field has none
  TButtonOf action;
  TEditOf result;
  const wchar_t* expected;  // the result of the ordinary values; nullptr: not checked here
};

// ---------------------------------------------------------------- readers

// The published examples: Affine 5, 8 on AFFINE CIPHER; Vigenère LEMON on
// ATTACK AT DAWN; Playfair PLAYFAIR EXAMPLE on HIDE THE GOLD IN THE TREE
// STUMP; ADFGVX with PRIVACY on ATTACK AT 1200AM; the keyed alphabet ZEBRAS
// on FLEE AT ONCE. WE ARE DISCOVERED!; the one-time pad XMCKL on HELLO
// (A = 0). The key finder gives the key once per place.
std::vector<TFieldRow> ReaderRows() {
  using A = TGC_Affine;
  using V = TGC_vigenere;
  using K = TGC_VigenereCode;
  using P = TGC_playfair;
  using X = TGC_ADFGX;
  using C = TGC_rot13;
  using O = TGC_OneTimePad;
  const auto affineAlphabet = Of<A>([](A& w) { return w.AlphabetField; });
  const auto vigenereKey = Of<V>([](V& w) { return w.KeyField; });
  const auto find = Of<K>([](K& w) { return w.FindButton; });
  const auto found = Of<K>([](K& w) { return w.Fields[2]; });
  const auto keyword = Of<P>([](P& w) { return w.KeywordField; });
  const auto caesarAlphabet = Of<C>([](C& w) { return w.AlphabetField; });
  const auto caesarKey = Of<C>([](C& w) { return w.KeyField; });
  const auto otpKey = Of<O>([](O& w) { return w.KeyPane; });
  return {
      {"affine alphabet, encrypt", Affine, affineAlphabet, 0, Of<A>([](A& w) { return w.EncryptButton; }),
       CipherOf<A>(), L"IHHWVCSWFRCP"},
      {"affine alphabet, decrypt", Affine, affineAlphabet, 0, Of<A>([](A& w) { return w.DecryptButton; }),
       PlainOf<A>(), L"AFFINECIPHER"},
      {"affine alphabet, next key", Affine, affineAlphabet, 0, Of<A>([](A& w) { return w.NextKeyButton; }),
       Of<A>([](A& w) { return w.AdditiveKeyField; }), nullptr},
      {"vigenere key, encrypt", Vigenere, vigenereKey, 68, Of<V>([](V& w) { return w.EncryptButton; }),
       CipherOf<V>(), L"LXFOPVEFRNHR"},
      {"vigenere key, decrypt", Vigenere, vigenereKey, 68, Of<V>([](V& w) { return w.DecryptButton; }),
       PlainOf<V>(), L"ATTACKATDAWN"},
      {"key finder, cipher text", VigenereKeyFinder, Of<K>([](K& w) { return w.Fields[0]; }), 537, find, found,
       L"LEMONLEMONLE"},
      {"key finder, plain text", VigenereKeyFinder, Of<K>([](K& w) { return w.Fields[1]; }), 538, find, found,
       L"LEMONLEMONLE"},
      {"playfair keyword, encrypt", Playfair, keyword, 68, Of<P>([](P& w) { return w.EncryptButton; }),
       CipherOf<P>(), L"BMODZBXDNABEKUDMUIXMMOUVIF"},
      {"playfair keyword, decrypt", Playfair, keyword, 68, Of<P>([](P& w) { return w.DecryptButton; }),
       PlainOf<P>(), L"HIDETHEGOLDINTHETREXESTUMP"},
      {"adfgx keyword, encrypt", AdfgvxKeyword, Of<X>([](X& w) { return w.KeywordField; }), 232,
       Of<X>([](X& w) { return w.EncryptButton; }), CipherOf<X>(), L"DGDDDAGDDGAFADDFDADVDVFAADVX"},
      {"adfgx square, encrypt", AdfgvxGiven, Of<X>([](X& w) { return w.SquareField; }), 0,
       Of<X>([](X& w) { return w.EncryptButton; }), CipherOf<X>(), L"DGDDDAGDDGAFADDFDADVDVFAADVX"},
      {"adfgx key, decrypt", AdfgvxGiven, Of<X>([](X& w) { return w.KeyField; }), 234,
       Of<X>([](X& w) { return w.DecryptButton; }), PlainOf<X>(), L"ATTACKAT1200AM"},
      {"adfgx cipher text, decrypt", AdfgvxGiven, CipherOf<X>(), 0, Of<X>([](X& w) { return w.DecryptButton; }),
       PlainOf<X>(), L"ATTACKAT1200AM"},
      {"adfgx cipher text, search", AdfgvxGiven, CipherOf<X>(), 0, Of<X>([](X& w) { return w.SearchButton; }),
       Of<X>([](X& w) { return w.KeyField; }), nullptr},
      {"adfgx crib, search", AdfgvxGiven, Of<X>([](X& w) { return w.CribField; }), 0,
       Of<X>([](X& w) { return w.SearchButton; }), Of<X>([](X& w) { return w.KeyField; }), nullptr},
      {"caesar alphabet, encrypt", Caesar, caesarAlphabet, 0, Of<C>([](C& w) { return w.EncipherButton; }),
       CipherOf<C>(), L"SIAAZQLKBA.VAZOARFPBLUAOAR!"},
      {"caesar key, encrypt", Caesar, caesarKey, 0, Of<C>([](C& w) { return w.EncipherButton; }), CipherOf<C>(),
       L"SIAAZQLKBA.VAZOARFPBLUAOAR!"},
      // Deciphering makes the marks outside the alphabet blanks.
      {"caesar alphabet, decrypt", Caesar, caesarAlphabet, 0, Of<C>([](C& w) { return w.DecipherButton; }),
       PlainOf<C>(), L"FLEEATONCEWEAREDISCOVERED"},
      {"caesar key, decrypt", Caesar, caesarKey, 0, Of<C>([](C& w) { return w.DecipherButton; }), PlainOf<C>(),
       L"FLEEATONCEWEAREDISCOVERED"},
      {"caesar alphabet, next shift", Caesar, caesarAlphabet, 0, Of<C>([](C& w) { return w.NextShiftButton; }),
       PlainOf<C>(), nullptr},
      {"caesar alphabet, tip", Caesar, caesarAlphabet, 0, Of<C>([](C& w) { return w.GuessButton; }), caesarKey,
       nullptr},
      {"one-time pad key, encrypt", OneTimePad, otpKey, 168, Of<O>([](O& w) { return w.EncryptButton; }),
       Of<O>([](O& w) { return w.ResultPane; }), L"EQNVZ"},
      {"one-time pad key, decrypt", OneTimePad, otpKey, 168, Of<O>([](O& w) { return w.DecryptButton; }),
       Of<O>([](O& w) { return w.TextPane; }), L"HELLO"},
  };
}

// Each field read for its meaning refuses the character at a random place,
// naming it, its place and the field's label, in both languages; the result
// stays, the character is selected. With the field as it was the tool gives
// the published answer, without a box.
TEST_F(CipherWindowsTest, FieldsReadForTheirMeaningRefuseACharacterOutsideWindows1252) {
  std::mt19937 random(1252);
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const TFieldRow& row : ReaderRows()) {
      const std::unique_ptr<TMiniAppWindow> w = row.open(owner.get());
      TMiniAppEdit* field = row.field(*w);
      TMiniAppEdit* result = row.result(*w);
      const std::wstring ordinary = field->GetText();
      ASSERT_FALSE(ordinary.empty()) << row.what;
      const TTypedOutside typed = WithOutsideCharacterInstead(ordinary, random);
      SCOPED_TRACE(std::string(language) + ", " + row.what + ", U+" + std::to_string(typed.code) + " at " +
                   std::to_string(typed.place));

      result->SetText(L"earlier");
      field->SetText(typed.text);
      MessageBoxRecorder boxes;
      Click(*w, row.action(*w));
      EXPECT_EQ(boxes.boxes.size(), 1u);
      if (boxes.boxes.empty()) continue;
      EXPECT_EQ(boxes.boxes[0].text, UnreadableBox(typed, row.label == 0 ? std::wstring() : Text(row.label)));
      EXPECT_EQ(result->GetText(), L"earlier");
      EXPECT_TRUE(SelectsTheCharacter(field, typed));

      if (!row.expected) continue;
      boxes.boxes.clear();
      field->SetText(ordinary);
      Click(*w, row.action(*w));
      EXPECT_TRUE(boxes.boxes.empty());
      EXPECT_EQ(Compact(result->GetText()), row.expected);
    }
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

// ---------------------------------------------------------------- texts

struct TTextRow {
  TFieldRow pane;  // the pane typed into (no label), the button and the result
  const char* help;
  const char *english, *german;  // what the help page says of it
};

std::vector<TTextRow> TextRows() {
  using A = TGC_Affine;
  using V = TGC_vigenere;
  using P = TGC_playfair;
  using X = TGC_ADFGX;
  using C = TGC_rot13;
  using R = TGC_Latten;
  using O = TGC_OneTimePad;
  const char* affineEn = "becomes ?, which is then enciphered like a typed ?: it stays as it is unless the alphabet "
                         "holds ?; a box names it first.";
  const char* affineDe = "wird zu ? und dann wie ein getipptes ? verschl&#252;sselt: es bleibt stehen, au&#223;er das "
                         "Alphabet enth&#228;lt ?; ein Fenster nennt es vorher.";
  const char* vigenereEn = "in a text becomes ?, which is then enciphered like a typed ?: it stays as it is with AZ and "
                           "AZ09 and is a character of the alphabet with ASCII; a box names it first.";
  const char* vigenereDe = "wird im Text zu ? und dann wie ein getipptes ? verschl&#252;sselt: bei AZ und AZ09 bleibt "
                           "es stehen, bei ASCII ist es ein Zeichen des Alphabets; ein Fenster nennt es vorher.";
  const char* playfairEn = "in a text becomes ?, which is then treated like a typed ?: it is dropped like any character "
                           "that is no letter; a box names it first.";
  const char* playfairDe = "wird im Text zu ? und dann wie ein getipptes ? behandelt: es entf&#228;llt wie jedes "
                           "Zeichen, das kein Buchstabe ist; ein Fenster nennt es vorher.";
  const char* caesarEn = "in a text becomes ?, which is then treated like a typed ?: encrypting leaves it as it is and "
                         "decrypting makes it a blank, unless the alphabet holds ? (as Rot47 does); a box names it "
                         "first.";
  const char* caesarDe = "wird im Text zu ? und dann wie ein getipptes ? behandelt: Verschl&#252;sseln l&#228;sst es "
                         "stehen, Entschl&#252;sseln macht es zum Leerzeichen, au&#223;er das Alphabet enth&#228;lt ? "
                         "(wie Rot47); ein Fenster nennt es vorher.";
  const char* railsEn = "becomes ?, which is then dealt out like a typed ?: it takes its turn on the rails like any "
                        "other character; a box names it first.";
  const char* railsDe = "wird zu ? und dann wie ein getipptes ? verteilt: es bekommt wie jedes andere Zeichen seinen "
                        "Platz auf den Latten; ein Fenster nennt es vorher.";
  const char* padEn = "in the text or the result becomes ?, which is then treated like a typed ?: it stays in its "
                      "place like any non-letter; a box names it first.";
  const char* padDe = "wird im Text oder Ergebnis zu ? und dann wie ein getipptes ? behandelt: es bleibt wie jeder "
                      "Nicht-Buchstabe an seiner Stelle; ein Fenster nennt es vorher.";
  // An alphabet that holds "?": the character is enciphered with it.
  const TOpen affineWithMark = [](TMiniAppWindow* owner) {
    auto w = Affine(owner);
    static_cast<A&>(*w).AlphabetField->SetText(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ?");
    return w;
  };
  const auto affineEncrypt = Of<A>([](A& w) { return w.EncryptButton; });
  const auto caesarEncrypt = Of<C>([](C& w) { return w.EncipherButton; });
  const auto otpText = Of<O>([](O& w) { return w.TextPane; });
  const auto otpResult = Of<O>([](O& w) { return w.ResultPane; });
  return {
      {{"affine plain text", Affine, PlainOf<A>(), 0, affineEncrypt, CipherOf<A>(), nullptr}, "Affine.html", affineEn,
       affineDe},
      {{"affine plain text, alphabet with ?", affineWithMark, PlainOf<A>(), 0, affineEncrypt, CipherOf<A>(), nullptr},
       "Affine.html", affineEn, affineDe},
      {{"affine cipher text", affineWithMark, CipherOf<A>(), 0, Of<A>([](A& w) { return w.DecryptButton; }),
        PlainOf<A>(), nullptr},
       "Affine.html", affineEn, affineDe},
      {{"vigenere plain text", Vigenere, PlainOf<V>(), 0, Of<V>([](V& w) { return w.EncryptButton; }), CipherOf<V>(),
        nullptr},
       "Vigenere.html", vigenereEn, vigenereDe},
      {{"vigenere plain text, ASCII", VigenereAscii, PlainOf<V>(), 0, Of<V>([](V& w) { return w.EncryptButton; }),
        CipherOf<V>(), nullptr},
       "Vigenere.html", vigenereEn, vigenereDe},
      {{"vigenere cipher text", Vigenere, CipherOf<V>(), 0, Of<V>([](V& w) { return w.DecryptButton; }), PlainOf<V>(),
        nullptr},
       "Vigenere.html", vigenereEn, vigenereDe},
      {{"playfair plain text", Playfair, PlainOf<P>(), 0, Of<P>([](P& w) { return w.EncryptButton; }), CipherOf<P>(),
        nullptr},
       "Playfair.html", playfairEn, playfairDe},
      {{"playfair cipher text", Playfair, CipherOf<P>(), 0, Of<P>([](P& w) { return w.DecryptButton; }), PlainOf<P>(),
        nullptr},
       "Playfair.html", playfairEn, playfairDe},
      {{"adfgx plain text", AdfgvxGiven, PlainOf<X>(), 0, Of<X>([](X& w) { return w.EncryptButton; }), CipherOf<X>(),
        nullptr},
       "ADFGX.html",
       "in the plain text becomes ?, which is then enciphered like a typed ?: it is dropped like punctuation; a box "
       "names it first.",
       "wird im Klartext zu ? und dann wie ein getipptes ? verschl&#252;sselt: es entf&#228;llt wie ein Satzzeichen; "
       "ein Fenster nennt es vorher."},
      {{"caesar plain text", Caesar, PlainOf<C>(), 0, caesarEncrypt, CipherOf<C>(), nullptr}, "Caesar.html", caesarEn,
       caesarDe},
      {{"caesar plain text, Rot47", CaesarRot47, PlainOf<C>(), 0, caesarEncrypt, CipherOf<C>(), nullptr},
       "Caesar.html", caesarEn, caesarDe},
      {{"caesar cipher text", Caesar, CipherOf<C>(), 0, Of<C>([](C& w) { return w.DecipherButton; }), PlainOf<C>(),
        nullptr},
       "Caesar.html", caesarEn, caesarDe},
      {{"caesar cipher text, tip", Caesar, CipherOf<C>(), 0, Of<C>([](C& w) { return w.GuessButton; }),
        Of<C>([](C& w) { return w.KeyField; }), nullptr},
       "Caesar.html", caesarEn, caesarDe},
      {{"rail fence plain text", RailFence, PlainOf<R>(), 0, Of<R>([](R& w) { return w.EncodeButton; }),
        CipherOf<R>(), L"WRIOREESVEADCED"},
       "Lattenzaun.html", railsEn, railsDe},
      {{"rail fence cipher text", RailFence, CipherOf<R>(), 0, Of<R>([](R& w) { return w.DecodeButton; }),
        PlainOf<R>(), L"WEAREDISCOVERED"},
       "Lattenzaun.html", railsEn, railsDe},
      {{"one-time pad text", OneTimePad, otpText, 0, Of<O>([](O& w) { return w.EncryptButton; }), otpResult, nullptr},
       "OneTimePad.html", padEn, padDe},
      {{"one-time pad result", OneTimePad, otpResult, 0, Of<O>([](O& w) { return w.DecryptButton; }), otpText,
        nullptr},
       "OneTimePad.html", padEn, padDe},
  };
}

// A text pane takes the character at a random place as "?" after a box that
// names it, in both languages, and the result is the one of a "?" typed
// there; each help page says so in both languages.
TEST_F(CipherWindowsTest, TextPanesTakeACharacterOutsideWindows1252AsATypedQuestionMark) {
  std::mt19937 random(8594);
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const TTextRow& text : TextRows()) {
      const TFieldRow& row = text.pane;
      const std::unique_ptr<TMiniAppWindow> w = row.open(owner.get());
      TMiniAppEdit* pane = row.field(*w);
      TMiniAppEdit* result = row.result(*w);
      const std::wstring ordinary = pane->GetText();
      const TTypedOutside typed = WithOutsideCharacterInstead(ordinary, random);
      SCOPED_TRACE(std::string(language) + ", " + row.what + ", U+" + std::to_string(typed.code) + " at " +
                   std::to_string(typed.place));

      // The box naming the character comes first; what follows, a refusal
      // of the text or nothing, is what the typed "?" gives.
      MessageBoxRecorder boxes;
      result->SetText(L"earlier");
      pane->SetText(typed.text);
      Click(*w, row.action(*w));
      if (boxes.boxes.empty()) {
        ADD_FAILURE() << "no box";
        continue;
      }
      EXPECT_EQ(boxes.boxes[0].text, BecomesQuestionMarkBox(typed));
      const std::wstring taken = result->GetText();
      std::vector<std::wstring> after;
      for (size_t k = 1; k < boxes.boxes.size(); ++k) after.push_back(boxes.boxes[k].text);

      boxes.boxes.clear();
      result->SetText(L"earlier");
      pane->SetText(ordinary.substr(0, typed.place - 1) + L"?" + ordinary.substr(typed.place));
      Click(*w, row.action(*w));
      std::vector<std::wstring> fromMark;
      for (const auto& box : boxes.boxes) fromMark.push_back(box.text);
      EXPECT_EQ(after, fromMark);
      EXPECT_EQ(taken, result->GetText());

      if (row.expected) {
        pane->SetText(ordinary);
        Click(*w, row.action(*w));
        EXPECT_EQ(Compact(result->GetText()), row.expected);
      }
      const bool german = std::string(language) == "germany";
      EXPECT_NE(HelpPage(text.help).find(german ? text.german : text.english), std::string::npos);
    }
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

}  // namespace
}  // namespace zelkor::test
