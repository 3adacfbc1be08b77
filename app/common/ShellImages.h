// Button and toolbar images of the shell, found in the application's images folder.
#pragma once
#include "marlString.h"

// The path of the image file; a file that is not there shows no image.
marlString shellImagePath(const wchar_t* fileName);
