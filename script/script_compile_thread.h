// Running the compiler on a thread with a stack of its own: the recursive
// descent needs a few hundred bytes of stack per level of nesting, and a
// language without CASE is written with long ELSE-IF chains and deep
// expressions, more than the stack of a program's main thread is sure to
// hold.
#pragma once

#include <cstddef>
#include <functional>

namespace zelkor {

// The stack the compile thread gets.
inline constexpr std::size_t CompileStackBytes = std::size_t{64} << 20;

// Runs work on a new thread with stack_bytes of stack and waits for it. False
// when no such thread could be started; work has not run then.
bool RunOnLargeStack(std::size_t stack_bytes, const std::function<void()>& work);

}  // namespace zelkor
