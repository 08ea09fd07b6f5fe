// Paste position in every window that has it (waypoint projection, start and
// target; sunrise and sunset; the script editor; the coordinate converter),
// in both languages: each clipboard text of the shared table is put on the
// clipboard, the window's menu command is chosen by its caption, and the
// fields are read back; a text that is refused shows its box and changes
// nothing.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/coord_text.h"
#include "framework/language_message.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "geo/coord_converter.h"
#include "geo/ui/coord_converter_dlg.h"
#include "geo/ui/projection_dlg.h"
#include "science/ui/sunset_dlg.h"
#include "script/ui/script_dlg.h"
#include "tests/ciphers/clipboard_positions.h"
#include "tests/framework/tool_window_fixture.h"

namespace zelkor::test {
namespace {

// The command of the menu item with this caption, anywhere in the menu.
uint16_t MenuCommand(HMENU menu, const std::wstring& caption) {
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      if (uint16_t id = MenuCommand(sub, caption)) return id;
      continue;
    }
    wchar_t buffer[256] = {};
    GetMenuStringW(menu, i, buffer, 256, MF_BYPOSITION);
    if (caption == buffer) return static_cast<uint16_t>(GetMenuItemID(menu, i));
  }
  return 0;
}

// Puts the text on the clipboard and chooses the window's menu item with
// this caption: the texts of the boxes it showed.
std::vector<std::wstring> Paste(TMiniAppWindow& w, int caption, const std::wstring& text) {
  const uint16_t command = MenuCommand(w.MenuHandle(), LanguageText(caption));
  EXPECT_NE(command, 0) << "no menu item " << AnsiFromWide(LanguageText(caption));
  SetClipboardText(text);
  MessageBoxRecorder boxes;
  w.DoMenuCommand(command);
  std::vector<std::wstring> texts;
  for (const auto& box : boxes.boxes) texts.push_back(box.text);
  return texts;
}

std::string FirstBox(const std::vector<std::wstring>& boxes) {
  return boxes.empty() ? std::string() : AnsiFromWide(boxes[0]);
}

// A part of the pasted text as a box shows it: on one line, its line breaks
// and tabs blanks.
std::u16string OneLine(std::u16string text) {
  for (char16_t& ch : text) {
    if (ch == u'\r' || ch == u'\n' || ch == u'\t' || ch == u'\f' || ch == u'\v') ch = u' ';
  }
  return text;
}

// The box a refused text must show: the pair found and the part not read.
std::wstring RefusalBox(const PositionCase& c) {
  const int number = 2339 + static_cast<int>(c.doubt);
  return WideFromU16(LanguageFormat(number, {OneLine(c.found), OneLine(c.unread)}));
}

std::wstring NotFoundBox(const PositionCase& c) {
  return WideFromU16(LanguageFormat(294, {QuoteOutsideText(c.text)}));
}

// One window's Paste position: how to make the window, its command's caption,
// and what it shows of a position.
struct PasteTarget {
  const char* name;
  int caption;  // language text of the menu item
  std::function<std::unique_ptr<TMiniAppWindow>(TMiniAppWindow*)> make;
  // The texts the window shows of the pasted position (latitude, longitude),
  // or the whole editor for the script.
  std::function<std::wstring(TMiniAppWindow&)> shown;
  // What the window shows after pasting latitude and longitude.
  std::function<std::wstring(double, double)> expected;
  // Fields set before each paste, which a refusal must leave as they are.
  std::function<void(TMiniAppWindow&)> prepare;
};

std::wstring Pair(TMiniAppEdit* latitude, TMiniAppEdit* longitude) {
  return latitude->GetText() + L" | " + longitude->GetText();
}

std::wstring FormattedPair(double latitude, double longitude) {
  return WideFromAnsi(FormatLatitude(latitude, true)) + L" | " + WideFromAnsi(FormatLongitude(longitude, true));
}

std::vector<PasteTarget> Targets() {
  using P = TGC_projection;
  return {
      {"projection start", 292, [](TMiniAppWindow* o) { return std::make_unique<P>(o); },
       [](TMiniAppWindow& w) {
         auto& p = static_cast<P&>(w);
         // The target follows from the start at once: it is part of what shows.
         return Pair(p.Edit(P::StartLat), p.Edit(P::StartLon)) + L" -> " + Pair(p.Edit(P::TargetLat), p.Edit(P::TargetLon));
       },
       [](double lat, double lon) { return FormattedPair(lat, lon) + L" -> " + FormattedPair(lat, lon); },
       [](TMiniAppWindow& w) {
         auto& p = static_cast<P&>(w);
         p.Edit(P::StartLat)->SetText(L"N 1\u00B0 00.000");
         p.Edit(P::StartLon)->SetText(L"E 2\u00B0 00.000");
         p.Edit(P::TargetLat)->SetText(L"N 3\u00B0 00.000");
         p.Edit(P::TargetLon)->SetText(L"E 4\u00B0 00.000");
         p.Edit(P::Distance)->SetText(L"0");  // the target is the start
         p.Edit(P::Bearing)->SetText(L"0");
       }},
      {"projection target", 396, [](TMiniAppWindow* o) { return std::make_unique<P>(o); },
       [](TMiniAppWindow& w) {
         auto& p = static_cast<P&>(w);
         return Pair(p.Edit(P::TargetLat), p.Edit(P::TargetLon));
       },
       FormattedPair,
       [](TMiniAppWindow& w) {
         auto& p = static_cast<P&>(w);
         // Distance and bearing follow from the start at once.
         p.Edit(P::StartLat)->SetText(L"N 1\u00B0 00.000");
         p.Edit(P::StartLon)->SetText(L"E 2\u00B0 00.000");
         p.Edit(P::TargetLat)->SetText(L"N 3\u00B0 00.000");
         p.Edit(P::TargetLon)->SetText(L"E 4\u00B0 00.000");
       }},
      {"sunrise and sunset", 292, [](TMiniAppWindow* o) { return std::make_unique<TGC_Sunset>(o); },
       [](TMiniAppWindow& w) {
         auto& s = static_cast<TGC_Sunset&>(w);
         return Pair(s.Edit(TGC_Sunset::Latitude), s.Edit(TGC_Sunset::Longitude));
       },
       FormattedPair,
       [](TMiniAppWindow& w) {
         auto& s = static_cast<TGC_Sunset&>(w);
         s.Edit(TGC_Sunset::Latitude)->SetText(L"N 1\u00B0 00.000");
         s.Edit(TGC_Sunset::Longitude)->SetText(L"E 2\u00B0 00.000");
       }},
      {"script editor", 292, [](TMiniAppWindow* o) { return std::make_unique<TGC_script>(o); },
       [](TMiniAppWindow& w) { return static_cast<TGC_script&>(w).Editor()->GetText(); },
       [](double lat, double lon) {
         return WideFromAnsi("Lat:= '" + FormatLatitude(lat, true) + "';\r\nLon:= '" + FormatLongitude(lon, true) +
                             "';");
       },
       [](TMiniAppWindow& w) { static_cast<TGC_script&>(w).Editor()->SetText(L""); }},
      {"coordinate converter", 292, [](TMiniAppWindow* o) { return std::make_unique<TGC_Koord>(o); },
       [](TMiniAppWindow& w) {
         auto& k = static_cast<TGC_Koord&>(w);
         return Pair(k.Edit(cfLatitude), k.Edit(cfLongitude));
       },
       FormattedPair,
       [](TMiniAppWindow& w) {
         auto& k = static_cast<TGC_Koord&>(w);
         k.Edit(cfLatitude)->SetText(L"N 1\u00B0 00.000");
         k.Edit(cfLongitude)->SetText(L"E 2\u00B0 00.000");
       }},
  };
}

class PastePositionWindowTest : public ToolWindowTest {};

TEST_F(PastePositionWindowTest, EveryWindowReadsWhatUsersCopy) {
  for (const char* language : {"english", "germany"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const PasteTarget& target : Targets()) {
      SCOPED_TRACE(std::string(language) + ", " + target.name);
      std::unique_ptr<TMiniAppWindow> w = target.make(owner.get());
      ASSERT_NE(MenuCommand(w->MenuHandle(), LanguageText(target.caption)), 0);
      for (const PositionCase& c : ClipboardPositions()) {
        SCOPED_TRACE(c.name);
        target.prepare(*w);
        const std::wstring before = target.shown(*w);
        const std::vector<std::wstring> boxes = Paste(*w, target.caption, WideFromU16(c.text));
        if (c.reading == TPairReading::Found) {
          EXPECT_TRUE(boxes.empty()) << FirstBox(boxes);
          EXPECT_EQ(target.shown(*w), target.expected(c.latitude, c.longitude));
          continue;
        }
        // Refused: the box says what was found and what not read; nothing
        // in the window changes.
        ASSERT_EQ(boxes.size(), 1u);
        const std::wstring& box = boxes[0];
        EXPECT_EQ(box, c.reading == TPairReading::Refused ? RefusalBox(c) : NotFoundBox(c));
        if (c.reading == TPairReading::Refused) {
          EXPECT_NE(box.find(WideFromU16(OneLine(c.unread))), std::wstring::npos);
        }
        EXPECT_EQ(target.shown(*w), before);
      }
    }
  }
}

// The position of the trial: a place in Cape Town is put in as south, and the
// projection is computed from there, in both languages.
TEST_F(PastePositionWindowTest, CapeTownStaysSouth) {
  for (const char* language : {"english", "germany"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    TGC_projection w(owner.get());
    w.Edit(TGC_projection::Distance)->SetText(L"1000");
    w.Edit(TGC_projection::Bearing)->SetText(L"0");
    EXPECT_TRUE(Paste(w, 292, L"-33.9248685, 18.4240553").empty());
    EXPECT_EQ(w.Edit(TGC_projection::StartLat)->GetText(), L"S 33\u00B0 55.4921");
    EXPECT_EQ(w.Edit(TGC_projection::StartLon)->GetText(), L"E 18\u00B0 25.4433");
    // 1000 m north of a southern start: still south, a little nearer the equator.
    double target = 0;
    ASSERT_TRUE(ParseCoordinate(AnsiFromWide(w.Edit(TGC_projection::TargetLat)->GetText()), target));
    EXPECT_NEAR(target, -33.9248685 + 1000.0 / 110922.0, 1e-4);
  }
}

// A position pasted into a fresh projection window, where the user has typed
// nothing else: it is put in, and what would follow from it waits for the
// fields it needs instead of a box about them. Once they are filled, the
// follow-up runs.
TEST_F(PastePositionWindowTest, APasteIntoAFreshProjectionSaysNothingAboutEmptyFields) {
  using P = TGC_projection;
  for (const char* language : {"english", "germany"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const int caption : {292, 396}) {
      SCOPED_TRACE(std::string(language) + ", " + std::to_string(caption));
      P w(owner.get());
      for (P::Field f : {P::StartLat, P::StartLon, P::Bearing, P::Distance, P::TargetLat, P::TargetLon}) {
        w.Edit(f)->SetText(L"");
      }
      const std::vector<std::wstring> boxes = Paste(w, caption, L"N 52\u00B0 31.200 E 013\u00B0 24.297");
      EXPECT_TRUE(boxes.empty()) << FirstBox(boxes);
      const bool start = caption == 292;
      EXPECT_EQ(Pair(w.Edit(start ? P::StartLat : P::TargetLat), w.Edit(start ? P::StartLon : P::TargetLon)),
                FormattedPair(Dm(52, 31.2), Dm(13, 24.297)));
      // Nothing else was filled in.
      EXPECT_EQ(w.Edit(P::Bearing)->GetText(), L"");
      EXPECT_EQ(w.Edit(P::Distance)->GetText(), L"");
      EXPECT_EQ(w.Edit(start ? P::TargetLat : P::StartLat)->GetText(), L"");
    }
    // With bearing and distance given, the paste as start projects at once.
    P w(owner.get());
    w.Edit(P::Bearing)->SetText(L"90");
    w.Edit(P::Distance)->SetText(L"0");
    w.Edit(P::TargetLat)->SetText(L"");
    EXPECT_TRUE(Paste(w, 292, L"N 52\u00B0 31.200 E 013\u00B0 24.297").empty());
    EXPECT_EQ(Pair(w.Edit(P::TargetLat), w.Edit(P::TargetLon)), FormattedPair(Dm(52, 31.2), Dm(13, 24.297)));
  }
}

}  // namespace
}  // namespace zelkor::test
