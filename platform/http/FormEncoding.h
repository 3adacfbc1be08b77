// The application/x-www-form-urlencoded form of one value, so that no value can add or change a
// field of a request.
#pragma once

#include <string>

namespace platform {

// UTF-8 bytes in; letters, digits and "-_.*" kept, a space as '+', every other byte as "%XX"
// with upper-case hexadecimal digits.
std::string formUrlEncode(const std::string& utf8);

} // namespace platform
