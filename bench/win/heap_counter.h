// The heap memory a benchmark program has in use, and the most since the
// last reset: global operator new and delete count every block.
#pragma once

#include <atomic>
#include <cstddef>

namespace zelkor::bench {

extern std::atomic<size_t> g_heap_in_use, g_heap_peak;

}  // namespace zelkor::bench
