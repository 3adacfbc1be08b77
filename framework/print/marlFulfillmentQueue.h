// The kitchen's order board: open orders as cards of lines that the cook ticks off or counts
// down; each activation is offered to a listener, which keeps or undoes it. A line's name takes the
// room left of its count, cut short with "…" and shown whole under the pointer.
#pragma once

#include "marlComponent.h"
#include "marlCutTextHint.h"
#include "marlString.h"
#include "marlValueTypes.h"

#include <vector>

marlString makeFulfillmentQueueTypeName();

struct marlFulfillmentLine {
    marlString id;
    marlString text;
    int remaining = 0;
    int isSubLine = 0;
    int done = 0;
    marlRect textBox;
    marlRect box;
};

struct marlFulfillmentItem {
    marlString id;
    marlString title;
    std::vector<marlFulfillmentLine> lines;
    int firstLine = 0;
    int lastLine = -1;
    marlRect box;
    marlRect prevBox;
    marlRect nextBox;
};

class marlFulfillmentQueueListener {
public:
    virtual ~marlFulfillmentQueueListener() = default;
    // Not 0 keeps the change, 0 undoes it. The listener may remove the line or the card itself.
    virtual int queueItemActivated(int lineNumber, marlFulfillmentItem& card, marlFulfillmentLine& line,
                                   const marlString& text, int remaining, int done) = 0;
};

class marlFulfillmentQueue : public marlComponent {
public:
    marlFulfillmentQueue();
    ~marlFulfillmentQueue() override;

    void setListener(marlFulfillmentQueueListener* listener) { m_listener = listener; }
    void setCountDownMode(int flag);
    void addItem(const marlString& id, const marlString& title);
    void addLine(const marlString& cardId, const marlString& lineId, const marlString& text, int remaining);
    void addSubLine(const marlString& cardId, const marlString& parentLineId, const marlString& text);
    void removeLine(const marlString& cardId, const marlString& lineId);
    void removeItem(const marlString& id);
    void clear();
    int getItemCount() const { return static_cast<int>(m_cards.size()); }
    int getItemAt(int n, marlString& id, marlString& title) const;
    int countMainLines(const marlString& cardId) const;
    void nextPage();

    void paint(marlDrawable* drawable, const marlRect& area) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;

    int getFirstVisibleCard() const { return m_firstVisible; }
    int getLastVisibleCard() const { return m_lastVisible; }
    const marlFulfillmentItem* cardAt(int n) const;
    const marlRect& getPrevPageBox() const { return m_prevPageBox; }
    const marlRect& getNextPageBox() const { return m_nextPageBox; }
    // The names the last paint cut short.
    const marlCutTexts& cutTexts() const { return m_cutTexts; }

private:
    marlFulfillmentItem* findCard(const marlString& id);
    void previousPage();
    void activate(int cardIndex, int lineIndex);

    std::vector<marlFulfillmentItem> m_cards;
    marlFulfillmentQueueListener* m_listener = nullptr;
    int m_rows = 2;
    int m_columns = 4;
    int m_gap = 10;
    int m_pageBarHeight = 23;
    int m_firstVisible = 0;
    int m_lastVisible = -1;
    int m_countDown = 0;
    marlRect m_prevPageBox;
    marlRect m_nextPageBox;
    marlCutTexts m_cutTexts;
};
