/*
 * Builds the link file's text and path as strings; nothing is written here.
 */
#include "geo/ozi_link_file.h"

#include "framework/number_text.h"

namespace zelkor {

std::string OziLinkFileText(double latitude, double longitude) {
  return FormatFixed(latitude, 6) + "\r\n" + FormatFixed(longitude, 6) + "\r\n";
}

std::u16string OziLinkFilePath(const std::u16string& folder) {
  // An empty folder yields the bare name, a relative path, not one at the root.
  if (folder.empty() || folder.back() == u'\\' || folder.back() == u'/') return folder + OziLinkFileName;
  return folder + u'\\' + OziLinkFileName;
}

}  // namespace zelkor
