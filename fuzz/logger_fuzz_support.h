// What the logger fuzz targets share: a private folder for the files a target
// writes, made once per process and removed with it (a fuzz run starts
// thousands of processes over the days; each left its folder behind).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace zelkor::fuzz {

class TFuzzFolder {
 public:
  TFuzzFolder() : path_(std::filesystem::temp_directory_path() / ("zelkor_fuzz_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TFuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TFuzzFolder(const TFuzzFolder&) = delete;
  TFuzzFolder& operator=(const TFuzzFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline const std::filesystem::path& FuzzFolder() {
  static const TFuzzFolder folder;
  return folder.Path();
}

inline std::filesystem::path WriteFuzzFile(const std::string& name, std::string_view bytes) {
  const auto path = FuzzFolder() / name;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace zelkor::fuzz
