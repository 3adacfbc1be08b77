// The component that stands for one native top-level window: it owns the content panel,
// keeps the focus rules, routes keys to the focused component and the mouse to the component
// under the pointer, and holds the placement flags. Dialogs and frames add the native window.
#pragma once

#include "Win32Window.h"
#include "marlComponent.h"
#include "marlHandlers.h"
#include "marlTooltip.h"

#include <memory>
#include <vector>

class marlMenuBar;
class marlTablePanel;

class marlWindow : public marlComponent, public marlActionHandler {
public:
    marlWindow();
    ~marlWindow() override;
    marlWindow(const marlWindow&) = delete;
    marlWindow& operator=(const marlWindow&) = delete;

    int isWindow() override;
    void getCursorPos(int& x, int& y) override;
    void showTooltip(int x, int y, const marlString& text) override;
    // A hint of just the size of its text, at that point of the client area; one that shows
    // already is closed first, so the hint follows the pointer from one text to the next.
    void showTextHint(int x, int y, const marlString& text);
    // The one way a window's hint goes, for the window, its parts and its procedure alike.
    void hideTooltip() final;
    // The pointer left the client area (the event's point lies outside it): the hint goes, and
    // the part it was over hears of the move, as when the pointer moves from one part to another.
    void pointerLeft(MouseEvent& event);
    void clientToScreen(marlPoint& point) override;
    void screenToClient(marlPoint& point) override;
    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void keyTyped(KeyEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyPageUp(KeyEvent& event) override;
    void keyPageDown(KeyEvent& event) override;
    void keyArrowLeft(KeyEvent& event) override;
    void keyArrowRight(KeyEvent& event) override;
    void keyHome(KeyEvent& event) override;
    void keyEnd(KeyEvent& event) override;
    void keyInsert(KeyEvent& event) override;
    void keyDelete(KeyEvent& event) override;
    void keyBackspace(KeyEvent& event) override;
    void keyEnter(KeyEvent& event) override;
    int keyTab(KeyEvent& event) override;
    void keyEscape(KeyEvent& event) override;
    void keyF1(KeyEvent& event) override;
    void keyF2(KeyEvent& event) override;
    void keyF3(KeyEvent& event) override;
    void keyF4(KeyEvent& event) override;
    void keyF5(KeyEvent& event) override;
    void keyF6(KeyEvent& event) override;
    void keyF7(KeyEvent& event) override;
    void keyF8(KeyEvent& event) override;
    void keyF9(KeyEvent& event) override;
    void keyF10(KeyEvent& event) override;
    void keyF11(KeyEvent& event) override;
    void keyF12(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    void windowResized() override;

    virtual void onDefaultAction();
    virtual void onCancel();
    virtual marlWindow* getWindow() = 0;
    virtual void blitRect(int x, int y, int width, int height);
    virtual void setMenuBar(marlMenuBar* bar);
    virtual void onShortcutKey(int key, int shift, int ctrl);
    // Escape that neither the window's cancel action nor the focused component took; a dialog
    // presses its Cancel or Close button.
    virtual void onUnusedEscape();

    void setHandlesEnterKey(int flag) { m_handlesEnter = flag; }
    void setHandlesEscapeKey(int flag) { m_handlesEscape = flag; }
    int handlesEnterKey() const { return m_handlesEnter; }
    int handlesEscapeKey() const { return m_handlesEscape; }
    void setModified(int flag) { m_modified = flag; }
    int isModified() const { return m_modified; }
    void setCentered(int flag) { m_centered = flag; }
    void setMaximized();
    void setFillScreen(int flag) { m_fillScreen = flag; }
    void setFullWidth(int flag) { m_fullWidth = flag; }
    void setFullHeight(int flag) { m_fullHeight = flag; }
    void setHorizontallyCentered(int flag) { m_horizontallyCentered = flag; }
    void setVerticallyCentered(int flag) { m_verticallyCentered = flag; }
    int isFillScreen() const { return m_fillScreen; }
    int isFullWidth() const { return m_fullWidth; }
    int isFullHeight() const { return m_fullHeight; }
    int isCentered() const { return m_centered; }
    int isHorizontallyCentered() const { return m_horizontallyCentered; }
    int isVerticallyCentered() const { return m_verticallyCentered; }
    int hasMenuBar() const { return m_hasMenu; }
    marlMenuBar* getMenuBar() const { return m_menuBar; }
    void setClassIconFile(const marlString& path) { m_classIconFile = path; }
    marlString getClassIconFile() const { return m_classIconFile; }

    marlTablePanel* getContentPanel() const { return m_contentPanel; }
    int32_t getHandle() const { return m_native.getHandle(); }
    void setHandle(int32_t handle) { m_native.setHandle(handle); }
    int32_t getInstance() const { return m_native.getInstance(); }
    void setInstance(int32_t instance) { m_native.setInstance(instance); }
    bool hasNativeWindow() const { return m_native.hasNativeWindow(); }
    // A dialog or box it opened holds its input (it is disabled meanwhile): work started from
    // the window is waiting for an answer.
    bool isHeldByDialog() const;
    void setTitle(const marlString& title) { m_native.setTitle(title); }
    void getTitle(marlString& title) const { title = m_native.getTitle(); }
    void getClientRect(marlRect& rect) const { m_native.getClientRect(rect); }
    int getClientWidth() const { return m_native.getClientWidth(); }
    int getClientHeight() const { return m_native.getClientHeight(); }
    void setCursor(int kind) { m_native.setCursor(kind); }
    void hideCaret() { m_native.hideCaret(); }
    void setFocusTo(marlComponent* target);

    // The last hint asked for, and its popup.
    const marlString& getTooltipText() const { return m_tooltipText; }
    marlTooltip& getTooltip() { return m_tooltip; }
    marlComponent* getPressedComponent() const { return m_pressed; }
    marlComponent* getHoveredComponent() const { return m_hovered; }
    // Set by a dialog or frame that goes while its native window is up: the messages of that
    // window's end must not reach a half-destroyed tree.
    void detachFromNative() { m_detached = true; }
    bool isDetached() const { return m_detached; }
    // Forgets a component that is going away, so that no routing reaches it afterwards.
    void forgetComponent(const marlComponent* component);

    // The placement of the window in the area, for the given height of a full-height window;
    // writes the window's bounds, on the screen.
    void place(const marlRect& area, int fullHeight);
    // Where a window may lie: the work area (without a window manager's panels), less room for
    // the frame a window manager puts around it. True when a window manager frames the windows.
    static bool placementArea(marlRect& area);
    // The screen changed its size, or the window manager its work area.
    virtual void displayChanged();

protected:
    // Places the shown native window again in the area at the size it asked for, maximised when
    // told; the window manager fits a maximised frame to its work area itself.
    void placeAgain(int32_t handle, int askedWidth, int askedHeight, int fullHeightReserve, bool maximize);

public:
protected:
    // The holder of the focus among this window's components, or null.
    marlComponent* focusHolder();
    void visibleComponents(std::vector<marlComponent*>& list);
    // The first focusable, enabled part that is not a button, else the first button; null for none.
    marlComponent* firstField();

private:
    Win32Window m_native;
    int m_handlesEnter = 0;
    int m_handlesEscape = 0;
    marlComponent* m_hovered = nullptr;
    marlComponent* m_pressed = nullptr;
    marlString m_tooltipText;
    marlTooltip m_tooltip;
    int m_modified = 0;
    std::unique_ptr<marlTablePanel> m_ownContentPanel;
    marlTablePanel* m_contentPanel = nullptr;
    int m_fillScreen = 0;
    int m_fullWidth = 0;
    int m_fullHeight = 0;
    int m_centered = 1;
    int m_horizontallyCentered = 0;
    int m_verticallyCentered = 0;
    marlMenuBar* m_menuBar = nullptr;
    int m_hasMenu = 0;
    marlString m_classIconFile;
    bool m_detached = false;
};
