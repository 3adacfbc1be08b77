// The items of a combo box and the list that shows them below the field: under 20 items a
// popup menu, from 20 a popup window of our own drawing with scroll buttons, keys and wheel.
// The outcome goes to one listener.
#pragma once

#include "WindowingTypes.h"
#include "marlString.h"
#include "marlTimer.h"
#include "marlValueTypes.h"

#include <compare>
#include <cstdint>
#include <deque>
#include <vector>

class marlComponent;
class marlDrawable;
class marlDropdownListListener;

class marlDropdownList : public marlTimerHandler {
public:
    static constexpr int kMenuLimit = 20;
    static constexpr int kUpTimer = 101;
    static constexpr int kDownTimer = 102;
    static constexpr int kRepeatMs = 100;

    struct Item {
        marlString text;
        marlString key;
        marlRect rowRect;
    };

    marlDropdownList();
    // An open popup is closed without a word to the listener, and its timers stop.
    ~marlDropdownList() override;
    marlDropdownList(const marlDropdownList&) = delete;
    marlDropdownList& operator=(const marlDropdownList&) = delete;

    void timerFired(int64_t timerId) override;

    int addItem(const marlString& text, const marlString& key, int sorted);
    void removeAllItems();
    int getItemCount() const { return static_cast<int>(m_items.size()); }
    int getItemAt(int index, marlString& text, marlString& key) const;
    int findText(const marlString& text) const;
    int findKey(const marlString& key) const;
    void setItemText(const marlString& newText, const marlString& oldText, const marlString& key);
    void setCurrent(int index);
    int getCurrent() const;
    void clearCurrent() { m_current = -1; }

    int selectFirst();
    int selectLast();
    int selectNext();
    int selectPrevious();
    int pageUp();
    int pageDown();
    int typeAhead(wchar_t c);

    void setListener(marlDropdownListListener* listener) { m_listener = listener; }
    int isOpen() const;
    // x and y in the client coordinates of the owner's window.
    void show(marlComponent* owner, int x, int y, int width, int height, int bordered);

    // The open popup's native window, 0 while closed.
    platform::WindowHandle getPopupWindow() const { return m_popup; }
    int getFirstVisible() const { return m_firstVisible; }
    int getLastVisible() const { return m_lastVisible; }
    const marlRect& getUpButton() const { return m_upButton; }
    const marlRect& getDownButton() const { return m_downButton; }
    const marlRect& getTrack() const { return m_track; }
    const marlRect& getThumb() const { return m_thumb; }
    const Item* getItem(int index) const;
    int getPressedScrollButton() const { return m_pressedButton; }

    // The popup's messages, handed over by its window procedure.
    void handleKey(int virtualKey);
    void mousePressedInPopup(int x, int y);
    void mouseReleasedInPopup(int x, int y);
    void wheelInPopup(int delta);
    void paintPopup();
    void popupDestroyed();
    void chooseIndex(int index);
    void close(int cancelled);

private:
    void paintItems(marlDrawable& drawable, const marlRect& client);
    void stopTimers();
    int pageSize() const;

    platform::WindowHandle m_popup = 0;
    marlDropdownListListener* m_listener = nullptr;
    Item& itemAt(size_t index) { return m_itemStore[m_items[index]]; }
    const Item& itemAt(size_t index) const { return m_itemStore[m_items[index]]; }

    // The first 16 case-folded characters of an item's text, a byte each, as two big-endian
    // words: texts whose keys differ sort as their keys do, so a sorted insert compares texts only
    // where the keys are equal, and halves over a small array instead of the texts themselves.
    struct SortKey {
        uint64_t high = 0;
        uint64_t low = 0;
        auto operator<=>(const SortKey&) const = default;
    };
    static SortKey sortKeyOf(const marlString& text);
    // Whether the stored item a sorts after the stored item b.
    bool sortsAfter(uint32_t a, uint32_t b) const;

    // The items in list order, as places in the store, so that an insert moves only small numbers.
    std::vector<uint32_t> m_items;
    std::deque<Item> m_itemStore;
    // By place in the store.
    std::vector<SortKey> m_sortKeys;
    // False once an unsorted addition or a renamed item leaves the texts out of order.
    bool m_itemsInOrder = true;
    int m_firstVisible = 0;
    int m_lastVisible = -1;
    int m_current = -1;
    marlRect m_upButton;
    marlRect m_downButton;
    marlRect m_track;
    marlRect m_thumb;
    int m_pressedButton = -1;
    int m_bordered = 1;
};
