// The program's button, toolbar and window images ("save.gif", "tovisalon.ico") stand for icons of
// the Tango icon theme (Debian's tango-icon-theme), through one table. A file of the same name in
// the folder the program names wins: a user's own picture replaces the theme's icon.
#pragma once

#include "marlString.h"

#include <vector>

// The theme icon file for the image's name (the last component of the path), or empty when the
// table has no icon of that name or the theme is not installed.
marlString themeIconPath(const marlString& imagePath);
// The path itself while that file exists (stored paths may carry the other separator), else the
// theme icon of its name, else the path unchanged. Every consumer of an image name goes through it.
marlString resolveImagePath(const marlString& imagePath);
// Whether the name resolves to a file to draw: a control keeps the name, not the resolved file, so
// that a stored layout keeps the program's own name.
bool hasImageFile(const marlString& imagePath);
// Every image name the table holds, in its order.
std::vector<marlString> themeIconImageNames();
