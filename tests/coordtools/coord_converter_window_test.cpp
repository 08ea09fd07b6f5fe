// The coordinate converter window under Wine: blocks filled, refusals named
// in boxes, notes for blocks outside their grid, links, paste and remembered
// fields.
#include "tests/coordtools/coordtools_window_support.h"

#include <random>

#include "framework/character_names.h"
#include "framework/language_message.h"
#include "tests/framework/typed_outside.h"

namespace zelkor::test {
namespace {

TEST_F(CoordToolsTest, ConverterFillsEveryBlockFromDegrees) {
  TGC_Koord w(owner.get());
  w.Edit(cfLatitude)->SetText(L"N 50\u00B0 00.000");
  w.Edit(cfLongitude)->SetText(L"E 8\u00B0 00.000");
  Click(w, w.ConvertButton(TConverterBlock::Degrees));
  EXPECT_EQ(w.Edit(cfLatitude)->GetText(), L"N 50\u00B0 00.000");
  // UTM of (50, 8) as PROJ's cs2cs gives it.
  EXPECT_EQ(w.Edit(cfZone)->GetText(), L"32");
  EXPECT_EQ(w.Edit(cfBand)->GetText(), L"U");
  EXPECT_EQ(w.Edit(cfEasting)->GetText(), L"428333.55");
  EXPECT_EQ(w.Edit(cfNorthing)->GetText(), L"5539109.82");
  EXPECT_EQ(w.Edit(cfLocator)->GetText().substr(0, 4), L"JO40");
  // The Dutch and Swiss grids have no value this far from their countries.
  for (int i = 0; i < ConverterFieldCount; ++i) {
    const bool outside = BlockOf(i) == TConverterBlock::RD || BlockOf(i) == TConverterBlock::Swiss;
    EXPECT_EQ(w.Edit(i)->GetText().empty(), outside) << i;
  }

  // Back from each grid block: the degree fields show the same position.
  const TConverterBlock blocks[] = {TConverterBlock::UTM, TConverterBlock::GaussKrueger, TConverterBlock::QuadKey};
  for (TConverterBlock b : blocks) {
    w.Edit(cfLatitude)->SetText(L"");
    Click(w, w.ConvertButton(b));
    EXPECT_NEAR(Coordinate(w.Edit(cfLatitude)), 50.0, 2e-6) << static_cast<int>(b);
    EXPECT_NEAR(Coordinate(w.Edit(cfLongitude)), 8.0, 2e-6) << static_cast<int>(b);
  }
  Snapshot(w, L"coordtools_converter.png");
}

TEST_F(CoordToolsTest, NotationChosenInTheMenuIsUsedByTheNextConversion) {
  TGC_Koord w(owner.get());
  HMENU popup = GetSubMenu(GetMenu(w.Handle), 1);
  HMENU notation = nullptr;
  for (int i = 0; i < GetMenuItemCount(popup) && !notation; ++i) notation = GetSubMenu(popup, i);
  ASSERT_TRUE(notation);
  const struct {
    int item;  // decimal degrees, minutes and seconds, minutes
  } cases[] = {{0}, {2}, {1}};
  for (const auto& c : cases) {
    SendMessageW(w.Handle, WM_COMMAND, MAKEWPARAM(GetMenuItemID(notation, c.item), 0), 0);
    w.Edit(cfLocator)->SetText(L"JO40");
    w.Edit(cfQuadKey)->SetText(L"");
    w.Edit(cfEasting)->SetText(L"428333.55");
    w.Edit(cfNorthing)->SetText(L"5539109.82");
    w.Edit(cfZone)->SetText(L"32");
    w.Edit(cfBand)->SetText(L"U");
    w.Edit(cfLatitude)->SetText(L"");
    Click(w, w.ConvertButton(TConverterBlock::UTM));
    const std::wstring shown = w.Edit(cfLatitude)->GetText();
    // Decimal degrees have one blank (after "N"), the others one more after
    // the degree sign; only the seconds notation has a minute mark.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), L' '), c.item == 0 ? 1 : c.item == 1 ? 2 : 3) << shown;
    EXPECT_EQ(shown.find(L'\'') != std::wstring::npos, c.item == 2) << shown;
    EXPECT_EQ(CoordDisplayMode, c.item == 0 ? cdmDegrees : c.item == 1 ? cdmMinutes : cdmMinutesSeconds);
    EXPECT_NEAR(Coordinate(w.Edit(cfLatitude)), 50.0, 2e-6);
  }
}

TEST_F(CoordToolsTest, ConverterReportsWhatItCannotRead) {
  MessageBoxRecorder boxes;
  TGC_Koord w(owner.get());
  w.Edit(cfLatitude)->SetText(L"50");
  w.Edit(cfLongitude)->SetText(L"8");
  Click(w, w.ConvertButton(TConverterBlock::Degrees));
  w.Edit(cfNorthing)->SetText(L"5539109,82");
  Click(w, w.ConvertButton(TConverterBlock::UTM));
  w.Edit(cfLocator)->SetText(L"ZZ99");
  Click(w, w.ConvertButton(TConverterBlock::Locator));
  ASSERT_EQ(boxes.boxes.size(), 2u);
  // A decimal comma is named as what is wrong, not the range.
  EXPECT_EQ(boxes.boxes[0].text,
            L"Invalid value in the field \"UTM: Northing\": the comma at position 8 does not belong in a number; numbers "
            L"are written with a decimal point (1.5, not 1,5).");
  EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONHAND));
  EXPECT_EQ(boxes.boxes[1].text, Text(333));
  EXPECT_EQ(w.Edit(cfLatitude)->GetText(), L"50");
  EXPECT_EQ(w.Model().Latitude, 50.0);

  // The band field allows letters, and says which.
  ASSERT_FALSE(Lingua.GetText(1380).empty());
  w.Edit(cfNorthing)->SetText(L"5539109.82");
  w.Edit(cfBand)->SetText(L"I");
  Click(w, w.ConvertButton(TConverterBlock::UTM));
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_EQ(boxes.boxes[2].text, WideFromU16(FormatText(Lingua.GetText(1200), {Lingua.GetText(123) + u": " +
                                                                                  Lingua.GetText(125),
                                                                              Lingua.GetText(1380)})));
  // An empty band takes the band of the last conversion and shows it; an
  // empty grid value takes 0 and shows it.
  w.Edit(cfBand)->SetText(L"");
  w.Edit(cfEasting)->SetText(L" ");
  Click(w, w.ConvertButton(TConverterBlock::UTM));
  EXPECT_EQ(boxes.boxes.size(), 3u);
  EXPECT_EQ(w.Edit(cfBand)->GetText(), L"U");
  EXPECT_EQ(w.Edit(cfEasting)->GetText(), L"0");
  EXPECT_LT(w.Model().Longitude, 8.0);
}

// Positions as typed or copied from web pages are read (small hemisphere
// letters, typographic marks, full-width digits); a value inside its range
// with one character that cannot be read is refused with that character and
// its position, in the words of either language, never with the range.
TEST_F(CoordToolsTest, ConverterNamesTheCharacterItCannotReadInBothLanguages) {
  const struct {
    const wchar_t* lat;
    const wchar_t* lon;
    double latitude;  // read; NaN: refused
    const wchar_t* german;
    const wchar_t* english;
  } cases[] = {
      {L"n 52 30.000", L"e13.4", 52.5, nullptr, nullptr},
      {L"52\u00b030\u203215\u2033", L"w 13", 52 + 30 / 60.0 + 15 / 3600.0, nullptr, nullptr},
      {L"52\u00b030\u2019", L"E 13", 52.5, nullptr, nullptr},
      {L"\uff15\uff12", L"\uff11\uff13", 52, nullptr, nullptr},
      {L"N 52 3O.000", L"E 13", NAN,
       L"Ung\u00fcltiger Wert im Feld \u201eWGS84 (Grad): Breite\u201c: \u201eO\u201c an Stelle 7 kann nicht gelesen werden.",
       L"Invalid value in the field \"WGS84 (degrees): Latitude\": \"O\" at position 7 cannot be read."},
      {L"52\u00b0 30\u2034", L"E 13", NAN,
       L"Ung\u00fcltiger Wert im Feld \u201eWGS84 (Grad): Breite\u201c: \u201e\u2034\u201c an Stelle 7 kann nicht gelesen werden.",
       L"Invalid value in the field \"WGS84 (degrees): Latitude\": \"\u2034\" at position 7 cannot be read."},
      {L"N 52 60", L"E 13", NAN,
       L"Ung\u00fcltiger Wert im Feld \u201eWGS84 (Grad): Breite\u201c: Minuten und Sekunden m\u00fcssen kleiner als 60 sein (Stelle 6).",
       L"Invalid value in the field \"WGS84 (degrees): Latitude\": minutes and seconds must be less than 60 (position 6)."},
  };
  for (const wchar_t* language : {L"germany", L"english"}) {
    CreateLingua();
    Lingua.LoadFromFile(fs::path(ZELKOR_DATA_DIR) / (std::wstring(language) + L".lng"));
    const bool german = language == std::wstring(L"germany");
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << AnsiFromWide(language) << " " << AnsiFromWide(c.lat));
      MessageBoxRecorder boxes;
      TGC_Koord w(owner.get());
      w.Edit(cfLatitude)->SetText(c.lat);
      w.Edit(cfLongitude)->SetText(c.lon);
      Click(w, w.ConvertButton(TConverterBlock::Degrees));
      if (std::isnan(c.latitude)) {
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, german ? c.german : c.english);
      } else {
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_NEAR(w.Model().Latitude, c.latitude, 1e-9);
      }
    }
  }
}

// Every field of the converter refuses a character Windows-1252 cannot hold
// by its name and place, in the words of either language: the band letter,
// the locator and the tile key as the zone beside them does, and the
// coordinates whether the character is a letter, an emoji, a combining mark,
// a zero-width or lone surrogate, or a space Windows-1252 cannot hold (read
// as a blank, U+3000 made "52 30" of "52<U+3000>30"). The no-break space,
// which Windows-1252 holds, stays a blank.
TEST_F(CoordToolsTest, ConverterNamesACharacterOutsideWindows1252InEveryFieldInBothLanguages) {
  const struct {
    int field;
    const wchar_t* typed;
    const wchar_t* german;  // nullptr: taken
    const wchar_t* english;
  } cases[] = {
      {cfBand, L"U\u03A9",
       L"Ung\u00fcltiger Wert im Feld \u201eUTM: Band\u201c: \u201e\u03A9\u201c an Stelle 2 kann nicht gelesen werden.",
       L"Invalid value in the field \"UTM: Band\": \"\u03A9\" at position 2 cannot be read."},
      {cfBand, L"\u200BU",
       L"Ung\u00fcltiger Wert im Feld \u201eUTM: Band\u201c: U+200B an Stelle 1 kann nicht gelesen werden.",
       L"Invalid value in the field \"UTM: Band\": U+200B at position 1 cannot be read."},
      {cfBand, L"U\u3000",
       L"Ung\u00fcltiger Wert im Feld \u201eUTM: Band\u201c: U+3000 an Stelle 2 kann nicht gelesen werden.",
       L"Invalid value in the field \"UTM: Band\": U+3000 at position 2 cannot be read."},
      {cfLocator, L"J\u03A9O62QM",
       L"Ung\u00fcltiger Wert im Feld \u201eMaidenhead-Locator\u201c: \u201e\u03A9\u201c an Stelle 2 kann nicht gelesen "
       L"werden.",
       L"Invalid value in the field \"Maidenhead locator\": \"\u03A9\" at position 2 cannot be read."},
      {cfLocator, L"JO62\U0001F600QM",
       L"Ung\u00fcltiger Wert im Feld \u201eMaidenhead-Locator\u201c: \u201e\U0001F600\u201c an Stelle 5 kann nicht "
       L"gelesen werden.",
       L"Invalid value in the field \"Maidenhead locator\": \"\U0001F600\" at position 5 cannot be read."},
      {cfLocator, L"JO6\u03012QM",
       L"Ung\u00fcltiger Wert im Feld \u201eMaidenhead-Locator\u201c: U+0301 an Stelle 4 kann nicht gelesen werden.",
       L"Invalid value in the field \"Maidenhead locator\": U+0301 at position 4 cannot be read."},
      {cfQuadKey, L"t12\xD800",
       L"Ung\u00fcltiger Wert im Feld \u201eKachelschl\u00fcssel (QuadKey)\u201c: U+D800 an Stelle 4 kann nicht gelesen "
       L"werden.",
       L"Invalid value in the field \"Tile key (QuadKey)\": U+D800 at position 4 cannot be read."},
      {cfLatitude, L"52\u300030",
       L"Ung\u00fcltiger Wert im Feld \u201eWGS84 (Grad): Breite\u201c: U+3000 an Stelle 3 kann nicht gelesen werden.",
       L"Invalid value in the field \"WGS84 (degrees): Latitude\": U+3000 at position 3 cannot be read."},
      {cfLatitude, L"N 52\u202F30",
       L"Ung\u00fcltiger Wert im Feld \u201eWGS84 (Grad): Breite\u201c: U+202F an Stelle 5 kann nicht gelesen werden.",
       L"Invalid value in the field \"WGS84 (degrees): Latitude\": U+202F at position 5 cannot be read."},
      {cfLatitude, L"52\u00A030", nullptr, nullptr},
  };
  // A valid text for each field of the blocks that take letters and
  // coordinates, and the block that reads it.
  const struct {
    int field;
    std::wstring valid;
  } fields[] = {{cfLatitude, L"50.5"},      {cfLongitude, L"8.25"},         {cfZone, L"32"},
                {cfBand, L"U"},             {cfEasting, L"428333.55"},     {cfNorthing, L"5539109.82"},
                {cfQuadKey, L"t1202"},      {cfLocator, L"JO40"}};
  auto fill = [&](TGC_Koord& w) {
    for (const auto& f : fields) w.Edit(f.field)->SetText(f.valid);
  };
  std::mt19937 rng(8352);
  for (const wchar_t* language : {L"germany", L"english"}) {
    CreateLingua();
    Lingua.LoadFromFile(fs::path(ZELKOR_DATA_DIR) / (std::wstring(language) + L".lng"));
    const bool german = language == std::wstring(L"germany");
    TGC_Koord w(owner.get());
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << AnsiFromWide(language) << " field " << c.field);
      MessageBoxRecorder boxes;
      fill(w);
      w.Edit(c.field)->SetText(c.typed);
      Click(w, w.ConvertButton(BlockOf(c.field)));
      if (!c.german) {
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_NEAR(w.Model().Latitude, 52.5, 1e-9);
        continue;
      }
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, german ? c.german : c.english);
    }
    // Any such character at any place of any of these fields.
    const std::wstring names[] = {Text(120) + L": " + Text(121), Text(120) + L": " + Text(122),
                                  Text(123) + L": " + Text(124), Text(123) + L": " + Text(125),
                                  Text(123) + L": " + Text(126), Text(123) + L": " + Text(127),
                                  Text(218),                     Text(332)};
    const char32_t kinds[] = {0x03A9, 0x4E2D, 0x1F600, 0x0301, 0x200B, 0x2009, 0x202F, 0x3000, 0x2003, 0xDC00, 0xFF5F};
    for (int round = 0; round < 120; ++round) {
      const size_t which = rng() % std::size(fields);
      const std::wstring& valid = fields[which].valid;
      const char32_t code = kinds[rng() % std::size(kinds)];
      const size_t index = rng() % (valid.size() + 1);
      // A lone half of a surrogate pair as a field may hold one.
      const std::wstring character =
          code >= 0xD800 && code <= 0xDFFF ? std::wstring(1, static_cast<wchar_t>(code)) : Typed(code);
      const std::wstring typed = valid.substr(0, index) + character + valid.substr(index);
      SCOPED_TRACE(testing::Message() << AnsiFromWide(language) << " field " << fields[which].field << " U+"
                                      << std::hex << static_cast<uint32_t>(code) << " at " << std::dec << index + 1);
      MessageBoxRecorder boxes;
      fill(w);
      w.Edit(fields[which].field)->SetText(typed);
      Click(w, w.ConvertButton(BlockOf(fields[which].field)));
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, WideFromU16(LanguageFormat(2000, {U16FromWide(names[which]), CharacterName(code),
                                                                       static_cast<int64_t>(index + 1)})));
    }
  }
}

// Typed UTM values are converted wherever the zone holds them, to the
// centimetre of GeoConvert ("32n 800000 9300000": 83.1977665 32.3079684); a
// band letter the values do not lie in, and a northing beyond the zone, are
// refused in a box that names the reason, in both languages.
TEST_F(CoordToolsTest, ConverterRefusesUTMValuesNamingTheReasonInBothLanguages) {
  const struct {
    const wchar_t* language;
    const wchar_t* band;
    const wchar_t* northing;
  } languages[] = {
      {L"germany", L"Der Breitenband-Buchstabe Q steht f\u00FCr N 16\u00B0 bis N 24\u00B0, die Werte liegen aber bei N 85\u00B0",
       L"Der Nordwert 9700000.00 liegt au\u00DFerhalb der Zone 32: n\u00F6rdlich des \u00C4quators reicht eine UTM-Zone "
       L"\u00FCber die Nordwerte 0 bis 9600000 m."},
      {L"english", L"The band letter Q covers N 16\u00B0 to N 24\u00B0, but the values lie at N 85\u00B0",
       L"The northing 9700000.00 lies outside zone 32: north of the equator a UTM zone holds northings from 0 to "
       L"9600000 m."},
  };
  for (const auto& l : languages) {
    SCOPED_TRACE(AnsiFromWide(l.language));
    CreateLingua();
    Lingua.LoadFromFile(fs::path(ZELKOR_DATA_DIR) / (std::wstring(l.language) + L".lng"));
    MessageBoxRecorder boxes;
    TGC_Koord w(owner.get());
    const wchar_t* distant[4] = {L"32", L"x", L"800000", L"9300000"};
    for (int i = 0; i < 4; ++i) w.Edit(cfZone + i)->SetText(distant[i]);
    Click(w, w.ConvertButton(TConverterBlock::UTM));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_NEAR(w.Model().Latitude, 83.1977665, 1e-7);
    EXPECT_NEAR(w.Model().Longitude, 32.3079684, 1e-7);

    const wchar_t* band[4] = {L"21", L"Q", L"202236.8939", L"9548999.5167"};
    for (int i = 0; i < 4; ++i) w.Edit(cfZone + i)->SetText(band[i]);
    Click(w, w.ConvertButton(TConverterBlock::UTM));
    const wchar_t* beyond[4] = {L"32", L"U", L"500000", L"9700000"};
    for (int i = 0; i < 4; ++i) w.Edit(cfZone + i)->SetText(beyond[i]);
    Click(w, w.ConvertButton(TConverterBlock::UTM));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text.rfind(l.band, 0), 0u) << AnsiFromWide(boxes.boxes[0].text);
    EXPECT_EQ(boxes.boxes[1].text, l.northing);
    EXPECT_EQ(boxes.boxes[1].flags, static_cast<UINT>(MB_ICONHAND));
    // Nothing moved.
    EXPECT_NEAR(w.Model().Latitude, 83.1977665, 1e-7);
  }
}

// A grid without a value at the position leaves its block empty and says so
// after its heading, in both languages: the poles (once a "cannot compute"
// box, RD "nan" and half the blocks filled) and Sydney (once Gauss-Krueger,
// RD and Swiss values that the window refuses as input). No box, no "nan";
// the next position inside a grid takes the note away again.
TEST_F(CoordToolsTest, ConverterBlocksOutsideTheirGridSaySoInBothLanguages) {
  using B = TConverterBlock;
  const struct {
    const wchar_t* language;
    const wchar_t* note;
  } languages[] = {{L"germany", L"au\u00DFerhalb des Gitters"}, {L"english", L"outside the grid"}};
  const struct {
    const wchar_t* lat;
    const wchar_t* lon;
    std::vector<B> outside;
  } cases[] = {
      {L"N 90", L"E 0", {B::UTM, B::GaussKrueger, B::RD, B::Swiss, B::QuadKey}},
      {L"S 33 51.408", L"E 151 12.918", {B::GaussKrueger, B::RD, B::Swiss}},
      {L"S 90", L"W 45", {B::UTM, B::GaussKrueger, B::RD, B::Swiss, B::QuadKey}},
      {L"N 52 9.3", L"O 5 23.22", {B::Swiss}},
  };
  const int headings[] = {120, 123, 128, 132, 376, 218, 332};
  for (const auto& l : languages) {
    CreateLingua();
    Lingua.LoadFromFile(fs::path(ZELKOR_DATA_DIR) / (std::wstring(l.language) + L".lng"));
    MessageBoxRecorder boxes;
    TGC_Koord w(owner.get());
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << AnsiFromWide(l.language) << " " << AnsiFromWide(c.lat));
      w.Edit(cfLatitude)->SetText(c.lat);
      w.Edit(cfLongitude)->SetText(c.lon);
      Click(w, w.ConvertButton(B::Degrees));
      EXPECT_TRUE(boxes.boxes.empty());
      for (int i = 0; i < ConverterFieldCount; ++i) {
        const bool outside = std::find(c.outside.begin(), c.outside.end(), BlockOf(i)) != c.outside.end();
        const std::wstring text = w.Edit(i)->GetText();
        EXPECT_EQ(text.empty(), outside) << i;
        EXPECT_EQ(text.find(L"nan"), std::wstring::npos) << i;
      }
      for (int b = 0; b < 7; ++b) {
        const bool outside = std::find(c.outside.begin(), c.outside.end(), static_cast<B>(b)) != c.outside.end();
        const std::wstring shown = w.Heading(static_cast<B>(b))->GetText();
        if (outside) {
          // The note after the heading, or in its place where both do not fit.
          EXPECT_TRUE(shown == Text(headings[b]) + L": " + l.note || shown == l.note) << b << " " << AnsiFromWide(shown);
        } else {
          EXPECT_EQ(shown, Text(headings[b])) << b;
        }
      }
    }
    Snapshot(w, (std::wstring(L"coordtools_converter_outside_") + l.language + L".png").c_str());
  }
}

TEST_F(CoordToolsTest, ConverterLinksPasteAndHandOff) {
  MessageBoxRecorder boxes;
  TGC_Koord w(owner.get());
  w.ShowWebMap(nullptr);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], L"https://maps.google.com/maps?f=q&hl=de&geocode=&q=0.0000000+0.0000000%20(Zelkor)");

  SetClipboardText(std::wstring(50000, L'1') + L"\r\nN 50\u00B0 07.500 E 008\u00B0 30.000");
  w.PasteCommand(nullptr);
  EXPECT_NEAR(Coordinate(w.Edit(cfLatitude)), 50.125, 1e-9);
  EXPECT_EQ(w.Edit(cfZone)->GetText(), L"32");
  w.Edit(cfQuadKey)->SetText(L"t0123012301230123012301");
  w.ShowSatelliteTile(nullptr);
  w.ShowWebMap(nullptr);
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[1], L"https://khm.google.com/kh?v=3&t=t012301230123012301");
  EXPECT_EQ(opened[2], L"https://maps.google.com/maps?f=q&hl=de&geocode=&q=50.1250000+8.5000000%20(Zelkor)");

  SetClipboardText(L"12345");
  w.PasteCommand(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"No coordinates found in: 12345");
  // A failed paste changes nothing: the link still shows the last position.
  w.ShowWebMap(nullptr);
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[3], opened[2]);
  // Outside text is quoted in part: 80 characters, then "...".
  SetClipboardText(std::wstring(10000, L'x'));
  w.PasteCommand(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text, L"No coordinates found in: " + std::wstring(80, L'x') + L"...");

  FakeOzi ozi;
  FakeOzi::file = dir / "apidata1.$$$";
  Settings.OziPath = U16FromWide(dir.wstring() + L"\\");
  w.SendToOzi(nullptr);
  EXPECT_EQ(FakeOzi::fileSeen, "50.125000\r\n8.500000\r\n");
  EXPECT_EQ(boxes.boxes.size(), 2u);

}

TEST_F(CoordToolsTest, ConverterRemembersItsFourteenFields) {
  const std::wstring ini = (dir / "dlg.ini").wstring();
  {
    TGC_Koord w(owner.get());
    for (int i = 0; i < ConverterFieldCount; ++i) w.Edit(i)->SetText(L"f" + std::to_wstring(i));
    SaveState(w, ini, w.ClassName());
  }
  TGC_Koord w(owner.get());
  LoadState(w, ini, L"KoordDlg");
  for (int i = 0; i < ConverterFieldCount; ++i) EXPECT_EQ(w.Edit(i)->GetText(), L"f" + std::to_wstring(i));
  EXPECT_EQ(w.Model().Latitude, 0.0);  // restoring converts nothing
}

// A value of a megabyte in the remembered values (once it froze the window
// for minutes) restores as the field's first kSingleLineTextLimit characters;
// the other fields as they were; typing stops at the same limit.
TEST_F(CoordToolsTest, ConverterRestoresALongValueCutToTheFieldsLimit) {
  const std::wstring ini = (dir / "dlg.ini").wstring();
  std::string huge(1 << 20, '7');
  huge[10] = '|';
  {
    std::ofstream out(dir / "dlg.ini", std::ios::binary);
    out << "[KoordDlg]\r\nI0=" << huge << "\r\nI1=E 8\r\n";
  }
  TGC_Koord w(owner.get());
  LoadState(w, ini, L"KoordDlg");
  const std::wstring restored = w.Edit(cfLatitude)->GetText();
  ASSERT_EQ(restored.size(), kSingleLineTextLimit);
  EXPECT_EQ(restored.substr(8, 6), L"77\r\n77");
  EXPECT_EQ(w.Edit(cfLongitude)->GetText(), L"E 8");
  EXPECT_EQ(SendMessageW(w.Edit(cfLatitude)->Handle, EM_GETLIMITTEXT, 0, 0),
            static_cast<LRESULT>(kSingleLineTextLimit));
}

}  // namespace
}  // namespace zelkor::test
