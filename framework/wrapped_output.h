// Engine output shown in a field as HardWrap(VisibleControls(output)), and
// how much of the output a field holds that took only the start of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelkor {

// How many leading bytes of the output are whole in the first `shown`
// characters of HardWrap(VisibleControls(output), width).
std::size_t WrappedVisibleBytesShown(std::string_view output, int32_t width, std::size_t shown);

}  // namespace zelkor
