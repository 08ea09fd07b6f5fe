/*
 * Replaces the global operator new and delete so that blocks pass through Allocate and Free, which
 * keep two shared atomic counters: the requested bytes now in use, headers left out, and their
 * peak, which a caller restarts by storing the current use in it.
 */
#include "bench/win/heap_counter.h"

#include <cstdlib>
#include <new>

namespace zelkor::bench {

std::atomic<size_t> g_heap_in_use{0}, g_heap_peak{0};

}  // namespace zelkor::bench

namespace {

using zelkor::bench::g_heap_in_use;
using zelkor::bench::g_heap_peak;

// Each block carries its size in front of it, so that delete can count it off.
constexpr size_t kHeader = 16;

void* Allocate(size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!block) throw std::bad_alloc();
  *reinterpret_cast<size_t*>(block) = size;
  const size_t now = g_heap_in_use += size;
  // A failed exchange reloads peak, so the loop ends once this value or a higher one is stored.
  for (size_t peak = g_heap_peak; now > peak && !g_heap_peak.compare_exchange_weak(peak, now);) {
  }
  return block + kHeader;
}

void Free(void* p) {
  if (!p) return;
  unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
  g_heap_in_use -= *reinterpret_cast<size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }
