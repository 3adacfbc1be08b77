/*
 * Collects the ink rectangles of text lines and the covered rectangles of pictures while they are
 * drawn, then compares them pairwise. The constructor hooks two listeners into DrawingContext;
 * they record only between begin and end, and end hands both lists to the static overlapsOf, which
 * can also be given lists made by hand. Surfaces serve as identity only: things on different
 * surfaces are not compared.
 */
#include "TextOverlaps.h"

#include "DrawingContext.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

using platform::PixelRect;

// A shadow or a second paint of the same text lies within this many pixels of the first.
constexpr int kLayered = 2;

// Bottom and right edges are exclusive: rows 0 to 10 and 10 to 20 touch but share nothing.
bool rowsShared(const PixelRect& a, const PixelRect& b) {
    return a.top < b.bottom && b.top < a.bottom;
}

bool intersect(const PixelRect& a, const PixelRect& b) {
    return rowsShared(a, b) && a.left < b.right && b.left < a.right;
}

std::string where(const PixelRect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height()) + ")";
}

} // namespace

TextOverlaps::TextOverlaps() {
    platform::DrawingContext::setDrawnLineListener([this](const platform::DrawingContext::DrawnLine& line) {
        if (m_listening && !line.ink.isEmpty())
            m_lines.push_back({line.surface, line.text, line.ink});
    });
    platform::DrawingContext::setDrawnPictureListener(
        [this](const platform::Surface* surface, const platform::PixelRect& covered) {
            if (m_listening && !covered.isEmpty())
                m_pictures.push_back({surface, covered});
        });
}

TextOverlaps::~TextOverlaps() {
    // The listeners hold `this`, so they must be gone before the object is.
    platform::DrawingContext::setDrawnLineListener(nullptr);
    platform::DrawingContext::setDrawnPictureListener(nullptr);
}

void TextOverlaps::begin() {
    m_lines.clear();
    m_pictures.clear();
    m_listening = true;
}

std::vector<std::string> TextOverlaps::end() {
    // Only the listening stops; the lists stay, so that lines() can still be asked until the next
    // begin.
    m_listening = false;
    return overlapsOf(m_lines, m_pictures);
}

std::vector<std::string> TextOverlaps::overlapsOf(const std::vector<Line>& lines,
                                                  const std::vector<Picture>& pictures) {
    std::vector<std::string> found;
    std::set<std::string> told;
    auto tell = [&](const std::string& text) {
        // The same finding from a repeated paint is told once, in the order first found.
        if (told.insert(text).second)
            found.push_back(text);
    };
    // By their left edge, so that each line is held only against the lines that start before
    // its end.
    std::vector<const Line*> sorted;
    sorted.reserve(lines.size());
    for (const Line& line : lines)
        sorted.push_back(&line);
    std::sort(sorted.begin(), sorted.end(),
              [](const Line* a, const Line* b) { return a->ink.left < b->ink.left; });
    for (size_t i = 0; i < sorted.size(); ++i) {
        const Line& a = *sorted[i];
        for (size_t j = i + 1; j < sorted.size(); ++j) {
            const Line& b = *sorted[j];
            // With ink ending at 50, a line starting at 51 is too close and one at 52 is far
            // enough. Because of the sorting, all later lines start at least as far right, so the
            // loop can stop rather than skip.
            if (b.ink.left >= a.ink.right + kLeastGap)
                break;
            if (a.surface != b.surface || !rowsShared(a.ink, b.ink))
                continue;
            if (a.text == b.text && std::abs(a.ink.left - b.ink.left) <= kLayered &&
                std::abs(a.ink.top - b.ink.top) <= kLayered)
                continue;
            // Lines with the same left edge come out of the sort in no fixed order; naming the
            // shorter one first keeps the message the same from run to run.
            const bool sameStart = a.ink.left == b.ink.left;
            const Line& left = sameStart && b.ink.right < a.ink.right ? b : a;
            const Line& right = &left == &a ? b : a;
            tell("\"" + left.text + "\" " + where(left.ink) + " runs into \"" + right.text + "\" " +
                 where(right.ink));
        }
    }
    for (const Picture& picture : pictures)
        for (const Line& line : lines)
            if (line.surface == picture.surface && intersect(line.ink, picture.covered))
                tell("a picture " + where(picture.covered) + " covers \"" + line.text + "\" " +
                     where(line.ink));
    return found;
}
