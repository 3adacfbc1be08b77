// A printed line of cells of proportional width, as the line printer and the report viewer use it.
#pragma once

#include "marlString.h"
#include "marlValueTypes.h"

#include <vector>

struct marlPrintItem {
    marlString name;
    marlString text;
    int widthPercent = 0;
    int alignment = 0;
    marlColor backgroundColor{255, 255, 255};
    marlColor textColor{0, 0, 0};
    marlString fontName;
    int fontSize = 9;
    int bold = 0;
    int italic = 0;
    int boxed = 0;
    int underlined = 0;
    int totalled = 0;
    double total = 0.0;
    int valueKind = 0;
};

struct marlPrintLine {
    int boxed = 0;
    int ruledBelow = 0;
    int ruledThrough = 0;
    std::vector<marlPrintItem> items;
};
