// Helpers for tests that drive real framework windows under Wine.
#pragma once

#include <windows.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/ui/message_box.h"
#include "framework/ui/window.h"

namespace zelkor::test {

// Answers every framework message box without showing it and records it.
class MessageBoxRecorder {
 public:
  struct Box {
    HWND owner;
    std::wstring text, caption;
    UINT flags;
  };
  // answers: the buttons pressed, in order; IDOK once they run out.
  explicit MessageBoxRecorder(std::deque<int> answers = {});
  ~MessageBoxRecorder();
  std::vector<Box> boxes;

 private:
  std::deque<int> answers_;
  MessageBoxHook previous_;
};

// Presses a button of the next real message box this process shows (found by
// its dialog class from a second thread).
class RealMessageBoxAnswerer {
 public:
  explicit RealMessageBoxAnswerer(int button);
  ~RealMessageBoxAnswerer();
  bool Answered() const { return answered_; }

 private:
  std::atomic<bool> stop_{false}, answered_{false};
  std::thread thread_;
};

// Runs the action from the thread's message loop after the delay (so it runs
// inside whatever modal loop is then running).
void RunLater(int milliseconds, std::function<void()> action);
// Calls `action` from the first timer message at which `ready` holds: a
// check made between two messages of a window, whatever the machine's speed
// (a message loop may handle many messages before it returns to its caller).
void WhenReady(std::function<bool()> ready, std::function<void()> action);

// Real keys, pressed (true) and let go (false) in this order, through the
// system's input, as a person types them.
void SendKeys(const std::vector<std::pair<WORD, bool>>& keys);

// Handles the messages waiting (the WM_CLOSE a command posted to the window
// among them) as the window's loop would, outside any loop; true when the
// window agreed to close and its loop was told to end (that quit is taken off
// the queue).
bool PostedCloseEndsTheLoop(TMiniAppWindow& w);

// Handles messages for the given time.
void Pump(int milliseconds);
// Handles messages until the condition holds or the time has passed; false
// then.
bool WaitUntil(const std::function<bool()>& done, DWORD milliseconds);

// A framework window for tests: made at once, records what reaches
// HandleMessage.
class TTestWindow : public TMiniAppWindow {
 public:
  TTestWindow(TMiniAppWindow* owner, const std::wstring& key, bool scrollable = false);
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  std::vector<UINT> handled;
  std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> onMessage;
};

// Sends the click notification a button gives its window.
void Click(TMiniAppWindow& w, TMiniAppControl* button);
// Picks item `item` of a combo box and sends the window the selection change.
void Select(TMiniAppWindow& w, TMiniAppComboBox* box, int item);

// Puts text on the clipboard: as Unicode text, and as CF_TEXT bytes
// (Windows-1252) when `ansi` is given; an empty text adds no format, so both
// empty leave the clipboard empty.
void SetClipboardText(const std::wstring& text, const std::string& ansi = {});

// The text of item `item` of a combo box's list.
std::wstring ComboItem(TMiniAppComboBox* box, int item);

// Answers the next file chooser from its own modal loop: opens `folder`
// first when one is given, types the name and accepts it (an empty name is
// accepted as it stands). The chooser's patterns and prompt go to `patterns`
// and `prompt` when given.
void ChooseFile(const std::wstring& name, std::wstring* patterns = nullptr, std::wstring* prompt = nullptr,
                const std::wstring& folder = {});

// Makes the texts of language file `language`.lng in the folder the program's language.
void LoadLanguageTexts(const std::filesystem::path& dataDir, const std::string& language);
// The same for the English texts (english.lng).
void LoadEnglishTexts(const std::filesystem::path& dataDir);
// The shipped help page `page` in the folder's help/ as it stands (HTML,
// entities and all), so that a tool's test can check the page says what the
// tool does; empty when it cannot be read.
std::string HelpPageText(const std::filesystem::path& dataDir, const std::string& page);

// Where test pictures go (the test's working folder).
std::wstring SnapshotPath(const std::wstring& name);

// Shows the window, lets it paint and writes what it shows to
// SnapshotPath(name), for people to look at.
void Snapshot(TMiniAppWindow& w, const std::wstring& name);

// The whole text of a window or control, of any length.
std::wstring WindowText(HWND window);

// The size of a text as the control's own font draws it, and its width.
SIZE DrawnTextSize(HWND control, const std::wstring& text);
int DrawnTextWidth(HWND control, const std::wstring& text);

// How far a window shows its content along one bar (SB_HORZ or SB_VERT): its
// client size, or how far its client area reaches with the bar at its end.
int ShownReach(HWND window, int bar);

// The control's rectangle in its window's client coordinates.
RECT RectInWindow(HWND window, HWND control);

}  // namespace zelkor::test
