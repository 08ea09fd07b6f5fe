#include "app/ui/setup_browse.h"

namespace zelkor {

// The program's own file and folder choosers are not part of it yet: the
// browse buttons choose nothing until they are.
bool SetupChooseFolder(TMiniAppWindow*, const std::wstring&, std::wstring&) { return false; }
bool SetupChooseFile(TMiniAppWindow*, const std::wstring&, const std::wstring&, std::wstring&) { return false; }

}  // namespace zelkor
