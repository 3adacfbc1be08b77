// Wide text to and from the UTF-8 that X and the text engine take.
#pragma once

#include <string>

namespace platform {

std::string wideToUtf8(const std::wstring& text);
// Broken sequences become U+FFFD.
std::wstring utf8ToWide(const std::string& text);
std::wstring latin1ToWide(const std::string& text);

} // namespace platform
