// Record text used as a file name inside one folder (a category's button image, a product's
// picture): reduced to a single name component, so no text can reach outside that folder.
#pragma once

#include "marlString.h"

// Path separators and control characters become '_'; a name of only dots, or an empty one,
// becomes "_".
marlString safeFileNameComponent(const marlString& text);
