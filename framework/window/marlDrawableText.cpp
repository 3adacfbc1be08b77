// The text operations of the drawable.
#include "marlColorKeeper.h"
#include "marlDrawable.h"

void marlDrawable::setFont(const marlString& faceName, int pointSize, int bold, int italic, int underline) {
    const marlFont font(faceName, pointSize, bold, italic, underline);
    m_graphic.setFont(font);
    if (m_graphic.getDC())
        m_font = font;
}

int marlDrawable::getTextWidth(const marlString& text) {
    if (text.isEmpty())
        return 0;
    return m_graphic.getTextWidth(text);
}

int marlDrawable::getTextHeight(const marlString& /*sample*/) {
    return m_graphic.getTextHeight();
}

int marlDrawable::drawText(const marlString& text, const marlRect& rect, int align, int singleLine,
                           int verticalCentre) {
    return m_graphic.drawText(text, rect, align, singleLine, verticalCentre);
}

void marlDrawable::drawMultilineText(const marlString& text, const marlRect& rect, int align) {
    m_graphic.drawMultilineText(text, rect, align);
}

int marlDrawable::drawVerticalText(const marlString& text, const marlRect& rect, int align) {
    return m_graphic.drawVerticalText(text, rect, align);
}

void marlDrawable::drawEffectText(const marlString& text, const marlRect& rect, int align, int effect) {
    marlColorKeeper keep(*this);
    const int x = rect.getX(), y = rect.getY(), w = rect.getWidth(), h = rect.getHeight();
    setForegroundColor(marlColor(128, 128, 128));
    switch (effect) {
    case 1:
        drawText(text, marlRect(x + 1, y + 1, w, h), align, 1, 1);
        break;
    case 2:
        drawText(text, marlRect(x, y + 1, w, h), align, 1, 1);
        break;
    case 3:
        drawText(text, marlRect(x, y - 1, w, h), align, 1, 1);
        break;
    default:
        drawText(text, marlRect(x - 1, y - 1, w, h), align, 1, 1);
        drawText(text, marlRect(x + 1, y + 1, w, h), align, 1, 1);
        break;
    }
    setForegroundColor(marlColor(0, 0, 0));
    drawText(text, rect, align, 1, 1);
}

void marlDrawable::wrapTextLines(const marlString& text, std::vector<marlString>& lines, int maxWidth) {
    lines.clear();
    // Read from the end, so that the last lines fill up first and only the first may be short.
    const std::wstring& all = text.str();
    int end = static_cast<int>(all.size());
    while (end > 0) {
        while (end > 0 && all[static_cast<size_t>(end - 1)] == L' ')
            --end;
        int start = end;
        while (start > 0 && all[static_cast<size_t>(start - 1)] != L' ')
            --start;
        if (start == end)
            break;
        const marlString word(all.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
        end = start;
        if (!lines.empty()) {
            const marlString joined = word + L" " + lines.front();
            if (getTextWidth(joined) <= maxWidth) {
                lines.front() = joined;
                continue;
            }
        }
        lines.insert(lines.begin(), word);
    }
}
