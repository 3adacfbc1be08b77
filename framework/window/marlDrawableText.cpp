// The text operations of the drawable.
#include "marlColorKeeper.h"
#include "marlDrawable.h"

#include <algorithm>

// m_graphic gets the new font in every case, but m_font follows only while there is a device
// context, so without one it keeps the earlier font.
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

// The height is that of the current font, whatever the text, so the sample goes unused.
int marlDrawable::getTextHeight(const marlString& /*sample*/) {
    return m_graphic.getTextHeight();
}

int marlDrawable::drawText(const marlString& text, const marlRect& rect, int align, int singleLine,
                           int verticalCentre) {
    marlString part;
    // Only a single line is shortened. The part is drawn with the same rect and align as the whole
    // text would be, so the same stretch of characters shows in the box.
    if (singleLine && cutToWidth(text, rect.getWidth(), align, part))
        return m_graphic.drawText(part, rect, align, singleLine, verticalCentre);
    return m_graphic.drawText(text, rect, align, singleLine, verticalCentre);
}

namespace {

// Picks the characters that stay visible under the alignment: the end, the middle or the start.
// For 20 characters and a count of 8, a centred text starts at (20 - 8) / 2 = 6. Callers pass a
// count below the text's length, which keeps that start from going negative.
marlString spanOf(const marlString& text, int count, int align) {
    if (align == AlignRight)
        return text.right(count);
    if (align == AlignCentreTop || align == AlignCentreBottom || align == AlignCentre)
        return text.mid((text.length() - count) / 2, count);
    return text.left(count);
}

// Beyond this many characters more than the box has pixels, a text surely overflows its box.
constexpr int kOverflowSlack = 8;

} // namespace

// Cuts by character count alone, with no measuring. A width of 100 allows 108 characters: a text
// of 108 returns false and leaves part untouched, one of 109 is cut to 108. A width below 1 counts
// as 1.
bool marlDrawable::cutToLength(const marlString& text, int width, int align, marlString& part) {
    const int count = std::max(width, 1) + kOverflowSlack;
    if (text.length() <= count)
        return false;
    part = spanOf(text, count, align);
    return true;
}

bool marlDrawable::cutToWidth(const marlString& text, int width, int align, marlString& part) {
    const int room = std::max(width, 1);
    if (text.length() <= room + kOverflowSlack)
        return false;
    // Tried with a few characters more than a box of six-pixel characters holds, and twice as many
    // while they do not fill it; the part then measured is the one drawn, laid out once.
    const bool centred = align == AlignCentreTop || align == AlignCentreBottom || align == AlignCentre;
    // For a room of 120 the counts tried are 28, 56 and 112; 224 is past the limit of 128, so
    // cutToLength() decides. Its limit is the same as the one checked above, so from here the
    // result is always true.
    for (int count = room / 6 + kOverflowSlack; count < room + kOverflowSlack; count *= 2) {
        part = spanOf(text, count, align);
        // A centred text spills over on both sides, so its part must exceed the room by more than
        // one pixel for each side.
        if (getTextWidth(part) > (centred ? room + 2 : room))
            return true;
    }
    return cutToLength(text, width, align, part);
}

marlString marlDrawable::elideToWidth(const marlString& text, int width, int align, bool& cut) {
    cut = false;
    marlString part;
    // This is a reference to part or text, not a copy, so comparing addresses below tells whether
    // a cut was made. An uncut text that fits is returned without the mark.
    const marlString& measured = cutToWidth(text, width, align, part) ? part : text;
    if (&measured == &text && getTextWidth(text) <= width)
        return text;
    cut = true;
    const marlString mark(L"\u2026");
    const bool keepEnd = align == AlignRight;
    const int length = measured.length();
    auto kept = [&](int n) { return keepEnd ? mark + measured.right(n) : measured.left(n) + mark; };
    int low = 0;
    int high = length;
    while (low < high) {
        // Rounding up makes the search end: with low 3 and high 4 it tries 4, and either low rises
        // or high falls. Rounding down would try 3 again and again.
        const int middle = (low + high + 1) / 2;
        if (getTextWidth(kept(middle)) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    // A count of 0 is never measured, so a box too narrow for any character still gets the mark
    // alone.
    return kept(low);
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
    // The shifted grey copies go first, so that the black text at the unshifted place lands on top
    // of them.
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
    // Any effect other than 1 to 3 gets grey on both sides, above left and below right.
    default:
        drawText(text, marlRect(x - 1, y - 1, w, h), align, 1, 1);
        drawText(text, marlRect(x + 1, y + 1, w, h), align, 1, 1);
        break;
    }
    setForegroundColor(marlColor(0, 0, 0));
    drawText(text, rect, align, 1, 1);
}

// With room for five equally wide characters, "aa bb cc" becomes "aa" and "bb cc". Runs of spaces
// shrink to one, a word wider than maxWidth gets a line of its own uncut, and a text of spaces
// alone gives no lines.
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
        // Only spaces were left at the front of the text, so there is no further word.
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
