/*
 * Draws a row of buttons, separators and optional spinner arrows, and turns mouse input into
 * action events. The add methods fill m_items; paint works out the rectangles and the visible
 * range from m_firstVisible to m_lastVisible, and the mouse handlers test clicks against what the
 * last paint stored. A plain button is marked by mousePressed and fires in mouseReleased, while a
 * popup button with entries runs its menu during the press. When the items do not fit, scroll
 * arrows move m_firstVisible by one item.
 */
#include "marlToolBar.h"

#include "ThemeIcons.h"
#include "marlChangeTextMenu.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlGlobalServices.h"
#include "marlPopupMenu.h"
#include "marlSharedOverrides.h"
#include "marlTheme.h"

namespace {

const marlColor kFrameGrey(180, 180, 180);

// An empty rectangle is never hit, so setting one to zero size switches its area off. The right
// and bottom edges are exclusive.
bool hits(const marlRect& rect, int x, int y) {
    return rect.getWidth() > 0 && rect.getHeight() > 0 && x >= rect.getX() &&
           x < rect.getX() + rect.getWidth() && y >= rect.getY() && y < rect.getY() + rect.getHeight();
}

// The last pixel column inside the rectangle: x 10 with width 5 gives 14.
int lastColumn(const marlRect& rect) {
    return rect.getX() + rect.getWidth() - 1;
}

int lastRow(const marlRect& rect) {
    return rect.getY() + rect.getHeight() - 1;
}

bool isButtonKind(int kind) {
    return kind == marlToolBar::kButton || kind == marlToolBar::kPopupButton;
}

} // namespace

marlToolBar::marlToolBar() {
    setClassName(L"marlToolBar");
    setFocusable(0);
}

marlToolBar::~marlToolBar() = default;

void marlToolBar::appendButton(int kind, const marlString& caption, int commandId,
                               const marlString& imagePath, int captionShown, int layoutCode, int framed) {
    marlToolbarButton item;
    item.kind = kind;
    item.caption = caption;
    item.commandId = commandId;
    // A path without an image file is dropped here, so paint does not try to draw it.
    if (hasImageFile(imagePath))
        item.imagePath = imagePath;
    item.captionShown = captionShown;
    item.layoutCode = layoutCode;
    item.framed = framed;
    m_items.push_back(item);
    repaint();
}

void marlToolBar::addButton(const marlString& caption, int commandId, const marlString& imagePath,
                            int captionShown, int layoutCode, int framed) {
    appendButton(kButton, caption, commandId, imagePath, captionShown, layoutCode, framed);
}

void marlToolBar::addPopupButton(const marlString& caption, int commandId, const marlString& imagePath,
                                 int captionShown, int layoutCode) {
    appendButton(kPopupButton, caption, commandId, imagePath, captionShown, layoutCode, 0);
}

// Adds the entry to the first item with this command id, so the button must be added before its
// entries; without a match nothing happens.
void marlToolBar::addPopupMenuItem(int commandId, const marlString& text, int entryId) {
    for (marlToolbarButton& item : m_items) {
        if (item.commandId == commandId) {
            item.entries.emplace_back(text, entryId);
            repaint();
            return;
        }
    }
}

void marlToolBar::addSeparatorLine() {
    marlToolbarButton item;
    item.kind = kSeparatorLine;
    m_items.push_back(item);
    repaint();
}

void marlToolBar::addSeparator(int width) {
    marlToolbarButton item;
    item.kind = kSpace;
    item.spaceWidth = width;
    m_items.push_back(item);
    repaint();
}

// Removes the first matching button and returns at once, because the erase invalidates the
// iterator. Separators are skipped whatever id they carry.
void marlToolBar::removeItem(int commandId) {
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (isButtonKind(it->kind) && it->commandId == commandId) {
            m_items.erase(it);
            repaint();
            return;
        }
    }
}

void marlToolBar::setTitle(const marlString& text) {
    m_title = text;
    repaint();
}

// The arrows appear only with a listener set: paint checks for both the flag and the listener.
void marlToolBar::setSpinner(marlToolBarSpinnerListener* listener, int value) {
    m_spinnerListener = listener;
    m_spinnerValue = value;
    m_spinnerShown = 1;
}

void marlToolBar::addSpinnerValue(const marlString& text) {
    m_spinnerTexts.push_back(text);
}

void marlToolBar::drawGrip(marlDrawable* drawable, int x, int y1, int y2) {
    if (y2 - y1 > 16) {
        // A long grip is cut to 16 rows near the middle: rows 0 to 29 give d = 7 and the grip runs
        // from 6 to 21. The lower end is computed first, since it needs the old y1.
        const int d = (y2 - y1 - 15) / 2;
        y2 = y1 + d + 14;
        y1 = y1 + d - 1;
    }
    const marlColor saved = drawable->getForegroundColor();
    drawable->setForegroundColor(marlColor(241, 241, 241));
    drawable->drawLine(x, y1, x, y2);
    drawable->drawLine(x + 1, y1, x + 1, y2);
    drawable->setForegroundColor(marlColor(128, 128, 128));
    drawable->drawLine(x + 2, y1, x + 2, y2);
    drawable->setForegroundColor(saved);
}

void marlToolBar::paint(marlDrawable* drawable, const marlRect& content) {
    // Cleared before the early returns, so arrows that this paint does not draw cannot be clicked
    // at their old places.
    m_leftScrollRect.setBounds(0, 0, 0, 0);
    m_rightScrollRect.setBounds(0, 0, 0, 0);
    m_spinnerUpRect.setBounds(0, 0, 0, 0);
    m_spinnerDownRect.setBounds(0, 0, 0, 0);
    if (!drawable)
        return;
    drawable->fillFaceRect(content);
    if (!isVisible())
        return;
    const int x = content.getX();
    const int y = content.getY();
    const int w = content.getWidth();
    const int h = content.getHeight();
    const int right = x + w - 1;
    drawable->setFont(getDefaultFontName(), getDefaultFontSize() - 1, 1, 0, 0);
    drawable->fillFaceRect(content);
    marlColor textColor;
    getThemeTextColor(textColor);
    drawable->setForegroundColor(textColor);
    drawable->setTransparentText(1);

    marlRect area = content;
    // A negative index means no choice yet: it becomes the entry that equals the current theme
    // name, or the first entry without a match.
    if (m_spinnerIndex < 0 && !m_spinnerTexts.empty()) {
        m_spinnerIndex = 0;
        const marlString theme = getCurrentThemeName();
        for (size_t i = 0; i < m_spinnerTexts.size(); ++i) {
            if (m_spinnerTexts[i].equalsIgnoreCase(theme)) {
                m_spinnerIndex = static_cast<int>(i);
                break;
            }
        }
    }
    if (m_spinnerShown && m_spinnerListener) {
        m_spinnerUpRect.setBounds(right - 30, y, 30, h / 2);
        // Starts on the last row of the upper arrow. For height 30 the upper covers rows 0 to 14
        // and the lower 14 to 28; mousePressed tests the upper first, so row 14 counts as up.
        m_spinnerDownRect.setBounds(right - 30, y + h / 2 - 1, 30, h / 2);
        drawable->drawUpButton(m_spinnerUpRect, 1, 0);
        drawable->drawDownButton(m_spinnerDownRect, 1, 0);
        area.setBounds(x, y, w - 41, h);
    }
    drawGrip(drawable, x + 2, area.getY(), lastRow(area));
    if (!m_title.isEmpty()) {
        drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 1, 0, 0);
        drawable->setForegroundColor(textColor);
        // The trailing spaces keep the title off the right edge. The smaller font is set again
        // afterwards, because the captions are measured and drawn with it.
        drawable->drawText(m_title + L"   ", area, AlignRight, 1, 1);
        drawable->setFont(getDefaultFontName(), getDefaultFontSize() - 1, 1, 0, 0);
    }

    const int top = area.getY() + 4;
    // Four pixels stay free above and below, and the subtraction of two row numbers takes one
    // more: an area 40 high gives 35 - 4 = 31.
    const int buttonHeight = (lastRow(area) - 4) - top;
    const int count = static_cast<int>(m_items.size());
    // With five items a start of 0 to 3 is kept and 4 goes back to 0. The same test catches a
    // start left too high after items were removed.
    if (m_firstVisible < 0 || m_firstVisible >= count - 1)
        m_firstVisible = 0;
    // An empty range until an item has been placed, so buttonAt finds nothing when none fits.
    m_lastVisible = m_firstVisible - 1;
    int cx = area.getX() + 10;
    if (m_firstVisible > 0) {
        m_leftScrollRect.setBounds(area.getX() + 5, area.getY(), 20, area.getHeight());
        drawable->drawLeftButton(m_leftScrollRect, 1);
        cx = lastColumn(m_leftScrollRect) + 10;
    }
    int hoverX = 0;
    int hoverY = 0;
    getCursorPos(hoverX, hoverY);
    marlColor lineColor;
    getThemeLineColor(lineColor);
    for (int i = m_firstVisible; i < count; ++i) {
        marlToolbarButton& item = m_items[static_cast<size_t>(i)];
        if (item.kind == kSpace || item.kind == kSeparatorLine) {
            if (item.kind == kSpace) {
                cx += item.spaceWidth;
            } else {
                drawGrip(drawable, cx, area.getY(), lastRow(area));
                cx += 10;
            }
            if (cx > lastColumn(area) - 10)
                break;
            m_lastVisible = i;
            continue;
        }
        if (!isButtonKind(item.kind))
            continue;
        int width = 0;
        if (item.captionShown && !item.caption.isEmpty()) {
            const int captionWidth = drawable->getTextWidth(marlString(L" ") + item.caption + L" ");
            // The image is a square of at most 32 pixels, centred in the height, and its room is
            // kept even without an image. With cx 10, height 31 and a caption 60 wide, the image
            // covers 15 to 45 and the caption 50 to 109; the width is 104 and the next item starts
            // at 116.
            const int side = 32 > buttonHeight ? buttonHeight : 32;
            item.imageRect.setBounds(cx + 5, top + (buttonHeight - side) / 2, side, side);
            item.captionRect.setBounds(lastColumn(item.imageRect) + 5, top, captionWidth, buttonHeight);
            width = (lastColumn(item.captionRect) + 5) - cx;
        } else {
            item.imageRect.setBounds(cx, top, buttonHeight, buttonHeight);
            item.captionRect.setBounds(cx, top, 0, 0);
            width = item.imageRect.getWidth() - 1;
        }
        item.buttonRect.setBounds(cx, top, width, buttonHeight);
        // A button that does not fit whole is not drawn. The right arrow takes its place, and
        // m_lastVisible stays at the item before, so the button cannot be clicked either.
        if (lastColumn(item.buttonRect) > lastColumn(area)) {
            m_rightScrollRect.setBounds(lastColumn(area) - 20, area.getY(), 20, area.getHeight());
            drawable->drawRightButton(m_rightScrollRect, 1);
            break;
        }
        marlColor captionColor = item.enabled ? textColor : lineColor;
        // Hover is found from the cursor position during the paint, so it changes only with a
        // repaint, which mouseMoved asks for. The accent text colour replaces the normal or
        // disabled one.
        if (hits(item.buttonRect, hoverX, hoverY)) {
            drawable->fillAccentRect(item.buttonRect);
            drawable->drawRectWithColor(item.buttonRect, kFrameGrey);
            getThemeAccentTextColor(captionColor);
        }
        if (item.captionShown && !item.caption.isEmpty()) {
            drawable->setForegroundColor(captionColor);
            drawable->drawText(item.caption, item.captionRect, AlignCentre, 1, 1);
        }
        if (!item.imagePath.isEmpty()) {
            marlRect placed;
            drawable->drawImage(item.imagePath, item.imageRect, 1, placed, 4);
        }
        if (item.pressed)
            drawable->drawRectWithColor(item.buttonRect, kFrameGrey);
        m_lastVisible = i;
        cx = lastColumn(item.buttonRect) + 3;
    }
    drawable->drawLineWithColor(x, y, x + w - 2, y, kFrameGrey);
    drawable->drawLineWithColor(x, y + h - 2, x + w - 2, y + h - 2, kFrameGrey);
    drawable->setForegroundColor(textColor);
    drawable->setTransparentText(0);
}

// Searches just the visible range: items scrolled out keep the rectangles of an earlier paint,
// which could overlap the buttons now shown. Answers -1 when no button is hit.
int marlToolBar::buttonAt(int x, int y) const {
    const int count = static_cast<int>(m_items.size());
    for (int i = std::max(0, m_firstVisible); i <= m_lastVisible && i < count; ++i) {
        const marlToolbarButton& item = m_items[static_cast<size_t>(i)];
        if (isButtonKind(item.kind) && hits(item.buttonRect, x, y))
            return i;
    }
    return -1;
}

void marlToolBar::mousePressed(MouseEvent& event) {
    if (!isEnabled() || !isVisible())
        return;
    const int x = event.getX();
    const int y = event.getY();
    const int count = static_cast<int>(m_items.size());
    // The arrows are tested before the buttons and end the press, so scrolling never presses a
    // button as well.
    if (hits(m_leftScrollRect, x, y) && m_firstVisible > 0) {
        --m_firstVisible;
        repaint();
        return;
    }
    if (hits(m_rightScrollRect, x, y) && m_lastVisible < count - 1) {
        ++m_firstVisible;
        repaint();
        return;
    }
    if (m_spinnerShown) {
        const int texts = static_cast<int>(m_spinnerTexts.size());
        int step = 0;
        if (hits(m_spinnerUpRect, x, y))
            step = -1;
        else if (hits(m_spinnerDownRect, x, y))
            step = 1;
        if (step != 0) {
            const int next = m_spinnerIndex + step;
            // The index stops at both ends without wrapping. It is stored before the listener is
            // told, so the listener finds the new state.
            if (next >= 0 && next < texts) {
                m_spinnerIndex = next;
                repaint();
                if (m_spinnerListener)
                    m_spinnerListener->spinnerValueChanged(getId(),
                                                           m_spinnerTexts[static_cast<size_t>(next)]);
            }
            // A press on a spinner arrow is used up even at the end of the list, where nothing
            // changes.
            return;
        }
    }
    const int index = buttonAt(x, y);
    if (index < 0 || !m_items[static_cast<size_t>(index)].enabled)
        return;
    marlToolbarButton& item = m_items[static_cast<size_t>(index)];
    // mouseReleased later looks for this mark to know which button the press began on.
    item.pressed = 1;
    if (event.getClickCount() >= 2) {
        // The second click of a double click is no command of its own.
        item.pressed = 0;
        return;
    }
    // The menu opens on the press. A popup button without entries goes on like a plain button and
    // fires on release.
    if (item.kind == kPopupButton && !item.entries.empty()) {
        runPopup(index, event);
        return;
    }
    repaint();
}

void marlToolBar::runPopup(int index, MouseEvent& event) {
    marlPopupMenu menu;
    // Copied, because the item list may change while the menu is open and the entries are needed
    // again afterwards for the action text.
    const std::vector<marlToolbarPopupMenuItem> entries = m_items[static_cast<size_t>(index)].entries;
    for (const marlToolbarPopupMenuItem& entry : entries)
        menu.addItem(entry.text, entry.commandId, entry.enabled);
    const marlRect button = m_items[static_cast<size_t>(index)].buttonRect;
    // The menu opens at the lower left corner of the button, converted because show expects screen
    // coordinates.
    marlPoint point(button.getX(), lastRow(button));
    clientToScreen(point);
    const int chosen = menu.show(point.getX(), point.getY(), getOwnerWindow());
    // The menu may have run a loop; the item list is looked up afresh.
    if (index >= static_cast<int>(m_items.size()))
        return;
    marlToolbarButton& item = m_items[static_cast<size_t>(index)];
    item.pressed = 0;
    repaint();
    ActionEvent action;
    // A cancelled menu still reports, with code 0.
    const int code = chosen > 0 ? chosen : 0;
    action.setCode(code);
    // The caption stands in when the menu was cancelled. A chosen entry gives its stored text, not
    // the translated label shown in the menu.
    marlString text = item.caption;
    for (const marlToolbarPopupMenuItem& entry : entries)
        if (code != 0 && entry.commandId == code)
            text = entry.text;
    action.setText1(text);
    action.setSourceId(getId());
    action.setPosition(event.getX(), event.getY());
    action.setScreenPosition(event.getScreenX(), event.getScreenY());
    fireActionEvent(action);
}

void marlToolBar::mouseReleased(MouseEvent& event) {
    if (!isEnabled() || !isVisible())
        return;
    int released = -1;
    bool any = false;
    for (int i = std::max(0, m_firstVisible); i <= m_lastVisible && i < static_cast<int>(m_items.size());
         ++i) {
        marlToolbarButton& item = m_items[static_cast<size_t>(i)];
        if (!item.pressed)
            continue;
        // The mark is cleared wherever the mouse is let go, so dragging off the button before
        // releasing cancels the command.
        item.pressed = 0;
        any = true;
        // A drop-down with entries reports through its menu, never on the release.
        const bool menuButton = item.kind == kPopupButton && !item.entries.empty();
        // Enabled is checked again, so a button disabled between press and release does not fire.
        if (item.enabled && !menuButton && hits(item.buttonRect, event.getX(), event.getY()))
            released = i;
    }
    if (!any)
        return;
    repaint();
    if (released < 0)
        return;
    const marlToolbarButton& item = m_items[static_cast<size_t>(released)];
    ActionEvent action;
    action.setCode(item.commandId);
    action.setText1(item.caption);
    action.setSourceId(getId());
    action.setPosition(event.getX(), event.getY());
    action.setScreenPosition(event.getScreenX(), event.getScreenY());
    fireActionEvent(action);
}

// The second click reaches mousePressed with click count 2. Scroll and spinner arrows step once
// more, because they are handled before the count is tested; a button drops its mark, so the
// release that follows fires nothing.
void marlToolBar::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}

void marlToolBar::rightMousePressed(MouseEvent& event) {
    const int index = buttonAt(event.getX(), event.getY());
    if (index < 0)
        return;
    const marlToolbarButton& item = m_items[static_cast<size_t>(index)];
    if (!item.captionShown || item.caption.isEmpty())
        return;
    // A copy, so the text passed on does not depend on the item staying in the list.
    const marlString caption = item.caption;
    if (showChangeTextMenu(this, marlPoint(event.getScreenX(), event.getScreenY()), caption, 1))
        repaint();
}

// Each move repaints the whole bar, as the highlight is worked out in paint.
void marlToolBar::mouseMoved(MouseEvent&) {
    repaint();
}
