/*
 * Edits and paints a single line of text that the caller owns and passes in, while the object
 * itself keeps the caret, scroll position, selection, input kind and mask. Key and mouse handlers
 * have no drawable to measure with, so they change the text or state and leave notes in m_rescroll
 * and m_clickPending. The next paint lays masked text out, turns those notes into a caret or
 * scroll position, draws, and clears them. Typing and pasting share one set of character rules, so
 * the clipboard cannot bring in what the keyboard refuses in decimal and email fields.
 */
#include "marlTextFieldHelper.h"

#include "Windowing.h"
#include "marlApplication.h"
#include "marlComponent.h"
#include "marlDrawable.h"
#include "marlGlobalServices.h"
#include "marlPopupMenu.h"
#include "marlTextFitting.h"
#include "marlTheme.h"

#include <algorithm>
#include <cwctype>

namespace {

// The modifiers of the message being handled, never the keyboard's state of this moment: a
// scanner's burst must not be read as Ctrl+V because Ctrl is down by now.
bool ctrlHeld() {
    return platform::isKeyDown(platform::vk::Control);
}
bool shiftHeld() {
    return platform::isKeyDown(platform::vk::Shift);
}
bool leftButtonHeld() {
    return platform::isKeyDown(platform::vk::LeftButton);
}

wchar_t at(const marlString& text, int index) {
    return text.getCharAt(index);
}

constexpr int kCopyCommand = 2024;
constexpr int kCutCommand = 2025;
constexpr int kPasteCommand = 2026;

} // namespace

marlTextFieldHelper::marlTextFieldHelper() = default;
marlTextFieldHelper::~marlTextFieldHelper() = default;

void marlTextFieldHelper::setPlainKind() {
    m_kind = marlTextKindPlain;
}

void marlTextFieldHelper::setPatternMask(const marlString& mask) {
    m_kind = marlTextKindPattern;
    m_mask = mask;
}

void marlTextFieldHelper::setDecimalKind(int places) {
    m_kind = marlTextKindDecimal;
    m_decimalPlaces = places;
}

void marlTextFieldHelper::setEmailKind() {
    m_kind = marlTextKindEmail;
}

void marlTextFieldHelper::setPhoneMask() {
    m_kind = marlTextKindPhone;
    getDefaultPhoneMask(m_mask);
}

// These five characters mark input slots in a mask; any other mask character is a literal that the
// caret steps over while typing. In "(##) ##" the slots are 1, 2, 5 and 6.
bool marlTextFieldHelper::isPlaceholder(wchar_t c) {
    return c == L'#' || c == L'*' || c == L'y' || c == L'm' || c == L'd';
}

// Returns the index of the first slot still waiting for input, or -1 when none is left. A '*' slot
// is empty only while it holds '_', since it may take any allowed character; the others are empty
// until they hold a digit, so a blank left by applyMask counts as empty too.
int marlTextFieldHelper::firstEmptySlot(const marlString& text) const {
    const int end = std::min(text.length(), m_mask.length());
    for (int i = 0; i < end; ++i) {
        const wchar_t slot = at(m_mask, i);
        const wchar_t c = at(text, i);
        if (slot == L'*' ? c == L'_' : isPlaceholder(slot) && !isDigit(c))
            return i;
    }
    return -1;
}

// The text belongs to the caller and may have become shorter since the last call, so the handlers
// clamp before they index. A caret equal to the length is valid: it stands after the last
// character.
void marlTextFieldHelper::clampCaret(const marlString& text) {
    m_caret = std::clamp(m_caret, 0, text.length());
}

// Handles a move key pressed where the caret can go no further. Without Shift it still drops a
// selection and returns 1, as with Left right after focusGained, when the caret is at 0 and
// everything is selected. It returns 0 when nothing changed.
int marlTextFieldHelper::atEdge() {
    if (shiftHeld())
        return 0;
    if (!m_selecting && !m_selectAll)
        return 0;
    m_selecting = 0;
    m_selectAll = 0;
    return 1;
}

// Must run before the caret moves: the anchor is the caret's place at the first Shift step and
// stays there for the steps that follow.
void marlTextFieldHelper::startOrKeepSelection() {
    if (!m_selecting) {
        m_selecting = 1;
        m_anchor = m_caret;
    }
}

// The selection is half open: the character at m_selectionStart is in it, the one at
// m_selectionEnd is not. Anchor 5 and caret 3 give 3 to 5, characters 3 and 4.
void marlTextFieldHelper::selectBetweenAnchorAndCaret() {
    m_selectionStart = std::min(m_anchor, m_caret);
    m_selectionEnd = std::max(m_anchor, m_caret);
}

void marlTextFieldHelper::clearSelection() {
    m_selecting = 0;
    m_selectAll = 0;
}

int marlTextFieldHelper::keyArrowLeft(marlString& text, marlComponent*) {
    if (text.isEmpty())
        return 0;
    clampCaret(text);
    if (m_caret == 0)
        return atEdge();
    // Moves to the start of a word: back over spaces, then over the word, then one forward if it
    // stopped on a space. In "ab cd" from 5 the scan halts at the space at 2 and the caret ends at
    // 3. Ctrl is tested before Shift, so Ctrl+Shift moves without selecting.
    if (ctrlHeld()) {
        --m_caret;
        while (m_caret > 0 && at(text, m_caret) == L' ')
            --m_caret;
        while (m_caret > 0 && at(text, m_caret) != L' ')
            --m_caret;
        if (at(text, m_caret) == L' ')
            ++m_caret;
        m_selecting = 0;
    } else if (shiftHeld()) {
        startOrKeepSelection();
        --m_caret;
        selectBetweenAnchorAndCaret();
    } else {
        --m_caret;
        m_selecting = 0;
    }
    // Scrolling left needs no measuring, because the caret itself becomes the first visible
    // character. Moving right depends on text widths, so keyArrowRight only sets m_rescroll for
    // the paint.
    if (m_caret < m_firstVisible)
        m_firstVisible = m_caret;
    m_selectAll = 0;
    return 1;
}

int marlTextFieldHelper::keyArrowRight(marlString& text, marlComponent*) {
    if (text.isEmpty())
        return 0;
    clampCaret(text);
    const int length = text.length();
    if (m_caret == length)
        return atEdge();
    // Goes to the start of the next word, or to the end of the text: in "ab  cd" from 0 it passes
    // the word to 2, then the spaces to 4. The length test comes first in each loop so that no
    // index past the end is read.
    if (ctrlHeld()) {
        while (m_caret < length && at(text, m_caret) == L' ')
            ++m_caret;
        while (m_caret < length && at(text, m_caret) != L' ')
            ++m_caret;
        while (m_caret < length && at(text, m_caret) == L' ')
            ++m_caret;
        m_selecting = 0;
    } else if (shiftHeld()) {
        startOrKeepSelection();
        ++m_caret;
        selectBetweenAnchorAndCaret();
    } else {
        ++m_caret;
        m_selecting = 0;
    }
    if (m_caret > m_lastVisible)
        m_rescroll = 1;
    m_selectAll = 0;
    return 1;
}

int marlTextFieldHelper::keyHome(marlString& text, marlComponent*) {
    if (text.isEmpty())
        return 0;
    clampCaret(text);
    if (m_caret == 0)
        return atEdge();
    // The range is taken from the anchor, not the caret, so an earlier Shift selection is
    // extended: anchor 5 with the caret at 3 selects 0 to 5.
    if (shiftHeld()) {
        startOrKeepSelection();
        m_selectionStart = 0;
        m_selectionEnd = m_anchor;
    } else {
        m_selecting = 0;
    }
    m_caret = 0;
    m_firstVisible = 0;
    m_selectAll = 0;
    return 1;
}

int marlTextFieldHelper::keyEnd(marlString& text, marlComponent*) {
    if (text.isEmpty())
        return 0;
    clampCaret(text);
    const int length = text.length();
    if (m_caret == length)
        return atEdge();
    if (shiftHeld()) {
        startOrKeepSelection();
        m_selectionStart = m_anchor;
        m_selectionEnd = length;
    } else {
        m_selecting = 0;
    }
    m_caret = length;
    if (length > m_lastVisible)
        m_rescroll = 1;
    m_selectAll = 0;
    return 1;
}

// Removes the selected part and puts the caret where it began; with nothing selected it changes
// nothing. Select-all takes precedence over the range, whose bounds may be out of date while it is
// set.
void marlTextFieldHelper::deleteSelection(marlString& text) {
    const int length = text.length();
    int start = 0;
    int end = 0;
    if (m_selectAll) {
        end = length;
    } else if (m_selecting && m_selectionEnd > m_selectionStart) {
        start = std::max(m_selectionStart, 0);
        end = m_selectionEnd;
    } else {
        return;
    }
    // The range may date from a longer text. With 4 to 9 on a text of 3 characters both bounds
    // become 3 and nothing is cut.
    end = std::min(end, length);
    start = std::min(start, end);
    // A masked text must keep its length, because slots are found by index. The range is
    // overwritten with '_', literals included; the next applyMask writes the literals back.
    if (isPatternKind()) {
        for (int i = start; i < end && i < m_mask.length(); ++i)
            text.setCharAt(i, L'_');
    } else {
        text = text.left(start) + text.mid(end, -1);
    }
    m_caret = start;
    if (m_caret < m_firstVisible)
        m_rescroll = 1;
    clearSelection();
}

int marlTextFieldHelper::keyBackspace(marlString& text, marlComponent*) {
    clampCaret(text);
    const int before = text.length();
    // The caret can be at 0 with text selected, as after focusGained, so the selection is still
    // deleted although there is no character before the caret. The result is 1 only if the text
    // became shorter.
    if (m_caret == 0 || text.isEmpty()) {
        deleteSelection(text);
        m_caret = 0;
        return text.length() != before ? 1 : 0;
    }
    deleteSelection(text);
    if (text.length() != before)
        return 1;
    clampCaret(text);
    if (!isPatternKind()) {
        if (m_caret > 0) {
            text.deleteCharAt(m_caret - 1);
            --m_caret;
            // The view moves back with the caret, so that backspacing in a scrolled field keeps
            // bringing earlier text into sight.
            if (m_firstVisible > 0)
                --m_firstVisible;
        }
    } else {
        m_caret = std::min(m_caret, m_mask.length());
        if (m_caret > 0) {
            --m_caret;
            // Steps back over literals to the nearest slot and empties it. With mask "(##) ##" and
            // the caret at 5, it passes the space and the bracket and clears slot 2, where the
            // caret stays.
            while (m_caret > 0 && !isPlaceholder(at(m_mask, m_caret)))
                --m_caret;
            if (isPlaceholder(at(m_mask, m_caret)) && m_caret < text.length())
                text.setCharAt(m_caret, L'_');
            if (m_firstVisible > 0)
                --m_firstVisible;
        }
    }
    clearSelection();
    return 1;
}

int marlTextFieldHelper::keyDelete(marlString& text, marlComponent*) {
    clampCaret(text);
    const int before = text.length();
    deleteSelection(text);
    if (text.length() != before)
        return 1;
    if (!isPatternKind()) {
        if (m_caret < text.length())
            text.deleteCharAt(m_caret);
    } else {
        // In a masked field Delete clears the whole input, not one character: each slot returns to
        // '_', the literals stay and the caret goes to the start.
        marlString blank;
        for (int i = 0; i < m_mask.length(); ++i) {
            const wchar_t c = at(m_mask, i);
            blank += isPlaceholder(c) ? L'_' : c;
        }
        text = blank;
        m_caret = 0;
        m_firstVisible = 0;
    }
    clearSelection();
    return 1;
}

int marlTextFieldHelper::keyInsert(marlString& text, marlComponent*) {
    if (ctrlHeld()) {
        if (!text.isEmpty())
            copyToClipboard(text);
    } else if (shiftHeld()) {
        paste(text);
        clearSelection();
    }
    return 1;
}

// Decides whether one character may go in at the caret. It judges against the text before the
// insertion, so any selection to be replaced must already be gone from that text.
bool marlTextFieldHelper::acceptsFreeChar(const marlString& text, int caret, int c) const {
    if (m_kind == marlTextKindDecimal) {
        const bool digit = c >= L'0' && c <= L'9';
        if (!digit && c != L'.')
            return false;
        const int point = text.indexOf(L".", 0, true);
        if (c == L'.')
            return point < 0;
        // The limit applies only right of the point. With two places, "12.34" refuses a digit at
        // caret 5, but takes one at caret 2 and becomes, for example, "125.34".
        if (point >= 0 && caret > point && text.length() - point - 1 >= m_decimalPlaces)
            return false;
        return true;
    }
    if (m_kind == marlTextKindEmail) {
        // The bound of 128 keeps this to ASCII, since iswalnum may accept letters of other scripts
        // depending on the locale.
        const bool plain = (c < 128 && std::iswalnum(static_cast<wint_t>(c))) || c == L'_';
        if (!plain && c != L'.' && c != L'@')
            return false;
        if (c == L'@')
            return text.indexOf(L"@", 0, true) < 0;
        // A dot may not come first nor touch another dot. The character now at the caret would
        // follow the new one, so both neighbours are checked: in "a.b" a dot is refused at caret 1
        // and at caret 2.
        if (c == L'.') {
            if (caret == 0)
                return false;
            if (at(text, caret - 1) == L'.')
                return false;
            if (caret < text.length() && at(text, caret) == L'.')
                return false;
        }
        return true;
    }
    return true;
}

// Replays the paste on a copy, one character at a time, under the rules for typing; one refusal
// rejects it all. With two decimal places, "1.234" into an empty field fails at the 4. Other kinds
// pass here, and masked ones are laid out by applyMask at the next paint.
bool marlTextFieldHelper::acceptsPastedText(const marlString& text, int caret,
                                            const marlString& pasted) const {
    if (m_kind != marlTextKindDecimal && m_kind != marlTextKindEmail)
        return true;
    marlString trial = text;
    int position = std::clamp(caret, 0, trial.length());
    for (int i = 0; i < pasted.length(); ++i) {
        const wchar_t c = at(pasted, i);
        if (!isAllowedTypedChar(c) || !acceptsFreeChar(trial, position, c))
            return false;
        trial.insertChar(position, c);
        ++position;
    }
    return true;
}

// Places one typed character, or runs a Ctrl shortcut. A character that finds no place still
// returns 1, but the text and the helper's state are put back as they were.
int marlTextFieldHelper::keyTyped(marlString& text, int character, marlComponent*) {
    if (!isAllowedTypedChar(character))
        return 0;
    if (ctrlHeld()) {
        // Only the three clipboard letters; any other Ctrl letter must not type over a selection.
        switch (character) {
        case L'A':
        case L'a':
            m_selectAll = 1;
            return 1;
        case L'C':
        case L'c':
            if (!text.isEmpty())
                copyToClipboard(text);
            return 0;
        case L'V':
        case L'v':
            if (!paste(text))
                return 0;
            m_caret = 0;
            return 1;
        default:
            return 0;
        }
    }
    // A refused character changes nothing: it must not wipe the selected text either.
    const marlTextFieldHelper saved = *this;
    const marlString before = text;
    deleteSelection(text);
    clampCaret(text);
    bool placed = false;
    if (!isPatternKind()) {
        if (m_caret < m_firstVisible)
            m_caret = m_firstVisible;
        // Measured after the selection is gone, so a full field still lets a character replace
        // selected text. A maximum of 0 or less means no limit.
        const bool full = m_maxLength > 0 && text.length() >= m_maxLength;
        if (!full && acceptsFreeChar(text, m_caret, character)) {
            text.insertChar(m_caret, static_cast<wchar_t>(character));
            ++m_caret;
            if (m_caret > m_lastVisible)
                m_rescroll = 1;
            placed = true;
        }
    } else {
        m_caret = std::min(m_caret, m_mask.length());
        // Fills the text up to the mask's length first, so that every slot exists before one is
        // overwritten. With mask "(##) ##" an empty text becomes "(__) __"; typing 5 then skips
        // the bracket and gives "(5_) __" with the caret at 2.
        for (int i = text.length(); i < m_mask.length(); ++i) {
            const wchar_t c = at(m_mask, i);
            text += isPlaceholder(c) ? L'_' : c;
        }
        // The paint lays the input from the first slot on, so a character typed past the first
        // empty slot would be moved there and the ones after it lost at the mask's end.
        const int firstEmpty = firstEmptySlot(text);
        if (firstEmpty >= 0 && m_caret > firstEmpty)
            m_caret = firstEmpty;
        if (m_caret < m_mask.length()) {
            while (m_caret < text.length() && m_caret < m_mask.length() &&
                   !isPlaceholder(at(m_mask, m_caret))) {
                ++m_caret;
                if (m_caret > m_lastVisible)
                    m_rescroll = 1;
            }
            if (m_caret < text.length() && m_caret < m_mask.length()) {
                const wchar_t slot = at(m_mask, m_caret);
                const bool digit = character >= L'0' && character <= L'9';
                // A '*' slot takes any character that passed the first check, the other slots take
                // digits only.
                if (slot == L'*' || digit) {
                    text.setCharAt(m_caret, static_cast<wchar_t>(character));
                    ++m_caret;
                    placed = true;
                }
            }
        }
    }
    // This also undoes the mask filling and the caret's steps over literals, not just the deleted
    // selection.
    if (!placed) {
        *this = saved;
        text = before;
        return 1;
    }
    clearSelection();
    return 1;
}

// Only stores the point. The caret follows at the next paint, where indexAtPoint can measure the
// text; until then m_caret is still the old position.
int marlTextFieldHelper::mousePressed(const marlPoint& point, marlString& text, marlComponent* owner) {
    m_clickPoint = point;
    m_clickPending = 1;
    m_selecting = 1;
    m_selectAll = 0;
    if (owner)
        owner->repaint();
    clampCaret(text);
    if (shiftHeld()) {
        selectBetweenAnchorAndCaret();
    } else {
        m_anchor = m_caret;
        m_selectionStart = m_caret;
        m_selectionEnd = m_caret;
    }
    return 1;
}

int marlTextFieldHelper::mouseDragged(const marlPoint& point, marlString& text, marlComponent* owner) {
    if (!m_selecting || !leftButtonHeld())
        return 0;
    m_clickPoint = point;
    m_clickPending = 1;
    if (owner)
        owner->repaint();
    clampCaret(text);
    selectBetweenAnchorAndCaret();
    return 1;
}

int marlTextFieldHelper::mouseReleased(const marlPoint&, marlString&, marlComponent*) {
    return 1;
}

namespace {

// A one-line field holds no control characters: a pasted line break or tab becomes a space (a
// CR LF pair one space), and the other control characters are left out.
marlString oneLinePastedText(const marlString& clip) {
    std::wstring kept;
    const std::wstring& from = clip.str();
    for (size_t i = 0; i < from.size(); ++i) {
        const wchar_t c = from[i];
        if (c == L'\r' && i + 1 < from.size() && from[i + 1] == L'\n')
            continue;
        if (c == L'\n' || c == L'\r' || c == L'\t')
            kept += L' ';
        else if (!(c < 0x20 || (c >= 0x7F && c <= 0x9F)))
            kept += c;
    }
    return marlString(kept);
}

} // namespace

// Inserts the clipboard at the caret and returns 0 if nothing went in. The checks all come before
// the deletion, so a refused paste leaves a fully selected text in place.
int marlTextFieldHelper::paste(marlString& text) {
    marlString clip;
    if (!pasteFromClipboard(clip))
        return 0;
    clip = oneLinePastedText(clip);
    if (clip.isEmpty())
        return 0;
    clampCaret(text);
    // With everything selected the paste replaces the text, so it is judged and measured against
    // an empty one.
    const marlString base = m_selectAll ? marlString() : text;
    if (!acceptsPastedText(base, m_selectAll ? 0 : m_caret, clip))
        return 0;
    // Only what fits goes in; the text already there keeps its tail.
    if (m_maxLength > 0 && !isPatternKind()) {
        // With a maximum of 10 and 8 characters present, a clip of 5 is cut to its first 2.
        clip = clip.left(std::max(m_maxLength - base.length(), 0));
        if (clip.isEmpty())
            return 0;
    }
    if (m_selectAll)
        deleteSelection(text);
    clampCaret(text);
    // In a masked field this may leave the text longer than its mask until applyMask lays it out
    // again at the next paint.
    text = text.left(m_caret) + clip + text.mid(m_caret, -1);
    m_caret += clip.length();
    m_rescroll = 1;
    return 1;
}

// The menu's commands work on the whole text, whatever is selected: Copy and Cut take all of it
// and Paste replaces it.
int marlTextFieldHelper::showPopupMenu(const marlPoint& screenPoint, marlString& text, marlComponent*) {
    marlPopupMenu menu;
    menu.addItem(L"Copy", kCopyCommand, 1);
    menu.addItem(L"Paste", kPasteCommand, 1);
    menu.addItem(L"Cut", kCutCommand, 1);
    const int command = menu.show(screenPoint.getX(), screenPoint.getY(), nullptr);
    switch (command) {
    case kCopyCommand:
        copyToClipboard(text);
        return 1;
    case kPasteCommand: {
        marlString clip;
        // Because the clip replaces everything, it is tested as if typed into an empty field. A
        // refused clip leaves the text alone, yet the view and selection below are still reset.
        if (pasteFromClipboard(clip) && !(clip = oneLinePastedText(clip)).isEmpty() &&
            acceptsPastedText(marlString(), 0, clip))
            text = m_maxLength > 0 && !isPatternKind() ? clip.left(m_maxLength) : clip;
        clampCaret(text);
        // Both visible bounds are character indices and must stay inside the new text. If it has 3
        // characters, a first visible index of 5 becomes 2; for an empty text both are at most 0.
        const int last = std::max(text.length() - 1, 0);
        m_firstVisible = std::min(m_firstVisible, last);
        m_lastVisible = std::min(m_lastVisible, last);
        m_selecting = 0;
        m_selectAll = 0;
        m_selectionStart = 0;
        // An end below the start marks an empty range; deleteSelection and paintText both require
        // the end to be greater.
        m_selectionEnd = -1;
        return 1;
    }
    case kCutCommand:
        // Cut keeps what it takes: the text goes to the clipboard before it is cleared.
        copyToClipboard(text);
        text = marlString();
        m_caret = 0;
        m_firstVisible = 0;
        m_lastVisible = -1;
        m_selecting = 0;
        m_selectAll = 0;
        m_selectionStart = 0;
        m_selectionEnd = -1;
        return 1;
    default:
        return 0;
    }
}

// Resets caret, view and selection and marks the whole text selected, so the next typed character
// replaces it. focusLost reuses the reset and then has to switch select-all off again.
void marlTextFieldHelper::focusGained(marlComponent*) {
    m_rescroll = 0;
    m_clickPending = 0;
    m_selecting = 0;
    m_room = 0;
    m_caret = 0;
    m_firstVisible = 0;
    m_lastVisible = 0;
    m_selectionStart = 0;
    m_anchor = 0;
    m_selectionEnd = -1;
    m_selectAll = 1;
}

void marlTextFieldHelper::focusLost(marlComponent* owner) {
    focusGained(owner);
    m_selectAll = 0;
}

// For a masked kind this reduces the caller's text itself to the bare input and returns the same
// string: a phone text "(12) 3 " becomes "123". Other kinds, and an empty mask, leave the text
// untouched.
marlString marlTextFieldHelper::extractInput(marlString& text) {
    if (!isPatternKind() || m_mask.isEmpty())
        return text;
    marlString input;
    for (int i = 0; i < text.length(); ++i) {
        const wchar_t c = at(text, i);
        if (m_kind == marlTextKindPhone ? isDigit(c) : isLetterOrDigit(c))
            input += c;
    }
    text = input;
    return input;
}

// Gives a masked text its displayed form, changing the caller's string. Running it at every paint
// is stable: with the pattern "(##) ##", "12" becomes "(12)" and three blanks, and the next pass
// extracts "12" again with the same result.
void marlTextFieldHelper::applyMask(marlString& text) {
    if (!isPatternKind())
        return;
    const int maskLength = m_mask.length();
    // A text already as long as the mask is checked in place. Literals are restored, and if every
    // digit slot holds a digit the characters keep their positions; otherwise the input is
    // collected and laid out again from the first slot.
    if (maskLength > 0 && text.length() == maskLength) {
        bool complete = true;
        for (int i = 0; i < maskLength; ++i) {
            const wchar_t m = at(m_mask, i);
            if (m == L'y' || m == L'm' || m == L'd' || m == L'#') {
                if (!isDigit(at(text, i)))
                    complete = false;
            } else if (m != L'*') {
                text.setCharAt(i, m);
            }
        }
        if (complete)
            return;
    }
    if (maskLength == 0) {
        text = marlString();
        return;
    }
    const marlString input = extractInput(text);
    // Brings the text to the mask's exact length, because setCharAt below overwrites existing
    // positions. The loop replaces every one of them, so the padding is never seen.
    if (text.length() > maskLength)
        text = text.left(maskLength);
    else
        text.padRight(maskLength, L' ');
    // Counts input characters, not positions: it advances at slots only. Once it reaches count,
    // the remaining slots get their filler; input beyond the last slot is dropped.
    int k = 0;
    const int count = input.length();
    for (int i = 0; i < maskLength; ++i) {
        const wchar_t m = at(m_mask, i);
        if (m_kind == marlTextKindPattern) {
            if (m == L'#') {
                text.setCharAt(i, k < count ? at(input, k) : L' ');
                ++k;
            } else if (m == L'*') {
                text.setCharAt(i, k < count ? at(input, k) : L'_');
                ++k;
            } else {
                text.setCharAt(i, m);
            }
        } else {
            if (m == L'#' || m == L'y' || m == L'm' || m == L'd') {
                text.setCharAt(i, k < count ? at(input, k) : (m == L'#' ? L' ' : L'0'));
                ++k;
            } else {
                text.setCharAt(i, m);
            }
        }
    }
}

// Returns the character under the point, so the caret lands before it, or the length for a point
// past the end. With the first visible at 3, a left edge of 10 and 8-pixel characters, x = 20 is
// beyond character 3 (ends at 18) and gives 4.
int marlTextFieldHelper::indexAtPoint(marlDrawable* drawable, const marlPoint& point, int innerLeft,
                                      const marlString& text) {
    const int length = text.length();
    if (length == 0)
        return 0;
    if (m_firstVisible < 0 || m_firstVisible >= length)
        m_firstVisible = 0;
    for (int i = m_firstVisible; i < length; ++i) {
        // The whole run is measured again each time instead of adding single widths, so the limits
        // match the text as it is drawn, in one piece.
        const int w = drawable->getTextWidth(text.mid(m_firstVisible, i - m_firstVisible + 1));
        if (point.getX() <= innerLeft + w)
            return i;
    }
    return length;
}

int marlTextFieldHelper::firstVisibleForCaret(marlDrawable* drawable, const marlRect& inner,
                                              const marlString& text) {
    const int length = text.length();
    const int caret = std::clamp(m_caret, 0, length);
    // Includes the character at the caret, so that it is in view as well; at the end of the text
    // there is none. The view never starts after the caret.
    const int end = caret < length ? caret + 1 : caret;
    return std::min(fittingStart(drawable, text, end, inner.getWidth()), caret);
}

void marlTextFieldHelper::paint(marlDrawable* drawable, const marlRect& rect, marlString& text, int active,
                                marlComponent* owner) {
    if (!drawable)
        return;
    // Must come first: the caret, the click and the scroll position below are indices into the
    // laid-out text.
    applyMask(text);
    const marlRect inner(rect.getX() + 2, rect.getY() + 1, rect.getWidth() - 4, rect.getHeight() - 2);
    if (!active) {
        drawable->drawText(text, inner, AlignLeft, 1, 1);
    } else {
        // A click goes before a pending rescroll, because the point refers to the text as it was
        // scrolled when the user clicked.
        if (m_clickPending) {
            m_caret = indexAtPoint(drawable, m_clickPoint, inner.getX(), text);
            m_selectionStart = m_caret;
            m_selectionEnd = m_caret;
        } else if (m_rescroll) {
            m_firstVisible = firstVisibleForCaret(drawable, inner, text);
        }
        paintText(drawable, inner, text, 1, owner);
        m_clickPending = 0;
        m_rescroll = 0;
    }
    if (owner) {
        marlColor color;
        owner->getTextColor(color);
        drawable->setForegroundColor(color);
    }
}

// Draws the part of the text that fits from m_firstVisible on, then the selection and the caret
// line over it. Returns the index of the last visible character, -1 for an empty text, which the
// key handlers later compare with the caret to decide on scrolling.
int marlTextFieldHelper::paintText(marlDrawable* drawable, const marlRect& inner, const marlString& text,
                                   int show, marlComponent* owner) {
    // Kept because drawing the selection changes the foreground colour; the caret line uses it and
    // it is set back at the end.
    const marlColor textColor = drawable->getForegroundColor();
    m_textRect = inner;
    const int length = text.length();
    if (m_firstVisible < 0 || m_firstVisible >= length)
        m_firstVisible = 0;
    clampCaret(text);

    const int runLength = fittingCount(drawable, text, m_firstVisible, inner.getWidth());
    const marlString run = text.mid(m_firstVisible, runLength);
    const int runWidth = drawable->getTextWidth(run);
    int caretX = inner.getX();
    if (m_caret > m_firstVisible && m_caret <= m_firstVisible + runLength)
        caretX += drawable->getTextWidth(text.mid(m_firstVisible, m_caret - m_firstVisible));
    drawable->drawText(run, inner, AlignLeft, 1, 1);
    m_lastVisible = m_firstVisible + runLength - 1;
    m_room = inner.getWidth() - runWidth > 9 ? 1 : 0;

    const int enabled = owner ? owner->isEnabled() : 1;
    int selStart = m_selectAll ? 0 : m_selectionStart;
    int selEnd = m_selectAll ? length : m_selectionEnd;
    if (show && (m_selectAll || (m_selecting && selEnd > selStart)) && runLength > 0) {
        // Cuts the selection to the visible run and makes its end inclusive. With characters 2 to
        // 6 visible and a selection of 4 to 9, the part is 4 to 6: two characters before it, three
        // selected, none after.
        const int partStart = std::max(selStart, m_firstVisible);
        const int partEnd = std::min(selEnd - 1, m_lastVisible);
        marlColor border;
        getThemeFieldBorderColor(border, enabled);
        // The selection is scrolled out of view: with 5 to 9 visible and 0 to 3 selected, the part
        // would run from 5 to 2. The run is only redrawn in the border colour.
        if (partEnd < partStart) {
            drawable->setForegroundColor(border);
            drawable->drawText(run, inner, AlignLeft, 1, 1);
        } else {
            const marlString before = text.mid(m_firstVisible, partStart - m_firstVisible);
            const marlString selected = text.mid(partStart, partEnd - partStart + 1);
            const marlString after = text.mid(partEnd + 1, m_lastVisible - partEnd);
            const int beforeWidth = drawable->getTextWidth(before);
            const int afterWidth = drawable->getTextWidth(after);
            // Taken as the remainder, so the three parts together are exactly as wide as the run
            // even if their separate widths do not add up to it.
            const int selectedWidth = runWidth - beforeWidth - afterWidth;
            // A text box leaves out its last column: each part's box is one wider than the part.
            drawable->setForegroundColor(border);
            drawable->drawText(before,
                               marlRect(inner.getX(), inner.getY(), beforeWidth + 1, inner.getHeight()),
                               AlignLeft, 1, 1);
            const marlRect selectedRect(inner.getX() + beforeWidth, inner.getY(), selectedWidth,
                                        inner.getHeight());
            marlColor accent;
            drawable->fillRectWithColor(selectedRect, getThemeAccentColor(accent));
            marlColor accentText;
            drawable->setForegroundColor(getThemeAccentTextColor(accentText));
            drawable->drawText(
                selected, marlRect(selectedRect.getX(), inner.getY(), selectedWidth + 1, inner.getHeight()),
                AlignLeft, 1, 1);
            drawable->setForegroundColor(border);
            drawable->drawText(after,
                               marlRect(selectedRect.getX() + selectedWidth, inner.getY(), afterWidth + 1,
                                        inner.getHeight()),
                               AlignLeft, 1, 1);
            // The caret sits at the edge of the visible selected part. The 1 subtracted keeps the
            // line on the last filled column.
            caretX = m_caret > selStart ? selectedRect.getX() + selectedWidth - 1 : selectedRect.getX();
        }
    }
    if (show && owner && owner->hasFocus()) {
        int x = caretX;
        if (length == 0)
            x = inner.getX() + 1;
        drawable->drawLineWithColor(x, inner.getY(), x, inner.getY() + inner.getHeight(), textColor);
    }
    drawable->setForegroundColor(textColor);
    return m_lastVisible;
}
