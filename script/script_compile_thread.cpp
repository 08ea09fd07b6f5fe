/*
 * Runs a callable on a POSIX thread with a chosen stack size, waits for it and passes its
 * exception back to the caller.
 */
#include "script/script_compile_thread.h"

#include <pthread.h>

#include <exception>

namespace zelkor {
namespace {

struct TWork {
  const std::function<void()>* work;
  std::exception_ptr error;
};

void* RunWork(void* arg) {
  auto* w = static_cast<TWork*>(arg);
  try {
    (*w->work)();
  } catch (...) {
    w->error = std::current_exception();  // rethrown on the caller's thread
  }
  return nullptr;
}

}  // namespace

bool RunOnLargeStack(std::size_t stack_bytes, const std::function<void()>& work) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  // Lives on the caller's stack, which outlasts the thread because the join comes before every
  // return that follows a start.
  TWork w{&work, nullptr};
  pthread_t thread;
  const bool started = pthread_attr_setstacksize(&attr, stack_bytes) == 0 &&
                       pthread_create(&thread, &attr, RunWork, &w) == 0;
  pthread_attr_destroy(&attr);
  if (!started) return false;
  pthread_join(thread, nullptr);
  if (w.error) std::rethrow_exception(w.error);
  return true;
}

}  // namespace zelkor
