// Plays a finished WAV image on the sound output and waits until it has
// sounded. A machine without a sound output device (a server, Wine without
// audio) is told apart before anything is tried, so callers can say so at
// once instead of waiting on a sound that cannot come.
#pragma once

#include <string>

namespace zelkor {

bool SoundOutputPresent();

// True when the sound was played to its end.
bool PlayWaveImage(const std::string& image);

}  // namespace zelkor
