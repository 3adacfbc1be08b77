#include "marlTextFitting.h"

#include "marlDrawable.h"

int fittingCount(marlDrawable* drawable, const marlString& text, int start, int width) {
    const int available = text.length() - start;
    if (available <= 0)
        return 0;
    if (drawable->getTextWidth(text.mid(start, available)) <= width)
        return available;
    int fits = 0;
    int tooLong = available;
    while (tooLong - fits > 1) {
        const int middle = (fits + tooLong) / 2;
        if (drawable->getTextWidth(text.mid(start, middle)) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return fits;
}

int fittingStart(marlDrawable* drawable, const marlString& text, int end, int width) {
    if (end <= 0)
        return 0;
    if (drawable->getTextWidth(text.left(end)) <= width)
        return 0;
    int tooLong = 0;
    int fits = end;
    while (fits - tooLong > 1) {
        const int middle = (fits + tooLong) / 2;
        if (drawable->getTextWidth(text.mid(middle, end - middle)) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return fits;
}
