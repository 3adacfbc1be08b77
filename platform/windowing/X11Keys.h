// Keysyms to the virtual-key numbers and characters the window procedure expects.
#pragma once

namespace platform {

// 0 for keys without a virtual key.
int virtualKeyFromKeysym(unsigned long keysym);
// What the keysym types; 0 for none.
wchar_t characterFromKeysym(unsigned long keysym);

} // namespace platform
