// The editing state and rules of a single-line entry: caret, scroll window, selection, the kind
// of input (plain, pattern mask, decimal, e-mail, telephone), clipboard and painting. It owns no
// text: every operation edits the owner's text in place and most answer 1 when the owner must
// repaint. Mouse points are resolved into characters by the next paint, which has the font.
#pragma once

#include "marlString.h"
#include "marlValueTypes.h"

class marlComponent;
class marlDrawable;

enum marlTextFieldKind {
    marlTextKindPlain = 1,
    marlTextKindPattern = 3,
    marlTextKindDecimal = 6,
    marlTextKindEmail = 14,
    marlTextKindPhone = 16
};

class marlTextFieldHelper {
public:
    marlTextFieldHelper();
    virtual ~marlTextFieldHelper();
    marlTextFieldHelper(const marlTextFieldHelper&) = default;
    marlTextFieldHelper& operator=(const marlTextFieldHelper&) = default;

    void setPlainKind();
    void setPatternMask(const marlString& mask);
    void setDecimalKind(int places);
    void setEmailKind();
    void setPhoneMask();
    bool isPatternKind() const { return m_kind == marlTextKindPattern || m_kind == marlTextKindPhone; }
    bool isDecimalKind() const { return m_kind == marlTextKindDecimal; }
    bool isPhoneKind() const { return m_kind == marlTextKindPhone; }
    bool isEmailKind() const { return m_kind == marlTextKindEmail; }
    int getKind() const { return m_kind; }
    marlString getMask() const { return m_mask; }
    int getDecimalPlaces() const { return m_decimalPlaces; }
    int getMaxNumber() const { return 99999999; }
    // The most characters the free kinds take, typed or pasted; 0 or less for no limit. A pattern
    // keeps its own length.
    void setMaxLength(int count) { m_maxLength = count; }
    int getMaxLength() const { return m_maxLength; }

    int keyArrowLeft(marlString& text, marlComponent* owner);
    int keyArrowRight(marlString& text, marlComponent* owner);
    int keyHome(marlString& text, marlComponent* owner);
    int keyEnd(marlString& text, marlComponent* owner);
    int keyBackspace(marlString& text, marlComponent* owner);
    int keyDelete(marlString& text, marlComponent* owner);
    int keyInsert(marlString& text, marlComponent* owner);
    int keyTyped(marlString& text, int character, marlComponent* owner);

    int mousePressed(const marlPoint& point, marlString& text, marlComponent* owner);
    int mouseDragged(const marlPoint& point, marlString& text, marlComponent* owner);
    int mouseReleased(const marlPoint& point, marlString& text, marlComponent* owner);
    int showPopupMenu(const marlPoint& screenPoint, marlString& text, marlComponent* owner);

    void focusGained(marlComponent* owner);
    void focusLost(marlComponent* owner);

    // 1 when something was inserted. A paste that the kind's typing would refuse is refused
    // whole, so that "1,234.50" never lands in a decimal field.
    int paste(marlString& text);
    void deleteSelection(marlString& text);

    void applyMask(marlString& text);
    marlString extractInput(marlString& text);

    void paint(marlDrawable* drawable, const marlRect& rect, marlString& text, int active,
               marlComponent* owner);
    int paintText(marlDrawable* drawable, const marlRect& inner, const marlString& text, int show,
                  marlComponent* owner);
    int indexAtPoint(marlDrawable* drawable, const marlPoint& point, int innerLeft, const marlString& text);
    int firstVisibleForCaret(marlDrawable* drawable, const marlRect& inner, const marlString& text);

    int getCaret() const { return m_caret; }
    int getFirstVisible() const { return m_firstVisible; }
    int getSelectionStart() const { return m_selectionStart; }
    int getSelectionEnd() const { return m_selectionEnd; }
    bool isSelecting() const { return m_selecting != 0; }
    bool isSelectAll() const { return m_selectAll != 0; }
    bool hasRoom() const { return m_room != 0; }

private:
    static bool isPlaceholder(wchar_t c);
    // The first slot of the mask that holds no input yet; -1 when every slot is filled.
    int firstEmptySlot(const marlString& text) const;
    void clampCaret(const marlString& text);
    // Left at the start, right at the end: only ends a selection.
    int atEdge();
    void selectBetweenAnchorAndCaret();
    void startOrKeepSelection();
    // The free kinds' rule for one typed character at the caret; true when it goes in.
    bool acceptsFreeChar(const marlString& text, int caret, int c) const;
    // Whether the kind's typing would take the whole text typed at the caret.
    bool acceptsPastedText(const marlString& text, int caret, const marlString& pasted) const;
    void clearSelection();

    marlPoint m_clickPoint;
    marlRect m_textRect;
    int m_rescroll = 0;
    int m_clickPending = 0;
    int m_selecting = 0;
    int m_selectAll = 0;
    int m_room = 0;
    int m_caret = 0;
    int m_firstVisible = 0;
    int m_lastVisible = 0;
    int m_selectionStart = 0;
    int m_selectionEnd = -1;
    int m_anchor = 0;
    int m_kind = marlTextKindPlain;
    marlString m_mask;
    int m_decimalPlaces = 20;
    int m_maxLength = 0;
};
