// The streaming cache GPX reader on arbitrary bytes: it never fails, keeps
// its limits, and reads the same caches from memory and from a file (so the
// buffer refills change nothing).
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "field/fast_gpx.h"
#include "fuzz/logger_fuzz_support.h"

using namespace zelkor;

namespace {
std::vector<std::string> Collect(TFastGroundspeakGPX& reader, const std::function<void()>& load) {
  std::vector<std::string> rows;
  reader.OnWaypoint = [&](const TFastWaypoint& w) {
    if (w.Name.size() > TFastXML::kMaxTextLength || w.Lat.size() > TFastXML::kMaxNameLength) std::abort();
    rows.push_back(w.Name + '\0' + w.Lat + '\0' + w.Lon + '\0' + w.Desc);
  };
  load();
  return rows;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TFastGroundspeakGPX a, b;
  const auto from_text = Collect(a, [&] { a.LoadFromText(bytes); });
  const auto file = fuzz::WriteFuzzFile("in.gpx", bytes);
  const auto from_file = Collect(b, [&] { b.LoadFromFile(file); });
  if (from_text != from_file) std::abort();
  return 0;
}
