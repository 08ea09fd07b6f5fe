// The standard headers nearly every window file includes, compiled once per
// build and shared by the window libraries (the ui/ folders, see
// zelkor_library). Only standard headers belong here: <windows.h> would come
// before the portable headers and rename their members (CreateFile becomes
// CreateFileW) where a file undoes the macro after its includes, and a project
// header would rebuild every window whenever it changes.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
