// What a name in a folder is, for the readers of files from outside: an
// ordinary file, or something else that a reader must not open as one. A
// named pipe (FIFO) waits in its open until a writer comes, a device may
// never end: opened as a file, either would stop the reader for good. Wine
// hides a pipe from the file-status calls (it is "not found") but lists and
// opens it, so on Windows the name is opened to be asked.
#pragma once

#include <filesystem>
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

}  // namespace zelkor
