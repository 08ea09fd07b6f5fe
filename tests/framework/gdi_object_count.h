// Counts the GDI objects this program makes and deletes itself, by routing
// its own imports of the GDI creators and of DeleteObject through counters.
// Wine answers GetGuiResources with 0, so a leak test cannot ask the system;
// this works wherever the program runs, as it watches the calls themselves.
#pragma once

#include <cstddef>

namespace zelkor {

// Installs the counters once (later calls do nothing); false when the
// program's import table could not be patched.
bool WatchGdiObjects();

// Objects made through the watched calls and not deleted yet.
std::size_t LiveGdiObjects();

}  // namespace zelkor
