// The map calibration window under Wine: points tapped on a picture become
// an OziExplorer map file; failures are reported and change nothing.
#include <functional>

#include "framework/language_message.h"
#include "tests/coordtools/coordtools_window_support.h"

namespace zelkor::test {
namespace {

class CalibrationTest : public CoordToolsTest {
 protected:
  void SetUp() override {
    CoordToolsTest::SetUp();
    TBitmap picture;
    picture.SetSize(64, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) picture.Canvas().SetPixel(x, y, RGB(4 * x, 5 * y, 128));
    picture.SaveToFile(dir / "map.bmp");
    TJPEGImage jpeg;
    jpeg.Assign(picture);
    jpeg.SaveToFile(dir / "map.jpg");
    std::ofstream(dir / "broken.jpg", std::ios::binary) << "\xFF\xD8\xFF\xE0 not really";
    std::ofstream(dir / "picture.png", std::ios::binary) << "\x89PNG\r\n\x1A\n";
  }
  void Tap(TGC_OziCal& w, int x, int y) {
    SendMessageW(w.MapView()->Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  }
  void TypePoint(TGC_OziCal& w, const wchar_t* lat, const wchar_t* lon) {
    w.LatitudeField()->SetText(lat);
    w.LongitudeField()->SetText(lon);
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

TEST_F(CalibrationTest, PointsOnAJpegGiveTheExpectedMapFile) {
  MessageBoxRecorder boxes({IDYES});
  TGC_OziCal w(owner.get());
  w.ImagePath = (dir / "map.jpg").wstring();
  w.LoadImage();
  ASSERT_TRUE(w.ImageLoaded());
  EXPECT_EQ(w.FileLabel()->GetText(), L"map.jpg");
  Tap(w, 10, 20);
  EXPECT_EQ(AnsiFromWide(w.LatitudeField()->GetText()), FormatLatitude(49.346284, true));
  EXPECT_EQ(w.RowField()->GetText(), L"20");
  EXPECT_EQ(w.ColumnField()->GetText(), L"10");
  TypePoint(w, L"N 50\u00B0 00.000", L"E 8\u00B0 00.000");
  Click(w, w.NextButton());
  EXPECT_EQ(w.PointLabel()->GetText(), L"2");
  Tap(w, 60, 40);
  TypePoint(w, L"N 49\u00B0 59.000", L"E 8\u00B0 02.000");
  Click(w, w.NextButton());
  Click(w, w.NextButton());  // point 3 not placed: moves on without a word
  EXPECT_EQ(w.PointLabel()->GetText(), L"4");
  Click(w, w.PrevButton());
  Click(w, w.PrevButton());
  EXPECT_EQ(w.PointLabel()->GetText(), L"2");
  EXPECT_EQ(w.ColumnField()->GetText(), L"60");
  Snapshot(w, L"coordtools_calibration.png");
  w.WriteMapCommand(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(226));
  EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));

  const std::string text = ReadFile(dir / "map.map");
  std::ofstream(fs::path(SnapshotPath(L"coordtools_calibration.map")), std::ios::binary) << text;
  const std::vector<std::string> written = Lines(text);
  const std::vector<std::string> expected =
      Lines(ReadFile(fs::path(ZELKOR_TEST_DATA_DIR) / "coordtools" / "calibration.map"));
  ASSERT_EQ(written.size(), expected.size());
  for (size_t i = 0; i < written.size(); ++i) {
    if (i == 2) {  // the image path: the test's own folder
      EXPECT_EQ(written[i], AnsiFromWide((dir / "map.jpg").wstring()));
    } else {
      EXPECT_EQ(written[i], expected[i]) << "line " << i + 1;
    }
  }
}

// The image chooser starts in the program's data folder before the first
// map (not in the process's current folder), later in the last map's
// folder; the chosen image is held with its full path, which the map file's
// third line names.
TEST_F(CalibrationTest, TheImageChooserStartsInAKnownFolderAndTheMapNamesTheFullPath) {
  const std::u16string savedData = Settings.DataDir;
  Settings.DataDir = U16FromWide(dir.wstring() + L"\\");
  MessageBoxRecorder boxes({IDYES});
  TGC_OziCal w(owner.get());
  std::vector<std::wstring> startFolders;
  SetDialogShownHook([&](TMiniAppWindow* dialog) {
    auto* chooser = dynamic_cast<TGC_SelectFile*>(dialog);
    ASSERT_NE(chooser, nullptr);
    RunLater(30, [&startFolders, chooser] {
      startFolders.push_back(chooser->GetFolder());
      chooser->SetFileName(L"map.jpg");
      chooser->Accept();
    });
  });
  w.OpenImage(nullptr);
  Pump(100);  // the image loads from a posted message
  const std::wstring firstChoice = w.ImagePath;
  const bool firstLoaded = w.ImageLoaded();
  fs::create_directories(dir / "other");
  w.ImagePath = (dir / "other" / "x.jpg").wstring();
  w.OpenImage(nullptr);
  SetDialogShownHook(nullptr);
  Settings.DataDir = savedData;
  ASSERT_EQ(startFolders.size(), 2u);
  EXPECT_EQ(startFolders[0], dir.wstring() + L"\\");
  EXPECT_EQ(startFolders[1], (dir / "other").wstring() + L"\\");
  EXPECT_EQ(firstChoice, (dir / "map.jpg").wstring());
  ASSERT_TRUE(firstLoaded);
  // The second named no file there and changed nothing.
  EXPECT_EQ(w.ImagePath, (dir / "other" / "x.jpg").wstring());
  w.ImagePath = firstChoice;
  w.WriteMapCommand(nullptr);
  const std::vector<std::string> written = Lines(ReadFile(dir / "map.map"));
  ASSERT_GT(written.size(), 2u);
  EXPECT_EQ(written[2], AnsiFromWide((dir / "map.jpg").wstring()));
}

TEST_F(CalibrationTest, FailuresAreReportedAndChangeNothing) {
  MessageBoxRecorder boxes(std::deque<int>(10, IDYES));
  TGC_OziCal w(owner.get());
  // No image yet: a message and no ".map" file.
  w.WriteMapCommand(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(902));
  EXPECT_FALSE(fs::exists(fs::current_path() / ".map"));

  w.ImagePath = (dir / "map.BmP").wstring();
  fs::rename(dir / "map.bmp", dir / "map.BmP");
  w.LoadImage();
  ASSERT_TRUE(w.ImageLoaded());
  Tap(w, 5, 6);
  for (const char* bad : {"broken.jpg", "picture.png", "absent.jpg"}) {
    w.ImagePath = (dir / bad).wstring();
    w.LoadImage();
    EXPECT_EQ(boxes.boxes.back().text, L"The image cannot be loaded: " + WideFromAnsi(bad));
  }
  EXPECT_EQ(boxes.boxes.size(), 4u);
  EXPECT_EQ(w.FileLabel()->GetText(), L"map.BmP");  // the image and its point stay
  EXPECT_EQ(w.ColumnField()->GetText(), L"5");

  EXPECT_EQ(w.ImagePath, (dir / "map.BmP").wstring());  // still the image shown

  // A field that cannot be read stops next and write; the box names it.
  w.RowField()->SetText(L"6.5");
  Click(w, w.NextButton());
  // A whole number is needed there, which the box says with the range.
  const std::wstring rowRefused =
      WideFromU16(FormatText(Lingua.GetText(2002), {Lingua.GetText(1203), FormatText(Lingua.GetText(1201), {u"0", u"2147483647"})}));
  EXPECT_EQ(boxes.boxes.back().text, rowRefused);
  EXPECT_EQ(w.PointLabel()->GetText(), L"1");
  w.WriteMapCommand(nullptr);
  EXPECT_EQ(boxes.boxes.back().text, rowRefused);
  EXPECT_FALSE(fs::exists(dir / "map.map"));

  // The map file's place is taken by a folder: it cannot be written.
  w.RowField()->SetText(L"6");
  fs::create_directory(dir / "map.map");
  w.WriteMapCommand(nullptr);
  EXPECT_EQ(boxes.boxes.back().text.rfind(L"The .map file cannot be written: ", 0), 0u);
  EXPECT_EQ(boxes.boxes.size(), 9u);
}

TEST_F(CalibrationTest, ScrollingMovesWhereATapLands) {
  MessageBoxRecorder boxes;
  TBitmap large;
  large.SetSize(1500, 1200);
  large.SaveToFile(dir / "large.bmp");
  TGC_OziCal w(owner.get());
  w.ImagePath = (dir / "large.bmp").wstring();
  w.LoadImage();
  ASSERT_TRUE(w.ImageLoaded());
  // A point typed far into the image; stepping back to it centres it.
  Tap(w, 10, 20);
  w.RowField()->SetText(L"900");
  w.ColumnField()->SetText(L"1000");
  Click(w, w.NextButton());
  Click(w, w.PrevButton());
  EXPECT_GT(w.OffsetX(), 0);
  EXPECT_GT(w.OffsetY(), 0);
  const int offsetX = w.OffsetX(), offsetY = w.OffsetY();
  Tap(w, 10, 20);
  EXPECT_EQ(w.ColumnField()->GetText(), std::to_wstring(10 + offsetX));
  EXPECT_EQ(w.RowField()->GetText(), std::to_wstring(20 + offsetY));
  // The bars move the view; past the left edge the offset stays at 0.
  w.MapView()->Scroll(SB_HORZ, SB_PAGEDOWN);
  EXPECT_GT(w.OffsetX(), offsetX);
  for (int i = 0; i < 20; ++i) w.MapView()->Scroll(SB_HORZ, SB_PAGEUP);
  EXPECT_EQ(w.OffsetX(), 0);
  Tap(w, 10, 20);
  EXPECT_EQ(w.ColumnField()->GetText(), L"10");
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(CalibrationTest, DeleteAndTheEnds) {
  MessageBoxRecorder boxes;
  TGC_OziCal w(owner.get());
  w.ImagePath = (dir / "map.bmp").wstring();
  w.LoadImage();
  for (int i = 0; i < 5; ++i) {
    Tap(w, 10 * (i + 1), 2 * (i + 1));
    Click(w, w.NextButton());
  }
  for (int i = 0; i < 3; ++i) Click(w, w.PrevButton());
  EXPECT_EQ(w.PointLabel()->GetText(), L"3");
  Click(w, w.DeleteButton());
  EXPECT_EQ(w.ColumnField()->GetText(), L"40");  // the former point 4
  EXPECT_EQ(w.Session().Points[3].x, 50);
  EXPECT_FALSE(w.Session().Points[4].set);
  for (int i = 0; i < 5; ++i) Click(w, w.PrevButton());
  EXPECT_EQ(w.PointLabel()->GetText(), L"1");
  for (int i = 0; i < 40; ++i) Click(w, w.NextButton());
  EXPECT_EQ(w.PointLabel()->GetText(), L"30");
  EXPECT_TRUE(boxes.boxes.empty());
}

// Points placed or typed and not written, in either language: every way out
// (the close box, Esc, the end of the session, another image) asks whether
// to write the .map file first. Yes writes it, No lets the points go, Cancel
// stays with them; a file that cannot be written keeps them. An image just
// loaded, or points just written, go without a question.
TEST_F(CalibrationTest, PointsNotWrittenAreAskedForBeforeTheyGo) {
  const struct {
    const char* name;
    const wchar_t* question;
  } languages[] = {
      {"english", L"The calibration points are not written to a .map file yet. Write it now?"},
      {"germany", L"Die Kalibrierpunkte sind noch nicht in eine .map-Datei geschrieben. Jetzt schreiben?"},
  };
  const struct {
    const char* name;
    std::function<bool(TGC_OziCal&)> leave;  // true: the points went
  } ways[] = {
      {"close box",
       [](TGC_OziCal& w) {
         SendMessageW(w.Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
         return PostedCloseEndsTheLoop(w);
       }},
      {"Esc",
       [](TGC_OziCal& w) {
         SendMessageW(w.Handle, WM_COMMAND, IDCANCEL, 0);
         return PostedCloseEndsTheLoop(w);
       }},
      {"end of the session", [](TGC_OziCal& w) { return SendMessageW(w.Handle, WM_QUERYENDSESSION, 0, 0) != 0; }},
      {"another image",
       [this](TGC_OziCal& w) {
         ChooseFile((dir / "map.jpg").wstring());
         w.OpenImage(nullptr);
         Pump(50);  // the image loads from a posted message
         return w.FileLabel()->GetText() == L"map.jpg";
       }},
  };
  for (const auto& language : languages) {
    SCOPED_TRACE(language.name);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language.name);
    for (const auto& way : ways) {
      SCOPED_TRACE(way.name);
      // A point placed (tapped); placed and written, then typed over and
      // not yet taken; written; a map file another program holds; and a
      // point typed on an image whose folder went (a card removed).
      for (const char* work : {"placed", "typed", "written", "held", "gone"}) {
        for (const int answer : {IDYES, IDNO, IDCANCEL}) {
          const std::string kind = work;
          if ((kind == "written" || kind == "held" || kind == "gone") && answer != IDYES) continue;
          SCOPED_TRACE(testing::Message() << work << ", answer " << answer);
          fs::remove(dir / "map.map");
          const fs::path gone = dir / "gone";
          fs::create_directory(gone);
          if (!fs::exists(gone / "map.bmp")) fs::copy_file(dir / "map.bmp", gone / "map.bmp");
          TGC_OziCal w(owner.get());
          w.ImagePath = (kind == "gone" ? gone / "map.bmp" : dir / "map.bmp").wstring();
          w.LoadImage();
          ASSERT_TRUE(w.ImageLoaded());
          Tap(w, 10, 20);
          if (kind == "typed" || kind == "written") ASSERT_TRUE(w.WriteMapFile());
          if (kind == "typed" || kind == "gone") TypePoint(w, L"N 50\u00B0 00.000", L"E 8\u00B0 00.000");
          if (kind == "gone") fs::remove_all(gone);
          MessageBoxRecorder boxes({answer, IDOK});
          HANDLE held = INVALID_HANDLE_VALUE;
          if (kind == "held") {
            std::ofstream(dir / "map.map", std::ios::binary) << "old map";
            held = CreateFileW((dir / "map.map").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                               nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
          }
          const std::string before = fs::exists(dir / "map.map") ? ReadFile(dir / "map.map") : std::string();
          const bool left = way.leave(w);
          if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
          std::vector<std::wstring> texts;
          for (const auto& b : boxes.boxes) texts.push_back(b.text);
          if (kind == "written") {
            EXPECT_TRUE(texts.empty());
            EXPECT_TRUE(left);
            EXPECT_EQ(before, ReadFile(dir / "map.map"));
            continue;
          }
          ASSERT_FALSE(texts.empty());
          EXPECT_EQ(language.question, texts[0]);
          if (kind == "held" || kind == "gone") {
            // Yes, and the file cannot be written: the box says so and why,
            // the points stay.
            const fs::path map = (kind == "gone" ? gone : dir) / "map.map";
            const std::wstring cause = kind == "gone" ? WideFromU16(LanguageFormat(2361, {gone.u16string()})) : Text(2364);
            ASSERT_EQ(2u, texts.size());
            EXPECT_EQ(texts[1], WideFromU16(LanguageFormat(901, {map.u16string()})) + L" " + cause);
            EXPECT_FALSE(left);
            if (kind == "held") EXPECT_EQ("old map", ReadFile(dir / "map.map"));
            EXPECT_TRUE(w.Session().Points[0].set);
            continue;
          }
          EXPECT_EQ(1u, texts.size());
          EXPECT_EQ(answer != IDCANCEL, left);
          const std::string after = fs::exists(dir / "map.map") ? ReadFile(dir / "map.map") : std::string();
          EXPECT_EQ(answer == IDYES, after != before);
          EXPECT_EQ(answer == IDYES && kind == "typed", after.find("  50,0.000000,N") != std::string::npos);
          if (!left) {
            EXPECT_TRUE(w.Session().Points[0].set);
            if (kind == "typed") EXPECT_EQ(w.LatitudeField()->GetText(), L"N 50\u00B0 00.000");
          }
        }
      }
      // An image just loaded: nothing to ask about.
      TGC_OziCal w(owner.get());
      w.ImagePath = (dir / "map.bmp").wstring();
      w.LoadImage();
      MessageBoxRecorder boxes;
      EXPECT_TRUE(way.leave(w));
      EXPECT_TRUE(boxes.boxes.empty());
    }
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

}  // namespace
}  // namespace zelkor::test
