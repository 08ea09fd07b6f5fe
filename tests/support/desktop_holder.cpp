// Keeps a Wine prefix's desktop up for a whole test run. Wine closes a
// desktop about a second after the last program on it ends, and the next
// program has to start the desktop process (explorer) again: once per test
// program, each start costing time and processor. tools/run-win-tests.sh
// starts this once per display; it stays until the run stops the prefix's
// Wine server.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  GetDesktopWindow();  // joins the desktop, starting it when it is not up
  Sleep(INFINITE);
  return 0;
}
