// The web page of a cache, by its code: GC codes on the geocaching service,
// TC codes on the terracaching service. Codes come from outside files, so the
// code is percent-encoded into the query and the link is always https.
#pragma once

#include <string>
#include <string_view>

namespace zelkor {

// Empty for a code that belongs to neither service. A GC code is sent
// upper-cased, a TC code as stored.
std::string CachePageUrl(std::u16string_view code);

// The text as UTF-8 with every byte outside A-Z a-z 0-9 - . _ ~ written %XX.
std::string PercentEncode(std::u16string_view text);

}  // namespace zelkor
