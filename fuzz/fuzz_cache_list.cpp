// The cache-list lookup on an arbitrary settings file and list: loading and
// searching never fail, and a code found reads back as that code.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "field/cache_table.h"
#include "framework/text_encoding.h"
#include "fuzz/logger_fuzz_support.h"

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first line is the settings' body, the rest the list.
  const size_t cut = bytes.find('\n');
  const std::string settings = "[FILE]\r\nFileName=list.csv\r\n" +
                               std::string(bytes.substr(0, cut == std::string_view::npos ? 0 : cut));
  std::string ini;
  for (char c : settings) ini += c == ';' ? '\n' : c;  // ';' separates keys in the first line
  fuzz::WriteFuzzFile("cachepool.cpol", ini);
  fuzz::WriteFuzzFile("list.csv", cut == std::string_view::npos ? bytes : bytes.substr(cut + 1));
  TCacheTable table;
  if (!table.LoadFromFile(fuzz::FuzzFolder() / "cachepool.cpol", fuzz::FuzzFolder())) return 0;
  for (int32_t i = 0; i < table.Count() && i < 8; ++i) {
    const auto row = table.Items(i);
    if (!row || row->Code.empty()) continue;
    const int32_t found = table.IndexOf(row->Code);
    // The list may hold the code twice, and the row found may be another one
    // whose coordinates cannot be read: that row gives nothing, never
    // another code.
    if (found >= 0) {
      const auto again = table.Items(found);
      if (again && again->Code != row->Code) std::abort();
    }
  }
  table.IndexOf(u"GC1");
  return 0;
}
