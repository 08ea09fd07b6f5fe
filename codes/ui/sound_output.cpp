#include "codes/ui/sound_output.h"

#include <windows.h>
#include <mmsystem.h>

namespace zelkor {

bool SoundOutputPresent() { return waveOutGetNumDevs() > 0; }

bool PlayWaveImage(const std::string& image) {
  // Synchronous: returns when the sound has finished. No default sound in
  // place of one that cannot be played.
  return PlaySoundW(reinterpret_cast<LPCWSTR>(image.data()), nullptr, SND_MEMORY | SND_NODEFAULT) != FALSE;
}

}  // namespace zelkor
