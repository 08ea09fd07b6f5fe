#pragma once
// The shared file of the live link to a running OziExplorer CE: the map
// program reads the position from "apidata1.$$$" in its folder when it is
// told to (see geo/ui/ozi_link.h).
#include <string>

namespace zelkor {

inline constexpr char16_t OziLinkFileName[] = u"apidata1.$$$";

// Two lines, latitude and longitude in decimal degrees with six decimals, each
// ended by CR LF.
std::string OziLinkFileText(double latitude, double longitude);

// folder + "apidata1.$$$", with a path separator put between when the folder
// does not end in one (a folder typed without it would otherwise give
// "C:\Ozidata" + "apidata1.$$$").
std::u16string OziLinkFilePath(const std::u16string& folder);

}  // namespace zelkor
