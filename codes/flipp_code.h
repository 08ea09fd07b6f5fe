// Flipp: a text written backwards, byte by byte. The same call undoes it.
#pragma once

#include <string>

namespace zelkor {

std::string FlippCode(const std::string& text);

// FlippCode, then every LF CR (a reversed line break) put back as CR LF, so
// the lines come out in reverse order with their breaks intact.
std::string FlippLines(const std::string& text);

}  // namespace zelkor
