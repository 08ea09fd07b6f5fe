// A file from outside read in chunks, for a reader that may stop between
// them (a thread told to end) and parses as it goes instead of holding the
// whole file first.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

#include "framework/file_error.h"

namespace zelkor {

// The most bytes handed over at once.
inline constexpr std::size_t kFileChunkBytes = 1 << 20;

// Each chunk of the file goes to `chunk`, which returns false to stop there
// (ReadFileChunks then returns false). Bounded like ReadFileBytes with a cap:
// a file larger than the cap is refused before it is read, a pipe or a
// device once it gave the cap and one byte more, with the FileException
// that names the file and the cap.
bool ReadFileChunks(const std::filesystem::path& path, TFileCap cap,
                    const std::function<bool(std::string_view chunk)>& chunk);

}  // namespace zelkor
