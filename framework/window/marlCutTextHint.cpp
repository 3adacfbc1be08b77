/*
 * Elides a text to a width and records the whole text with its box only when cut.
 */
#include "marlCutTextHint.h"

#include "marlDrawable.h"

marlString marlCutTexts::fit(marlDrawable* drawable, const marlString& text, int width, const marlRect& box) {
    bool cut = false;
    const marlString shown = drawable->elideToWidth(text, width, AlignLeft, cut);
    if (cut)
        add(box, text);
    return shown;
}
