// A text drawn cut short shows whole under its box while the pointer is over the box, and hides
// again once the pointer leaves it: the grids, the multi-grid, the cart, the labels, the fields
// that cannot be typed into, the kitchen board and the reports share this rule.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "marlString.h"
#include "marlValueTypes.h"
#include "marlWindow.h"

class marlDrawable;

// count boxes of cut texts, boxOf(i) the box of the i-th and textOf(i) its whole text; hinted is
// the one shown now (-1 for none), kept by the caller from one pointer move to the next.
template <class BoxOf, class TextOf>
void followPointerOverCutTexts(marlWindow* window, int x, int y, size_t count, int& hinted, BoxOf boxOf,
                               TextOf textOf) {
    int over = -1;
    for (size_t i = 0; i < count && over < 0; ++i)
        if (boxOf(i).contains(x, y))
            over = static_cast<int>(i);
    if (over == hinted)
        return;
    if (hinted >= 0 && window)
        window->hideTooltip();
    hinted = over;
    if (over < 0 || !window)
        return;
    const marlRect& box = boxOf(static_cast<size_t>(over));
    window->showTextHint(box.getX(), box.getBottom() + 1, textOf(static_cast<size_t>(over)));
}

// The texts that a part's last paint cut short, each with its box and whole text, for a part
// that keeps no rows of its own to find them by.
class marlCutTexts {
public:
    // At the start of a paint: what the last one cut is forgotten.
    void clear() { m_cut.clear(); }
    void add(const marlRect& box, const marlString& whole) { m_cut.emplace_back(box, whole); }
    // The text as it fits `width` (its start kept, "…" where the rest was), noted with `box` when
    // it had to be cut.
    marlString fit(marlDrawable* drawable, const marlString& text, int width, const marlRect& box);
    // On each pointer move over the part.
    void follow(marlWindow* window, int x, int y) {
        followPointerOverCutTexts(
            window, x, y, m_cut.size(), m_hinted,
            [this](size_t i) -> const marlRect& { return m_cut[i].first; },
            [this](size_t i) -> const marlString& { return m_cut[i].second; });
    }
    size_t size() const { return m_cut.size(); }
    const marlRect& boxAt(size_t i) const { return m_cut[i].first; }
    const marlString& textAt(size_t i) const { return m_cut[i].second; }

private:
    std::vector<std::pair<marlRect, marlString>> m_cut;
    int m_hinted = -1;
};
