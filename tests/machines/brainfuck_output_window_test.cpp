// The Brainfuck window under Wine with a long output: a million bytes go
// into the field piece by piece while the window answers, and Stop or
// closing ends the filling. A program of its own: filling the field with the
// whole output takes Wine's edit field most of a minute.
#include "tests/machines/machines_window_support.h"

namespace zelkor::test {
namespace {

// "+[.]" prints byte 1 until the output is full: the million bytes go into
// the field piece by piece, each as "#1", and the window answers all the
// while: its button reads Stop and stops the filling, and the box then says
// that it was stopped and how much the field shows (not that the cap ended
// the run, as if all were there); closing closes.
TEST_F(MachinesWindowTest, BrainFuckLongOutputKeepsTheWindowAnswering) {
  struct StopSeen {
    std::wstring box;
    size_t signs;  // of the field, line breaks aside
  };
  std::vector<StopSeen> stops;
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_BrainFuck w(owner.get());
    w.ProgramField()->SetText(L"+[.]");
    Click(w, w.RunButton());
    // The million bytes take the field a hundred pieces and more, one per
    // timer message: Stop, pressed from the first timer message after the
    // first piece, comes while they go in.
    bool stopped = false;
    WhenReady([&] { return GetWindowTextLengthW(w.TextField()->Handle) > 0; },
              [&] {
                EXPECT_TRUE(w.Running());
                EXPECT_EQ(w.RunButton()->GetText(), LanguageText(960));
                EXPECT_LT(GetWindowTextLengthW(w.TextField()->Handle), 1000000);  // far from the whole
                EXPECT_EQ(w.TextField()->GetText().substr(0, 6), L"#1#1#1");
                Click(w, w.RunButton());
                stopped = true;
              });
    ASSERT_TRUE(WaitFor([&] { return stopped; }));
    EXPECT_FALSE(w.Running());
    EXPECT_EQ(w.RunButton()->GetText(), LanguageText(19));
    const int shown = GetWindowTextLengthW(w.TextField()->Handle);
    Pump(50);
    EXPECT_EQ(GetWindowTextLengthW(w.TextField()->Handle), shown);  // no piece came after Stop
    ASSERT_EQ(boxes.boxes.size(), 1u);
    stops.push_back({boxes.boxes[0].text, WithoutLineBreaks(w.TextField()->GetText()).size()});
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);

  // Left to itself the whole output arrives.
  MessageBoxRecorder boxes;
  TGC_BrainFuck w(owner.get());
  w.ProgramField()->SetText(L"+[.]");
  RunAndWait(w);
  const std::wstring whole = w.TextField()->GetText();
  EXPECT_EQ(WithoutLineBreaks(whole), [] {
    std::wstring all;
    for (int i = 0; i < 1000000; ++i) all += L"#1";
    return all;
  }());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"The output reached 1000000 characters; the run was ended there.");
  // What the stopped ones said: the part shown of that whole, counted in the
  // output's characters (a million bytes of 1, each shown as "#1"), not in
  // the field's, whose line breaks are no output.
  const int64_t total = 1000000;
  for (size_t i = 0; i < stops.size(); ++i) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, i == 0 ? "germany" : "english");
    const int64_t printed = stops[i].signs / 2;
    EXPECT_EQ(stops[i].box, WideFromU16(LanguageFormat(1921, {printed, total, printed * 100 / total})));
    EXPECT_NE(stops[i].box.find(i == 0 ? L"Angehalten" : L"Stopped"), std::wstring::npos);
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);

  // A printable output the same: one character of the field per byte.
  {
    MessageBoxRecorder letters;
    TGC_BrainFuck a(owner.get());
    a.ProgramField()->SetText(L"+++++++[>+++++++++<-]>++[.]");  // "A" until the output is full
    Click(a, a.RunButton());
    bool stopped = false;
    WhenReady([&] { return GetWindowTextLengthW(a.TextField()->Handle) > 0; },
              [&] {
                Click(a, a.RunButton());
                stopped = true;
              });
    ASSERT_TRUE(WaitFor([&] { return stopped; }));
    const std::wstring field = WithoutLineBreaks(a.TextField()->GetText());
    EXPECT_EQ(field, std::wstring(field.size(), L'A'));
    const int64_t printed = static_cast<int64_t>(field.size());
    ASSERT_EQ(letters.boxes.size(), 1u);
    EXPECT_EQ(letters.boxes[0].text, WideFromU16(LanguageFormat(1921, {printed, total, printed * 100 / total})));
  }

  // Closing while the output comes in closes at once: no piece goes into
  // the field after the close.
  auto closing = std::make_unique<TGC_BrainFuck>(owner.get());
  closing->ProgramField()->SetText(L"+[.]");
  const TWorkAtClose at_close = CloseWhenReady(
      *closing, closing->RunButton(), closing->TextField(),
      [&] { return GetWindowTextLengthW(closing->TextField()->Handle) > 0; }, [&] { return closing->Running(); });
  EXPECT_TRUE(at_close.busy);
  EXPECT_EQ(GetWindowTextLengthW(closing->TextField()->Handle), at_close.shown);
}

}  // namespace
}  // namespace zelkor::test
