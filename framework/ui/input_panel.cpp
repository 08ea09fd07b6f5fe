/*
 * Switches the soft input panel on or off and measures its height through SHSipInfo.
 */
#include "framework/ui/input_panel.h"

#include "platform/ce_shell.h"

namespace zelkor {
namespace {

void SetSipOn(bool on) {
  platform::SIPINFO info{};
  info.cbSize = sizeof(info);
  // The current state is read first so that only the SIPF_ON flag differs when it is written back.
  if (!platform::SHSipInfo(platform::SPI_GETSIPINFO, 0, &info, 0)) return;
  if (on) {
    info.fdwFlags |= platform::SIPF_ON;
  } else {
    info.fdwFlags &= ~platform::SIPF_ON;
  }
  platform::SHSipInfo(platform::SPI_SETSIPINFO, 0, &info, 0);
}

}  // namespace

void HideSIP() { SetSipOn(false); }

void ShowSIP() { SetSipOn(true); }

int GetSIPHeight() {
  platform::SIPINFO info{};
  info.cbSize = sizeof(info);
  if (!platform::SHSipInfo(platform::SPI_GETSIPINFO, 0, &info, 0)) return 0;
  return info.rcSipRect.bottom - info.rcSipRect.top;
}

}  // namespace zelkor
