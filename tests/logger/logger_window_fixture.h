// The logger window tests' common ground: a folder with a log of three
// caches, dialogs answered by the test, links recorded instead of opened,
// and the helpers that write and read log files byte for byte.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "field/field_notes.h"
#include "field/ui/logger_dlg.h"
#include "field/log_book/visit_log_file.h"
#include "field/visit_time.h"
#include "framework/coord_text.h"
#include "framework/dialog_state.h"
#include "framework/language_message.h"
#include "framework/lingua.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/text_encoding.h"
#include "framework/unicode_text.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/input_box.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_state.h"
#include "platform/device_screen.h"
#include "tests/framework/fixture.h"
#include "tests/framework/png_writer.h"
#include "tests/framework/test_support.h"
#include "tests/logger/pocket_query.h"

namespace zelkor::test {

namespace fs = std::filesystem;
using L = TGC_Logger;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

inline TPDALogRecord Record(int32_t no, std::u16string_view code, std::u16string_view name, double lat, double lon) {
  TPDALogRecord r;
  r.RecordNo = no;
  SetFieldText(r.CacheCode, code);
  SetFieldText(r.CacheName, name);
  r.Latitude = lat;
  r.Longitude = lon;
  r.VisitTime = {2011, 11, 1, 28, 10, 5, 0, 0};
  r.Rating = kDefaultRating;
  return r;
}

// Records of n caches GC10000... with a find logged ("TFTC").
inline std::vector<TPDALogRecord> FoundRecords(int n) {
  std::vector<TPDALogRecord> records;
  for (int i = 0; i < n; ++i) {
    TPDALogRecord r = Record(i, u"GC" + Cp1252ToUtf16(std::to_string(10000 + i)), u"Cache", 50, 8);
    r.LogType = 1;
    SetFieldText(r.LogText, u"TFTC");
    records.push_back(r);
  }
  return records;
}

// A log of the records, written the way the log file writes them.
inline void WriteLog(const fs::path& file, const std::vector<TPDALogRecord>& records) {
  std::string bytes;
  for (const TPDALogRecord& r : records) {
    const TLogRecordBytes b = EncodeLogRecord(r);
    bytes.append(b.begin(), b.end());
  }
  WriteFile(file, bytes);
}

inline TPDALogRecord ReadRecordOf(const fs::path& file, int32_t index) {
  const std::string bytes = ReadFile(file);
  EXPECT_GE(bytes.size(), (index + 1) * kLogRecordSize);
  if (bytes.size() < (index + 1) * kLogRecordSize) return {};
  return DecodeLogRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + index * kLogRecordSize);
}

class LoggerWindowTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    CreateLingua();
    Lingua.LoadFromFile(fs::path(ZELKOR_DATA_DIR) / "english.lng");
    Settings = TSettings{};
    CoordDisplayMode = cdmMinutes;
    dir = fs::temp_directory_path() / ("zelkor_logger_" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Settings.AppDir = dir.u16string() + u"\\";
    Settings.WorkDir = Settings.AppDir;
    Settings.DialogIniFile = (dir / "Zelkor_dlg.ini").u16string();
    previousShell = SetShellOpenHook([this](const std::wstring& path) { opened.push_back(path); });
    owner = std::make_unique<TTestWindow>(nullptr, L"LoggerOwner");
    WriteLog(dir / "trip.kvlg", {Record(0, u"GC1A2B3", u"M\u00FChle am Bach", 50.00125, -8.563583),
                                 Record(1, u"GC22", u"Alte Stra\u00DFe", 48.5, 9.25),
                                 Record(2, u"TC77", u"Tom & Jerry", -33.5, 151.25)});
  }
  void TearDown() override {
    SetDialogShownHook(nullptr);
    SetShellOpenHook(previousShell);
    owner.reset();
    fs::remove_all(dir);
  }

  // Each dialog that opens next is answered in turn: an input box gets the
  // text and OK, a file chooser the name and OK; an empty answer cancels.
  // Answers the coming dialogs in turn; an input box's proposed text goes
  // into `proposed` when given.
  void Answer(std::vector<std::wstring> answers, std::shared_ptr<std::vector<std::wstring>> proposed = nullptr) {
    auto queue = std::make_shared<std::vector<std::wstring>>(std::move(answers));
    SetDialogShownHook([queue, proposed](TMiniAppWindow* dialog) {
      if (queue->empty()) return;
      const std::wstring text = queue->front();
      queue->erase(queue->begin());
      RunLater(10, [dialog, text, proposed] {
        if (auto* box = dynamic_cast<TGC_InputBox*>(dialog)) {
          if (proposed) proposed->push_back(box->GetText());
          box->SetText(text);
          text.empty() ? box->Cancel() : box->Accept();
        } else if (auto* chooser = dynamic_cast<TGC_SelectFile*>(dialog)) {
          chooser->SetFileName(text);
          text.empty() ? chooser->Cancel() : chooser->Accept();
        }
      });
    });
  }

  std::unique_ptr<L> Opened(const fs::path& log) {
    auto w = std::make_unique<L>(owner.get());
    w->OpenLog(log.wstring());
    return w;
  }

  static std::wstring TextOf(L& w, L::Control c) { return w.Item(c)->GetText(); }

  void Snapshot(TMiniAppWindow& w, const std::wstring& name) {
    ShowWindow(w.Handle, SW_SHOW);
    UpdateWindow(w.Handle);
    Pump(100);
    EXPECT_TRUE(WriteWindowPng(w.Handle, SnapshotPath(name)));
  }

  fs::path dir;
  std::vector<std::wstring> opened;
  ShellOpenHook previousShell;
  std::unique_ptr<TTestWindow> owner;
};

}  // namespace zelkor::test
