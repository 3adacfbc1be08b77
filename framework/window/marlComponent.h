// The base of every visible element: bounds, flags, colours, font, id, parent and listener
// slots, the virtual operations through which the window machinery talks to an element, and
// the services every control uses (repaint, message boxes, focus, cursor).
#pragma once

#include "marlCodes.h"
#include "marlEvent.h"
#include "marlHandlers.h"
#include "marlString.h"
#include "marlValueTypes.h"

#include <cstdint>
#include <functional>

class marlDrawable;
class marlWindow;

class marlComponent {
public:
    // The parts of the built-in vertical scroll bar, in the order of their codes 21 to 26 after
    // the track and the thumb.
    enum ScrollPart {
        ScrollTrack,
        ScrollThumb,
        ScrollLineUp,
        ScrollLineDown,
        ScrollPageUp,
        ScrollPageDown,
        ScrollTop,
        ScrollBottom,
        ScrollPartCount
    };
    static constexpr int kLineUpButton = 21;
    static constexpr int kLineDownButton = 22;
    static constexpr int kPageUpButton = 23;
    static constexpr int kPageDownButton = 24;
    static constexpr int kTopButton = 25;
    static constexpr int kBottomButton = 26;

    marlComponent();
    // Copies every field as it is, the id, the parent and the handlers included.
    marlComponent(const marlComponent& other);
    marlComponent& operator=(const marlComponent& other);
    virtual ~marlComponent();

    virtual int isContainer();
    virtual marlDrawable* getDrawable(marlComponent* component);
    virtual int closeWindow();
    virtual marlWindow* getOwnerWindow();
    virtual int isWindow();
    virtual void getCursorPos(int& x, int& y);
    virtual void showTooltip(int x, int y, const marlString& text);
    virtual void hideTooltip();
    virtual int validate();
    virtual void clientToScreen(marlPoint& point);
    virtual void screenToClient(marlPoint& point);
    // One past the right and bottom edges still counts as inside.
    virtual bool containsPoint(int x, int y);
    virtual void paint(marlDrawable* drawable, const marlRect& content);
    virtual void mousePressed(MouseEvent& event);
    virtual void mouseReleased(MouseEvent& event);
    virtual void mouseDoubleClicked(MouseEvent& event);
    virtual void rightMousePressed(MouseEvent& event);
    virtual void mouseMoved(MouseEvent& event);
    virtual void mouseWheel(MouseEvent& event);
    virtual void keyTyped(KeyEvent& event);
    virtual void keyArrowUp(KeyEvent& event);
    virtual void keyArrowDown(KeyEvent& event);
    virtual void keyPageUp(KeyEvent& event);
    virtual void keyPageDown(KeyEvent& event);
    virtual void keyArrowLeft(KeyEvent& event);
    virtual void keyArrowRight(KeyEvent& event);
    virtual void keyHome(KeyEvent& event);
    virtual void keyEnd(KeyEvent& event);
    virtual void keyInsert(KeyEvent& event);
    virtual void keyDelete(KeyEvent& event);
    virtual void keyBackspace(KeyEvent& event);
    virtual void keyEnter(KeyEvent& event);
    // Non-zero when the component used the Tab itself.
    virtual int keyTab(KeyEvent& event);
    virtual void keyEscape(KeyEvent& event);
    // Non-zero when the component uses this Enter or Escape itself just now (a cell being edited,
    // an open list), ahead of the window's default and cancel actions.
    virtual int usesWindowKey(int virtualKey);
    virtual void keyF1(KeyEvent& event);
    virtual void keyF2(KeyEvent& event);
    virtual void keyF3(KeyEvent& event);
    virtual void keyF4(KeyEvent& event);
    virtual void keyF5(KeyEvent& event);
    virtual void keyF6(KeyEvent& event);
    virtual void keyF7(KeyEvent& event);
    virtual void keyF8(KeyEvent& event);
    virtual void keyF9(KeyEvent& event);
    virtual void keyF10(KeyEvent& event);
    virtual void keyF11(KeyEvent& event);
    virtual void keyF12(KeyEvent& event);
    virtual void focusGained(FocusEvent& event);
    virtual void focusLost(FocusEvent& event);
    virtual void windowCreated(WindowEvent& event);
    virtual void windowOpened(WindowEvent& event);
    // 0 keeps the window open.
    virtual int canClose(WindowEvent& event);
    virtual void windowClosed(WindowEvent& event);
    virtual void windowResized();
    virtual void windowDestroyed();
    virtual void closeRequested();
    virtual int isScrollable();
    virtual int64_t getLineCount();
    virtual int64_t getFirstVisibleLine();
    virtual int getVisibleLineCount();
    virtual void scrollToLine(int64_t line);

    int getX() const { return m_x; }
    int getY() const { return m_y; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    int getId() const { return m_id; }
    int isEnabled() const { return m_enabled; }
    // Both the own visible flag and the displayed flag of the panels above.
    int isVisible() const { return m_visible && m_displayed; }
    int isRequired() const { return m_required; }
    int isFocusable() const { return m_focusable; }
    int getAlignment() const { return m_alignment; }
    marlComponent* getParent() const { return m_parent; }
    int hasFocus() const;
    marlString getClassName() const { return m_className; }
    const marlString& getCaption() const { return m_caption; }
    void setCaption(const marlString& caption) { m_caption = caption; }
    int isValidated() const { return m_validated; }
    void setValidated(int flag) { m_validated = flag; }
    int isDisplayed() const { return m_displayed; }
    void setDisplayedFlag(int flag) { m_displayed = flag; }
    int isFillFollowingTheme() const { return m_fillFollowsTheme; }
    int hasBorder() const { return m_border; }
    int isPaintEnabled() const { return m_paintEnabled; }
    // Visible, painting on and not of zero size.
    bool canRepaint() const;

    void setSize(int width, int height);
    void setLocation(int x, int y);
    void setBounds(int x, int y, int width, int height);
    marlRect getBounds() const { return marlRect(m_x, m_y, m_width, m_height); }
    void setFocusable(int flag) { m_focusable = flag; }
    void setRequired(int flag) { m_required = flag; }
    void setParent(marlComponent* parent) { m_parent = parent; }
    void setFrameShown(int flag) { m_border = flag; }
    void setBorderFlags(int flag) { m_border = flag; }

    void setEnabled(int flag);
    void setPaintEnabled(int flag);
    void setTextColor(const marlColor& color);
    void setFillColor(const marlColor& color);
    // A marlAlign.
    void setAlignment(int code);
    void setFont(const marlString& face, int size, int style1, int style2);
    const marlString& getFontFace() const { return m_fontFace; }
    int getFontSize() const { return m_fontSize; }
    int getFontStyle1() const { return m_fontStyle1; }
    int getFontStyle2() const { return m_fontStyle2; }
    void setVisible(int flag);
    void repaint();

    void getTextColor(marlColor& color) const;
    void getFillColor(marlColor& color) const;
    int getEffectiveColors(marlColor& fill, marlColor& text) const;
    // Other parts of the system call the fill colour the foreground and the text colour the background.
    void setForegroundColor(const marlColor& color) { setFillColor(color); }
    void getForegroundColor(marlColor& color) const { getFillColor(color); }
    void setBackgroundColor(const marlColor& color) { setTextColor(color); }
    void getBackgroundColor(marlColor& color) const { getTextColor(color); }

    void setListHandler(marlListHandler* handler) { m_listHandler = handler; }
    void setActionHandler(marlActionHandler* handler) { m_actionHandler = handler; }
    // The control's own action: run on each of its actions, before the window's handler, so a
    // control set up with one needs no handler and no test of the event's source.
    void setAction(std::function<void()> action);
    void setAction(std::function<void(ActionEvent&)> action);
    // The same for the control's other reports: a changed value, a changed selection, a click
    // that is not an action (a grid's row or double click); each runs before the window's handler.
    void setChangeAction(std::function<void(ChangeEvent&)> action) { m_changeAction = std::move(action); }
    void setSelectionAction(std::function<void(SelectionEvent&)> action) {
        m_selectionAction = std::move(action);
    }
    void setMouseAction(std::function<void(MouseEvent&)> action) { m_mouseAction = std::move(action); }
    void setDataChangeHandler(marlDataChangeHandler* handler) { m_dataChangeHandler = handler; }
    void setSelectionHandler(marlSelectionHandler* handler) { m_selectionHandler = handler; }
    void setMouseHandler(marlMouseHandler* handler) { m_mouseHandler = handler; }
    marlListHandler* getListHandler() const { return m_listHandler; }
    marlActionHandler* getActionHandler() const { return m_actionHandler; }
    // Whether anyone hears the component's actions.
    bool hasActionListener() const { return m_actionHandler != nullptr || static_cast<bool>(m_action); }
    void fireActionEvent(ActionEvent& event);
    void fireDataChangeEvent(ChangeEvent& event);
    void fireSelectionEvent(SelectionEvent& event);
    void fireMouseEvent(MouseEvent& event);

    void showInfoMessage(const marlString& text, const marlString& title);
    void showWarningMessage(const marlString& text, const marlString& title);
    int showErrorMessage(const marlString& text, const marlString& title, int unused = 0);
    // A marlQuestionKind; the answer is a marlAnswer.
    int askQuestion(const marlString& text, const marlString& title, int kind);

    void focusComponent(marlComponent* target);
    // A marlCursorKind; 9 to 12 are older names of the four sizing cursors, any other the arrow.
    void setCursor(int kind);

    // Paints the component into the drawable and copies its bounds to the screen.
    void paintComponent(marlDrawable* drawable);
    void dispatchMousePressed(MouseEvent& event);
    void dispatchMouseReleased(MouseEvent& event);
    void dispatchMouseMoved(MouseEvent& event);
    void dispatchMouseDoubleClicked(MouseEvent& event);
    void dispatchRightMousePressed(MouseEvent& event);
    void dispatchMouseWheel(MouseEvent& event);

    const marlRect& getScrollRect(ScrollPart part) const { return m_scrollRects[part]; }
    int getPressedScrollButton() const { return m_pressedScrollButton; }

    // Where a table panel places the component; written back clamped by the layout.
    int getCellColumn() const { return m_cellColumn; }
    int getCellRow() const { return m_cellRow; }
    int getCellColumnSpan() const { return m_cellColumnSpan; }
    int getCellRowSpan() const { return m_cellRowSpan; }
    void setCell(int column, int row, int columnSpan, int rowSpan);

protected:
    void setClassName(const marlString& name) { m_className = name; }

private:
    void layoutScrollBar(marlDrawable* drawable, const marlRect& bar);
    void pageDown();
    // The effect of releasing a scroll button inside it.
    void performScrollButton(int code);

    int m_required = 0;
    int m_validated = 0;
    marlString m_caption;
    int m_visible = 1;
    int m_enabled = 1;
    int m_focusable = 1;
    marlColor m_textColor;
    marlColor m_fillColor;
    int m_ownTextColor = 0;
    int m_ownFillColor = 0;
    marlRect m_scrollRects[ScrollPartCount];
    int m_pressedScrollButton = -1;
    int m_thumbDragAnchor = -1;
    int m_paintEnabled = 1;
    int m_border = 0;
    marlString m_fontFace;
    int m_fontSize = 10;
    int m_fontStyle1 = 0;
    int m_fontStyle2 = 0;
    marlString m_className;
    int m_fillFollowsTheme = 1;
    int m_alignment = 0;
    marlListHandler* m_listHandler = nullptr;
    marlActionHandler* m_actionHandler = nullptr;
    std::function<void(ActionEvent&)> m_action;
    std::function<void(ChangeEvent&)> m_changeAction;
    std::function<void(SelectionEvent&)> m_selectionAction;
    std::function<void(MouseEvent&)> m_mouseAction;
    marlDataChangeHandler* m_dataChangeHandler = nullptr;
    marlSelectionHandler* m_selectionHandler = nullptr;
    marlMouseHandler* m_mouseHandler = nullptr;
    marlComponent* m_parent = nullptr;
    marlWindow* m_ownerWindow = nullptr;
    int m_displayed = 1;
    int m_x = 0;
    int m_y = 0;
    int m_width = 100;
    int m_height = 20;
    int m_id = 0;
    int m_cellColumn = 0;
    int m_cellRow = 0;
    int m_cellColumnSpan = 1;
    int m_cellRowSpan = 1;
};
