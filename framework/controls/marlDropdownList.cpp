#include "marlDropdownList.h"

#include "DrawingContext.h"
#include "PopupInput.h"
#include "Surface.h"
#include "Windowing.h"
#include "marlComponent.h"
#include "marlDrawable.h"
#include "marlDropdownListListener.h"
#include "marlPopupMenu.h"
#include "marlTheme.h"
#include "marlWindow.h"

#include <algorithm>

namespace {

const wchar_t* const kPopupClass = L"MARLDropdownPopup";
// Posted to the popup when it opens: the press that opened it ends in its owner, whose window
// takes the pointer for that press; afterwards the popup takes it back.
constexpr int kTakeInputCommand = 0x7D01;

bool startsWithUpper(const marlString& text, wchar_t upper) {
    return !text.isEmpty() && toUpperChar(text.getCharAt(0)) == upper;
}

marlDropdownList* listOf(platform::WindowHandle window) {
    return static_cast<marlDropdownList*>(platform::getWindowData(window));
}

bool insideClient(platform::WindowHandle window, int x, int y) {
    platform::PixelRect client;
    return platform::getClientRect(window, client) && x >= client.left && y >= client.top &&
           x < client.right && y < client.bottom;
}

std::intptr_t popupProcedure(platform::WindowHandle window, const platform::Message& message) {
    using platform::MessageKind;
    marlDropdownList* list = listOf(window);
    if (!list)
        return message.kind == MessageKind::Close ? 0 : platform::defaultWindowProcedure(window, message);
    switch (message.kind) {
    case MessageKind::Paint:
    case MessageKind::Size:
        list->paintPopup();
        return 0;
    case MessageKind::KeyDown:
        if (message.key == platform::vk::Escape)
            list->close(1);
        else
            list->handleKey(message.key);
        return 0;
    case MessageKind::LeftDown:
    case MessageKind::LeftDoubleClick:
        // A press anywhere else reaches the popup through its hold on the pointer.
        if (!insideClient(window, message.x, message.y))
            list->close(1);
        else
            list->mousePressedInPopup(message.x, message.y);
        return 0;
    case MessageKind::RightDown:
    case MessageKind::RightDoubleClick:
        if (!insideClient(window, message.x, message.y))
            list->close(1);
        return 0;
    case MessageKind::LeftUp:
        list->mouseReleasedInPopup(message.x, message.y);
        return 0;
    case MessageKind::MouseWheel:
        list->wheelInPopup(message.wheelDelta);
        return 1;
    case MessageKind::Timer:
        list->timerFired(static_cast<int64_t>(message.timerId));
        return 0;
    case MessageKind::Close:
        list->close(1);
        return 0;
    case MessageKind::Command:
        if (message.key == kTakeInputCommand)
            platform::grabInputForPopup(window);
        return 0;
    case MessageKind::Destroy:
        list->popupDestroyed();
        return 0;
    default:
        return 0;
    }
}

bool ensurePopupClass() {
    if (platform::isWindowClassRegistered(kPopupClass))
        return true;
    platform::WindowClass windowClass;
    windowClass.procedure = popupProcedure;
    windowClass.doubleClicks = true;
    return platform::registerWindowClass(kPopupClass, windowClass);
}

} // namespace

marlDropdownList::marlDropdownList() = default;

marlDropdownList::~marlDropdownList() {
    m_listener = nullptr;
    stopTimers();
    if (m_popup != 0) {
        const platform::WindowHandle popup = m_popup;
        m_popup = 0;
        platform::releaseInputOfPopup(popup);
        platform::setWindowData(popup, nullptr);
        platform::destroyWindow(popup);
    }
}

int marlDropdownList::addItem(const marlString& text, const marlString& key, int sorted) {
    const auto stored = static_cast<uint32_t>(m_itemStore.size());
    Item& item = m_itemStore.emplace_back();
    item.text = text;
    item.key = key.isEmpty() ? text : key;
    m_sortKeys.push_back(sortKeyOf(text));
    auto at = m_items.end();
    if (sorted) {
        // Before the first item that sorts after it. While the items stand in order that item is
        // found by halving, and one that sorts after the last (a sorted query's next row) goes to
        // the end at once; an unsorted addition may have broken the order, and then only a scan
        // from the top finds the same place.
        if (m_itemsInOrder && !m_items.empty() && sortsAfter(m_items.back(), stored))
            at = std::upper_bound(m_items.begin(), m_items.end(), stored,
                                  [this](uint32_t a, uint32_t b) { return sortsAfter(b, a); });
        else if (!m_itemsInOrder)
            at = std::find_if(m_items.begin(), m_items.end(),
                              [&](uint32_t i) { return sortsAfter(i, stored); });
    } else if (!m_items.empty() && sortsAfter(m_items.back(), stored)) {
        m_itemsInOrder = false;
    }
    const auto index = at - m_items.begin();
    m_items.insert(at, stored);
    // The current item stays current where the insert moved it.
    if (m_current >= index)
        ++m_current;
    return static_cast<int>(index);
}

marlDropdownList::SortKey marlDropdownList::sortKeyOf(const marlString& text) {
    // Folded as compareIgnoreCase folds. A character that a byte cannot hold ends the key: one
    // above 0xFE as 0xFF, a negative one as 0, the end of the text; the rest stays 0, so that keys
    // differ only where the texts' order shows.
    SortKey key;
    const wchar_t* at = text.c_str();
    bool ended = false;
    for (int i = 0; i < 16; ++i) {
        uint64_t byte = 0;
        if (!ended) {
            wchar_t c = *at++;
            if (c >= L'A' && c <= L'Z')
                c = static_cast<wchar_t>(c + 32);
            if (c <= 0) {
                ended = true;
            } else if (c >= 0xFF) {
                byte = 0xFF;
                ended = true;
            } else {
                byte = static_cast<uint64_t>(c);
            }
        }
        uint64_t& word = i < 8 ? key.high : key.low;
        word = (word << 8) | byte;
    }
    return key;
}

bool marlDropdownList::sortsAfter(uint32_t a, uint32_t b) const {
    const SortKey& first = m_sortKeys[a];
    const SortKey& second = m_sortKeys[b];
    if (first != second)
        return first > second;
    return m_itemStore[a].text.compareIgnoreCase(m_itemStore[b].text) > 0;
}

void marlDropdownList::removeAllItems() {
    m_items.clear();
    m_itemStore.clear();
    m_sortKeys.clear();
    m_itemsInOrder = true;
    m_firstVisible = 0;
    m_lastVisible = -1;
    m_current = -1;
}

int marlDropdownList::getItemAt(int index, marlString& text, marlString& key) const {
    if (const Item* item = getItem(index)) {
        text = item->text;
        key = item->key;
        return 1;
    }
    text = marlString();
    key = marlString();
    return 0;
}

const marlDropdownList::Item* marlDropdownList::getItem(int index) const {
    if (index < 0 || index >= getItemCount())
        return nullptr;
    return &itemAt(static_cast<size_t>(index));
}

int marlDropdownList::findText(const marlString& text) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (itemAt(i).text.equalsIgnoreCase(text))
            return static_cast<int>(i);
    return -1;
}

int marlDropdownList::findKey(const marlString& key) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (itemAt(i).key.equalsIgnoreCase(key))
            return static_cast<int>(i);
    return -1;
}

void marlDropdownList::setItemText(const marlString& newText, const marlString& oldText,
                                   const marlString& key) {
    const int index = key.isEmpty() ? findText(oldText) : findKey(key);
    if (index < 0)
        return;
    itemAt(static_cast<size_t>(index)).text = newText;
    m_sortKeys[m_items[static_cast<size_t>(index)]] = sortKeyOf(newText);
    const size_t at = static_cast<size_t>(index);
    if ((at > 0 && itemAt(at - 1).text.compareIgnoreCase(newText) > 0) ||
        (at + 1 < m_items.size() && newText.compareIgnoreCase(itemAt(at + 1).text) > 0))
        m_itemsInOrder = false;
}

void marlDropdownList::setCurrent(int index) {
    if (index >= 0 && index < getItemCount())
        m_current = index;
}

int marlDropdownList::getCurrent() const {
    return m_current >= 0 && m_current < getItemCount() ? m_current : -1;
}

int marlDropdownList::selectFirst() {
    if (m_items.empty())
        return 0;
    const int old = m_current;
    m_current = 0;
    return old != m_current;
}

int marlDropdownList::selectLast() {
    if (m_items.empty())
        return 0;
    const int old = m_current;
    m_current = getItemCount() - 1;
    return old != m_current;
}

int marlDropdownList::selectNext() {
    const int count = getItemCount();
    if (count == 0)
        return 0;
    const int old = m_current;
    if (m_current < 0)
        m_current = 0;
    else if (m_current >= count - 1)
        return 0;
    else
        ++m_current;
    return old != m_current;
}

int marlDropdownList::selectPrevious() {
    const int count = getItemCount();
    if (count == 0)
        return 0;
    const int old = m_current;
    if (m_current >= count)
        m_current = count - 1;
    else if (m_current < 0)
        m_current = 0;
    else if (m_current == 0)
        return 0;
    else
        --m_current;
    return old != m_current;
}

int marlDropdownList::pageSize() const {
    return std::max(1, m_lastVisible - m_firstVisible + 1);
}

int marlDropdownList::pageUp() {
    const int count = getItemCount();
    if (count == 0)
        return 0;
    const int old = m_current;
    if (m_current < 0 || m_current >= count)
        m_current = 0;
    const int page = pageSize();
    if (m_current >= 1) {
        m_current = std::max(0, m_current - page);
        if (m_current < m_firstVisible)
            m_firstVisible = m_current;
    }
    return old != m_current;
}

int marlDropdownList::pageDown() {
    const int count = getItemCount();
    if (count == 0)
        return 0;
    const int old = m_current;
    if (m_current < 0 || m_current >= count)
        m_current = 0;
    const int page = pageSize();
    if (m_current < count - 1) {
        m_current = std::min(count - 1, m_current + page);
        if (m_current > m_lastVisible) {
            m_lastVisible = m_current;
            m_firstVisible = std::max(0, m_current - page + 1);
        }
    }
    return old != m_current;
}

int marlDropdownList::typeAhead(wchar_t c) {
    const wchar_t upper = toUpperChar(c);
    const Item* current = getItem(m_current);
    if (current && startsWithUpper(current->text, upper)) {
        // A run of one initial is walked down and not wrapped.
        const Item* next = getItem(m_current + 1);
        if (!next || !startsWithUpper(next->text, upper))
            return 0;
        ++m_current;
        return 1;
    }
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (startsWithUpper(itemAt(i).text, upper)) {
            const int old = m_current;
            m_current = static_cast<int>(i);
            return old != m_current;
        }
    }
    return 0;
}

int marlDropdownList::isOpen() const {
    return m_popup != 0 && platform::isWindow(m_popup) && platform::isWindowVisible(m_popup) ? 1 : 0;
}

void marlDropdownList::show(marlComponent* owner, int x, int y, int width, int height, int bordered) {
    marlWindow* window = owner ? owner->getOwnerWindow() : nullptr;
    if (!window || m_popup != 0)
        return;
    marlPoint point(x, y);
    window->clientToScreen(point);
    const int count = getItemCount();
    if (count < kMenuLimit) {
        if (!m_listener)
            return;
        marlPopupMenu menu;
        for (int i = 0; i < count; ++i)
            menu.addItem(itemAt(static_cast<size_t>(i)).text, i + 1, 1);
        const int chosen = menu.show(point.getX(), point.getY(), window);
        if (chosen >= 1 && chosen <= count) {
            m_current = chosen - 1;
            const Item& item = itemAt(static_cast<size_t>(m_current));
            m_listener->itemChosen(m_current, item.text, item.key);
        }
        return;
    }
    if (!ensurePopupClass())
        return;
    m_bordered = bordered;
    const platform::WindowHandle popup =
        platform::createWindow(kPopupClass, L"My Dialog", platform::WindowKind::Popup, point.getX(),
                               point.getY(), std::max(1, width), std::max(1, height), window->getHandle());
    if (popup == 0)
        return;
    m_popup = popup;
    m_pressedButton = -1;
    platform::setWindowData(popup, this);
    platform::showWindow(popup, platform::ShowCommand::Show);
    platform::grabInputForPopup(popup);
    paintPopup();
    platform::Message takeInput;
    takeInput.window = popup;
    takeInput.kind = platform::MessageKind::Command;
    takeInput.key = kTakeInputCommand;
    platform::postMessage(takeInput);
}

void marlDropdownList::stopTimers() {
    if (m_popup != 0) {
        platform::killTimer(m_popup, kUpTimer);
        platform::killTimer(m_popup, kDownTimer);
    }
}

void marlDropdownList::popupDestroyed() {
    // The owner window went and took the popup with it.
    stopTimers();
    platform::releaseInputOfPopup(m_popup);
    m_popup = 0;
    m_pressedButton = -1;
}

void marlDropdownList::close(int cancelled) {
    if (m_popup == 0)
        return;
    stopTimers();
    const platform::WindowHandle popup = m_popup;
    m_popup = 0;
    m_pressedButton = -1;
    platform::releaseInputOfPopup(popup);
    platform::setWindowData(popup, nullptr);
    platform::destroyWindow(popup);
    if (!m_listener)
        return;
    if (cancelled) {
        m_listener->dropdownCancelled();
    } else if (const Item* item = getItem(m_current)) {
        m_listener->itemChosen(m_current, item->text, item->key);
    }
}

void marlDropdownList::chooseIndex(int index) {
    if (index < 0 || index >= getItemCount())
        return;
    m_current = index;
    close(0);
}

void marlDropdownList::handleKey(int virtualKey) {
    namespace vk = platform::vk;
    const int count = getItemCount();
    const int page = m_lastVisible - m_firstVisible + 1;
    const int old = m_current;
    const int oldFirst = m_firstVisible;
    switch (virtualKey) {
    case vk::Return:
        if (getItem(m_current))
            chooseIndex(m_current);
        return;
    case vk::Up:
        if (m_current >= 1) {
            --m_current;
            if (m_current < m_firstVisible)
                m_firstVisible = m_current;
        }
        break;
    case vk::Down:
        if (m_current < count - 1) {
            m_current = m_current < 0 ? 0 : m_current + 1;
            if (m_current > m_lastVisible)
                ++m_firstVisible;
        }
        break;
    case vk::Prior:
        if (m_current >= 1 && page >= 1) {
            m_current = std::max(0, m_current - page);
            if (m_current < m_firstVisible)
                m_firstVisible = m_current;
        }
        break;
    case vk::Next:
        if (m_current < count - 1 && page >= 1) {
            m_current = std::min(count - 1, m_current + page);
            if (m_current > m_lastVisible) {
                m_lastVisible = m_current;
                m_firstVisible = std::max(0, m_current - page + 1);
            }
        }
        break;
    case vk::Home:
        if (m_current >= 1) {
            m_current = 0;
            m_firstVisible = 0;
        }
        break;
    case vk::End:
        if (m_current < count - 1) {
            m_current = count - 1;
            if (m_current > m_lastVisible && page >= 1) {
                m_lastVisible = count - 1;
                m_firstVisible = std::max(0, count - page);
            }
        }
        break;
    default:
        return;
    }
    if (old != m_current || oldFirst != m_firstVisible)
        paintPopup();
}

void marlDropdownList::mousePressedInPopup(int x, int y) {
    const int count = getItemCount();
    if (m_upButton.contains(x, y)) {
        if (m_firstVisible >= 1) {
            m_pressedButton = kUpTimer;
            platform::setTimer(m_popup, kUpTimer, kRepeatMs, nullptr);
            paintPopup();
        }
        return;
    }
    if (m_downButton.contains(x, y)) {
        if (m_lastVisible < count - 1) {
            m_pressedButton = kDownTimer;
            platform::setTimer(m_popup, kDownTimer, kRepeatMs, nullptr);
            paintPopup();
        }
        return;
    }
    if (m_thumb.contains(x, y))
        return; // the thumb cannot be dragged
    if (m_track.contains(x, y)) {
        const int changed = y < m_thumb.getY() ? pageUp() : y > m_thumb.getBottom() ? pageDown() : 0;
        if (changed)
            paintPopup();
        return;
    }
    for (int i = m_firstVisible; i <= m_lastVisible && i < count; ++i) {
        if (itemAt(static_cast<size_t>(i)).rowRect.contains(x, y)) {
            chooseIndex(i);
            return;
        }
    }
}

void marlDropdownList::mouseReleasedInPopup(int, int) {
    if (m_pressedButton == kUpTimer || m_pressedButton == kDownTimer) {
        const int held = m_pressedButton;
        platform::killTimer(m_popup, static_cast<std::uint64_t>(held));
        m_pressedButton = -1;
        handleKey(held == kUpTimer ? platform::vk::Up : platform::vk::Down);
    }
    m_pressedButton = -1;
    paintPopup();
}

void marlDropdownList::wheelInPopup(int delta) {
    const int steps = delta / 120;
    for (int i = 0; i < steps && m_popup != 0; ++i)
        handleKey(platform::vk::Up);
    for (int i = 0; i < -steps && m_popup != 0; ++i)
        handleKey(platform::vk::Down);
}

void marlDropdownList::timerFired(int64_t timerId) {
    if (timerId == kUpTimer)
        handleKey(platform::vk::Up);
    else if (timerId == kDownTimer)
        handleKey(platform::vk::Down);
}

void marlDropdownList::paintPopup() {
    if (m_popup == 0)
        return;
    platform::PixelRect client;
    if (!platform::getClientRect(m_popup, client) || client.width() <= 0 || client.height() <= 0)
        return;
    std::unique_ptr<platform::Surface> surface =
        platform::Surface::createImage(client.width(), client.height());
    if (!surface)
        return;
    platform::DrawingContext context(*surface);
    marlDrawable drawable;
    drawable.getGraphic().attachDC(&context);
    const int inset = m_bordered ? 1 : 0;
    const marlRect whole(0, 0, client.width(), client.height());
    if (inset)
        drawable.drawBorder(whole);
    paintItems(drawable, marlRect(inset, inset, client.width() - 2 * inset, client.height() - 2 * inset));
    platform::copyToWindow(m_popup, *surface, {0, 0, client.width(), client.height()});
}

void marlDropdownList::paintItems(marlDrawable& drawable, const marlRect& client) {
    drawable.setFont(marlString(L"Arial"), 9, 0, 0, 0);
    drawable.fillRectWithColor(client, marlColor(255, 255, 255));
    const marlRect area(client.getX() + 5, client.getY() + 5, client.getWidth() - 10, client.getHeight() - 7);
    const int lineHeight = std::max(1, drawable.getTextHeight(marlString(L"AAA")));
    const int rows = area.getHeight() / lineHeight;
    const int count = getItemCount();

    const int tentativeLast = std::min(m_firstVisible + rows - 1, count - 1);
    if ((m_current < 0 || m_current >= count) && m_current != -1)
        m_current = m_firstVisible;
    if (m_current != -1 && m_current < m_firstVisible)
        m_firstVisible = m_current;
    if (m_current > tentativeLast)
        m_firstVisible = std::max(0, m_current - rows + 1);
    m_lastVisible = std::min(m_firstVisible + rows - 1, count - 1);

    m_upButton = m_downButton = m_track = m_thumb = marlRect();
    int rowWidth = area.getWidth();
    if (count > 0 && (m_firstVisible > 0 || m_lastVisible < count - 1)) {
        const int bx = area.getRight() - 18;
        const int b = std::min(area.getHeight() / 2, 18);
        m_upButton = marlRect(bx, area.getY(), 18, b);
        m_downButton = marlRect(bx, area.getBottom() + 1 - b, 18, b);
        const int trackTop = m_upButton.getY() + b;
        const int trackHeight = m_downButton.getY() - trackTop;
        m_track = marlRect(bx, trackTop, 18, trackHeight);
        const int thumbHeight = std::min(trackHeight, 20);
        int thumbTop = m_firstVisible * trackHeight / count + trackTop;
        if (thumbTop + thumbHeight > trackTop + trackHeight)
            thumbTop = trackTop + trackHeight - thumbHeight;
        m_thumb = marlRect(bx, thumbTop, 18, thumbHeight);
        drawable.fillRectWithColor(m_track, marlColor(241, 241, 241));
        drawable.drawUpButton(m_upButton, m_firstVisible >= 1, m_pressedButton == kUpTimer);
        drawable.drawDownButton(m_downButton, m_lastVisible < count - 1, m_pressedButton == kDownTimer);
        if (thumbHeight > 0)
            drawable.drawButtonFrame(m_thumb, 1, marlString(), 4);
        rowWidth = bx - area.getX();
    }

    marlColor accent;
    marlColor accentText;
    getThemeAccentColor(accent);
    getThemeAccentTextColor(accentText);
    int top = area.getY();
    for (int i = m_firstVisible; i <= m_lastVisible; ++i) {
        Item& item = itemAt(static_cast<size_t>(i));
        item.rowRect = marlRect(area.getX(), top, rowWidth, lineHeight);
        if (i == m_current) {
            drawable.fillRectWithColor(item.rowRect, accent);
            drawable.setForegroundColor(accentText);
        } else {
            drawable.setForegroundColor(marlColor(0, 0, 0));
        }
        drawable.drawText(item.text, item.rowRect, AlignLeft, 1, 1);
        top += lineHeight;
    }
}
