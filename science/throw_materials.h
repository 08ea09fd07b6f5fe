#pragma once
// The material list of the throw tool: lines "name=mass_g,cd,diameter_m" of
// 8-bit text. The first line is the "no material" placeholder.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

struct ThrowMaterial {
  std::string name;   // the text before the first "=" (empty when the line has none)
  std::string value;  // the rest of the line after that "="
};

std::vector<ThrowMaterial> ParseThrowMaterials(std::string_view text);

// Mass, drag coefficient and diameter texts of the first material whose name
// equals `name` without regard to case; a missing field is empty.
std::array<std::string, 3> MaterialFields(const std::vector<ThrowMaterial>& list, std::string_view name);

}  // namespace zelkor
