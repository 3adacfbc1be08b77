/*
 * Draws a group of options in a column or a row and turns a mouse press into a selection and an
 * event. Painting and input share state: paint lays out the options from m_firstVisible on, stores
 * each drawn option's hit rectangle and sets m_lastVisible, and optionAt later tests presses
 * against those rectangles. The arrow keys scroll this visible window and leave the selection
 * alone. The component's alignment value doubles as the layout switch that isRow reads. In a
 * right-to-left language the glyph and the text are placed separately by mirroredParts.
 */
#include "marlRadioButton.h"

#include <algorithm>

#include "marlChangeTextMenu.h"
#include "marlDrawable.h"
#include "marlLanguageSettings.h"
#include "marlRepaintOnEvent.h"
#include "marlSharedOverrides.h"
#include "marlTheme.h"
#include "marlWindow.h"

namespace {

// The option's glyph and text rectangles inside its hit rectangle, for a right-to-left layout:
// the glyph square at the right end, the text ending 2 columns before it.
struct MirroredParts {
    marlRect glyph;
    marlRect text;
};

// The glyph is a square of side h at the right end. For a hit rectangle at x 10, 100 wide, and h
// 20, the glyph starts at 90 and the text at 10 with width 78, which leaves columns 88 and 89
// free.
MirroredParts mirroredParts(const marlRect& hit, int h) {
    MirroredParts parts;
    const int glyphLeft = hit.getX() + hit.getWidth() - h;
    parts.glyph = marlRect(glyphLeft, hit.getY(), h, h);
    parts.text = marlRect(hit.getX(), hit.getY(), glyphLeft - 2 - hit.getX(), hit.getHeight());
    return parts;
}

} // namespace

marlRadioButton::marlRadioButton() {
    setClassName(L"marlRadioButton");
    setAlignment(kColumn);
}

marlRadioButton::~marlRadioButton() = default;

void marlRadioButton::addOption(const marlString& text, int value) {
    Option option;
    option.text = text;
    option.value = value;
    m_options.push_back(option);
    repaint();
}

// Only the value 1 gives a row; other values give a column.
void marlRadioButton::setHorizontal(int horizontal) {
    setAlignment(horizontal == 1 ? kRow : kColumn);
}

// The first match wins, and without a match the old selection stays. The window is marked as
// modified, but no ActionEvent is raised, unlike in mousePressed.
void marlRadioButton::selectOptionByText(const marlString& text) {
    for (size_t i = 0; i < m_options.size(); ++i) {
        if (m_options[i].text.equalsIgnoreCase(text)) {
            m_selected = static_cast<int>(i);
            if (marlWindow* owner = getOwnerWindow())
                owner->setModified(1);
            repaint();
            return;
        }
    }
}

marlString marlRadioButton::getSelectedOptionText() const {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_options.size()))
        return marlString();
    return m_options[static_cast<size_t>(m_selected)].text;
}

int marlRadioButton::validate() {
    setValidated(1);
    // Any chosen option passes: the first one is a real choice, not a placeholder.
    if (!isRequired() || (m_selected >= 0 && m_selected < static_cast<int>(m_options.size())))
        return 1;
    repaint();
    return 0;
}

// Brings the window into the range of the options before it is used as an index. With 5 options,
// first 2 and last 1 (nothing drawn), last becomes 4. Without options the result is 0 and -1, so
// the loop in optionAt does not run.
void marlRadioButton::clampVisibleWindow() {
    const int count = static_cast<int>(m_options.size());
    if (m_firstVisible < 0 || m_firstVisible >= count)
        m_firstVisible = 0;
    if (m_lastVisible < m_firstVisible || m_lastVisible >= count)
        m_lastVisible = count - 1;
}

int marlRadioButton::optionAt(int x, int y) {
    clampVisibleWindow();
    for (int i = m_firstVisible; i <= m_lastVisible; ++i)
        if (m_options[static_cast<size_t>(i)].hitRect.contains(x, y))
            return i;
    return -1;
}

void marlRadioButton::mousePressed(MouseEvent& event) {
    if (!isEnabled() || !isVisible())
        return;
    focusComponent(this);
    const int index = optionAt(event.getX(), event.getY());
    if (index < 0)
        return;
    // Selection and modified flag are set before the event is fired, so a listener that asks this
    // component sees the new choice. Pressing the option already selected raises the event again.
    m_selected = index;
    repaint();
    const Option& option = m_options[static_cast<size_t>(index)];
    ActionEvent action;
    action.setCode(static_cast<int64_t>(option.value));
    action.setSourceId(getId());
    action.setText1(option.text);
    if (marlWindow* owner = getOwnerWindow())
        owner->setModified(1);
    fireActionEvent(action);
}

void marlRadioButton::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}

void marlRadioButton::rightMousePressed(MouseEvent& event) {
    const int index = optionAt(event.getX(), event.getY());
    if (index < 0)
        return;
    if (showChangeTextMenu(this, marlPoint(event.getScreenX(), event.getScreenY()),
                           m_options[static_cast<size_t>(index)].text, 1) != 0)
        repaint();
}

// Both ends move so that the window is consistent until the next paint, which works out the last
// visible option from the room available.
void marlRadioButton::scrollBack() {
    if (!isEnabled() || !isVisible() || m_firstVisible <= 0)
        return;
    --m_firstVisible;
    --m_lastVisible;
    repaint();
}

// Stops once the last option is in view. This relies on m_lastVisible from the latest paint, since
// text widths decide how many options fit in a row.
void marlRadioButton::scrollOn() {
    if (!isEnabled() || !isVisible() || m_lastVisible >= static_cast<int>(m_options.size()) - 1)
        return;
    ++m_firstVisible;
    ++m_lastVisible;
    repaint();
}

void marlRadioButton::keyArrowUp(KeyEvent&) {
    if (!isRow())
        scrollBack();
}

void marlRadioButton::keyArrowDown(KeyEvent&) {
    if (!isRow())
        scrollOn();
}

void marlRadioButton::keyArrowLeft(KeyEvent&) {
    if (isRow())
        scrollBack();
}

void marlRadioButton::keyArrowRight(KeyEvent&) {
    if (isRow())
        scrollOn();
}

void marlRadioButton::focusGained(FocusEvent& event) {
    repaintOnEvent(*this, event);
}

void marlRadioButton::focusLost(FocusEvent& event) {
    repaintOnEvent(*this, event);
}

// Draws into the stored hit rectangle, so the caller must set that first.
void marlRadioButton::drawOption(marlDrawable* drawable, int index) {
    const Option& option = m_options[static_cast<size_t>(index)];
    drawable->drawRadioButtonWithText(option.hitRect, option.text, index == m_selected, isEnabled(), 0, 0, 0,
                                      0);
}

void marlRadioButton::paintColumn(marlDrawable* drawable, const marlRect& rect, int h, bool mirrored) {
    const int x = rect.getX();
    const int width = rect.getWidth();
    const int bottom = rect.getY() + rect.getHeight() - 1;
    int top = rect.getY();
    for (int i = m_firstVisible; i < static_cast<int>(m_options.size()); ++i) {
        if (top + h - 1 > bottom)
            break;
        Option& option = m_options[static_cast<size_t>(i)];
        option.hitRect = marlRect(x + 4, top, width - 11, h);
        if (mirrored) {
            const MirroredParts parts = mirroredParts(option.hitRect, h);
            drawable->getGraphic().drawRadioGlyph(parts.glyph, i == m_selected, isEnabled());
            drawable->drawText(option.text, parts.text, AlignRight, 1, 1);
        } else {
            drawOption(drawable, i);
        }
        m_lastVisible = i;
        top += h + 4;
    }
}

void marlRadioButton::paintRow(marlDrawable* drawable, const marlRect& rect, int h, bool mirrored) {
    const int x = rect.getX();
    const int right = x + rect.getWidth() - 1;
    const int top = rect.getHeight() > h ? rect.getY() + (rect.getHeight() - h) / 2 : rect.getY() + 10;
    int start = x + 22;   // left to right: the next option's first column
    int end = right - 22; // right to left: the next option's last column
    for (int i = m_firstVisible; i < static_cast<int>(m_options.size()); ++i) {
        Option& option = m_options[static_cast<size_t>(i)];
        const int textWidth = drawable->getTextWidth(option.text) + 10;
        if (!mirrored) {
            const int textLeft = start + h + 1;
            if (textLeft + textWidth - 1 > right)
                break;
            option.hitRect = marlRect(start, top, textLeft + textWidth - start, h);
            drawOption(drawable, i);
            start = option.hitRect.getRight() + 5;
        } else {
            // Works from the right edge inwards. With x 0, width 200, h 20 and textWidth 60, end
            // is 177, the glyph starts at 158 and the text at 96. The hit rectangle is 82 wide,
            // from which mirroredParts gets the same two positions, and the next option ends at
            // 72.
            const int glyphLeft = end - h + 1;
            const int textLeft = glyphLeft - 2 - textWidth;
            if (textLeft < x)
                break;
            option.hitRect = marlRect(textLeft, top, end - textLeft + 1, h);
            const MirroredParts parts = mirroredParts(option.hitRect, h);
            drawable->getGraphic().drawRadioGlyph(parts.glyph, i == m_selected, isEnabled());
            drawable->drawText(option.text, parts.text, AlignRight, 1, 1);
            end = textLeft - h - 4;
        }
        m_lastVisible = i;
    }
}

void marlRadioButton::paint(marlDrawable* drawable, const marlRect& rect) {
    drawable->fillFaceRect(rect);
    if (!isVisible())
        return;
    drawable->setFont(getDefaultFontName(), 10, 0, 0, 0);
    marlColor text;
    drawable->setForegroundColor(getThemeTextColor(text));
    // The font must be set before this line, because the row height and the text widths in
    // paintRow are measured with it.
    const int h = std::min(drawable->getTextHeight(marlString(L"AAA")) + 2, rect.getHeight());
    // Starts with an empty window, which the painters extend by one for each option drawn. If not
    // even the first one fits, it stays empty.
    m_lastVisible = m_firstVisible - 1;
    const bool mirrored = isRightToLeftLanguage();
    if (isRow())
        paintRow(drawable, rect, h, mirrored);
    else
        paintColumn(drawable, rect, h, mirrored);
}
