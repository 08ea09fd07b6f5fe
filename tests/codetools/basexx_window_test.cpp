// The BaseXX window under Wine, driven through its controls: Base64, Base85
// and Flipp both ways, every byte through the window and back, the typed text
// encoded as typed, and the characters a code has no place for named.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "codes/ascii85.h"
#include "codes/base64.h"
#include "codes/shown_bytes.h"
#include "codes/ui/two_pane_code_tools.h"
#include "framework/character_names.h"
#include "tests/codetools/code_tools_window_fixture.h"

namespace zelkor::test {
namespace {

// -------------------------------------------------------------------- BaseXX

TEST_F(CodeToolsTest, BaseXXEncodesAndDecodesWithEachCodec) {
  TGC_BaseXX w(owner.get());
  EXPECT_EQ(w.Method()->GetItemIndex(), 0);
  const struct {
    int codec;
    const wchar_t* plain;
    const wchar_t* coded;
  } cases[] = {
      {0, L"abc", L"YWJj"},
      {0, L"\u00C4pfel", L"xHBmZWw="},  // Windows-1252 bytes
      {1, L"Hello", L"<~87cURDZ~>"},
      {2, L"ab\r\ncd", L"dc\r\nba"},
      {2, L"a\u03A9\U0001F600\r\n\u2192", L"\u2192\r\n\U0001F600\u03A9a"},  // every character kept
      // Every byte is shown, a control byte as "#" and its code (Python:
      // b"Hi\x00there", b"\x00GC1234"), and Encode takes the shown bytes back.
      {0, L"'Hi'#0'there'", L"SGkAdGhlcmU="},
      {0, L"#0'GC1234'", L"AEdDMTIzNA=="},
      {1, L"'Hi'#0'there'", L"<~88/'GBOu3q~>"},
      {0, L"'''Hi''#0''there'''", L"J0hpJyMwJ3RoZXJlJw=="},  // the text 'Hi'#0'there', quoted once more
  };
  for (const auto& c : cases) {
    Select(w, w.Method(), c.codec);
    w.Upper()->SetText(L"old");
    w.Lower()->SetText(c.coded);
    Click(w, w.DecodeButton());
    EXPECT_EQ(w.Upper()->GetText(), c.plain) << c.coded;
    w.Lower()->SetText(L"old");
    Click(w, w.EncodeButton());
    EXPECT_EQ(w.Lower()->GetText(), c.coded) << c.plain;
  }
  // Texts written otherwise than the encoder writes them (coreutils' base64
  // -d: GC12345, Hello; Python's a85decode of the text without the break).
  const struct {
    int codec;
    const wchar_t* coded;
    const wchar_t* plain;
  } read[] = {
      {0, L"R0MxMjM0NQ", L"GC12345"},
      {0, L"SGVsbG8", L"Hello"},
      {1, L"<~87cURDZ~>\r\n", L"Hello"},
      {1, L"\r\n<~87cURDZ~> ", L"Hello"},
  };
  MessageBoxRecorder boxes;
  for (const auto& c : read) {
    Select(w, w.Method(), c.codec);
    w.Upper()->SetText(L"old");
    w.Lower()->SetText(c.coded);
    Click(w, w.DecodeButton());
    EXPECT_EQ(w.Upper()->GetText(), c.plain) << c.coded;
  }
  EXPECT_TRUE(boxes.boxes.empty());
  const std::string page = HelpPage("BaseXX.html");
  EXPECT_NE(page.find("R0MxMjM0NQ gives GC12345"), std::string::npos);
  EXPECT_NE(page.find("SGkAdGhlcmU= gives &#39;Hi&#39;#0&#39;there&#39;; as long as the field shows this unchanged, "
                      "Encode encodes the decoded bytes again. A text typed or changed is encoded as it stands: #1 "
                      "gives IzE=, not the byte 1."),
            std::string::npos);
  EXPECT_NE(page.find("line breaks and blanks before &lt;~ and after ~&gt; are passed over"), std::string::npos);
  Select(w, w.Method(), 0);
  w.Upper()->SetText(L"Zelkor");
  Click(w, w.EncodeButton());
  Snapshot(w, L"codetools_basexx.png");

  auto again = Reopened(w);
  EXPECT_EQ(again->Upper()->GetText(), L"Zelkor");
  EXPECT_EQ(again->Lower()->GetText(), L"WmVsa29y");
  EXPECT_EQ(again->Method()->GetItemIndex(), 0);
  again->SetValue(2, L"x");
  EXPECT_EQ(again->Method()->GetItemIndex(), 0);
  again->SetValue(2, L"2");
  EXPECT_EQ(again->Method()->GetItemIndex(), 2);
}

// Decode then Encode gives the code back for every byte string: seeded
// random bytes of every value 0 to 255, lengths 0 to 300, decoded into the
// upper field (which shows each byte visibly), the lower field cleared and
// encoded again; the upper field's shown text is not read as typed. The
// window is hidden while it runs: under Wine every change of a field in a
// shown window is copied to the X display (0.05-0.2 s on a busy machine, a
// plain system edit field the same), while the window's own work for one
// Decode or Encode takes about a millisecond.
TEST_F(CodeToolsTest, BaseXXRoundTripsEveryByteThroughTheWindow) {
  MessageBoxRecorder boxes;
  TGC_BaseXX w(owner.get());
  ShowWindow(w.Handle, SW_HIDE);
  std::mt19937 rng(1890);
  size_t emptyCodes = 0;  // boxes of the empty byte strings
  for (int round = 0; round < 300; ++round) {
    std::string bytes(rng() % 301, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    if (round == 0) bytes.clear();
    if (round == 1) {
      for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    }
    const int codec = round % 2;
    SCOPED_TRACE(codec);
    Select(w, w.Method(), codec);
    const std::string coded = codec == 0 ? Base64Encode(bytes) : Base85Encode(bytes);
    if (bytes.empty()) {
      // Nothing to decode or encode: the empty field is named in a box and
      // the other one keeps its text.
      w.Upper()->SetText(L"kept");
      w.Lower()->SetText(L"");
      Click(w, w.DecodeButton());
      ASSERT_EQ(w.Upper()->GetText(), L"kept");
      w.Upper()->SetText(L"");
      w.Lower()->SetText(WideFromAnsi(coded));
      Click(w, w.EncodeButton());
      ASSERT_EQ(AnsiFromWide(w.Lower()->GetText()), coded);
      emptyCodes += 2;
      continue;
    }
    w.Lower()->SetText(WideFromAnsi(coded));
    Click(w, w.DecodeButton());
    ASSERT_EQ(w.Upper()->GetText(), WideFromAnsi(ShowBytes(bytes)));
    w.Lower()->SetText(L"");
    Click(w, w.EncodeButton());
    ASSERT_EQ(AnsiFromWide(w.Lower()->GetText()), coded);
  }
  EXPECT_GT(emptyCodes, 0u);
  EXPECT_EQ(boxes.boxes.size(), emptyCodes);
}

// Encode encodes the text typed: one that is all valid byte notation (a
// puzzle's "#1", a Pascal-style 'a'#10) is encoded character by character, as
// Python's base64.b64encode and a85encode give it. Only what Decode showed,
// unchanged, goes back as its bytes; once changed, or typed over it, it is text.
TEST_F(CodeToolsTest, BaseXXEncodesTheTypedTextAsTyped) {
  MessageBoxRecorder boxes;
  TGC_BaseXX w(owner.get());
  const struct {
    const wchar_t* typed;
    const wchar_t* base64;
    const wchar_t* base85;
  } cases[] = {
      {L"#1", L"IzE=", L"<~,;B~>"},
      {L"#0", L"IzA=", L"<~,;9~>"},
      {L"#7", L"Izc=", L"<~,<#~>"},
      {L"#27", L"IzI3", L"<~,;M1~>"},
      {L"'a'#10", L"J2EnIzEw", L"<~-XeAI0e`~>"},
      {L"'Hi'#0'there'", L"J0hpJyMwJ3RoZXJlJw==", L"<~-V.r!,;:KeBOu3q-N~>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(AnsiFromWide(c.typed));
    for (int codec = 0; codec < 2; ++codec) {
      Select(w, w.Method(), codec);
      w.Upper()->SetText(c.typed);
      Click(w, w.EncodeButton());
      EXPECT_EQ(w.Lower()->GetText(), codec == 0 ? c.base64 : c.base85);
    }
  }
  // Decoded, the byte 1 shows as "#1" and encodes back as the byte; a
  // changed text is the characters typed.
  Select(w, w.Method(), 0);
  w.Lower()->SetText(L"AQ==");
  Click(w, w.DecodeButton());
  EXPECT_EQ(w.Upper()->GetText(), L"#1");
  Click(w, w.EncodeButton());
  EXPECT_EQ(w.Lower()->GetText(), L"AQ==");
  w.Upper()->SetText(L"#1 ");
  Click(w, w.EncodeButton());
  EXPECT_EQ(w.Lower()->GetText(), L"IzEg");
  EXPECT_TRUE(boxes.boxes.empty());
}

// A byte code takes the text as Windows-1252 bytes: a character with no byte
// there is encoded as "?" (3F) after a box naming it, in both languages, as the
// help page says; the codes are Python's base64.b64encode and a85encode of
// those bytes.
TEST_F(CodeToolsTest, BaseXXEncodesACharacterBeyondWindows1252AsAQuestionMarkAfterABox) {
  const struct {
    const wchar_t* typed;
    const wchar_t* named;  // the characters the box names
    const wchar_t* base64;
    const wchar_t* base85;
  } cases[] = {
      {L"\u03A9A", L"\u03A9", L"P0E=", L"<~5=#~>"},
      {L"A\u2192B", L"\u2192", L"QT9C", L"<~5sI[~>"},
  };
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const auto& c : cases) {
      SCOPED_TRACE(AnsiFromWide(c.typed));
      for (int codec = 0; codec < 2; ++codec) {
        MessageBoxRecorder boxes;
        TGC_BaseXX w(owner.get());
        Select(w, w.Method(), codec);
        w.Upper()->SetText(c.typed);
        Click(w, w.EncodeButton());
        EXPECT_EQ(w.Lower()->GetText(), codec == 0 ? c.base64 : c.base85);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, WideFromU16(FormatText(Lingua.GetText(1740), {CharacterNameList(U16FromWide(c.named))})));
      }
    }
    const std::string help = HelpPage("BaseXX.html");
    EXPECT_NE(help.find(language == std::string("english") ? "is encoded as ? (byte 3F); a box names it first"
                                                          : "wird als ? (Byte 3F) kodiert; ein Fenster nennt es vorher"),
              std::string::npos);
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// A coded text with a character the code has no place for is refused in a
// box naming the character and its place; the plain field keeps its text.
// "QUJD*RA==" once decoded to "ABC", 0x01, 0x10 without a word.
TEST_F(CodeToolsTest, BaseXXNamesTheCharacterItCannotDecode) {
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_BaseXX w(owner.get());
    // A visible character in the language's quotation marks, an invisible one in words.
    const bool german = std::string(language) == "germany";
    const auto q = [&](const std::u16string& c) { return german ? u"\u201E" + c + u"\u201C" : u"\"" + c + u"\""; };
    const std::u16string noBreakSpace = german ? u"ein gesch\u00FCtztes Leerzeichen" : u"a no-break space";
    const struct {
      int codec;
      const wchar_t* coded;
      int text;  // 0: decoded without a message
      std::vector<TFormatArg> args;
    } cases[] = {
        {0, L"QUJD*RA==", 1684, {5, q(u"*")}},
        {0, L"QUJD\r\n\u00C4A==", 1684, {7, q(u"\u00C4")}},
        {0, L"=UJD", 1684, {1, q(u"=")}},
        {0, L"SGVsb", 1890, {5, q(u"b")}},           // one character left over holds no byte
        {0, L"QUJD RA== \u00A0", 1684, {11, noBreakSpace}},  // named in words
        {0, L"QUJD\r\nRA==", 0, {}},
        {1, L"<~87cU{RDZ~>", 1685, {7, q(u"{")}},
        {1, L"<~87cURDZz~>", 1685, {10, q(u"z")}},
        {1, L"<~uuuuu~>", 1686, {3}},
        {1, L"<~87cURDZ~>", 0, {}},
        {1, L"<~87cURDZ~>  x", 2022, {14, q(u"x")}},  // the stray character, not the end mark
        {1, L"<~87cURDZ~> A", 2022, {13, q(u"A")}},
        {1, L"<~87cURDZ~> \r\n", 0, {}},
        // A character Windows-1252 cannot hold, named as typed: never a "?",
        // which Base85 would read as a digit ("Hee!\u2122\u00C3" before).
        {1, L"<~87c\u03A9URDZ~>", 1685, {6, q(u"\u03A9")}},
        {1, L"<~87c\u2192URDZ~>", 1685, {6, q(u"\u2192")}},
        {1, L"<~87c\U0001F600URDZ~>", 1685, {6, q(u"\U0001F600")}},
        {1, L"<~87c\u0301URDZ~>", 1685, {6, u"U+0301"}},
        {1, L"<~87c\u200BURDZ~>", 1685, {6, u"U+200B"}},
        {1, L"<~87c\u2003URDZ~>", 1685, {6, u"U+2003"}},
        {1, L"<~87c\u3000URDZ~>", 1685, {6, u"U+3000"}},
        {1, L"<~87cURDZ~>\u03A9", 2022, {12, q(u"\u03A9")}},
        {0, L"SGVs\u03A9bG8=", 1684, {5, q(u"\u03A9")}},
        {0, L"\U0001F600SGVsbG8=", 1684, {1, q(u"\U0001F600")}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(AnsiFromWide(c.coded));
      Select(w, w.Method(), c.codec);
      w.Upper()->SetText(L"kept");
      w.Lower()->SetText(c.coded);
      boxes.boxes.clear();
      Click(w, w.DecodeButton());
      if (c.text == 0) {
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_NE(w.Upper()->GetText(), L"kept");
        continue;
      }
      EXPECT_EQ(w.Upper()->GetText(), L"kept");
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, WideFromU16(FormatText(Lingua.GetText(c.text), c.args)));
      EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONHAND));
    }
  }
}

}  // namespace
}  // namespace zelkor::test
