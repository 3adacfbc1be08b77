/*
 * Fixes the default font as Arial at 10 points.
 */
#include "marlFont.h"

marlString getDefaultFontName() {
    return marlString(L"Arial");
}

int getDefaultFontSize() {
    return 10;
}
