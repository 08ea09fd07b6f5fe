// The message and call libraries and the two windows under Wine: SMS.dll
// against a fake GSM modem on a pty (tests/sms/with_fake_modem.sh, which
// names the modem's transcript), its spool back end, phone.dll against a tel:
// spy registered in the test prefix, and the text-message window and the
// phone list driven through their controls.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <sstream>
#include <thread>

#include "field/messaging/phone_list_file.h"
#include "field/messaging/sms_result_codes.h"
#include "field/ui/sms_dlg.h"
#include "field/ui/sms_service.h"
#include "field/ui/telefon.h"
#include "field/ui/telefon_list_dlg.h"
#include "framework/lingua.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/text_encoding.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "platform/device_screen.h"
#include "tests/framework/tool_window_fixture.h"
#include "tests/framework/host_program.h"
#include "tests/support/tool_window_checks.h"

namespace zelkor::test {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kModemPort[] = L"COM41";

std::wstring Text(int n) { return LanguageText(n); }

// How many dark pixels the screen shows in a rectangle of the window's client
// area: a list must draw its rows, not only hold them.
int DarkPixelsShown(HWND window, RECT r) {
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return 0;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(bi.bmiHeader), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  int dark = 0;
  const auto* p = static_cast<const uint8_t*>(bits);
  for (int i = 0; i < w * h; ++i) dark += p[4 * i] + p[4 * i + 1] + p[4 * i + 2] < 3 * 100;
  SelectObject(memory, old);
  DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return dark;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The fake modem's transcript (UTF-8 lines), as a Windows path.
fs::path TranscriptPath() {
  const char* unix_path = std::getenv("ZELKOR_MODEM_TRANSCRIPT");
  return unix_path ? fs::path(L"Z:" + WideFromAnsi(unix_path)) : fs::path();
}

// The transcript lines written since the last call.
class TTranscript {
 public:
  std::vector<std::string> Next() {
    const std::string all = ReadFile(TranscriptPath());
    std::vector<std::string> lines;
    std::istringstream in(all.substr(std::min(seen_, all.size())));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    seen_ = all.size();
    return lines;
  }

 private:
  size_t seen_ = 0;
};

// A folder holding a copy of a library from the build with its own configuration.
fs::path LibraryCopy(const fs::path& dir, const wchar_t* library, const std::string& ini) {
  fs::create_directories(dir);
  fs::copy_file(fs::path(ZELKOR_BIN_DIR) / library, dir / library, fs::copy_options::overwrite_existing);
  if (!ini.empty()) std::ofstream(dir / "SMS.ini", std::ios::binary) << ini;
  return dir / library;
}

std::string ModemIni(const std::wstring& port) {
  return "[SMS]\r\nBackend=modem\r\nPort=" + AnsiFromWide(port) + "\r\nCommandTimeout=10000\r\nSendTimeout=3000\r\n";
}

// Registers the tel: spy (tel_spy.exe writes its argument to a file beside
// it) as the prefix's handler for tel: links, and removes it again.
class TTelSpy {
 public:
  explicit TTelSpy(const fs::path& dir) : record_(dir / "tel_spy.txt") {
    fs::create_directories(dir);
    fs::copy_file(fs::path(ZELKOR_TEL_SPY), dir / "tel_spy.exe", fs::copy_options::overwrite_existing);
    const std::wstring command = L"\"" + (dir / "tel_spy.exe").wstring() + L"\" \"%1\"";
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CLASSES_ROOT, L"tel", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegSetValueExW(key, L"URL Protocol", 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(wchar_t));
    RegCloseKey(key);
    RegCreateKeyExW(HKEY_CLASSES_ROOT, L"tel\\shell\\open\\command", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  ~TTelSpy() { RegDeleteTreeW(HKEY_CLASSES_ROOT, L"tel"); }

  // What the spy was started with; empty when it was not started within 10 s.
  std::string Called() {
    for (int i = 0; i < 500; ++i) {
      if (fs::exists(record_)) {
        Pump(50);  // the spy may still be writing
        const std::string s = ReadFile(record_);
        fs::remove(record_);
        return s;
      }
      Pump(20);
    }
    return {};
  }

 private:
  fs::path record_;
};

class SmsTest : public ToolWindowTest {
 protected:
  void SetUp() override {
    ToolWindowTest::SetUp();
    Settings.DialogIniFile = (dir / "Zelkor_dlg.ini").u16string();
    Settings.TelefonFileName = (dir / "telefon.csv").u16string();
    fs::copy_file(fs::path(ZELKOR_DATA_DIR) / "telefon.csv", dir / "telefon.csv");
    PhoneLibraryPath() = (dir / "none" / "phone.dll").wstring();
    SetSMSService(std::make_unique<TSMS>(LibraryCopy(dir / "modem", L"SMS.dll", ModemIni(kModemPort)).wstring()));
    previousShell = SetShellOpenHook([this](const std::wstring& path) { opened.push_back(path); });
    ASSERT_FALSE(TranscriptPath().empty()) << "run under tests/sms/with_fake_modem.sh";
    transcript.Next();
  }
  void TearDown() override {
    SetShellOpenHook(previousShell);
    // The libraries are let go before their folder is removed.
    SetSMSService(nullptr);
    PhoneLibraryPath().clear();
    ToolWindowTest::TearDown();
  }

  TTranscript transcript;
  std::vector<std::wstring> opened;
  ShellOpenHook previousShell;
};

using Lines = std::vector<std::string>;

std::string Last(const Lines& lines) { return lines.empty() ? std::string() : lines.back(); }

// ------------------------------------------------------------ the libraries

TEST_F(SmsTest, ModemGetsTheMessageInPduMode) {
  TSMS& sms = SMSService();
  ASSERT_TRUE(sms.Available());
  // The terminating zero goes along (as the library's callers send it) and
  // Ctrl-Z and ESC in the text never reach the modem.
  EXPECT_EQ(sms.SendTextMessage(L"+49 (171) 123-4567", L"HALLO\x1A WELT\x1B"), 0);
  EXPECT_EQ(transcript.Next(), (Lines{"CMD ATE0", "CMD AT+CMGF=0", "CMD AT+CMGS=22",
                                      "PDU to=91:491711234567 dcs=0 concat=- text=HALLO WELT"}));

  EXPECT_EQ(sms.SendTextMessage(L"0171 99", L"N 49\u00B0 22.222 \u20AC"), 0);
  EXPECT_EQ(Last(transcript.Next()), "PDU to=81:017199 dcs=8 concat=- text=N 49\u00B0 22.222 \u20AC");

  const std::wstring longText(200, L'X');
  EXPECT_EQ(sms.SendTextMessage(L"+4930", longText), 0);
  const Lines lines = transcript.Next();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_TRUE(lines[3].starts_with("PDU to=91:4930 dcs=0 concat=")) << lines[3];
  EXPECT_TRUE(lines[3].ends_with("/2/1 text=" + std::string(153, 'X'))) << lines[3];
  EXPECT_TRUE(lines[5].ends_with("/2/2 text=" + std::string(47, 'X'))) << lines[5];
}

TEST_F(SmsTest, ModemFailuresComeBackAsResultCodes) {
  TSMS& sms = SMSService();
  const int32_t refused = sms.SendTextMessage(L"+49171330", L"X");
  EXPECT_EQ(TSMS::ErrorText(static_cast<uint32_t>(refused)), "UNKNOWNSCADDRESS(8200010E)");
  EXPECT_EQ(transcript.Next().size(), 4u);

  // A modem that takes the message and never answers: the send time-out.
  const auto start = std::chrono::steady_clock::now();
  const int32_t silent = sms.SendTextMessage(L"+49171999", L"X");
  EXPECT_EQ(TSMS::ErrorText(static_cast<uint32_t>(silent)), "RADIOUNAVAILABLE(8200020D)");
  // It ends by its time-out (3 s), not by waiting on: a wide margin for load.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  // The modem is usable again for the next message.
  EXPECT_EQ(sms.SendTextMessage(L"+4917", L"OK"), 0);

  // A port that is not there.
  TSMS missing(LibraryCopy(dir / "missing", L"SMS.dll", ModemIni(L"COM48")).wstring());
  ASSERT_TRUE(missing.Available());
  EXPECT_EQ(TSMS::ErrorText(static_cast<uint32_t>(missing.SendTextMessage(L"+4917", L"X"))),
            "RADIOUNAVAILABLE(8200020D)");
  // A number without digits never reaches the modem.
  transcript.Next();
  EXPECT_EQ(TSMS::ErrorText(static_cast<uint32_t>(sms.SendTextMessage(L"none", L"X"))), "INVALIDADDRESS(82000107)");
  EXPECT_TRUE(transcript.Next().empty());
}

TEST_F(SmsTest, WithoutConfigurationTheServiceIsNotAvailable) {
  EXPECT_FALSE(TSMS(LibraryCopy(dir / "bare", L"SMS.dll", "").wstring()).Available());
  EXPECT_FALSE(TSMS(LibraryCopy(dir / "odd", L"SMS.dll", "[SMS]\r\nBackend=pigeon\r\n").wstring()).Available());
  EXPECT_FALSE(TSMS((dir / "nowhere" / "SMS.dll").wstring()).Available());
  // Opened, but the configuration went away before sending: -1.
  const fs::path gone = LibraryCopy(dir / "gone", L"SMS.dll", ModemIni(kModemPort));
  TSMS sms(gone.wstring());
  ASSERT_TRUE(sms.Available());
  fs::remove(gone.parent_path() / "SMS.ini");
  EXPECT_EQ(sms.SendTextMessage(L"+4917", L"X"), -1);
  // The tool menu and the GPS page follow the service.
  EXPECT_TRUE(TextMessagesAvailable());
  SetSMSService(std::make_unique<TSMS>((dir / "nowhere" / "SMS.dll").wstring()));
  EXPECT_FALSE(TextMessagesAvailable());
}

TEST_F(SmsTest, SpoolBackendWritesOneFilePerMessage) {
  const fs::path spool = dir / "outgoing";
  fs::create_directories(spool);
  const std::string ini = "[SMS]\r\nBackend=spool\r\nSpoolDir=" + AnsiFromWide(spool.wstring()) + "\r\n";
  TSMS sms(LibraryCopy(dir / "spool", L"SMS.dll", ini).wstring());
  ASSERT_TRUE(sms.Available());
  EXPECT_EQ(sms.SendTextMessage(L"+49 171 1", L"HALLO"), 0);
  EXPECT_EQ(sms.SendTextMessage(L"+49 171 2", L"N 49\u00B0"), 0);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(spool)) files.push_back(ReadFile(entry.path()));
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0], "To: 491711\n\nHALLO");
  EXPECT_EQ(files[1], std::string("To: 491712\nAlphabet: UCS2\n\n\0N\0 \0" "4\0" "9\0\xB0", 37));
}

TEST_F(SmsTest, PhoneLayerHandsTheNumberToTheTelHandler) {
  {
    TTelSpy spy(dir / "spy");
    const fs::path library = LibraryCopy(dir / "phone", L"phone.dll", "");
    TTelefon telefon(library.wstring());
    ASSERT_TRUE(telefon.Available());
    {
      // The window has asked already: the layer asks no second question.
      RealMessageBoxAnswerer yes(IDYES);
      EXPECT_TRUE(telefon.MakeCall(L"+49 (30) 123-45"));
      EXPECT_FALSE(yes.Answered());
    }
    EXPECT_EQ(spy.Called(), "tel:+493012345");
    {
      // A caller that asks the layer to ask: "no" places no call.
      HMODULE layer = LoadLibraryW(library.c_str());
      ASSERT_TRUE(layer);
      const auto makeCall =
          reinterpret_cast<TPhoneMakeCallFn>(reinterpret_cast<void*>(GetProcAddress(layer, "PhoneMakeCall")));
      TPhoneCallInfo info{};
      info.size = sizeof info;
      info.flags = kPhoneAskBeforeCalling;
      info.destination = L"+4930";
      RealMessageBoxAnswerer no(IDNO);
      EXPECT_EQ(makeCall(&info), static_cast<LONG>(ERROR_CANCELLED));
      EXPECT_TRUE(no.Answered());
      FreeLibrary(layer);
    }
    EXPECT_FALSE(telefon.MakeCall(L""));  // nothing to call
    EXPECT_EQ(spy.Called(), "");
  }
  // Without a tel: handler there is no dialling library.
  EXPECT_FALSE(TTelefon((dir / "phone" / "phone.dll").wstring()).Available());
}

// ------------------------------------------------------------ the windows

TEST_F(SmsTest, SendAsksUpperCasesAndReports) {
  TGC_SMS w(owner.get());
  w.NumberField()->SetText(L"+49 171 1234567");
  w.MessageField()->SetText(L"gr\u00fc\u00dfe aus k\u00f6ln \u2192 n 49\u00b0");
  {
    MessageBoxRecorder boxes({IDNO});
    Click(w, w.SendButton());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, Text(214));
  }
  EXPECT_TRUE(transcript.Next().empty());
  EXPECT_EQ(w.MessageField()->GetText(), L"gr\u00fc\u00dfe aus k\u00f6ln \u2192 n 49\u00b0");
  {
    MessageBoxRecorder boxes({IDYES});
    Click(w, w.SendButton());
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, Text(211));
  }
  EXPECT_EQ(Last(transcript.Next()),
            "PDU to=91:491711234567 dcs=8 concat=- text=GR\u00dc\u00dfE AUS K\u00d6LN \u2192 N 49\u00b0");
  // The failure box names the reason.
  w.NumberField()->SetText(L"0171 330");
  {
    MessageBoxRecorder boxes({IDYES});
    Click(w, w.SendButton());
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, Text(212) + L" UNKNOWNSCADDRESS(8200010E)");
    EXPECT_EQ(boxes.boxes[1].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONHAND));
  }
  Snapshot(w, L"sms_window.png");
}

TEST_F(SmsTest, ServiceThatCannotBeOpenedIsReported) {
  const fs::path library = LibraryCopy(dir / "gone", L"SMS.dll", ModemIni(kModemPort));
  SetSMSService(std::make_unique<TSMS>(library.wstring()));
  fs::remove(library.parent_path() / "SMS.ini");
  TGC_SMS w(owner.get());
  MessageBoxRecorder boxes({IDYES});
  Click(w, w.SendButton());
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text, Text(213));
}

// Drives the phone list that the pick button opens modally: selects row
// `row` (none when negative), then presses select, and closes the list when
// select did not.
void PickLater(int row) {
  RunLater(100, [row] {
    HWND list = FindWindowW(L"TelefonListDlg", nullptr);
    ASSERT_TRUE(list);
    HWND view = FindWindowExW(list, nullptr, WC_LISTVIEWW, nullptr);
    if (row >= 0) {
      LVITEMW item{};
      item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      item.state = LVIS_SELECTED | LVIS_FOCUSED;
      SendMessageW(view, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }
    // Select is the second entry of the menu bar.
    SendMessageW(list, WM_COMMAND, MAKEWPARAM(GetMenuItemID(GetMenu(list), 1), 0), 0);
    Pump(50);
    if (IsWindow(list) && IsWindowVisible(list)) PostMessageW(list, WM_CLOSE, 0, 0);
  });
}

TEST_F(SmsTest, PickButtonTakesTheSecondNumberOfTheSelectedEntry) {
  TGC_SMS w(owner.get());
  w.NumberField()->SetText(L"typed");
  PickLater(-1);  // select without a selection hands back nothing
  Click(w, w.PickButton());
  EXPECT_EQ(w.NumberField()->GetText(), L"typed");
  PickLater(0);
  Click(w, w.PickButton());
  EXPECT_EQ(w.NumberField()->GetText(), L"+49 171 1234567");
}

TEST_F(SmsTest, TheWindowRemembersNumberAndMessage) {
  {
    auto w = MakeSmsDlg(owner.get());
    EXPECT_EQ(w->GetValueCount(), 2);
    w->SetValue(0, L"+4930");
    w->SetValue(1, L"line 1\r\nline 2");
    EXPECT_EQ(w->GetValue(2), L"");
    EXPECT_EQ(w->GetValue(1), L"line 1\r\nline 2");
  }
  // The GPS page's road: saved values restored, the message replaced, both stored again.
  const std::wstring ini = WideFromU16(Settings.DialogIniFile);
  std::ofstream(fs::path(ini), std::ios::binary) << "[SMSDlg]\r\nI0=+4930\r\n";
  RunLater(100, [] {
    HWND w = FindWindowW(L"SMSDlg", nullptr);
    ASSERT_TRUE(w);
    PostMessageW(w, WM_CLOSE, 0, 0);
  });
  OpenTextMessageWindow(owner.get(), std::nullopt, L"N 49\u00B0 22.222");
  wchar_t value[64] = {};
  GetPrivateProfileStringW(L"SMSDlg", L"I0", L"", value, 64, ini.c_str());
  EXPECT_EQ(std::wstring(value), L"+4930");
  GetPrivateProfileStringW(L"SMSDlg", L"I1", L"", value, 64, ini.c_str());
  EXPECT_EQ(std::wstring(value), L"N 49\u00B0 22.222");
}

TEST_F(SmsTest, PhoneListShowsTheFileAndCallsTheSelectedEntry) {
  TTelSpy spy(dir / "spy");
  PhoneLibraryPath() = LibraryCopy(dir / "phone", L"phone.dll", "").wstring();
  TGC_Telefonlist w(owner.get());
  ASSERT_TRUE(w.CallsAvailable());
  TMiniAppListview* list = w.List();
  ASSERT_EQ(list->ItemCount(), 3);
  EXPECT_EQ(list->ItemText(0, 0), L"M\u00fcller, Hans");
  EXPECT_EQ(list->ItemText(0, 1), L"K\u00f6ln, Stammtisch");
  EXPECT_EQ(list->ItemText(0, 2), L"(0221) 123-45");    // under "Landline" (151): field 4
  EXPECT_EQ(list->ItemText(0, 3), L"+49 171 1234567");  // under "Mobile" (152): field 3
  // Every row shows its text on the screen.
  ShowWindow(w.Handle, SW_SHOW);
  UpdateWindow(w.Handle);
  Pump(100);
  for (int row = 0; row < 3; ++row) {
    // The name cell, within what the list shows of it.
    RECT name{LVIR_LABEL}, client{};
    ASSERT_TRUE(SendMessageW(list->Handle, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&name)));
    GetClientRect(list->Handle, &client);
    IntersectRect(&name, &name, &client);
    EXPECT_GT(DarkPixelsShown(list->Handle, name), 20) << "row " << row;
  }

  // Nothing selected: the last entry is the current one. One question, the
  // window's, in the user's language; the library asks no second one.
  {
    MessageBoxRecorder boxes({IDYES});
    RealMessageBoxAnswerer layer(IDYES);
    w.DialFirst(nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, L"Call " + list->ItemText(2, 0) + L" at Landline?");
    EXPECT_FALSE(layer.Answered()) << "the library asked again";
  }
  EXPECT_NE(spy.Called(), "");
  LVITEMW item{};
  item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list->Handle, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
  {
    MessageBoxRecorder boxes({IDYES});
    RealMessageBoxAnswerer layer(IDYES);
    w.DialFirst(nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, L"Call M\u00fcller, Hans at Landline?");
    EXPECT_FALSE(layer.Answered()) << "the library asked again";
  }
  EXPECT_EQ(spy.Called(), "tel:022112345");
  {
    MessageBoxRecorder boxes({IDYES});
    RealMessageBoxAnswerer layer(IDYES);
    w.DialSecond(nullptr);
    EXPECT_EQ(boxes.boxes.at(0).text, L"Call M\u00fcller, Hans at Mobile?");
    EXPECT_FALSE(layer.Answered()) << "the library asked again";
  }
  EXPECT_EQ(spy.Called(), "tel:+491711234567");
  Snapshot(w, L"phone_list.png");
}

// A large address book: every entry in the list, in file order, and the list
// drawn again once filled (its drawing is held only while rows go in).
TEST_F(SmsTest, PhoneListTakesTwentyThousandEntries) {
  {
    std::ofstream out(dir / "telefon.csv", std::ios::binary);
    out << "\"Name\",\"Ort\",\"Mobil\",\"Festnetz\"\r\n";
    for (int i = 0; i < 20000; ++i) out << "\"Cacher " << i << "\",\"Ort " << i << "\",\"+49 170 " << i << "\",\"030 " << i << "\"\r\n";
  }
  MessageBoxRecorder boxes;
  TGC_Telefonlist w(owner.get());
  TMiniAppListview* list = w.List();
  ASSERT_EQ(list->ItemCount(), 20000);
  EXPECT_EQ(list->ItemText(0, 0), L"Cacher 0");
  EXPECT_EQ(list->ItemText(19999, 0), L"Cacher 19999");
  EXPECT_EQ(list->ItemText(19999, 1), L"Ort 19999");
  EXPECT_EQ(list->ItemText(19999, 2), L"030 19999");
  EXPECT_EQ(list->ItemText(19999, 3), L"+49 170 19999");
  ShowWindow(w.Handle, SW_SHOW);
  UpdateWindow(w.Handle);
  Pump(100);
  RECT name{LVIR_LABEL};
  ASSERT_TRUE(SendMessageW(list->Handle, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&name)));
  EXPECT_GT(DarkPixelsShown(list->Handle, name), 20);
  EXPECT_TRUE(boxes.boxes.empty());
}

// The text the list control itself shows in a cell (asked of the control, so
// that a virtual list answers through its notification).
std::wstring ShownText(HWND list, int row, int column) {
  wchar_t buffer[260] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = 260;
  const LRESULT n = SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return std::wstring(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

// Cuts the file to the size with the host's truncate, beside Wine: Wine
// itself, as Windows, refuses to shrink a file that a program has mapped,
// but a sync tool or a network share does not ask.
bool ShrinkFromTheHost(const fs::path& file, std::uintmax_t size) {
  const std::wstring path = UnixPath(file);
  return !path.empty() && RunHostProgram(L"/usr/bin/truncate", {L"-s", std::to_wstring(size), path}) &&
         fs::file_size(file) == size;
}

// The entries of a phone list's text: the lines after the header, split at
// their CR LFs.
std::vector<std::string> EntryLines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t p = text.find("\r\n"); p != std::string::npos && p + 2 < text.size();) {
    const size_t end = text.find("\r\n", p + 2);
    lines.push_back(text.substr(p + 2, end == std::string::npos ? std::string::npos : end - p - 2));
    p = end;
  }
  return lines;
}

// Another program shrinks, empties or rewrites the file while the list is
// open (a sync tool, a network share; here the file is cut beside the
// window): the list takes the entries the file holds now, scrolls and
// repaints, and never reads past the file's end.
TEST_F(SmsTest, PhoneListChangedUnderItsOpenWindowShowsWhatTheFileHoldsNow) {
  constexpr int kEntries = 20000;
  const auto entries = [](const char* name, int count) {
    std::string text = "\"Name\",\"Ort\",\"Mobil\",\"Festnetz\"\r\n";
    for (int i = 0; i < count; ++i)
      text += "\"" + std::string(name) + " " + std::to_string(i) + "\",\"Ort\",\"+49 170 " + std::to_string(i) + "\",\"030\"\r\n";
    return text;
  };
  const std::string whole = entries("Cacher", kEntries);
  std::ofstream(dir / "telefon.csv", std::ios::binary) << whole;
  MessageBoxRecorder boxes;
  TGC_Telefonlist w(owner.get());
  TMiniAppListview* list = w.List();
  ASSERT_EQ(list->ItemCount(), kEntries);
  ShowWindow(w.Handle, SW_SHOW);
  UpdateWindow(w.Handle);
  Pump(50);
  const struct {
    const char* change;
    std::string now;  // what the file holds afterwards
  } changes[] = {{"cut inside the second entry", whole.substr(0, 100)},
                 {"rewritten with more and other entries", entries("Neu", 30)},
                 {"cut to nothing", ""}};
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    if (c.now.size() <= 100) {  // cut beside Wine
      ASSERT_TRUE(ShrinkFromTheHost(dir / "telefon.csv", c.now.size()));
    } else {
      std::ofstream(dir / "telefon.csv", std::ios::binary) << c.now;
    }
    for (int row : {kEntries - 1, kEntries / 2, 0}) {
      SendMessageW(list->Handle, LVM_ENSUREVISIBLE, row, FALSE);
      RedrawWindow(w.Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      Pump(20);
    }
    const std::vector<std::string> now = EntryLines(c.now);
    ASSERT_EQ(list->ItemCount(), static_cast<int>(now.size()));
    for (size_t row = 0; row < now.size(); ++row) {
      const TPhoneEntry entry = ReadPhoneEntry(now[row]);
      EXPECT_EQ(ShownText(list->Handle, static_cast<int>(row), 0), WideFromAnsi(entry[0])) << row;
      EXPECT_EQ(list->ItemText(static_cast<int>(row), 3), WideFromAnsi(entry[2])) << row;
    }
    EXPECT_EQ(ShownText(list->Handle, static_cast<int>(now.size()), 0), L"");
    TPhoneEntry entry;
    ASSERT_EQ(w.CurrentEntry(entry), !now.empty());
    if (!now.empty()) EXPECT_EQ(entry[0], ReadPhoneEntry(now.back())[0]);
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

// The file changes while the list is open and nobody touches the list: a
// file that held only its header gets twenty entries (the list asked for no
// row, so no read saw the change), and a file is rewritten at the same size
// with its time kept (only its bytes show the change). The list comes to
// show the file as it is now by itself, every row one whole entry of it.
TEST_F(SmsTest, PhoneListTakesWhatItsFileHoldsNowWhileNobodyTouchesIt) {
  const std::string header = "\"Name\",\"Ort\",\"Mobil\",\"Festnetz\"\r\n";
  const auto entries = [&](const char* name, int count, const char* number) {
    std::string text = header;
    for (int i = 0; i < count; ++i)
      text += "\"" + std::string(name) + " " + std::to_string(i) + "\",\"Ort\",\"" + number + "\",\"030\"\r\n";
    return text;
  };
  const std::string old_entries = entries("Alt", 30, "+49 170 12345678");
  // Shorter entries and one that fills up to the old size: the old places
  // of the rows now lie inside other entries.
  std::string rewritten = entries("Neu", 30, "+49 1");
  const std::string rest = "\"Rest\",\"\",\"+49 1\",\"030\"\r\n";
  rewritten += rest.substr(0, 8) + std::string(old_entries.size() - rewritten.size() - rest.size(), 'x') + rest.substr(8);
  const struct {
    const char* change;
    std::string before, now;
  } changes[] = {{"twenty entries added to the header alone", header, entries("Cacher", 20, "+49 170 1234")},
                 {"rewritten at the same size, its time kept", old_entries, rewritten}};
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    const fs::path file = dir / "telefon.csv";
    std::ofstream(file, std::ios::binary) << c.before;
    MessageBoxRecorder boxes;
    TGC_Telefonlist w(owner.get());
    TMiniAppListview* list = w.List();
    ShowWindow(w.Handle, SW_SHOW);
    UpdateWindow(w.Handle);
    Pump(50);
    ASSERT_EQ(list->ItemCount(), static_cast<int>(EntryLines(c.before).size()));
    const auto time = fs::last_write_time(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.now;
    if (c.now.size() == c.before.size()) fs::last_write_time(file, time);
    const std::vector<std::string> now = EntryLines(c.now);
    const auto shows_now = [&] {
      if (list->ItemCount() != static_cast<int>(now.size())) return false;
      for (size_t row = 0; row < now.size(); ++row)
        if (ShownText(list->Handle, static_cast<int>(row), 0) != WideFromAnsi(ReadPhoneEntry(now[row])[0])) return false;
      return true;
    };
    ASSERT_TRUE(WaitUntil(shows_now, 120000)) << "the list shows " << list->ItemCount() << " rows, the first "
                                               << AnsiFromWide(ShownText(list->Handle, 0, 0));
    for (size_t row = 0; row < now.size(); ++row)
      EXPECT_EQ(ShownText(list->Handle, static_cast<int>(row), 2), L"030") << row;
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

// An address book of 200,000 entries with a few lines the reader cannot make
// sense of: the list holds only what it shows, and still shows every row
// right (first, last, after scrolling), selects, moves the current entry with
// the keys and calls the entry chosen.
TEST_F(SmsTest, PhoneListShowsTwoHundredThousandEntriesAsTheyScrollIntoView) {
  constexpr int kEntries = 200000;
  std::vector<std::string> lines;
  {
    std::ofstream out(dir / "telefon.csv", std::ios::binary);
    out << "\"Name\",\"Ort\",\"Mobil\",\"Festnetz\"\r\n";
    for (int i = 0; i < kEntries; ++i) {
      const std::string n = std::to_string(i);
      // Every 50,000th line is broken: no separators, an open quote, a lone separator.
      const std::string line = i % 50000 == 7    ? "kaputt " + n + " ohne Trenner"
                               : i % 50000 == 8  ? "\"offen " + n + ",\"Ort"
                               : i % 50000 == 9  ? ","
                                                 : "\"Cacher " + n + "\",\"Ort " + n + "\",\"+49 170 " + n + "\",\"030 " + n + "\"";
      out << line << "\r\n";
      lines.push_back(line);
    }
  }
  TTelSpy spy(dir / "spy");
  PhoneLibraryPath() = LibraryCopy(dir / "phone", L"phone.dll", "").wstring();
  MessageBoxRecorder boxes;
  TGC_Telefonlist w(owner.get());
  TMiniAppListview* list = w.List();
  ASSERT_EQ(list->ItemCount(), kEntries);
  EXPECT_TRUE(boxes.boxes.empty());
  ShowWindow(w.Handle, SW_SHOW);
  UpdateWindow(w.Handle);
  Pump(100);

  // Columns left to right: name, note, field 4, field 3 of the entry.
  const auto expect_row = [&](int row) {
    const TPhoneEntry entry = ReadPhoneEntry(lines[static_cast<size_t>(row)]);
    const std::string fields[] = {entry[0], entry[1], entry[3], entry[2]};
    for (int column = 0; column < 4; ++column) {
      EXPECT_EQ(ShownText(list->Handle, row, column), WideFromAnsi(fields[column])) << row << "/" << column;
      EXPECT_EQ(list->ItemText(row, column), WideFromAnsi(fields[column])) << row << "/" << column;
    }
  };
  for (int row : {0, 1, 7, 8, 9, 150007, 150009, kEntries - 1}) expect_row(row);
  EXPECT_EQ(ShownText(list->Handle, 0, 0), L"Cacher 0");
  EXPECT_EQ(ShownText(list->Handle, kEntries - 1, 3), L"+49 170 199999");

  // Scrolled far down, the rows on screen are drawn with their own texts.
  const auto shows = [&](int row) {
    RECT name{LVIR_LABEL}, client{};
    if (!SendMessageW(list->Handle, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&name))) return false;
    GetClientRect(list->Handle, &client);
    IntersectRect(&name, &name, &client);
    return DarkPixelsShown(list->Handle, name) > 20;
  };
  EXPECT_TRUE(shows(0));
  SendMessageW(list->Handle, LVM_ENSUREVISIBLE, 150010, FALSE);
  UpdateWindow(list->Handle);
  Pump(100);
  const int top = static_cast<int>(SendMessageW(list->Handle, LVM_GETTOPINDEX, 0, 0));
  const int per_page = static_cast<int>(SendMessageW(list->Handle, LVM_GETCOUNTPERPAGE, 0, 0));
  EXPECT_GT(top, 149000);
  EXPECT_LE(top, 150010);
  EXPECT_LT(150010, top + std::max(per_page, 1));
  EXPECT_TRUE(shows(150010));
  EXPECT_TRUE(shows(top));

  // Selection and the current entry.
  TPhoneEntry entry;
  EXPECT_FALSE(w.SelectedEntry(entry));
  LVITEMW item{};
  item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list->Handle, LVM_SETITEMSTATE, 150010, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(list->SelectedIndex(), 150010);
  EXPECT_EQ(SendMessageW(list->Handle, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 150010);
  ASSERT_TRUE(w.SelectedEntry(entry));
  EXPECT_EQ(entry[0], "Cacher 150010");
  // The keys move the current entry and the selection with it (one row only).
  SetFocus(list->Handle);
  SendMessageW(list->Handle, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(list->SelectedIndex(), 150011);
  EXPECT_EQ(SendMessageW(list->Handle, LVM_GETNEXTITEM, static_cast<WPARAM>(150011), LVNI_SELECTED), -1);
  SendMessageW(list->Handle, WM_KEYDOWN, VK_END, 0);
  UpdateWindow(list->Handle);
  Pump(100);
  EXPECT_EQ(list->SelectedIndex(), kEntries - 1);
  EXPECT_EQ(SendMessageW(list->Handle, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), kEntries - 1);
  EXPECT_TRUE(shows(kEntries - 2));  // above the selected row, which is drawn light on dark
  {
    MessageBoxRecorder asked({IDYES});
    RealMessageBoxAnswerer layer(IDYES);
    w.DialSecond(nullptr);
    ASSERT_EQ(asked.boxes.size(), 1u);
    EXPECT_EQ(asked.boxes[0].text, L"Call Cacher 199999 at Mobile?");
  }
  EXPECT_EQ(spy.Called(), "tel:+49170199999");
  // Filled again (a new file read), the list starts over with nothing selected.
  w.LoadList();
  EXPECT_EQ(list->SelectedIndex(), -1);
  EXPECT_EQ(ShownText(list->Handle, kEntries - 1, 0), L"Cacher 199999");
}

// A seeded random address book: fields of every Windows-1252 character but
// the quote, apart by commas, semicolons or blanks, lines ending in CR LF, LF
// or CR, a few notes longer than a page of entries. Every row shows its
// entry's fields as Windows itself decodes them, and the list's scroll bar
// spans exactly the entries.
TEST_F(SmsTest, PhoneListShowsEveryEntryOfASeededRandomFile) {
  std::mt19937 random(20261216);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  // The five bytes Windows-1252 leaves undefined are no text.
  const auto text_byte = [&] {
    for (;;) {
      const int b = pick(0x20, 0xFF);
      if (b != '"' && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
        return static_cast<char>(b);
    }
  };
  const auto windows_1252 = [](const std::string& bytes) {
    std::wstring wide(bytes.size(), L'\0');
    const int n = MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                                      wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<size_t>(std::max(n, 0)));
    return wide;
  };
  for (const int entries : {1, 7000}) {
    SCOPED_TRACE(std::to_string(entries) + " entries");
    std::vector<std::array<std::wstring, 4>> shown;  // name, note, first number, second number
    {
      std::ofstream out(dir / "telefon.csv", std::ios::binary);
      out << "\"Name\",\"Ort\",\"Mobil\",\"Festnetz\"\r\n";
      const char* const apart[] = {",", ";", " , ", ""};
      const char* const ends[] = {"\r\n", "\n", "\r"};
      for (int i = 0; i < entries; ++i) {
        std::string fields[4];
        for (std::string& field : fields) {
          const int length = pick(0, 400) == 0 ? pick(20000, 70000) : pick(0, 24);
          for (int k = 0; k < length; ++k) field += text_byte();
        }
        for (int f = 0; f < 4; ++f) out << (f ? apart[pick(0, 3)] : "") << '"' << fields[f] << '"';
        if (i + 1 < entries || pick(0, 1)) out << ends[pick(0, 2)];
        shown.push_back({windows_1252(fields[0]), windows_1252(fields[1]), windows_1252(fields[3]),
                         windows_1252(fields[2])});
      }
    }
    MessageBoxRecorder boxes;
    TGC_Telefonlist w(owner.get());
    TMiniAppListview* list = w.List();
    ASSERT_EQ(list->ItemCount(), entries);
    UpdateWindow(w.Handle);
    SCROLLINFO bar{sizeof bar, SIF_RANGE | SIF_PAGE};
    ASSERT_TRUE(GetScrollInfo(list->Handle, SB_VERT, &bar));
    const int per_page = static_cast<int>(SendMessageW(list->Handle, LVM_GETCOUNTPERPAGE, 0, 0));
    if (entries > per_page) {
      EXPECT_EQ(bar.nMax, entries - 1);
      EXPECT_EQ(static_cast<int>(bar.nPage), per_page);
    } else {
      EXPECT_FALSE(GetWindowLongW(list->Handle, GWL_STYLE) & WS_VSCROLL);
    }
    std::vector<int> rows{0, entries - 1};
    for (int k = 0; k < 300; ++k) rows.push_back(pick(0, entries - 1));
    for (const int row : rows) {
      for (int column = 0; column < 4; ++column) {
        const std::wstring& expected = shown[static_cast<size_t>(row)][static_cast<size_t>(column)];
        ASSERT_EQ(list->ItemText(row, column), expected) << row << "/" << column;
        // What the control shows, within its own buffer of 260 characters.
        ASSERT_EQ(ShownText(list->Handle, row, column), expected.substr(0, 259)) << row << "/" << column;
      }
    }
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

TEST_F(SmsTest, PhoneListFilesWithLittleOrNothing) {
  const struct {
    const char* content;  // nullptr: no file
    int rows;
    size_t boxes;
    const wchar_t* last_name;  // the name the list shows in its last row
  } cases[] = {{nullptr, 0, 1, L""}, {"\"Name\",\"Ort\",\"Mobil\",\"Festnetz\"\r\n", 0, 0, L""}, {"", 0, 0, L""},
               {"header\r\n\"Anna\",\"Mobil\"\r\n", 1, 0, L"Anna"},
               {"header\r\n\"Anna\",\"Mobil\"\r\n\r\n\"Bert\"", 3, 0, L"Bert"}};
  const char* kTooLarge = "too large";  // a file past the phone list's 64 MB
  // The too large file first: the window below opens on the last case's file.
  for (const auto& c : {decltype(cases[0]){kTooLarge, 0, 1, L""}, cases[0], cases[1], cases[2], cases[3], cases[4]}) {
    fs::remove(dir / "telefon.csv");
    if (c.content) std::ofstream(dir / "telefon.csv", std::ios::binary) << c.content;
    if (c.content == kTooLarge) fs::resize_file(dir / "telefon.csv", (64u << 20) + 1);  // sparse: no disk used
    MessageBoxRecorder boxes;
    TGC_Telefonlist w(owner.get());
    EXPECT_EQ(w.List()->ItemCount(), c.rows);
    EXPECT_EQ(ShownText(w.List()->Handle, c.rows - 1, 0), c.last_name);
    EXPECT_EQ(ShownText(w.List()->Handle, c.rows, 0), L"");  // past the end: nothing
    ASSERT_EQ(boxes.boxes.size(), c.boxes);
    if (c.content == kTooLarge) {
      EXPECT_NE(boxes.boxes[0].text.find(L"larger than 64 MB"), std::wstring::npos) << boxes.boxes[0].text;
    } else if (c.boxes) {
      EXPECT_EQ(boxes.boxes[0].text, L"The phone list " + (dir / "telefon.csv").wstring() + L" is missing.");
    }
    // Without a dialling library there is no call menu: the bar has only the close key
    // (the text-message entry stays while the service is there).
    EXPECT_FALSE(w.CallsAvailable());
  }
  SetSMSService(std::make_unique<TSMS>((dir / "nowhere" / "SMS.dll").wstring()));
  TGC_Telefonlist bare(owner.get());
  EXPECT_EQ(GetMenuItemCount(GetMenu(bare.Handle)), 1);
}

// A named pipe given as the phone list (under Wine: one the host made) is
// refused with a box naming it, in either language, and the list stays
// empty and usable.
TEST_F(SmsTest, PhoneListThatIsAPipeIsRefusedNamingIt) {
  const fs::path pipe = dir / "pipe.csv";
  const HostFifo fifo(pipe);
  ASSERT_TRUE(fifo.Made());
  Settings.TelefonFileName = pipe.u16string();
  std::vector<std::wstring> shown;
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_Telefonlist w(owner.get());
    ASSERT_EQ(boxes.boxes.size(), 1u) << language;
    EXPECT_EQ(boxes.boxes[0].text, WideFromU16(FormatText(Lingua.GetText(2115), {pipe.u16string()}))) << language;
    EXPECT_EQ(w.List()->ItemCount(), 0);
    shown.push_back(boxes.boxes[0].text);
  }
  // Each round spoke its own language.
  EXPECT_NE(shown[0], shown[1]);
}

// Both windows at both screen sizes: every control of the text-message window
// inside its client area, and pictures for people to look at.
TEST_F(SmsTest, BothWindowsFitBothScreens) {
  for (const SIZE screen : {SIZE{480, 640}, SIZE{240, 320}}) {
    platform::SetDeviceScreen({screen.cx, screen.cy});
    const std::wstring size = std::to_wstring(screen.cx) + L"x" + std::to_wstring(screen.cy);
    TGC_SMS sms(owner.get());
    sms.NumberField()->SetText(L"+49 171 1234567");
    sms.MessageField()->SetText(L"N 52\u00b0 31.123 E 013\u00b0 24.456");
    RECT client{};
    GetClientRect(sms.Handle, &client);
    for (TMiniAppControl* c : std::initializer_list<TMiniAppControl*>{sms.NumberField(), sms.PickButton(),
                                                                     sms.MessageField(), sms.SendButton()}) {
      RECT r{};
      GetWindowRect(c->Handle, &r);
      MapWindowPoints(nullptr, sms.Handle, reinterpret_cast<POINT*>(&r), 2);
      EXPECT_GE(r.left, 0) << AnsiFromWide(size);
      EXPECT_LE(r.right, client.right) << AnsiFromWide(size);
    }
    Snapshot(sms, L"sms_window_" + size + L".png");
    TGC_Telefonlist list(owner.get());
    EXPECT_EQ(list.List()->ItemCount(), 3);
    Snapshot(list, L"phone_list_" + size + L".png");
  }
}

}  // namespace
}  // namespace zelkor::test
