// What a name in a folder is, for the readers of files from outside: an
// ordinary file, or something else that a reader must not open as one. A
// named pipe (FIFO) waits in its open until a writer comes, a device may
// never end: opened as a file, either would stop the reader for good. Wine
// hides a pipe from the file-status calls (it is "not found") but lists and
// opens it, so on Windows the name is opened to be asked.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zelkor {

enum class TFileKind { Missing, Ordinary, Folder, Other };

// Never opens the file for reading and never waits for a writer.
TFileKind FileKindOf(const std::filesystem::path& file);

// The refusal of a name that is there but no ordinary file (a pipe, a
// device, a folder), naming it.
std::string NoOrdinaryFileMessage(const std::filesystem::path& file);

// Throws FileException (NoOrdinaryFileMessage) when the name is there and
// is no ordinary file; a missing name passes.
void RefuseUnlessOrdinaryFile(const std::filesystem::path& file);

struct TFileCap;

// The bytes of the file when the name is an ordinary file; nothing when the
// name is missing or names a folder, a pipe or a device (opened without
// waiting, never read). The file is opened once and asked through its
// handle: for readers of many small files (the side files of a log book),
// where asking for the name first and reading it after costs several
// lookups of the name (under Wine each a round of its server). A file that
// is there but cannot be read, or is larger than the cap, throws
// FileException as ReadFileBytes does.
std::optional<std::string> ReadIfOrdinaryFile(const std::filesystem::path& file, TFileCap cap);

}  // namespace zelkor
