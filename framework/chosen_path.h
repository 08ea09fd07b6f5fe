// How a file chooser reads a path typed into its name field: the way Windows
// reads it, so that the file saved or opened is the one every other program
// finds under that path, or a refusal that names why no file can be there.
//
//   C:\dir\a.txt, C:/dir/a.txt     a full path, as it stands
//   \\server\share\a.txt           a network path
//   \dir\a.txt                     from the root of the folder shown (its
//                                  drive, or its network share)
//   Z:a.txt                        from drive Z's current folder, which
//                                  Windows keeps for every drive
//   a.txt, sub\a.txt, ..\a.txt     in the folder shown
//
// Then as Windows normalizes a path: "/" reads as "\", runs of separators as
// one, "." and ".." segments are resolved (never above the root), a segment
// ending in one period loses it, and the last segment loses its trailing
// periods and blanks ("a.txt." is "a.txt").
//
// Refused, with the part or character that is the cause: a device name of
// Windows as the last part (CON, NUL.txt, COM1.txt, "aux.txt.", CONIN$.txt),
// which opens a device instead of a file; in a folder part ("aux\a.txt",
// "con.d\a.txt") Windows takes it as a folder, and so does this rule, as
// it does on a network share, whose server decides; a path into the device
// namespace (\\.\ or \\?\); and a character no Windows file name holds (< > : " |
// ? * and the control characters; ":" only after a drive letter). A file
// typed as a path that leads to a folder ("..", "sub\", "...") is refused
// as a folder.
//
// A folder typed (into a folder chooser or a settings field) is read by the
// same rule, its path then ending in its separator. The window layer then
// asks the disk: a folder typed that is a file there, or that is not there
// (nor ever can be, as "aux\a" or a part longer than Windows' 255
// characters), is refused, naming it by its full path.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zelkor {

struct TChosenPath {
  enum TFault {
    kTaken,
    kDeviceName,       // `part` is the segment, as typed
    kDevicePath,       // `part` is the text typed
    kForbiddenCharacter,  // `character` at `place` of the text typed (from 1)
    kFolderNamed,         // a file typed that leads to a folder; `part` is the text typed
    kFileNamed,           // a folder typed that is a file on the disk; `path` is its full path
    kFolderMissing,       // a folder typed that is not on the disk; `path` is its full path
  } fault = kTaken;
  std::u16string path;  // the full path, when taken (and for the two faults of the disk)
  std::u16string part;
  char32_t character = 0;
  std::size_t place = 0;
};

// The current folder of a drive ("Z:\work\"), given its letter as typed.
using TDriveFolder = std::function<std::u16string(char16_t letter)>;

// What the typed text stands for: a file, or a folder.
enum class TChosenKind { kFile, kFolder };

// `folder` is the full path of the folder shown, ending in its separator.
// An empty text gives the folder itself.
TChosenPath ResolveChosenPath(std::u16string_view folder, std::u16string_view typed, const TDriveFolder& driveFolder,
                              TChosenKind kind = TChosenKind::kFile);

}  // namespace zelkor
