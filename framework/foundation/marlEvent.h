// Event values handed by components and the window procedure to their listeners.
#pragma once

#include <cstdint>

#include "marlString.h"

class Event : public marlObject {
public:
    Event() = default;
    ~Event() override;

    int64_t getCode() const { return m_code; }
    void setCode(int64_t code) { m_code = code; }
    // -1 until the raising component sets its id.
    int64_t getSourceId() const { return m_sourceId; }
    void setSourceId(int64_t id) { m_sourceId = id; }

    int getX() const { return m_x; }
    int getY() const { return m_y; }
    void setPosition(int x, int y) {
        m_x = x;
        m_y = y;
    }
    int getScreenX() const { return m_screenX; }
    int getScreenY() const { return m_screenY; }
    void setScreenPosition(int x, int y) {
        m_screenX = x;
        m_screenY = y;
    }

    const marlString& getText1() const { return m_text1; }
    void setText1(const marlString& text) { m_text1 = text; }
    const marlString& getText2() const { return m_text2; }
    void setText2(const marlString& text) { m_text2 = text; }

    int32_t getWindowHandle() const { return m_windowHandle; }
    void setWindowHandle(int32_t handle) { m_windowHandle = handle; }

    // Virtual-key number for key presses, the character for typed text.
    int32_t getKeyCode() const { return m_keyCode; }
    void setKeyCode(int32_t code) { m_keyCode = code; }
    int32_t getKeyData() const { return m_keyData; }
    void setKeyData(int32_t data) { m_keyData = data; }

    bool isCtrlDown() const { return m_ctrlDown != 0; }
    void setCtrlDown(bool down) { m_ctrlDown = down ? 1 : 0; }
    bool isAltDown() const { return m_altDown != 0; }
    void setAltDown(bool down) { m_altDown = down ? 1 : 0; }
    bool isShiftDown() const { return m_shiftDown != 0; }
    void setShiftDown(bool down) { m_shiftDown = down ? 1 : 0; }
    bool isLeftButtonDown() const { return m_leftButtonDown != 0; }
    void setLeftButtonDown(bool down) { m_leftButtonDown = down ? 1 : 0; }
    bool isRightButtonDown() const { return m_rightButtonDown != 0; }
    void setRightButtonDown(bool down) { m_rightButtonDown = down ? 1 : 0; }

    // 1 for a press, 2 for a double click.
    int32_t getClickCount() const { return m_clickCount; }
    void setClickCount(int32_t count) { m_clickCount = count; }
    // Signed, 120 per wheel notch.
    int32_t getWheelDelta() const { return m_wheelDelta; }
    void setWheelDelta(int32_t delta) { m_wheelDelta = delta; }

private:
    int64_t m_code = 0;
    int64_t m_sourceId = -1;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_screenX = 0;
    int32_t m_screenY = 0;
    marlString m_text1;
    marlString m_text2;
    int32_t m_windowHandle = 0;
    int32_t m_keyCode = 0;
    int32_t m_keyData = 0;
    int32_t m_ctrlDown = 0;
    int32_t m_altDown = 0;
    int32_t m_shiftDown = 0;
    int32_t m_leftButtonDown = 0;
    int32_t m_rightButtonDown = 0;
    int32_t m_clickCount = 0;
    int32_t m_wheelDelta = 0;
};

class ActionEvent : public Event {
public:
    ActionEvent() = default;
    ~ActionEvent() override;

    const marlString& getActionText1() const { return m_actionText1; }
    void setActionText1(const marlString& text) { m_actionText1 = text; }
    const marlString& getActionText2() const { return m_actionText2; }
    void setActionText2(const marlString& text) { m_actionText2 = text; }

private:
    marlString m_actionText1;
    marlString m_actionText2;
};

class ChangeEvent : public Event {
public:
    ChangeEvent() = default;
    ~ChangeEvent() override;

    const marlString& getChangeText1() const { return m_changeText1; }
    void setChangeText1(const marlString& text) { m_changeText1 = text; }
    const marlString& getChangeText2() const { return m_changeText2; }
    void setChangeText2(const marlString& text) { m_changeText2 = text; }
    int64_t getRow() const { return m_row; }
    void setRow(int64_t row) { m_row = row; }
    int64_t getColumn() const { return m_column; }
    void setColumn(int64_t column) { m_column = column; }

private:
    int64_t m_row = -1;
    int64_t m_column = -1;
    marlString m_changeText1;
    marlString m_changeText2;
};

class SelectionEvent : public Event {
public:
    SelectionEvent() = default;
    ~SelectionEvent() override;

    const marlString& getSelectionText1() const { return m_selectionText1; }
    void setSelectionText1(const marlString& text) { m_selectionText1 = text; }
    const marlString& getSelectionText2() const { return m_selectionText2; }
    void setSelectionText2(const marlString& text) { m_selectionText2 = text; }
    int64_t getRow() const { return m_row; }
    void setRow(int64_t row) { m_row = row; }

private:
    int64_t m_row = -1;
    marlString m_selectionText1;
    marlString m_selectionText2;
};

class MouseEvent : public Event {
public:
    ~MouseEvent() override;
};

class KeyEvent : public Event {
public:
    ~KeyEvent() override;
};

// Focus events carry the window gaining and the window losing the focus in the click-count and
// wheel fields.
class FocusEvent : public Event {
public:
    ~FocusEvent() override;

    int32_t getGainingWindow() const { return getClickCount(); }
    void setGainingWindow(int32_t handle) { setClickCount(handle); }
    int32_t getLosingWindow() const { return getWheelDelta(); }
    void setLosingWindow(int32_t handle) { setWheelDelta(handle); }
};

class WindowEvent : public Event {
public:
    ~WindowEvent() override;
};

class DragDropEvent : public Event {
public:
    ~DragDropEvent() override;
};
