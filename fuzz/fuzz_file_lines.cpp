// The reader of a file's lines (the phone list's rows) on a file that
// another program rewrites under it. The first byte chooses what happens:
// the rest is the file before and after (split in the middle), the new one
// cut or filled to the old size with the old time kept (a rewrite nothing
// but the bytes shows), or of its own size; behind a long first line, so
// that the lines lie in a later region than the first; some lines read
// before. Property: after the reader looked again, every line it gives, in
// either order, is exactly one whole line of the file as it is now (as
// TLinesOfText splits it); a file of one region is read exactly so, and no
// line past its end.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field/waypoint_file_text.h"
#include "framework/file_error.h"
#include "framework/file_lines.h"
#include "framework/region_hashes.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/logger_fuzz_support.h"

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool same_size = choice & 1, backwards = choice & 2, behind_a_long_line = choice & 4;
  const size_t read_before = (choice >> 3) & 3;
  const std::string lead = behind_a_long_line ? std::string(TRegionHashes::kRegionBytes - 16 + choice % 32, 'L') + "\r\n" : "";
  const std::string before = lead + std::string(rest.substr(0, rest.size() / 2));
  std::string now = lead + std::string(rest.substr(rest.size() / 2));
  if (same_size) now.resize(before.size(), '\n');

  const auto path = fuzz::WriteFuzzFile("lines.txt", before);
  std::optional<TFileLines> file;
  try {
    file.emplace(path, TFileCap{1 << 20, "text"});
  } catch (const FileException&) {
    Check(false);  // a file of this size is always read
  }
  for (size_t n = 0; n < read_before && !file->empty(); ++n) file->Line((choice * 7919u + n * 104729u) % file->size());
  const auto time = std::filesystem::last_write_time(path);
  fuzz::WriteFuzzFile("lines.txt", now);
  if (same_size) std::filesystem::last_write_time(path, time);
  file->Check();

  std::vector<std::string_view> lines;
  for (std::string_view line : TLinesOfText(now)) lines.push_back(line);
  // The first line read may find the change and the number of lines with it.
  for (size_t k = 0; k < file->size(); ++k) {
    const std::optional<std::string> line = file->Line(backwards ? file->size() - 1 - k : k);
    if (line) Check(std::find(lines.begin(), lines.end(), std::string_view(*line)) != lines.end());
  }
  if (now.size() <= TRegionHashes::kRegionBytes) {
    Check(file->size() == lines.size());
    for (size_t i = 0; i < lines.size(); ++i) Check(file->Line(i) == lines[i]);
    Check(!file->Line(lines.size()));
  }
  return 0;
}
