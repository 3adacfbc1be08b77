/*
 * Edits one line of text that slides sideways under a box too narrow for it, with a caret, one
 * selection, clipboard keys and drag scrolling by timer. The key and mouse methods change the
 * text, caret and selection and ask for a repaint; paint measures the text and sets which
 * characters show. Only paint can turn a mouse point into a caret position, so clicks and drags
 * leave the point pending and read the caret after a repaint. In the same way m_rescroll asks the
 * next paint to scroll until the caret shows. Positions count the gaps between characters, from 0
 * to the text length, and a selection runs from its start up to but not including its end.
 */
#include "marlTextField.h"

#include "Windowing.h"
#include "marlApplication.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlGlobalServices.h"
#include "marlKeyboardHook.h"
#include "marlPopupMenu.h"
#include "marlTextFitting.h"
#include "marlTheme.h"
#include "marlWindow.h"

#include <algorithm>

namespace {

// The time between two steps of a drag scroll; at one character a step, 25 ms gives up to 40
// characters a second.
constexpr int kScrollIntervalMs = 25;
constexpr int kMenuCopy = 1;
constexpr int kMenuPaste = 2;

bool isLetterOrDigitChar(const marlString& text, int index) {
    return text.isLetterOrDigitAt(index);
}

} // namespace

marlTextField::marlTextField() {
    setClassName(L"marlTextField");
    // timerFired tells the two directions apart by these ids alone, so they must differ.
    m_rightTimer.setTimerId(kRightScrollTimer);
    m_leftTimer.setTimerId(kLeftScrollTimer);
}

// Members left out of this list, such as the two timers and m_cutTexts, start at their defaults in
// the copy. A new member has to be added here, or copies lose its value.
marlTextField::marlTextField(const marlTextField& other)
    : marlComponent(other), marlTimerHandler(other), m_maxLength(other.m_maxLength), m_text(other.m_text),
      m_committedText(other.m_committedText), m_hintText(other.m_hintText), m_password(other.m_password),
      m_keyboardEnabled(other.m_keyboardEnabled), m_takesReturn(other.m_takesReturn),
      m_holdsNumber(other.m_holdsNumber), m_firstVisible(other.m_firstVisible),
      m_lastVisible(other.m_lastVisible), m_caret(other.m_caret), m_rescroll(other.m_rescroll),
      m_clickPending(other.m_clickPending), m_clickPoint(other.m_clickPoint), m_selecting(other.m_selecting),
      m_anchor(other.m_anchor), m_selectionStart(other.m_selectionStart),
      m_selectionEnd(other.m_selectionEnd), m_textRect(other.m_textRect),
      m_keyboardRect(other.m_keyboardRect) {
    // Only the ids go over; a scroll that runs in the other field is not started in the copy.
    m_rightTimer.setTimerId(other.m_rightTimer.getTimerId());
    m_leftTimer.setTimerId(other.m_leftTimer.getTimerId());
}

marlTextField::~marlTextField() {
    // The timers were started with this object as their handler, so they must not fire once it is
    // gone.
    stopTimers();
}

void marlTextField::stopTimers() {
    m_leftTimer.stop();
    m_rightTimer.stop();
}

// A password gives one star for each character, so an index into the shown text is also an index
// into m_text. Paint counts on this when it uses caret and selection positions on the stars.
marlString marlTextField::shownText() const {
    if (!m_password)
        return m_text;
    marlString stars;
    stars.assignRepeated(L'*', m_text.length());
    return stars;
}

bool marlTextField::touchKeyboardShown() const {
    return m_keyboardEnabled && marlApplication::getInstance().getFieldButtonFlag() && isEnabled();
}

// The text length itself is a valid position: in a text of 5 characters the caret may stand at 0
// to 5, where 5 is behind the last one.
void marlTextField::clampCaret() {
    m_caret = std::clamp(m_caret, 0, m_text.length());
}

// The anchor stays where the selection began while the caret moves, on either side of it: anchor 7
// and caret 3 select 3 to 7. When both are equal the range is empty although m_selecting is set,
// so users of the selection also compare its two ends.
void marlTextField::selectBetweenAnchorAndCaret() {
    m_selecting = 1;
    m_selectionStart = std::min(m_anchor, m_caret);
    m_selectionEnd = std::max(m_anchor, m_caret);
}

// Does not repaint; the callers do. The anchor goes to 0 and the caret to the end, so a following
// Shift+Left shortens the selection from the right.
void marlTextField::selectAllText() {
    m_anchor = 0;
    m_selecting = 1;
    m_selectionStart = 0;
    m_selectionEnd = m_text.length();
    m_caret = m_text.length();
    m_rescroll = 1;
}

// Raises no change event, unlike edits by the user, and does not apply m_maxLength, so the text
// may be longer than the limit.
void marlTextField::setText(const marlString& text) {
    m_text = text;
    m_committedText = text;
    setValidated(0);
    // A shorter text must not leave the caret past its end: the next scan would go in there.
    clampCaret();
    endSelection();
    m_anchor = m_caret;
    // The view has to fit the new text as well. With the first shown character at 12, the caret at
    // 18 and a new text of 5 characters, the caret is now 5, the view starts at 4 and the last
    // shown index is at most 4. An empty text gives 0 and -1.
    m_firstVisible = std::clamp(std::min(m_firstVisible, m_caret), 0, std::max(m_text.length() - 1, 0));
    m_lastVisible = std::min(m_lastVisible, m_text.length() - 1);
    repaint();
}

void marlTextField::setHintText(const marlString& text) {
    m_hintText = text;
    repaint();
}

void marlTextField::setPasswordMode() {
    m_password = 1;
    repaint();
}

void marlTextField::setKeyboardEnabled(int flag) {
    m_keyboardEnabled = flag;
    repaint();
}

marlString marlTextField::getSelectedText() const {
    if (!m_selecting || m_selectionEnd <= m_selectionStart)
        return marlString();
    // The ends are cut to the text, so a range that reaches past it gives only what is there.
    const int start = std::max(m_selectionStart, 0);
    const int end = std::min(m_selectionEnd, m_text.length());
    return m_text.mid(start, end - start);
}

// Listeners get the new text as the second change text; the first is always empty, so the old
// value cannot be read from the event.
void marlTextField::notifyTextChanged() {
    ChangeEvent event;
    event.setCode(getId());
    event.setSourceId(getId());
    event.setChangeText1(marlString());
    event.setChangeText2(m_text);
    fireDataChangeEvent(event);
}

// Returns 1 when a selection was taken out and 0 when there was none, so keyBackspace and
// keyDelete know whether to remove a single character instead. It raises no change event; each
// caller does that once its whole edit is done.
int marlTextField::deleteSelection() {
    if (m_text.isEmpty() || !m_selecting)
        return 0;
    // A plain click leaves m_selecting set with an empty range; that counts as no selection.
    if (m_selectionEnd <= m_selectionStart) {
        m_selecting = 0;
        return 0;
    }
    const int start = std::max(m_selectionStart, 0);
    const int end = std::min(m_selectionEnd, m_text.length());
    // From "abcdef" with 2 to 4 selected, "abef" stays and the caret goes to 2, where typed or
    // pasted text then goes in.
    m_text = m_text.left(start) + m_text.mid(end, -1);
    m_caret = start;
    clampCaret();
    endSelection();
    // The shown range was measured on the old text, so paint has to work it out again.
    if (m_caret <= m_lastVisible)
        m_rescroll = 1;
    if (m_caret < m_firstVisible)
        m_firstVisible = m_caret;
    repaint();
    return 1;
}

void marlTextField::copySelection() {
    // A password never leaves the field.
    if (m_password || !getOwnerWindow())
        return;
    const marlString selected = getSelectedText();
    if (!selected.isEmpty())
        copyToClipboard(selected);
}

void marlTextField::paste() {
    if (!isEnabled() || !getOwnerWindow())
        return;
    marlString clip;
    // The clipboard is read before the selection is deleted, so a failed read or an empty
    // clipboard leaves the text as it was.
    if (!pasteFromClipboard(clip) || clip.isEmpty())
        return;
    deleteSelection();
    marlString cleaned;
    // A tab becomes four blanks and carriage returns are dropped. This comes before the cut to
    // length, so a tab counts as four: with a limit of 10 and 8 characters in the field, "a", tab,
    // "b" grows to 6 characters, of which "a" and one blank go in.
    for (int i = 0; i < clip.length(); ++i) {
        const wchar_t c = clip.getCharAt(i);
        if (c == L'\t')
            cleaned += L"    ";
        else if (c != L'\r')
            cleaned += c;
    }
    // Only what fits goes in; the text already there keeps its tail.
    if (m_maxLength > 0)
        cleaned = cleaned.left(std::max(m_maxLength - m_text.length(), 0));
    clampCaret();
    m_text = m_text.left(m_caret) + cleaned + m_text.mid(m_caret, -1);
    m_caret += cleaned.length();
    m_rescroll = 1;
    repaint();
    notifyTextChanged();
}

void marlTextField::keyArrowLeft(KeyEvent& event) {
    if (!isEnabled() || m_text.isEmpty())
        return;
    clampCaret();
    // At the left end there is nowhere to go: Shift keeps the selection as it is, and the plain
    // key only ends it.
    if (m_caret == 0) {
        if (event.isShiftDown() || !m_selecting)
            return;
        endSelection();
        repaint();
        return;
    }
    // Ctrl is tested before Shift, so with both held the caret jumps a word and the selection
    // ends.
    if (event.isCtrlDown()) {
        if (m_password) {
            // Word jumps would show where the blanks stand.
            m_caret = 0;
        } else {
            // Steps back over blanks, then over the word, and one forward off the blank before it.
            // In "ab cd ef" with the caret at 6, it goes to 4 over the blank, on to the blank at
            // 2, and ends at 3, before "cd".
            --m_caret;
            while (m_caret > 0 && m_text.getCharAt(m_caret) == L' ')
                --m_caret;
            while (m_caret > 0 && m_text.getCharAt(m_caret) != L' ')
                --m_caret;
            if (m_text.getCharAt(m_caret) == L' ')
                ++m_caret;
        }
        endSelection();
    } else if (event.isShiftDown()) {
        // The anchor is set only when a selection begins; setting it at each step would leave just
        // one character selected.
        if (!m_selecting)
            m_anchor = m_caret;
        --m_caret;
        selectBetweenAnchorAndCaret();
    } else {
        --m_caret;
        endSelection();
    }
    if (m_caret < m_firstVisible)
        m_firstVisible = m_caret;
    repaint();
}

void marlTextField::keyArrowRight(KeyEvent& event) {
    if (!isEnabled() || m_text.isEmpty())
        return;
    clampCaret();
    const int length = m_text.length();
    if (m_caret == length) {
        if (event.isShiftDown() || !m_selecting)
            return;
        endSelection();
        repaint();
        return;
    }
    if (event.isCtrlDown()) {
        if (m_password) {
            m_caret = length;
        } else {
            // Goes over the rest of the word and then over the blanks, so it ends at the start of
            // the next word or at the end of the text: in "ab cd" from 1 to 3.
            while (m_caret < length && m_text.getCharAt(m_caret) != L' ')
                ++m_caret;
            while (m_caret < length && m_text.getCharAt(m_caret) == L' ')
                ++m_caret;
        }
        endSelection();
    } else if (event.isShiftDown()) {
        if (!m_selecting)
            m_anchor = m_caret;
        ++m_caret;
        selectBetweenAnchorAndCaret();
    } else {
        ++m_caret;
        endSelection();
    }
    // m_lastVisible comes from the last paint; a caret beyond it stands at or past the end of the
    // shown run, so the next paint has to scroll.
    if (m_caret > m_lastVisible)
        m_rescroll = 1;
    repaint();
}

void marlTextField::keyHome(KeyEvent& event) {
    if (!isEnabled() || m_text.isEmpty())
        return;
    clampCaret();
    if (m_caret == 0) {
        if (event.isShiftDown() || !m_selecting)
            return;
        endSelection();
        repaint();
        return;
    }
    if (event.isShiftDown()) {
        if (!m_selecting)
            m_anchor = m_caret;
        m_selecting = 1;
        m_selectionStart = 0;
        // The caret goes to 0, so the anchor is the right end whichever side the caret was on:
        // anchor 4 and caret 9 turn from 4 to 9 into 0 to 4.
        m_selectionEnd = m_anchor;
    } else {
        endSelection();
    }
    m_caret = 0;
    m_firstVisible = 0;
    repaint();
}

void marlTextField::keyEnd(KeyEvent& event) {
    if (!isEnabled() || m_text.isEmpty())
        return;
    clampCaret();
    const int length = m_text.length();
    if (m_caret == length) {
        if (event.isShiftDown() || !m_selecting)
            return;
        endSelection();
        repaint();
        return;
    }
    if (event.isShiftDown()) {
        if (!m_selecting)
            m_anchor = m_caret;
        m_selecting = 1;
        // The mirror of keyHome: with the anchor at 4 and the caret at 1, the selection becomes 4
        // to the end.
        m_selectionStart = m_anchor;
        m_selectionEnd = length;
    } else {
        endSelection();
    }
    m_caret = length;
    if (length > m_lastVisible)
        m_rescroll = 1;
    repaint();
}

void marlTextField::keyTyped(KeyEvent& event) {
    if (!isEnabled())
        return;
    const int character = event.getKeyCode();
    if (event.isCtrlDown()) {
        // Only the clipboard letters act; Ctrl+X must not replace a selection with "X".
        switch (character) {
        case L'A':
        case L'a':
            if (m_text.isEmpty())
                return;
            selectAllText();
            repaint();
            notifyTextChanged();
            return;
        case L'C':
        case L'c':
            copySelection();
            return;
        case L'V':
        case L'v':
            paste();
            return;
        default:
            return;
        }
    }
    // The selection goes before the length is checked, so typing over a selection works in a full
    // field. If the text came in over the limit, say 8 characters with a limit of 5, deleting 2
    // still leaves no room: the character is dropped, but the deletion stands and is reported.
    const int deleted = deleteSelection();
    if (m_maxLength > 0 && m_text.length() >= m_maxLength) {
        if (deleted) {
            repaint();
            notifyTextChanged();
        }
        return;
    }
    clampCaret();
    const bool atEnd = m_caret == m_text.length();
    m_text.insertChar(m_caret, static_cast<wchar_t>(character));
    ++m_caret;
    if (atEnd || m_caret > m_lastVisible)
        m_rescroll = 1;
    repaint();
    notifyTextChanged();
}

void marlTextField::keyBackspace(KeyEvent&) {
    if (!isEnabled() || m_text.isEmpty())
        return;
    if (!deleteSelection()) {
        clampCaret();
        if (m_caret == 0)
            return;
        m_text.deleteCharAt(m_caret - 1);
        --m_caret;
        // Part of the text is hidden on the left; scrolling anew lets it slide back into the room
        // that was freed.
        if (m_firstVisible > 0)
            m_rescroll = 1;
        repaint();
    }
    notifyTextChanged();
}

void marlTextField::keyDelete(KeyEvent&) {
    if (!isEnabled() || m_text.isEmpty())
        return;
    if (deleteSelection()) {
        notifyTextChanged();
        return;
    }
    clampCaret();
    if (m_caret >= m_text.length())
        return;
    m_text.deleteCharAt(m_caret);
    // With the last character gone, the view moves back by one, so that a scrolled text does not
    // shrink out of sight.
    if (m_caret == m_text.length() && m_firstVisible > 0)
        --m_firstVisible;
    repaint();
    notifyTextChanged();
}

// Ctrl+Insert copies and Shift+Insert pastes; Insert alone does nothing, as there is no overwrite
// mode.
void marlTextField::keyInsert(KeyEvent& event) {
    if (!isEnabled())
        return;
    if (event.isCtrlDown())
        copySelection();
    else if (event.isShiftDown())
        paste();
}

void marlTextField::keyEnter(KeyEvent&) {
    if (!isEnabled() || !isVisible())
        return;
    ActionEvent event;
    event.setCode(getId());
    event.setSourceId(getId());
    event.setText1(m_text);
    fireActionEvent(event);
}

// The field claims Return only after setReturnAction has been called, and only while it is enabled
// and visible.
int marlTextField::usesWindowKey(int virtualKey) {
    return m_takesReturn && virtualKey == platform::vk::Return && isEnabled() && isVisible();
}

// Nothing here clears m_takesReturn again, so the field goes on claiming Return even if a later
// action is empty.
void marlTextField::setReturnAction(std::function<void()> action) {
    setAction(std::move(action));
    m_takesReturn = 1;
}

void marlTextField::rightMousePressed(MouseEvent& event) {
    marlPopupMenu menu;
    menu.addItem(L"Copy", kMenuCopy, 1);
    if (isEnabled())
        menu.addItem(L"Paste", kMenuPaste, 1);
    // The choice is read from the return value and carried out here; a value that is neither item
    // does nothing.
    const int command = menu.show(event.getScreenX(), event.getScreenY(), getOwnerWindow());
    if (command == kMenuCopy)
        copySelection();
    else if (command == kMenuPaste)
        paste();
}

void marlTextField::openKeyboard() {
    IKeyboardDialogHook* hook = getKeyboardDialogHook();
    if (!hook)
        return;
    // The hook works on a copy, so the field stays unchanged when showKeyboard returns 0.
    marlString text = m_text;
    if (!hook->showKeyboard(this, m_password ? 15 : 1, marlString(), 9, 2, getCaption(), text))
        return;
    m_text = text;
    clampCaret();
    endSelection();
    repaint();
    notifyTextChanged();
}

void marlTextField::mousePressed(MouseEvent& event) {
    // Must be read before focusComponent, after which the field may already have the focus and the
    // first click could not be told from later ones.
    const bool focusing = !hasFocus();
    focusComponent(this);
    if (touchKeyboardShown() && m_keyboardRect.contains(event.getX(), event.getY())) {
        openKeyboard();
        return;
    }
    // The focus selected the figure; the click leaves it so, or the first key would go beside it.
    if (focusing && m_holdsNumber && !event.isShiftDown()) {
        selectAllText();
        repaint();
        return;
    }
    // Both are taken before the repaint, which moves the caret to the click. A Shift+click without
    // a selection starts from the old caret: caret 2 and a click at 8 select 2 to 8.
    const int oldCaret = m_caret;
    const int hadSelection = m_selecting && m_selectionEnd > m_selectionStart;
    m_clickPoint = marlPoint(event.getX(), event.getY());
    m_clickPending = 1;
    // The code below reads m_caret at once, so it depends on repaint having painted by the time it
    // returns.
    repaint();
    if (event.isShiftDown()) {
        if (!hadSelection)
            m_anchor = oldCaret;
        selectBetweenAnchorAndCaret();
    } else {
        // An empty selection at the click, with m_selecting set, is what lets mouseMoved extend it
        // into a drag.
        m_anchor = m_caret;
        m_selectionStart = m_caret;
        m_selectionEnd = m_caret;
        m_selecting = 1;
    }
    repaint();
}

// The first repaint turns the point into a caret position, the selection is then taken from it,
// and the second repaint shows the result.
void marlTextField::dragTo(int x, int y) {
    m_clickPoint = marlPoint(x, y);
    m_clickPending = 1;
    repaint();
    selectBetweenAnchorAndCaret();
    repaint();
}

void marlTextField::mouseMoved(MouseEvent& event) {
    m_cutTexts.follow(getOwnerWindow(), event.getX(), event.getY());
    if (!m_selecting || !event.isLeftButtonDown()) {
        if (isScrollTimerRunning()) {
            stopTimers();
            repaint();
        }
        return;
    }
    int x = 0;
    int y = 0;
    getCursorPos(x, y);
    // Mouse moves stop while the pointer rests outside the box, so a timer carries the scroll on
    // until the pointer comes back or the button is let go.
    if (x < m_textRect.getX()) {
        dragTo(x, event.getY());
        m_leftTimer.start(this, kScrollIntervalMs);
    } else if (x <= m_textRect.getRight()) {
        stopTimers();
        dragTo(x, event.getY());
    } else {
        dragTo(x, event.getY());
        m_rightTimer.start(this, kScrollIntervalMs);
    }
}

void marlTextField::timerFired(int64_t timerId) {
    marlTimer& fired = timerId == kLeftScrollTimer ? m_leftTimer : m_rightTimer;
    // The button is asked for directly, so the scroll ends even if its release never reached this
    // field.
    if (!platform::isKeyDown(platform::vk::LeftButton)) {
        fired.stop();
        repaint();
        return;
    }
    int x = 0;
    int y = 0;
    getCursorPos(x, y);
    if (x >= m_textRect.getX() && x <= m_textRect.getRight()) {
        stopTimers();
        repaint();
        return;
    }
    clampCaret();
    if (timerId == kLeftScrollTimer) {
        if (m_caret == 0) {
            m_leftTimer.stop();
        } else {
            --m_caret;
            if (m_caret < m_firstVisible)
                m_firstVisible = m_caret;
        }
    } else {
        // The pointer is outside the box here, so an x not beyond the right edge means it has
        // crossed over to the left side.
        if (x <= m_textRect.getRight() || m_caret >= m_text.length()) {
            m_rightTimer.stop();
        } else {
            ++m_caret;
            m_rescroll = 1;
        }
    }
    selectBetweenAnchorAndCaret();
    repaint();
}

void marlTextField::mouseReleased(MouseEvent&) {
    stopTimers();
    repaint();
}

void marlTextField::mouseDoubleClicked(MouseEvent& event) {
    focusComponent(this);
    endSelection();
    repaint();
    if (m_text.isEmpty())
        return;
    m_clickPoint = marlPoint(event.getX(), event.getY());
    m_clickPending = 1;
    repaint();
    clampCaret();
    const int length = m_text.length();
    // A password is selected whole: word runs would show where blanks and symbols stand.
    if (m_caret >= length || m_password) {
        selectAllText();
        repaint();
        return;
    }
    // The run takes in neighbours of the same kind as the clicked character. In "ab, cd" a double
    // click on "b" selects 0 to 2, and one on the comma selects the comma and the blank, 2 to 4.
    const bool word = isLetterOrDigitChar(m_text, m_caret);
    int start = m_caret;
    int end = m_caret;
    while (start > 0 && isLetterOrDigitChar(m_text, start - 1) == word)
        --start;
    while (end < length && isLetterOrDigitChar(m_text, end) == word)
        ++end;
    m_anchor = start;
    m_caret = end;
    selectBetweenAnchorAndCaret();
    if (m_caret > m_lastVisible)
        m_rescroll = 1;
    repaint();
}

// With the whole text selected, the first typed character replaces it.
void marlTextField::focusGained(FocusEvent&) {
    selectAllText();
    repaint();
}

void marlTextField::focusLost(FocusEvent&) {
    endSelection();
    stopTimers();
    repaint();
    if (!m_text.equalsIgnoreCase(m_committedText))
        m_committedText = m_text;
}

int marlTextField::validate() {
    setValidated(1);
    if (!isRequired())
        return 1;
    // The trim is done on a copy, so the blanks the user typed stay in m_text. A required field
    // that holds only blanks counts as empty here.
    marlString trimmed = m_text;
    if (!trimmed.trim().isEmpty())
        return 1;
    repaint();
    return 0;
}

// Besides drawing, this sets the state the input methods work with: the text and keyboard boxes,
// the first and last shown characters, and the caret of a pending click. They rely on the values
// of the last paint.
void marlTextField::paint(marlDrawable* drawable, const marlRect& rect) {
    if (!drawable)
        return;
    const int x = rect.getX();
    const int y = rect.getY();
    const int width = rect.getWidth();
    const int height = rect.getHeight();
    const bool highlight = isRequired() && isValidated() && m_text.isEmpty();
    // The font has to be set before any width is measured, or the caret and the shown run would
    // not match the drawn letters.
    drawable->setFont(L"Courier New", getDefaultFontSize(), 0, 0, 0);
    if (highlight)
        drawable->fillRequiredFieldBackground(rect);
    else
        drawable->fillFieldBackground(rect, isEnabled());

    const bool keyboard = touchKeyboardShown();
    if (keyboard)
        m_keyboardRect.setBounds(x + width - 26, y, 25, height);
    else
        m_keyboardRect.setBounds(x + width - 1, y, 1, 1);
    // The box reaches one column into the keyboard button, or the right border when there is none;
    // text drawing leaves that last column out.
    m_textRect.setBounds(x + 3, y + 2, m_keyboardRect.getX() - (x + 3) + 1, height - 4);

    const marlString shown = shownText();
    marlColor border;
    getThemeFieldBorderColor(border, isEnabled());
    m_cutTexts.clear();
    if (!isEnabled()) {
        // A field that cannot be typed into cuts a long text short, shown whole under the pointer.
        marlString fitted = m_cutTexts.fit(drawable, shown, m_textRect.getWidth() - 1, m_textRect);
        // A cut password is only a row of stars, so there is nothing to show whole under the
        // pointer.
        if (m_password)
            m_cutTexts.clear();
        drawable->drawText(fitted, m_textRect, getAlignment(), 1, 1);
        drawable->drawBorder(rect);
        return;
    }
    if (m_text.isEmpty()) {
        if (!m_hintText.isEmpty()) {
            marlColor hintColor(128, 128, 128);
            if (highlight)
                getInputTextColor(hintColor);
            const marlColor keep = drawable->getForegroundColor();
            drawable->setForegroundColor(hintColor);
            drawable->drawText(m_hintText, m_textRect, AlignCentre, 1, 1);
            drawable->setForegroundColor(keep);
        }
        // A last index of -1 stands for an empty run, so the first typed character, with the caret
        // at 1, lies past it and asks for a scroll. A pending click is settled here too, as 0 is
        // the only position.
        m_firstVisible = 0;
        m_lastVisible = -1;
        m_caret = 0;
        m_rescroll = 0;
        m_clickPending = 0;
    } else {
        const int length = m_text.length();
        const int textX = m_textRect.getX();
        const int textWidth = m_textRect.getWidth();
        // A scroll request goes first; a click pending at the same time waits for a later paint.
        if (m_rescroll) {
            m_rescroll = 0;
            clampCaret();
            // The character right of the caret is counted in, so it shows as well and the caret
            // does not stick to the edge.
            const int end = m_caret < length ? m_caret + 1 : m_caret;
            const int first = std::min(fittingStart(drawable, shown, end, textWidth), m_caret);
            m_firstVisible = std::min(first, length - 1);
        } else if (m_clickPending) {
            m_clickPending = 0;
            m_firstVisible = std::clamp(m_firstVisible, 0, length - 1);
            // The caret goes before the character under the point. With letters 10 wide, the box
            // at 100 and a click at 115, the first ends at 109 and the second at 119, so the caret
            // is 1. A point left of the text gives the first shown character, one past the end the
            // text length.
            m_caret = length;
            for (int i = m_firstVisible; i < length; ++i) {
                const int right =
                    textX - 1 + drawable->getTextWidth(shown.mid(m_firstVisible, i - m_firstVisible + 1));
                if (right > m_clickPoint.getX()) {
                    m_caret = i;
                    break;
                }
            }
        }
        m_firstVisible = std::clamp(m_firstVisible, 0, length - 1);
        const int runLength = fittingCount(drawable, shown, m_firstVisible, textWidth);
        m_lastVisible = m_firstVisible + runLength - 1;
        const marlString run = shown.mid(m_firstVisible, runLength);
        const marlColor keep = drawable->getForegroundColor();
        drawable->setForegroundColor(border);
        const bool selection = m_selecting && m_selectionEnd > m_selectionStart;
        // The selected part that shows, with both ends included, unlike m_selectionEnd. A
        // selection of 3 to 8 with characters 5 to 20 shown gives 5 to 7: nothing before it, 3
        // selected characters and 13 after.
        const int partStart = std::max(m_selectionStart, m_firstVisible);
        const int partEnd = std::min(m_selectionEnd - 1, m_lastVisible);
        if (!selection || partEnd < partStart) {
            drawable->drawText(run, m_textRect, AlignLeft, 1, 1);
        } else {
            const marlString before = shown.mid(m_firstVisible, partStart - m_firstVisible);
            const marlString selected = shown.mid(partStart, partEnd - partStart + 1);
            const marlString after = shown.mid(partEnd + 1, m_lastVisible - partEnd);
            const int beforeWidth = drawable->getTextWidth(before);
            const int selectedWidth = drawable->getTextWidth(selected);
            const int afterWidth = drawable->getTextWidth(after);
            const int top = m_textRect.getY();
            const int rows = m_textRect.getHeight();
            // A text box leaves out its last column: each part's box is one wider than the part, or
            // a letter whose ink reaches its advance loses that column.
            drawable->setForegroundColor(marlColor(0, 0, 0));
            drawable->drawText(before, marlRect(textX, top, beforeWidth + 1, rows), AlignLeft, 1, 1);
            const marlRect selectedRect(textX + beforeWidth, top, selectedWidth, rows);
            marlColor accent;
            drawable->fillRectWithColor(selectedRect, getThemeAccentColor(accent));
            marlColor accentText;
            drawable->setForegroundColor(getThemeAccentTextColor(accentText));
            drawable->drawText(selected, marlRect(selectedRect.getX(), top, selectedWidth + 1, rows),
                               AlignLeft, 1, 1);
            drawable->setForegroundColor(border);
            drawable->drawText(after,
                               marlRect(textX + beforeWidth + selectedWidth, top, afterWidth + 1, rows),
                               AlignLeft, 1, 1);
        }
        drawable->setForegroundColor(keep);
    }

    if (keyboard) {
        marlRect placed;
        drawable->drawWrappedText(m_keyboardRect, marlString(), 1, 0, 1, 1, marlString(), 0,
                                  marlColor(0, 0, 0), marlColor(0, 0, 0), 0);
        const marlString image = marlApplication::getInstance().getImagesFolder() + getPathSeparator() +
                                 marlString(L"keyboard.gif");
        drawable->drawImage(image, m_keyboardRect, 1, placed, 4);
    }
    if (hasFocus()) {
        clampCaret();
        int caretX = m_textRect.getX();
        if (!m_text.isEmpty() && m_caret > m_firstVisible)
            caretX += drawable->getTextWidth(shown.mid(m_firstVisible, m_caret - m_firstVisible));
        const bool selection = m_selecting && m_selectionEnd > m_selectionStart;
        if (selection && !m_text.isEmpty()) {
            const int partStart = std::max(m_selectionStart, m_firstVisible);
            const int partEnd = std::min(m_selectionEnd - 1, m_lastVisible);
            if (partEnd >= partStart) {
                const int left =
                    m_textRect.getX() +
                    drawable->getTextWidth(shown.mid(m_firstVisible, partStart - m_firstVisible));
                const int w = drawable->getTextWidth(shown.mid(partStart, partEnd - partStart + 1));
                // The caret keeps to the edge of the highlight it belongs to. With the text at 3,
                // letters 10 wide and 2 to 5 selected, the highlight starts at 23 and is 30 wide:
                // the caret is drawn at 52 when it is at the end and at 23 when at the start.
                caretX = m_caret > m_selectionStart ? left + w - 1 : left;
            }
        }
        // A caret that lies outside the shown run is drawn at the nearest edge of the text box.
        caretX = std::clamp(caretX, m_textRect.getX(), m_textRect.getRight());
        drawable->drawLineWithColor(caretX, m_textRect.getY(), caretX,
                                    m_textRect.getY() + m_textRect.getHeight(), border);
    }
    drawable->drawBorder(rect);
}
