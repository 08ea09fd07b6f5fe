// The Brainfuck window under Wine, driven through its controls: programs
// generated and run (a run waits on its worker thread), endless runs stopped
// by the button and by closing the window. The long output has a program of
// its own (brainfuck_output_window_test.cpp).
#include "tests/machines/machines_window_support.h"

#include <random>

#include "framework/character_names.h"
#include "tests/framework/typed_outside.h"

namespace zelkor::test {
namespace {


TEST_F(MachinesWindowTest, BrainFuckGeneratesAndRuns) {
  MessageBoxRecorder boxes;
  TGC_BrainFuck w(owner.get());
  EXPECT_EQ(w.RunButton()->GetText(), L"Decode");
  w.TextField()->SetText(L"A");
  Click(w, w.GenerateButton());
  EXPECT_EQ(WithoutLineBreaks(w.ProgramField()->GetText()), L"++++++++++[>++++++<-]>+++++.");
  w.TextField()->SetText(L"");
  RunAndWait(w);
  EXPECT_EQ(w.TextField()->GetText(), L"A");

  Select(w, w.LanguageBox(), 1);
  const std::wstring text = L"Geocaching: N 52 31.123";
  w.TextField()->SetText(text);
  Click(w, w.GenerateButton());
  const std::wstring ook = WithoutLineBreaks(w.ProgramField()->GetText());
  EXPECT_EQ(ook.find_first_not_of(L".!?"), std::wstring::npos);
  EXPECT_EQ(ook.substr(0, 4), L"....");
  w.TextField()->SetText(L"");
  RunAndWait(w);
  EXPECT_EQ(w.TextField()->GetText(), text);

  Select(w, w.LanguageBox(), 0);
  w.ProgramField()->SetText(L",.,.");
  w.InputField()->SetText(L"xy");
  RunAndWait(w);
  EXPECT_EQ(w.TextField()->GetText(), L"xy");
  EXPECT_TRUE(boxes.boxes.empty());
  // No program: nothing runs, the output of the last run stays and the box
  // names the field to fill.
  w.ProgramField()->SetText(L"");
  Click(w, w.RunButton());
  EXPECT_EQ(w.TextField()->GetText(), L"xy");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            L"The field \"Code (bottom)\" holds no text to work on: please type or paste the text there first. "
            L"Nothing was changed.");
  boxes.boxes.clear();

  // An unmatched bracket is named after the run, which went on past it.
  w.ProgramField()->SetText(L"+++[>+<-]]>.");
  RunAndWait(w);
  EXPECT_EQ(w.TextField()->GetText(), L"#3");  // a control byte in a form the field shows
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"The bracket ] at character 10 has no partner; the run went on past it.");

  w.SetValue(3, L"abc");
  EXPECT_EQ(w.LanguageBox()->GetItemIndex(), 0);
  w.SetValue(3, L"1");
  EXPECT_EQ(w.GetValue(3), L"1");
  Select(w, w.LanguageBox(), 0);
  w.TextField()->SetText(L"Hello!");
  Click(w, w.GenerateButton());
  Snapshot(w, L"machines_brainfuck.png");
}

// The program and its input are read as typed: a character Windows-1252
// cannot hold, put at a random place of either, is refused naming it and its
// place (and the input field by its label) in either language, selected, and
// nothing runs. As "?" it was half an Ook! word, or an input byte 63. A
// plain program still prints what it should, and the text to encode keeps
// its box and encodes such a character as "?", as its help says.
TEST_F(MachinesWindowTest, BrainFuckRefusesACharacterItCannotRead) {
  const std::wstring hello =
      L"++++++++[>++++[>++>+++>+++>+<<<<-]>+>+>->>+[<]<-]>>.>---.+++++++..+++.>>.<-.<.+++.------.--------.>>+.";
  std::mt19937 rng(445);
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_BrainFuck w(owner.get());
    for (int round = 0; round < 6; ++round) {
      const int ook = round % 2;
      Select(w, w.LanguageBox(), ook);
      const std::wstring program = WideFromAnsi(ook ? BrainFuckToOok(",[.,]") : std::string(",[.,]"));
      const bool inInput = round % 3 == 2;
      const TTypedOutside typed = WithOutsideCharacter(inInput ? L"Hello" : program, rng);
      SCOPED_TRACE(AnsiFromWide(typed.text));
      boxes.boxes.clear();
      w.ProgramField()->SetText(inInput ? program : typed.text);
      w.InputField()->SetText(inInput ? typed.text : L"Hello");
      w.TextField()->SetText(L"kept");
      RunAndWait(w);
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, inInput ? UnreadableBox(typed, LanguageText(445)) : UnreadableBox(typed));
      EXPECT_TRUE(SelectsTheCharacter(inInput ? w.InputField() : w.ProgramField(), typed));
      EXPECT_EQ(w.TextField()->GetText(), L"kept");
    }
    boxes.boxes.clear();
    Select(w, w.LanguageBox(), 0);
    w.ProgramField()->SetText(hello);
    w.InputField()->SetText(L"");
    RunAndWait(w);
    EXPECT_EQ(w.TextField()->GetText(), L"Hello World!");
    EXPECT_TRUE(boxes.boxes.empty());

    // A character of its own in each language: the box names each only once.
    const std::u16string sign = std::string(language) == "germany" ? u"\u03A9" : u"\u2192";
    w.TextField()->SetText(L"A" + WideFromU16(sign) + L"?");
    Click(w, w.GenerateButton());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, WideFromU16(LanguageFormat(kEngineCharsText, {CharacterNameList(sign)})));
    w.TextField()->SetText(L"");
    RunAndWait(w);
    EXPECT_EQ(w.TextField()->GetText(), L"A??");
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

// After Stop the box says that the run was stopped, in either language, for
// a Brainfuck and an Ook! program alike.
TEST_F(MachinesWindowTest, BrainFuckEndlessRunStoppedByTheButton) {
  for (const auto& [language, ook] : {std::pair{"germany", 0}, std::pair{"english", 0}, std::pair{"germany", 1},
                                      std::pair{"english", 1}}) {
    SCOPED_TRACE(std::string(language) + (ook ? " Ook!" : " Brainfuck"));
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_BrainFuck w(owner.get());
    Select(w, w.LanguageBox(), ook);
    w.ProgramField()->SetText(WideFromAnsi(ook ? BrainFuckToOok("+[>+<]") : std::string("+[>+<]")));
    Click(w, w.RunButton());
    EXPECT_TRUE(w.Running());
    EXPECT_EQ(w.RunButton()->GetText(), LanguageText(960));
    EXPECT_FALSE(IsWindowEnabled(w.GenerateButton()->Handle));
    Pump(100);
    EXPECT_TRUE(w.Running());
    Click(w, w.RunButton());
    ASSERT_TRUE(WaitFor([&] { return !w.Running(); }));
    EXPECT_EQ(w.RunButton()->GetText(), LanguageText(19));
    EXPECT_TRUE(IsWindowEnabled(w.GenerateButton()->Handle));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, LanguageText(1922));
    EXPECT_NE(LanguageText(1922), WideFromU16(kMissingText));
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
  // The help page says so.
  std::ifstream in(kData / "help" / "Brainfuck.html", std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(page.find("After <b>Stop</b> a message says that the run was stopped and how much of the output the "
                      "field shows."),
            std::string::npos);
}

TEST_F(MachinesWindowTest, BrainFuckClosingDuringARunStopsIt) {
  MessageBoxRecorder boxes;
  auto w = std::make_unique<TGC_BrainFuck>(owner.get());
  w->ProgramField()->SetText(L"+[]");
  EXPECT_TRUE(CloseWhenReady(*w, w->RunButton(), w->TextField(), [] { return true; }, [&] { return w->Running(); }).busy);
  w.reset();
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace zelkor::test
