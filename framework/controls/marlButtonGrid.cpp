/*
 * Keeps the buttons in one flat list and shows a stretch of it, from the first visible index to
 * the last, as rows and columns. Painting works out the cells and records where each shown button
 * and navigation button lies, the last visible index and the picture side. The mouse handlers and
 * the forward paging moves read those records, so they answer for the latest paint. Arrow keys,
 * wheel and navigation strip all end in the same paging moves, which change the first visible
 * index and ask for a repaint. A tap is marked on the press and raised on the release over the
 * same cell, or at once when the grid raises on press.
 */
#include "marlButtonGrid.h"

#include "ThemeIcons.h"
#include "marlChangeTextMenu.h"
#include "marlDrawable.h"
#include "marlRepaintOnEvent.h"
#include "marlSharedOverrides.h"
#include "marlTheme.h"

#include <algorithm>

namespace {

// The caption keeps clear of the button's border by this much on every side.
constexpr int kCaptionInset = 3;

// A caption wider than its box goes on as many lines as it needs, centred on the box's middle and
// kept inside the cell's border; lines the cell has no room for are left out, the last one shown
// ending in "…", as is a word too wide for the cell. True when it cut the caption short.
bool drawCaption(marlDrawable* drawable, const marlString& text, const marlRect& box, const marlRect& cell,
                 int align, int lineHeight) {
    // Bounds are inclusive: a cell at y 100 that is 50 high ends at row 149, so text may take rows
    // 103 to 146, which makes height 44.
    const int innerTop = cell.getY() + kCaptionInset;
    const int innerBottom = cell.getBottom() - kCaptionInset; // the last row text may take
    const int left = std::max(box.getX(), cell.getX() + kCaptionInset);
    const int right = std::min(box.getRight(), cell.getRight() - kCaptionInset);
    // At least 1, so a cell narrower than its two insets still gives a usable width.
    const int width = std::max(1, right - left + 1);
    const int height = std::max(1, innerBottom - innerTop + 1);
    std::vector<marlString> lines;
    // A caption that fits leaves the list empty, and the single-line branch below then draws the
    // text itself.
    if (drawable->getTextWidth(text) > width)
        drawable->wrapTextLines(text, lines, width);
    if (lines.size() < 2) {
        bool cut = false;
        const marlString shown =
            drawable->elideToWidth(lines.empty() ? text : lines.front(), width, align, cut);
        // The box slides up until it ends inside the border, then down if it would start above it.
        // With the whole 50-row cell at y 100 as box, the height is cut to 44 and the top becomes
        // 103.
        const int top =
            std::max(innerTop, std::min(box.getY(), innerBottom + 1 - std::min(box.getHeight(), height)));
        drawable->drawText(shown, marlRect(left, top, width, std::min(box.getHeight(), height)), align, 1, 1);
        return cut;
    }
    bool cutShort = false;
    // Whole lines that fit, such as 2 for a height of 44 and lines of 20. The lower limit of 1
    // keeps the index room - 1 below valid, and the inner one avoids a division by zero.
    const size_t room = static_cast<size_t>(std::max(1, height / std::max(1, lineHeight)));
    if (lines.size() > room) {
        bool cut = false;
        marlString rest = lines[room - 1];
        for (size_t i = room; i < lines.size(); ++i)
            rest += L" " + lines[i];
        lines.resize(room);
        lines.back() = drawable->elideToWidth(rest, width, AlignLeft, cut);
        cutShort = cut;
    }
    // Wrapping can leave a line wider than the cell when it is a single long word, so each line is
    // fitted on its own; one cut line is enough to report the caption as cut.
    for (marlString& line : lines) {
        bool cut = false;
        line = drawable->elideToWidth(line, width, align, cut);
        cutShort = cutShort || cut;
    }
    const int total = static_cast<int>(lines.size()) * lineHeight;
    int top = box.getY() + box.getHeight() / 2 - total / 2;
    // The lower limit is applied first and the upper one last, so a block taller than the room
    // starts at the inner top and keeps its first line in view.
    top = std::max(innerTop, std::min(top, innerBottom + 1 - total));
    for (const marlString& line : lines) {
        drawable->drawText(line, marlRect(left, top, width, lineHeight), align, 1, 1);
        top += lineHeight;
    }
    return cutShort;
}

constexpr int kMargin = 10;
// What a title cut short keeps clear on each side.
constexpr int kTitleInset = 4;
// Used only when there are more buttons than cells; otherwise paint makes the strip a single row.
constexpr int kStripHeight = 30;
constexpr int kNavigationWidth = 30;
constexpr int kMaxPicture = 96;

// Puts a line break between lines and none after the last; an empty list gives an empty string.
marlString joinLines(const std::vector<marlString>& lines) {
    marlString joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined += L"\n";
        joined += lines[i];
    }
    return joined;
}

} // namespace

marlButtonGrid::marlButtonGrid() {
    setClassName(L"marlButtonGrid");
}

marlButtonGrid::~marlButtonGrid() = default;

// Finds the first button whose key matches, ignoring case, or -1. Nothing stops two buttons from
// having the same key, and then the methods that take a key reach only the first.
int marlButtonGrid::findButton(const marlString& key) const {
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].key.equalsIgnoreCase(key))
            return static_cast<int>(i);
    return -1;
}

// Returns null for an index out of range, so the -1 of findButton can be passed straight in. The
// pointer goes into the vector and must not be kept across adding or removing buttons.
const marlButtonGrid::Button* marlButtonGrid::getButton(int index) const {
    if (index < 0 || index >= getButtonCount())
        return nullptr;
    return &m_buttons[static_cast<size_t>(index)];
}

void marlButtonGrid::addButton(const marlString& caption, const marlString& key, const marlString& imageFile,
                               const marlColor& face, const marlColor& text) {
    addButtonBefore(caption, key, imageFile, marlString(), face, text);
}

// Inserts in front of the button with beforeKey; an empty or unknown beforeKey appends at the end.
void marlButtonGrid::addButtonBefore(const marlString& caption, const marlString& key,
                                     const marlString& imageFile, const marlString& beforeKey,
                                     const marlColor& face, const marlColor& text) {
    Button button;
    button.captionLines.push_back(caption);
    button.key = key;
    // A file name that hasImageFile turns down is dropped, and the button is then painted as a
    // caption alone.
    if (hasImageFile(imageFile))
        button.imageFile = imageFile;
    // Face and text colours too alike to read are both replaced by the theme's pair.
    if (areColorsSimilar(face, text)) {
        getThemeBackgroundColor(button.face);
        getThemeForegroundColor(button.text);
    } else {
        button.face = face;
        button.text = text;
    }
    const int before = beforeKey.isEmpty() ? -1 : findButton(beforeKey);
    if (before >= 0)
        m_buttons.insert(m_buttons.begin() + before, button);
    else
        m_buttons.push_back(button);
    repaint();
}

// Replaces caption, picture and colours only; place, enabled state, single-press flag, properties
// and action stay. An unknown key changes nothing.
void marlButtonGrid::updateButton(const marlString& key, const marlString& caption,
                                  const marlString& imageFile, const marlColor& face, const marlColor& text) {
    const int index = findButton(key);
    if (index < 0)
        return;
    Button& button = m_buttons[static_cast<size_t>(index)];
    button.captionLines.assign(1, caption);
    button.imageFile = hasImageFile(imageFile) ? imageFile : marlString();
    // Colours too alike fall back to the grid's own fill and text colours here, where adding a
    // button takes the theme's.
    if (areColorsSimilar(face, text)) {
        getFillColor(button.face);
        getTextColor(button.text);
    } else {
        button.face = face;
        button.text = text;
    }
    repaint();
}

void marlButtonGrid::removeButton(const marlString& key) {
    const int index = findButton(key);
    if (index < 0)
        return;
    m_buttons.erase(m_buttons.begin() + index);
    repaint();
}

// The first visible index is left alone, so a grid that is emptied and refilled returns to the
// page it showed. The pressed index is dropped, since it would point at a button that is gone.
void marlButtonGrid::removeAllButtons() {
    m_buttons.clear();
    m_pressed = -1;
    repaint();
}

// Returns 0 and leaves the four output arguments untouched when no button has the key.
int marlButtonGrid::getButtonInfo(const marlString& key, marlString& caption, marlString& imageFile,
                                  marlColor& face, marlColor& text) const {
    const Button* button = getButton(findButton(key));
    if (!button)
        return 0;
    caption = joinLines(button->captionLines);
    imageFile = button->imageFile;
    face = button->face;
    text = button->text;
    return 1;
}

// Names are compared ignoring case, so setting a name again overwrites its value and the list
// holds each name once.
void marlButtonGrid::setButtonProperty(const marlString& key, const marlString& name,
                                       const marlString& value) {
    const int index = findButton(key);
    if (index < 0)
        return;
    std::vector<marlProperty>& properties = m_buttons[static_cast<size_t>(index)].properties;
    for (marlProperty& property : properties) {
        if (property.getName().equalsIgnoreCase(name)) {
            property.setValue(value);
            repaint();
            return;
        }
    }
    properties.emplace_back(name, value);
    repaint();
}

// An empty string stands for an unknown key, an unset property and a property set to empty alike.
marlString marlButtonGrid::getButtonProperty(const marlString& key, const marlString& name) const {
    const Button* button = getButton(findButton(key));
    if (!button)
        return marlString();
    for (const marlProperty& property : button->properties)
        if (property.getName().equalsIgnoreCase(name))
            return property.getValue();
    return marlString();
}

// Reaches only the buttons present now; one added later starts enabled.
void marlButtonGrid::setAllButtonsFlag(int enabled) {
    for (Button& button : m_buttons)
        button.enabled = enabled;
    repaint();
}

void marlButtonGrid::setButtonFlagByKey(const marlString& key, int enabled) {
    const int index = findButton(key);
    if (index < 0)
        return;
    m_buttons[static_cast<size_t>(index)].enabled = enabled;
    repaint();
}

// A value below 1 is ignored and the former count stays, because paint divides by it.
void marlButtonGrid::setRowCount(int rows) {
    if (rows < 1)
        return;
    m_rows = rows;
    repaint();
}

void marlButtonGrid::setColumnCount(int columns) {
    if (columns < 1)
        return;
    m_columns = columns;
    repaint();
}

// A smaller gap is raised to 3, not refused: a call with 0 gives 3.
void marlButtonGrid::setHorizontalGap(int gap) {
    m_horizontalGap = std::max(3, gap);
    repaint();
}

void marlButtonGrid::setVerticalGap(int gap) {
    m_verticalGap = std::max(3, gap);
    repaint();
}

// Mode 1 puts the picture above the caption, 3 below it and 2 to its right; other values put it to
// the left.
void marlButtonGrid::setLayoutMode(int mode) {
    m_layoutMode = mode;
    repaint();
}

void marlButtonGrid::setButtonFont(int size, int bold) {
    m_fontSize = size;
    m_bold = bold;
    repaint();
}

void marlButtonGrid::setImageSizeHintShown(int shown) {
    m_imageSizeHintShown = shown;
    repaint();
}

void marlButtonGrid::setTitle(const marlString& title) {
    m_title = title;
    repaint();
}

int marlButtonGrid::getFirstVisible() const {
    // A rebuilt grid whose buttons no longer reach the kept page shows its last page. The kept page
    // itself stays while the owner refills the grid one button at a time.
    const int count = getButtonCount();
    // With 10 buttons, a page of 8 and a kept index of 12, the result is 2, so the last page is
    // full. An empty grid returns the kept index as it is.
    if (count > 0 && m_firstVisible >= count)
        return std::max(0, count - m_rows * m_columns);
    return m_firstVisible;
}

// Stores the index really shown, so that a paging move starts from what is on the screen and not
// from a kept page that no longer exists.
void marlButtonGrid::keepFirstVisibleInRange() {
    m_firstVisible = getFirstVisible();
}

void marlButtonGrid::rowBack() {
    keepFirstVisibleInRange();
    if (m_firstVisible <= 0)
        return;
    // One row is one column count of buttons. From index 2 with 4 columns the move stops at 0.
    m_firstVisible = std::max(0, m_firstVisible - m_columns);
    repaint();
}

void marlButtonGrid::rowOn() {
    keepFirstVisibleInRange();
    // The last visible index comes from the latest paint; once it is the last button, there is
    // nothing to move on to.
    if (m_lastVisible >= getButtonCount() - 1)
        return;
    m_firstVisible += m_columns;
    repaint();
}

void marlButtonGrid::pageBack() {
    keepFirstVisibleInRange();
    if (m_firstVisible <= 0)
        return;
    m_firstVisible = std::max(0, m_firstVisible - m_rows * m_columns);
    repaint();
}

void marlButtonGrid::pageOn() {
    keepFirstVisibleInRange();
    const int count = getButtonCount();
    if (m_lastVisible >= count - 1)
        return;
    const int page = m_rows * m_columns;
    m_firstVisible += page;
    // The last page is filled up instead of left part empty. With 20 buttons and a page of 16,
    // moving on from 0 gives 16, which would end at 31, so the start becomes 4 and buttons 4 to 19
    // show.
    if (m_firstVisible + page - 1 > count - 1)
        m_firstVisible = std::max(0, count - page);
    repaint();
}

void marlButtonGrid::firstPage() {
    keepFirstVisibleInRange();
    if (m_firstVisible <= 0)
        return;
    m_firstVisible = 0;
    repaint();
}

void marlButtonGrid::lastPage() {
    keepFirstVisibleInRange();
    if (m_lastVisible >= getButtonCount() - 1)
        return;
    m_firstVisible = std::max(0, getButtonCount() - m_rows * m_columns);
    repaint();
}

// Searches only the stretch on show, because buttons on other pages still hold rectangles from
// earlier paints. The check against the count covers buttons removed since the last paint. A point
// in a gap gives -1.
int marlButtonGrid::visibleButtonAt(int x, int y) const {
    for (int i = std::max(0, getFirstVisible()); i <= m_lastVisible && i < getButtonCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)].hitRect.contains(x, y))
            return i;
    return -1;
}

void marlButtonGrid::raiseTap(int index) {
    const Button* button = getButton(index);
    if (!button)
        return;
    // The event is filled before any action runs: the button pointer goes into the vector, and an
    // action that adds or removes buttons would leave it dangling.
    ActionEvent event;
    event.setCode(static_cast<int64_t>(button->key.toLong()));
    event.setActionText1(button->key);
    event.setText1(joinLines(button->captionLines));
    event.setSourceId(getId());
    // Copied: the action may change the grid's buttons.
    const std::function<void()> keyAction = button->action;
    if (keyAction)
        keyAction();
    fireActionEvent(event);
}

void marlButtonGrid::navigate(NavigationButton button) {
    switch (button) {
    case RowBack:
        rowBack();
        break;
    case PageBack:
        pageBack();
        break;
    case FirstPage:
        firstPage();
        break;
    case RowOn:
        rowOn();
        break;
    case PageOn:
        pageOn();
        break;
    case LastPage:
        lastPage();
        break;
    default:
        break;
    }
}

void marlButtonGrid::mousePressed(MouseEvent& event) {
    focusComponent(this);
    if (m_buttons.empty())
        return;
    // Done before the hit test, so that the search starts at the same index as the page shown.
    keepFirstVisibleInRange();
    const int x = event.getX();
    const int y = event.getY();
    // The navigation strip is tested first, and a hit there ends the press without touching the
    // pressed button.
    for (int i = 0; i < NavigationCount; ++i) {
        if (m_navigation[i].contains(x, y)) {
            navigate(static_cast<NavigationButton>(i));
            return;
        }
    }
    // Cleared first, so a press on a gap or on a disabled button shows no button as pressed.
    m_pressed = -1;
    m_pressOnlyShown = 0;
    const int index = visibleButtonAt(x, y);
    if (index >= 0 && m_buttons[static_cast<size_t>(index)].enabled)
        m_pressed = index;
    repaint();
    // Comes last because the action may change the buttons; nothing after it uses the index.
    if (m_raiseOnPress && m_pressed >= 0)
        raiseTap(m_pressed);
}

void marlButtonGrid::mouseReleased(MouseEvent& event) {
    // In this mode the press has already raised the tap, and raising here would double it.
    if (m_raiseOnPress)
        return;
    // Drops the release when nothing is pressed (-1 lies below any first index) or when the
    // pressed button has since been paged away or removed.
    if (m_pressed < getFirstVisible() || m_pressed > m_lastVisible || !getButton(m_pressed))
        return;
    // The press is copied and cleared before the tap is raised, so a handler that changes the grid
    // finds no press pending.
    const int pressed = m_pressed;
    const bool acts = !m_pressOnlyShown;
    m_pressed = -1;
    m_pressOnlyShown = 0;
    repaint();
    // Letting go outside the pressed cell cancels the tap.
    if (acts && m_buttons[static_cast<size_t>(pressed)].hitRect.contains(event.getX(), event.getY()))
        raiseTap(pressed);
}

void marlButtonGrid::mouseDoubleClicked(MouseEvent& event) {
    keepFirstVisibleInRange();
    const int index = visibleButtonAt(event.getX(), event.getY());
    // On Windows the second press of a double click arrives here and not in mousePressed. For a
    // single-press key it is marked as only shown: the release then clears it without raising, so
    // a double tap acts once.
    if (index >= 0 && m_buttons[static_cast<size_t>(index)].singlePress) {
        if (!m_buttons[static_cast<size_t>(index)].enabled)
            return;
        m_pressed = index;
        m_pressOnlyShown = 1;
        repaint();
        return;
    }
    pressAgainOnDoubleClick(*this, event);
}

void marlButtonGrid::setButtonSinglePress(const marlString& key, int flag) {
    const int index = findButton(key);
    if (index >= 0)
        m_buttons[static_cast<size_t>(index)].singlePress = flag;
}

// Replaces an earlier action. An empty function takes the action away, since raiseTap tests it
// before the call.
bool marlButtonGrid::setKeyAction(const marlString& key, std::function<void()> action) {
    const int index = findButton(key);
    if (index < 0)
        return false;
    m_buttons[static_cast<size_t>(index)].action = std::move(action);
    return true;
}

// Offers the change-text menu for the button under the pointer, enabled or not. The hit test uses
// the grid's own coordinates, the menu those of the screen.
void marlButtonGrid::rightMousePressed(MouseEvent& event) {
    const int index = visibleButtonAt(event.getX(), event.getY());
    if (index < 0)
        return;
    const marlString caption = joinLines(m_buttons[static_cast<size_t>(index)].captionLines);
    if (caption.isEmpty())
        return;
    if (showChangeTextMenu(this, marlPoint(event.getScreenX(), event.getScreenY()), caption, 1) != 0)
        repaint();
}

void marlButtonGrid::mouseMoved(MouseEvent& event) {
    m_cutTexts.follow(getOwnerWindow(), event.getX(), event.getY());
    repaintOnEvent(*this, event);
}

void marlButtonGrid::mouseWheel(MouseEvent& event) {
    // One notch of a Windows wheel is 120, and finer wheels send less at a time, so the rest is
    // carried over. Three events of 50 add up to 150: one row back, with 30 left. Division
    // truncates towards zero, so -150 gives -1 and -30.
    m_wheelRemainder += event.getWheelDelta();
    const int steps = m_wheelRemainder / 120;
    m_wheelRemainder %= 120;
    // Painting is held off while the rows move, as one event can carry several steps. Only one of
    // the two loops runs, depending on the sign.
    setPaintEnabled(0);
    for (int i = 0; i < steps; ++i)
        rowBack();
    for (int i = 0; i < -steps; ++i)
        rowOn();
    setPaintEnabled(1);
}

void marlButtonGrid::keyArrowUp(KeyEvent&) {
    rowBack();
}
void marlButtonGrid::keyArrowDown(KeyEvent&) {
    rowOn();
}
void marlButtonGrid::keyPageUp(KeyEvent&) {
    pageBack();
}
void marlButtonGrid::keyPageDown(KeyEvent&) {
    pageOn();
}
void marlButtonGrid::keyHome(KeyEvent&) {
    firstPage();
}
void marlButtonGrid::keyEnd(KeyEvent&) {
    lastPage();
}

void marlButtonGrid::paintButton(marlDrawable* drawable, int index, const marlRect& cell, int lineHeight) {
    const Button& button = m_buttons[static_cast<size_t>(index)];
    const bool pressed = index == m_pressed;
    marlColor face = button.face;
    marlColor text = button.text;
    // The accent pair replaces the button's own colours only while it is painted as pressed; the
    // stored ones stay.
    if (pressed) {
        getThemeAccentColor(face);
        getThemeAccentTextColor(text);
    }
    if (isFlatTheme())
        drawable->fillRectWithColor(cell, face);
    else
        drawable->drawWrappedText(cell, marlString(), 1, pressed, 0, 0, marlString(), 0, face, text, 0);

    const marlString shown = joinLines(button.captionLines);
    const bool stacked = m_layoutMode == 1 || m_layoutMode == 3;
    // Above or below its picture, a caption that wraps takes the room of all its lines, and the
    // picture shrinks to what the cell leaves beside them, so that the two never meet.
    int captionHeight = lineHeight;
    if (stacked && !button.imageFile.isEmpty() && drawable->getTextWidth(shown) > cell.getWidth()) {
        std::vector<marlString> wrapped;
        drawable->wrapTextLines(shown, wrapped, cell.getWidth());
        // A wrapped result with no lines still counts as one, so the caption keeps its height.
        captionHeight = std::max<int>(1, static_cast<int>(wrapped.size())) * lineHeight;
    }
    // The 7 is 2 rows above the block, 3 between picture and caption and 2 below. In a cell 100
    // high with two lines of 20, the picture gets at most 100 - 40 - 7 = 53, and 0 when nothing is
    // left.
    const int s =
        stacked ? std::max(0, std::min(m_pictureSize, cell.getHeight() - captionHeight - 7)) : m_pictureSize;
    const int cx = cell.getX();
    const int cy = cell.getY();
    marlRect picture;
    marlRect caption;
    switch (m_layoutMode) {
    case 1:
    case 3: {
        const int blockHeight = std::min(s + captionHeight + 7, cell.getHeight());
        const int blockTop = cy + (cell.getHeight() - blockHeight) / 2;
        const int blockBottom = blockTop + blockHeight - 1;
        const int pictureX = cx + (cell.getWidth() - s) / 2;
        if (m_layoutMode == 1) {
            picture = marlRect(pictureX, blockTop + 2, s, s);
            caption = marlRect(cx, blockBottom - 2 - captionHeight + 1, cell.getWidth(), captionHeight);
        } else {
            caption = marlRect(cx, blockTop + 2, cell.getWidth(), captionHeight);
            picture = marlRect(pictureX, blockBottom - 2 - s + 1, s, s);
        }
        // References, so the shift below moves the real rectangles whichever of the two is on top.
        marlRect& upper = m_layoutMode == 1 ? picture : caption;
        marlRect& lower = m_layoutMode == 1 ? caption : picture;
        const int above = upper.getY() - cy;
        const int below = cell.getBottom() - lower.getBottom();
        // Spreads the two apart when the cell has room to spare. In a cell 200 high with a picture
        // of 96 and a caption of 20, 40 rows are free above and 41 below: 30 remain after the 10
        // kept clear, limited to 20, so each part moves 10 outwards.
        const int d = std::min(std::min(above, below) - 10, 20);
        if (d > 0) {
            upper.setY(upper.getY() - d / 2);
            lower.setY(lower.getY() + d / 2);
        }
        break;
    }
    case 2: {
        const int pictureLeft = cell.getRight() - 2 - s;
        picture = marlRect(pictureLeft, cy + (cell.getHeight() - s) / 2, s, s);
        const int captionLeft = cx + 5;
        // The box is one line high on the cell's middle. drawCaption centres wrapped lines on that
        // middle and bounds them by the cell, so they may reach above and below the box.
        caption = marlRect(captionLeft, cy + (cell.getHeight() - lineHeight) / 2,
                           pictureLeft - 11 - captionLeft, lineHeight);
        break;
    }
    default: {
        picture = marlRect(cx + 2, cy + (cell.getHeight() - s) / 2, s, s);
        const int captionLeft = picture.getRight() + 5;
        caption = marlRect(captionLeft, cy + (cell.getHeight() - lineHeight) / 2,
                           cell.getRight() - 6 - captionLeft, lineHeight);
        break;
    }
    }

    if (!button.imageFile.isEmpty()) {
        marlRect placed;
        // The picture is tried first; only when it cannot be drawn does the hint print the side it
        // would have had.
        if (!drawable->drawImage(button.imageFile, picture, 0, placed, 4) && m_imageSizeHintShown) {
            const marlColor saved = drawable->getForegroundColor();
            drawable->setForegroundColor(marlColor(168, 168, 168));
            drawable->drawMultilineText(marlString(L"Image Size\n") + marlString::fromInt(s) + L"x" +
                                            marlString::fromInt(s),
                                        picture, 4);
            drawable->setForegroundColor(saved);
        }
    }
    marlColor ink = text;
    // A disabled button keeps its face and is told apart by its ink alone.
    if (!button.enabled)
        getThemeLineColor(ink);
    const marlColor saved = drawable->getForegroundColor();
    drawable->setForegroundColor(ink);
    Win32Graphic& graphic = drawable->getGraphic();
    // The marker setting belongs to the shared graphic, so it is saved here and put back after the
    // caption, or it would carry over to whatever is drawn next.
    const bool markers = graphic.hasCaptionMarkers();
    graphic.setCaptionMarkers(m_captionMarkers != 0);
    // Without a picture the whole cell is the caption's box, whatever the layout mode.
    const bool cut = button.imageFile.isEmpty()
                         ? drawCaption(drawable, shown, cell, cell, AlignCentre, lineHeight)
                         : drawCaption(drawable, shown, caption, cell,
                                       m_layoutMode == 1 || m_layoutMode == 3 ? 4 : 0, lineHeight);
    // The pointer over a caption cut short shows it whole, on one line and without its markers.
    if (cut) {
        marlString whole = shown;
        whole.replace(L"\n", L" ");
        if (m_captionMarkers)
            whole.replace(L"&", L"");
        m_cutTexts.add(cell, whole);
    }
    graphic.setCaptionMarkers(markers);
    drawable->setForegroundColor(saved);
    drawable->drawBorder(cell);
}

void marlButtonGrid::paintNavigation(marlDrawable* drawable, const marlRect& strip) {
    // Cleared on each paint, so that a navigation button no longer drawn does not keep its old
    // place for mousePressed.
    for (marlRect& rect : m_navigation)
        rect = marlRect();
    drawable->setForegroundColor(marlColor(60, 127, 177));
    const int count = getButtonCount();
    if (getFirstVisible() > 0) {
        int left = strip.getX() + 1;
        m_navigation[RowBack] = marlRect(left, strip.getY(), kNavigationWidth, strip.getHeight());
        drawable->drawUpButton(m_navigation[RowBack], 1, 0);
        left += kNavigationWidth + 1;
        m_navigation[PageBack] = marlRect(left, strip.getY(), kNavigationWidth, strip.getHeight());
        drawable->drawPageUpButton(m_navigation[PageBack], 1, 0);
        left += kNavigationWidth + 1;
        m_navigation[FirstPage] = marlRect(left, strip.getY(), kNavigationWidth, strip.getHeight());
        drawable->drawTopButton(m_navigation[FirstPage], 1, 0);
    }
    if (m_lastVisible < count - 1) {
        // This group is laid out from the right edge inwards. In a strip 300 wide from x 0, the
        // row button starts at 269, the page button at 238 and the last-page button at 207.
        int left = strip.getRight() - kNavigationWidth;
        m_navigation[RowOn] = marlRect(left, strip.getY(), kNavigationWidth, strip.getHeight());
        drawable->drawDownButton(m_navigation[RowOn], 1, 0);
        left -= kNavigationWidth + 1;
        m_navigation[PageOn] = marlRect(left, strip.getY(), kNavigationWidth, strip.getHeight());
        drawable->drawPageDownButton(m_navigation[PageOn], 1, 0);
        left -= kNavigationWidth + 1;
        m_navigation[LastPage] = marlRect(left, strip.getY(), kNavigationWidth, strip.getHeight());
        drawable->drawBottomButton(m_navigation[LastPage], 1, 0);
    }
}

void marlButtonGrid::paint(marlDrawable* drawable, const marlRect& rect) {
    drawable->fillFaceRect(rect);
    if (!isVisible() || rect.getWidth() == 0 || rect.getHeight() == 0)
        return;
    marlColor face;
    drawable->fillRectWithColor(rect, getThemeFaceColor(face));
    drawable->setFont(marlString(L"Arial"), m_fontSize, m_bold, 0, 0);
    const int lineHeight = drawable->getTextHeight(marlString(L"AAA")) + 2;
    // Read but not stored: painting a half-refilled grid must not lose the page being kept.
    const int firstShown = getFirstVisible();

    const int x = rect.getX();
    const int y = rect.getY();
    const int width = rect.getWidth();
    const int count = getButtonCount();
    const int page = m_rows * m_columns;
    // Without a title or a strip, each still counts as one row, so the same area formula serves
    // all cases.
    const marlRect title(x, y, width, m_title.isEmpty() ? 1 : lineHeight);
    marlRect strip(x, rect.getBottom(), width, 1);
    if (count > page) {
        strip = marlRect(x, rect.getBottom() - (kStripHeight - 1), width, kStripHeight);
        marlColor fill;
        getFillColor(fill);
        drawable->fillRectWithColor(strip, fill);
    }
    const int areaTop = title.getBottom() + kMargin;
    const marlRect area(x + kMargin, areaTop, width - 2 * kMargin, strip.getY() - kMargin - areaTop + 1);

    // With an area 380 wide, 4 columns and gaps of 10, each cell gets (380 - 30) / 4 = 87.
    const int bw =
        m_columns == 1 ? area.getWidth() : (area.getWidth() - (m_columns - 1) * m_horizontalGap) / m_columns;
    const int bh =
        m_rows == 1 ? area.getHeight() : (area.getHeight() - (m_rows - 1) * m_verticalGap) / m_rows;
    // Whole-number division leaves a few pixels over, and half of them go in front. In the example
    // above 380 - 348 - 30 = 2 remain, so the cells start 1 further right.
    const int left = area.getX() + (area.getWidth() - m_columns * bw - (m_columns - 1) * m_horizontalGap) / 2;
    const int top = area.getY() + (area.getHeight() - m_rows * bh - (m_rows - 1) * m_verticalGap) / 2;

    // With cells 87 by 66 the side is 62. When picture and caption are stacked, a line height of
    // 18 makes 62 + 18 + 14 exceed 66, so the side drops to 34.
    int s = std::min({kMaxPicture, bw - 4, bh - 4});
    if ((m_layoutMode == 1 || m_layoutMode == 3) && s + lineHeight + 14 > bh)
        s = bh - lineHeight - 14;
    m_pictureSize = std::max(0, s);

    // Emptied before the cells and the title are drawn, since both add what they cut short.
    m_cutTexts.clear();
    // Starts one before the first button, so a paint that shows none leaves an empty range for the
    // hit test.
    m_lastVisible = firstShown - 1;
    int i = firstShown;
    for (int row = 0; row < m_rows && i < count; ++row) {
        for (int column = 0; column < m_columns && i < count; ++column, ++i) {
            const marlRect cell(left + column * (bw + m_horizontalGap), top + row * (bh + m_verticalGap), bw,
                                bh);
            m_buttons[static_cast<size_t>(i)].hitRect = cell;
            paintButton(drawable, i, cell, lineHeight);
            m_lastVisible = i;
        }
    }

    if (!m_title.isEmpty()) {
        drawable->fillHeaderRect(title);
        marlColor headerText;
        const marlColor saved = drawable->getForegroundColor();
        drawable->setForegroundColor(getThemeHeaderTextColor(headerText));
        drawable->drawText(m_cutTexts.fit(drawable, m_title, title.getWidth() - 2 * kTitleInset, title),
                           title, AlignCentre, 1, 1);
        drawable->setForegroundColor(saved);
        drawable->drawLineWithColor(title.getX(), title.getBottom(), title.getRight() + 1, title.getBottom(),
                                    marlColor(128, 128, 128));
    }
    // Must follow the cell loop: the forward buttons depend on the last visible index that the
    // loop has just set.
    paintNavigation(drawable, strip);
    drawable->drawLineWithColor(strip.getX(), strip.getY(), strip.getRight() + 1, strip.getY(),
                                marlColor(92, 92, 92));
    drawable->drawBorder(rect);
}
