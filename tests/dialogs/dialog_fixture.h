// Shared pieces of the dialog tests: a window with fields, the clipboard set
// read directly, and folders of files made for one test.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/framework/fixture.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {

std::wstring ReadClipboardUnicode();

// A fresh empty folder under the temporary folder, removed with its files
// by the destructor. Path ends in "\".
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  void WriteFile(const std::wstring& name, const std::string& bytes);
  void MakeFolder(const std::wstring& name);
  std::string ReadFile(const std::wstring& name) const;
  std::wstring Path;
};

}  // namespace zelkor::test
