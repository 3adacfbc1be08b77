// A row's key with the name a list shows for it.
#pragma once

#include "marlString.h"

struct KeyAndName {
    marlString key;
    marlString name;
};
