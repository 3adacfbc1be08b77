// Bytes from the system's random source.
#pragma once

#include <cstddef>

// Fills all `count` bytes, from getrandom or else /dev/urandom; false when neither gives them.
bool fillRandom(unsigned char* bytes, size_t count);
