// The font families that text can be drawn in: Pango's families, from fontconfig.
#pragma once

#include <string>
#include <vector>

namespace platform {

// UTF-8 family names in the order the font map gives them; empty when there is no font map.
std::vector<std::string> listFontFamilies();

} // namespace platform
