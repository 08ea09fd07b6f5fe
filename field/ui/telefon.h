// TTelefon: the dialling library ("phone.dll" in the program folder) bound at
// run time.
#pragma once

#include <windows.h>

#include <string>

#include "field/phone/phone_api.h"

namespace zelkor {

class TTelefon {
 public:
  explicit TTelefon(const std::wstring& libraryPath);
  ~TTelefon();
  TTelefon(const TTelefon&) = delete;
  TTelefon& operator=(const TTelefon&) = delete;

  bool Available() const { return makeCall_ != nullptr; }
  // Asks the library to call the number (the caller has asked the user);
  // true when it accepted. An empty number is passed on as an empty text.
  bool MakeCall(const std::wstring& number);

 private:
  HMODULE library_ = nullptr;
  TPhoneMakeCallFn makeCall_ = nullptr;
};

// Where the program's dialling library is: Settings.AppDir + "phone.dll"
// unless a test has put another path here.
std::wstring& PhoneLibraryPath();

}  // namespace zelkor
