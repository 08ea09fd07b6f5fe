// Reopening a tool that remembers its results: what the result fields show
// belongs to the inputs the window shows, computed afresh from them or empty,
// even where some inputs (a body) are not remembered; where all of them are
// (the sunrise tool's date and zone), the times reopen as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ui/tool_table.h"
#include "framework/ui/date_time.h"
#include "framework/ui/window_state.h"
#include "science/ui/astro_planet_dlg.h"
#include "science/ui/sunset_dlg.h"
#include "tests/framework/test_support.h"
#include "tests/framework/tool_window_fixture.h"

namespace zelkor::test {
namespace {

struct ReopenRow {
  const wchar_t* tool;  // base name in the tool table
  // Types inputs, picks a value that is not remembered and computes.
  std::function<void(TMiniAppWindow&)> computeWithOtherInputs;
  // Runs the tool's own computation on what the window shows.
  std::function<void(TMiniAppWindow&)> compute;
  std::function<std::vector<std::wstring>(TMiniAppWindow&)> results;
  // Some input the results hang on is not remembered.
  bool inputForgotten;
};

TAstro_Planet& Planet(TMiniAppWindow& w) { return dynamic_cast<TAstro_Planet&>(w); }
TGC_Sunset& Sunset(TMiniAppWindow& w) { return dynamic_cast<TGC_Sunset&>(w); }

const ReopenRow kReopenRows[] = {
    {L"PLANET",
     [](TMiniAppWindow& w) {
       auto& p = Planet(w);
       p.Edit(TAstro_Planet::Latitude)->SetText(L"N 50 10.000");
       p.Edit(TAstro_Planet::Longitude)->SetText(L"E 8 40.000");
       p.Edit(TAstro_Planet::SextantAltitude)->SetText(L"30");
       p.Edit(TAstro_Planet::HeightOfEye)->SetText(L"2");
       Select(p, p.Body(), 3);  // Jupiter; the body is not remembered
       p.Compute(&p);
     },
     [](TMiniAppWindow& w) { Planet(w).Compute(&w); },
     [](TMiniAppWindow& w) {
       std::vector<std::wstring> texts;
       for (int f = TAstro_Planet::Gha; f < TAstro_Planet::FieldCount; ++f) texts.push_back(Planet(w).Edit(f)->GetText());
       return texts;
     },
     true},
    {L"SUNSET",
     [](TMiniAppWindow& w) {
       auto& s = Sunset(w);
       s.Edit(TGC_Sunset::Latitude)->SetText(L"N 50 10.000");
       s.Edit(TGC_Sunset::Longitude)->SetText(L"E 8 40.000");
       s.SetZoneMinutes(-300);  // New York in winter
       s.Compute(&s);
       // Pickers changed after the computation: the times still belong to
       // the date and zone they were worked out for.
       s.SetZoneMinutes(120);
       s.Date()->SetDate(s.Date()->GetDate() + 40);
     },
     [](TMiniAppWindow& w) { Sunset(w).Compute(&w); },
     [](TMiniAppWindow& w) {
       std::vector<std::wstring> texts;
       for (int e = 0; e < kSunEventCount; ++e) texts.push_back(Sunset(w).Result(static_cast<SunEvent>(e))->GetText());
       return texts;
     },
     false},
};

using ReopenResultsTest = ToolWindowTest;

TEST_F(ReopenResultsTest, ReopenShowsResultsOfTheShownInputs) {
  MessageBoxRecorder boxes;
  for (const ReopenRow& row : kReopenRows) {
    SCOPED_TRACE(row.tool);
    const TToolRow* tool = FindToolRow(row.tool);
    ASSERT_TRUE(tool && tool->factory);
    const TToolFactory& factory = tool->factory;
    const std::wstring ini = (dir / (std::wstring(row.tool) + L".ini")).wstring();
    std::vector<std::wstring> before;
    {
      auto w = factory(owner.get());
      row.computeWithOtherInputs(*w);
      before = row.results(*w);
      SaveState(*w, ini, w->ClassName());
    }
    auto w = factory(owner.get());
    LoadState(*w, ini, w->ClassName());
    const std::vector<std::wstring> shown = row.results(*w);
    row.compute(*w);
    const std::vector<std::wstring> fresh = row.results(*w);
    if (row.inputForgotten) {
      EXPECT_NE(fresh, before) << "the row must reopen with other inputs than it computed with";
    } else {
      EXPECT_EQ(shown, before);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_TRUE(shown[i].empty() || shown[i] == fresh[i]) << i << ": " << shown[i] << " vs " << fresh[i];
    }
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace zelkor::test
