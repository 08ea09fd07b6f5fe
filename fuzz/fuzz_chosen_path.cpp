// The choosers' path rule on arbitrary typed text (the bytes as UTF-16LE,
// the seeds so written), for a file and for a folder: a path it takes is full
// (a drive root or a network share), a folder's ends in its separator and a
// file's does not, a file's last part is no device name, and read again,
// from any folder, it is itself; a refusal names a part of the text or a
// place in it.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "framework/chosen_path.h"
#include "framework/file_name_check.h"
#include "fuzz/fuzz_check.h"

using namespace zelkor;

namespace {

std::u16string DriveFolder(char16_t letter) { return std::u16string(1, letter) + u":\\cur dir\\"; }

bool IsFull(const std::u16string& path) {
  const bool drive = path.size() >= 3 && path[1] == u':' && path[2] == u'\\';
  return drive || path.rfind(u"\\\\", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string typed;
  for (size_t i = 0; i + 1 < size; i += 2) typed += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  const std::u16string folder = u"C:\\shown\\";
  for (const TChosenKind kind : {TChosenKind::kFile, TChosenKind::kFolder}) {
    const TChosenPath chosen = ResolveChosenPath(folder, typed, DriveFolder, kind);
    switch (chosen.fault) {
      case TChosenPath::kTaken: {
        Check(IsFull(chosen.path));
        // A folder ends in its separator; a file (other than the folder
        // shown, for an empty text) never does.
        Check((chosen.path.back() == u'\\') == (kind == TChosenKind::kFolder || typed.empty()));
        // No segment after the root is "." or ".."; the last part of a file
        // on a drive is no device name (in a folder part it is a folder).
        size_t start = chosen.path[1] == u':' ? 3 : chosen.path.find(u'\\', chosen.path.find(u'\\', 2) + 1) + 1;
        std::u16string last;
        while (start != 0 && start <= chosen.path.size()) {
          const size_t end = chosen.path.find(u'\\', start);
          last = chosen.path.substr(start, end == std::u16string::npos ? end : end - start);
          Check(last != u"." && last != u"..");
          if (end == std::u16string::npos) break;
          start = end + 1;
        }
        if (chosen.path[1] == u':' && kind == TChosenKind::kFile) Check(last.empty() || !IsDeviceName(last));
        // Read again from any folder, a path taken is taken as it is; the
        // folder shown that an empty file name gives is a folder, which a
        // file name typed is not.
        if (kind == TChosenKind::kFile && typed.empty()) break;
        for (const char16_t* other : {u"C:\\shown\\", u"D:\\elsewhere\\deeper\\"}) {
          const TChosenPath again = ResolveChosenPath(other, chosen.path, DriveFolder, kind);
          Check(again.fault == TChosenPath::kTaken && again.path == chosen.path);
        }
        break;
      }
      case TChosenPath::kDeviceName:
        Check(!chosen.part.empty() && typed.find(chosen.part) != std::u16string::npos);
        break;
      case TChosenPath::kDevicePath: Check(chosen.part == typed); break;
      case TChosenPath::kFolderNamed: Check(kind == TChosenKind::kFile && chosen.part == typed); break;
      case TChosenPath::kForbiddenCharacter: Check(chosen.place >= 1 && chosen.place <= typed.size()); break;
    }
  }
  return 0;
}
