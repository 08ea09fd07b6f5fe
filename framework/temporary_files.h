// The temporaries that saving writes beside a file: their names, which of
// them this process is still writing, and the removal of those an earlier
// save left behind when it was killed or lost its power before the rename.
//
// A temporary is "<name>.<process>-<n>-<clock>.tmp" (lower-case hexadecimal
// numbers), <name> the file's name, a long one cut with a hash of the whole
// name, so that the temporaries of one file are told apart from every other
// file's. Whether its writer still runs is read from its process number: a
// process of that number that runs may be writing it still, and its
// temporary is kept (at worst a stale one stays until that number is free
// again); one of this process is kept while a writer here holds it. The
// writer's clock says nothing about age (a program may be paused for hours
// in the middle of a save, and clocks move), so no age is used.
#pragma once

#include <filesystem>

namespace zelkor {

// The name of this process's temporary number `n` for the file, with the
// clock's low bits that keep two runs of one process number apart.
std::filesystem::path TemporaryFileName(const std::filesystem::path& target, unsigned long long n,
                                        unsigned long long clock);

// This process writes (or will rename) the temporary; released once it is
// renamed or removed.
void HoldTemporary(const std::filesystem::path& temporary);
void ReleaseTemporary(const std::filesystem::path& temporary);

// Removes the temporaries of the file (in its folder) whose writer no longer
// runs; errors are ignored (what cannot be removed stays for the next save).
void RemoveLeftTemporaries(const std::filesystem::path& target);

// Whether a process of this number runs now.
bool ProcessRuns(unsigned long process);

}  // namespace zelkor
