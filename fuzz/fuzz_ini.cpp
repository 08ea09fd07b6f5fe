// The ini reader on arbitrary bytes: reading, writing a value and reading it
// back, and the written text read again, must agree.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/dialog_state.h"
#include "framework/ini_file.h"

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TIniFile ini = TIniFile::FromText(text);
  const char* sections[] = {"Main", "KoordDlg", "", "a"};
  const char* keys[] = {"I0", "I1", "CurrentLingua", "x"};
  for (const char* s : sections) {
    for (const char* k : keys) {
      (void)ini.Read(s, k);
      (void)ini.ReadInteger(s, k, 8);
    }
  }

  // The first bytes also serve as a value with any byte in it.
  std::string value(text.substr(0, size < 64 ? size : 64));
  ini.WriteString("KoordDlg", "I1", value);
  ini.WriteString("Main", "New", EncodeStateValue(value));
  if (ini.ReadString("KoordDlg", "I1", "") != value) std::abort();

  std::string once = ini.ToText();
  TIniFile again = TIniFile::FromText(once);
  if (again.ToText() != once) std::abort();
  if (again.ReadString("KoordDlg", "I1", "") != value) std::abort();
  if (DecodeStateValue(EncodeStateValue(value)) != value) std::abort();
  if (DecodeStateValue(again.ReadString("Main", "New", "")) != value) {
    std::abort();
  }
  for (const char* s : sections) {
    for (const char* k : keys) {
      if (ini.Read(s, k) != again.Read(s, k)) std::abort();
    }
  }
  return 0;
}
