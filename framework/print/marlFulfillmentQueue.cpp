/*
 * Keeps a list of cards with their lines, paints those that fit a grid of four columns and two
 * rows, and turns presses, the wheel and arrow keys into scrolling or a change to one line. paint
 * works out the layout and stores it in the boxes, m_lastVisible and the shown cards' lastLine;
 * the input handlers read these, so they act on what was last painted. Changes to the list or
 * scroll positions ask for a repaint, and paint returns positions past the end to the start. A
 * press on a line's box goes to activate, which changes the line and then lets the listener undo
 * it.
 */
#include "marlFulfillmentQueue.h"

#include "marlDrawable.h"
#include "marlFont.h"
#include "marlSharedOverrides.h"

#include <algorithm>

namespace {

const marlColor kTitleBand(51, 102, 152);
const marlColor kWhite(255, 255, 255);
const marlColor kBlack(0, 0, 0);
const marlColor kGrey(128, 128, 128);
const marlColor kLink(60, 127, 177);
const marlColor kEdge(221, 221, 221);
const marlColor kBarLine(92, 92, 92);
// Between a line's name and its count or tick box.
constexpr int kNameGap = 4;

// An empty rectangle marks a box that is not on the screen, so it must never take a press.
bool hits(const marlRect& r, int x, int y) {
    return r.getWidth() > 0 && r.getHeight() > 0 && r.contains(x, y);
}

} // namespace

marlString makeFulfillmentQueueTypeName() {
    return marlString(L"marlFulfillmentQueue");
}

marlFulfillmentQueue::marlFulfillmentQueue() {
    setClassName(makeFulfillmentQueueTypeName());
}

marlFulfillmentQueue::~marlFulfillmentQueue() = default;

// Gives null for an unknown id. The pointer leads into m_cards, so it holds only until a card is
// added or removed.
marlFulfillmentItem* marlFulfillmentQueue::findCard(const marlString& id) {
    for (marlFulfillmentItem& card : m_cards)
        if (card.id.equalsIgnoreCase(id))
            return &card;
    return nullptr;
}

const marlFulfillmentItem* marlFulfillmentQueue::cardAt(int n) const {
    if (n < 0 || n >= static_cast<int>(m_cards.size()))
        return nullptr;
    return &m_cards[static_cast<size_t>(n)];
}

void marlFulfillmentQueue::setCountDownMode(int flag) {
    if (flag == m_countDown)
        return;
    m_countDown = flag;
    repaint();
}

// An id already on the board, in whatever case, keeps its card, title and lines.
void marlFulfillmentQueue::addItem(const marlString& id, const marlString& title) {
    if (!findCard(id)) {
        marlFulfillmentItem card;
        card.id = id;
        card.title = title;
        m_cards.push_back(card);
    }
    repaint();
}

void marlFulfillmentQueue::addLine(const marlString& cardId, const marlString& lineId, const marlString& text,
                                   int remaining) {
    if (marlFulfillmentItem* card = findCard(cardId)) {
        marlFulfillmentLine line;
        line.id = lineId;
        line.text = text;
        line.remaining = remaining;
        card->lines.push_back(line);
    }
    repaint();
}

// A sub-line carries its parent's id, so removeLine takes both away together. The search from the
// end finds the last line with that id, parent or sub-line, and the new one goes right behind it:
// with the parent at index 2, the first sub-line lands at 3 and the second at 4, in the order they
// were added.
void marlFulfillmentQueue::addSubLine(const marlString& cardId, const marlString& parentLineId,
                                      const marlString& text) {
    if (marlFulfillmentItem* card = findCard(cardId)) {
        for (int i = static_cast<int>(card->lines.size()) - 1; i >= 0; --i) {
            if (card->lines[static_cast<size_t>(i)].id.equalsIgnoreCase(parentLineId)) {
                marlFulfillmentLine line;
                line.id = card->lines[static_cast<size_t>(i)].id;
                line.text = text;
                line.isSubLine = 1;
                card->lines.insert(card->lines.begin() + i + 1, line);
                // Going on would meet the parent's id again and insert the text a second time.
                break;
            }
        }
    }
    repaint();
}

void marlFulfillmentQueue::removeLine(const marlString& cardId, const marlString& lineId) {
    if (marlFulfillmentItem* card = findCard(cardId))
        std::erase_if(card->lines,
                      [&](const marlFulfillmentLine& line) { return line.id.equalsIgnoreCase(lineId); });
    repaint();
}

void marlFulfillmentQueue::removeItem(const marlString& id) {
    std::erase_if(m_cards, [&](const marlFulfillmentItem& card) { return card.id.equalsIgnoreCase(id); });
    repaint();
}

// The scroll position stays as it is; the next paint resets it only if it then lies past the last
// card.
void marlFulfillmentQueue::clear() {
    m_cards.clear();
    repaint();
}

// Without a card n, id and title keep what they held.
int marlFulfillmentQueue::getItemAt(int n, marlString& id, marlString& title) const {
    const marlFulfillmentItem* card = cardAt(n);
    if (!card)
        return 0;
    id = card->id;
    title = card->title;
    return 1;
}

// An unknown card gives -1, which tells it from a card with no main lines, which gives 0.
int marlFulfillmentQueue::countMainLines(const marlString& cardId) const {
    for (const marlFulfillmentItem& card : m_cards) {
        if (card.id.equalsIgnoreCase(cardId))
            return static_cast<int>(std::count_if(card.lines.begin(), card.lines.end(),
                                                  [](const marlFulfillmentLine& l) { return !l.isSubLine; }));
    }
    return -1;
}

void marlFulfillmentQueue::paint(marlDrawable* d, const marlRect& area) {
    if (!d || !isVisible())
        return;
    d->fillFaceRect(area);
    if (area.getWidth() == 0 || area.getHeight() == 0)
        return;
    marlColor fill, ink;
    getFillColor(fill);
    getTextColor(ink);
    d->fillRectWithColor(area, fill);
    const int ax = area.getX(), ay = area.getY();
    const marlRect bar(ax, ay + area.getHeight() - m_pageBarHeight, area.getWidth(), m_pageBarHeight);
    const marlRect cards(ax, ay, area.getWidth() - 1, area.getHeight() - m_pageBarHeight);
    d->fillRectWithColor(marlRect(area.getRight(), ay, 1, cards.getHeight()), kEdge);
    d->fillRectWithColor(bar, kWhite);
    d->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    const int h = d->getTextHeight(L"Ay");
    const int count = static_cast<int>(m_cards.size());
    m_cutTexts.clear();
    // Cards may have gone since the last paint: with m_firstVisible at 4 and 4 cards left, the
    // board would start past its end.
    if (m_firstVisible < 0 || m_firstVisible >= count)
        m_firstVisible = 0;
    // Four columns have five gaps and two rows have three, so the 5 and the 3 must change along
    // with m_columns and m_rows. An area 851 wide leaves 850 for the cards, less 50 for the gaps,
    // so each is 200 wide.
    const int cardW = (cards.getWidth() - 5 * m_gap) / m_columns;
    const int cardH = (cards.getHeight() - 3 * m_gap) / m_rows;
    // Grows by one for each card drawn, so an empty board ends at -1 and loops up to it do
    // nothing.
    m_lastVisible = m_firstVisible - 1;
    // All cards lose their boxes, not just those about to be drawn, so one scrolled off the board
    // keeps no place that a press could hit.
    for (marlFulfillmentItem& card : m_cards) {
        card.box = marlRect();
        card.prevBox = marlRect();
        card.nextBox = marlRect();
    }
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            const marlRect slot(ax + 9 + c * (m_gap + cardW), ay + 9 + r * (m_gap + cardH), cardW, cardH);
            // Cards fill the grid row by row: with m_firstVisible at 4, the third slot of the
            // second row shows card 4 + 4 + 2 = 10.
            const int n = m_firstVisible + m_columns * r + c;
            if (n < count) {
                marlFulfillmentItem& card = m_cards[static_cast<size_t>(n)];
                card.box = slot;
                const int sx = slot.getX(), sy = slot.getY(), sw = slot.getWidth();
                const marlRect title(sx, sy, sw, h + 4);
                d->fillRectWithColor(title, kTitleBand);
                d->setForegroundColor(kWhite);
                d->drawText(card.title, title, AlignCentre, 1, 1);
                const marlRect caption(sx, title.getBottom() + 1, sw, h + 4);
                d->drawHeaderCell(caption);
                d->setForegroundColor(kBlack);
                d->drawText(L" Item", caption, AlignLeft, 1, 1);
                d->drawText(m_countDown ? L"Remaining Count    " : L"Fulfilled ", caption, AlignRight, 1, 1);
                // The + 1 makes the footer end on the slot's last pixel row: with h at 16 and the
                // slot ending at 199, it starts at 180 and is 20 high.
                const marlRect footer(sx, slot.getBottom() - (h + 4) + 1, sw, h + 4);
                d->drawLineWithColor(sx, title.getBottom(), sx + sw, title.getBottom(), kGrey);
                d->drawLineWithColor(sx, caption.getBottom(), sx + sw, caption.getBottom(), kGrey);
                d->drawLineWithColor(sx, footer.getY(), sx + sw, footer.getY(), kGrey);
                const int lineCount = static_cast<int>(card.lines.size());
                if (card.firstLine < 0 || card.firstLine >= lineCount)
                    card.firstLine = 0;
                card.lastLine = card.firstLine - 1;
                for (marlFulfillmentLine& line : card.lines) {
                    line.textBox = marlRect();
                    line.box = marlRect();
                }
                int y = caption.getBottom() + 2;
                d->setForegroundColor(ink);
                for (int i = card.firstLine; i < lineCount; ++i) {
                    marlFulfillmentLine& line = card.lines[static_cast<size_t>(i)];
                    const marlRect textBox(sx, y, sw, h);
                    // A line that would reach past the footer's top is left out whole. lastLine
                    // then stays short of the end, which brings up the Next link.
                    if (textBox.getBottom() > footer.getY())
                        break;
                    line.textBox = textBox;
                    d->setForegroundColor(ink);
                    // The name takes the room left of the count and the button, cut short there.
                    int nameRight = textBox.getRight();
                    // Only main lines get a button; a sub-line keeps its empty box and its name
                    // may run to the card's edge. On a card at 9 that is 200 wide the button
                    // starts at 185, so a name beside a tick box ends at 181.
                    if (!line.isSubLine) {
                        line.box = marlRect(textBox.getX() + textBox.getWidth() - 24, y, 16, h);
                        nameRight = line.box.getX() - kNameGap;
                        if (m_countDown) {
                            d->drawWrappedText(line.box, L"-", 1, 0, 0, 1, L"", 0, kWhite, kBlack, 0);
                            d->setForegroundColor(ink);
                            // The spaces hold the number off the button and count in its width: 30
                            // wide beside a button at 185, it leaves the name up to 151.
                            const marlString count = marlString::fromInt(line.remaining) + L"  ";
                            d->drawText(count, marlRect(sx, y, line.box.getX() - sx, h), AlignRight, 1, 1);
                            nameRight = line.box.getX() - d->getTextWidth(count) - kNameGap;
                        } else {
                            d->drawTickBox(line.box, 1, line.done, 0, 4, 1);
                        }
                    }
                    const int indent = d->getTextWidth(line.isSubLine ? L"     " : L" ");
                    // On a narrow card the count may need more than the row has; the name's width
                    // then stops at 0.
                    const marlRect name(sx + indent, y, std::max(0, nameRight - sx - indent), h);
                    d->drawText(m_cutTexts.fit(d, line.text, name.getWidth() - 1, name), name, AlignLeft, 1,
                                1);
                    card.lastLine = i;
                    y += h;
                }
                d->setForegroundColor(kLink);
                if (card.firstLine > 0) {
                    card.prevBox =
                        marlRect(sx + 10, footer.getY(), d->getTextWidth(L"<< Prev "), footer.getHeight());
                    d->drawText(L"<< Prev", card.prevBox, AlignLeft, 1, 1);
                }
                if (card.lastLine < lineCount - 1) {
                    const int w = d->getTextWidth(L" Next >>");
                    card.nextBox = marlRect(footer.getX() + footer.getWidth() - 10 - w, footer.getY(), w,
                                            footer.getHeight());
                    d->drawText(L"Next >>", card.nextBox, AlignRight, 1, 1);
                }
                ++m_lastVisible;
            }
            // Stands outside the test for a card, so empty slots are framed too.
            d->drawBorder(slot);
        }
    }
    m_prevPageBox = marlRect();
    m_nextPageBox = marlRect();
    d->setForegroundColor(kLink);
    if (m_firstVisible > 0) {
        m_prevPageBox = marlRect(bar.getX() + 10, bar.getY(), d->getTextWidth(L"<< Prev "), m_pageBarHeight);
        d->drawText(L"<< Prev", m_prevPageBox, AlignLeft, 1, 1);
    }
    if (m_lastVisible < count - 1) {
        const int w = d->getTextWidth(L" Next >>");
        m_nextPageBox = marlRect(bar.getX() + bar.getWidth() - 10 - w, bar.getY(), w, m_pageBarHeight);
        d->drawText(L"Next >>", m_nextPageBox, AlignRight, 1, 1);
    }
    d->drawLineWithColor(bar.getX(), bar.getY(), bar.getX() + bar.getWidth(), bar.getY(), kBarLine);
    d->drawBorder(area);
}

void marlFulfillmentQueue::previousPage() {
    if (m_firstVisible > 0) {
        m_firstVisible = std::max(0, m_firstVisible - m_columns);
        repaint();
    }
}

// Moves by one row of cards, not a whole board, so the lower row becomes the upper one. With 10
// cards, 0 to 7 show first and a step shows 4 to 9; after that paint, further calls do nothing.
void marlFulfillmentQueue::nextPage() {
    if (m_lastVisible < static_cast<int>(m_cards.size()) - 1) {
        m_firstVisible += m_columns;
        repaint();
    }
}

void marlFulfillmentQueue::mousePressed(MouseEvent& event) {
    focusComponent(this);
    // The page boxes may still be those painted before the last card was removed.
    if (m_cards.empty())
        return;
    const int x = event.getX(), y = event.getY();
    if (hits(m_prevPageBox, x, y)) {
        previousPage();
        return;
    }
    if (hits(m_nextPageBox, x, y)) {
        nextPage();
        return;
    }
    for (int n = 0; n < static_cast<int>(m_cards.size()); ++n) {
        marlFulfillmentItem& card = m_cards[static_cast<size_t>(n)];
        if (n < m_firstVisible || n > m_lastVisible || !hits(card.box, x, y))
            continue;
        if (card.lines.empty())
            return;
        if (hits(card.prevBox, x, y)) {
            if (card.firstLine >= 1) {
                --card.firstLine;
                repaint();
            }
            return;
        }
        if (hits(card.nextBox, x, y)) {
            if (card.lastLine < static_cast<int>(card.lines.size()) - 1) {
                ++card.firstLine;
                repaint();
            }
            return;
        }
        // lastLine comes from the last paint and lines may have gone since, so the size bounds the
        // loop as well.
        for (int i = std::max(card.firstLine, 0);
             i <= card.lastLine && i < static_cast<int>(card.lines.size()); ++i) {
            const marlFulfillmentLine& line = card.lines[static_cast<size_t>(i)];
            if (!line.isSubLine && hits(line.box, x, y)) {
                // The listener may remove cards or lines during this call, so card and line must
                // not be used after it.
                activate(n, i);
                return;
            }
        }
        return;
    }
}

// The indexes are not checked here and must be in range. Counting down from 2 gives 1 with done
// untouched, then 0 with done set; in the other mode each call switches done and leaves remaining
// alone.
void marlFulfillmentQueue::activate(int cardIndex, int lineIndex) {
    marlFulfillmentItem& card = m_cards[static_cast<size_t>(cardIndex)];
    marlFulfillmentLine& line = card.lines[static_cast<size_t>(lineIndex)];
    const int oldRemaining = line.remaining, oldDone = line.done;
    if (m_countDown) {
        // A line already counted down stays as it is, and the listener is not asked.
        if (line.remaining < 1)
            return;
        --line.remaining;
        if (line.remaining < 1)
            line.done = 1;
    } else {
        line.done = line.done ? 0 : 1;
    }
    repaint();
    if (!m_listener)
        return;
    // The listener may remove the line or the card: afterwards both are found again by id.
    const marlString cardId = card.id, lineId = line.id, text = line.text;
    // card and line refer into the lists and may dangle once this returns; the copies made above
    // stay valid.
    const int answer = m_listener->queueItemActivated(lineIndex, card, line, text, line.remaining, line.done);
    if (answer != 0)
        return;
    marlFulfillmentItem* again = findCard(cardId);
    if (!again)
        return;
    for (marlFulfillmentLine& other : again->lines) {
        // Sub-lines share the id but have no button, so they are passed over. The saved values are
        // put back whole, which also overrides what the listener may have written to these two
        // fields.
        if (!other.isSubLine && other.id.equalsIgnoreCase(lineId)) {
            other.remaining = oldRemaining;
            other.done = oldDone;
            break;
        }
    }
    repaint();
}

void marlFulfillmentQueue::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}

void marlFulfillmentQueue::mouseMoved(MouseEvent& event) {
    m_cutTexts.follow(getOwnerWindow(), event.getX(), event.getY());
}

// Scrolls the card under the pointer by one line per event, whatever the size of the delta, and
// stops at either end.
void marlFulfillmentQueue::mouseWheel(MouseEvent& event) {
    const int x = event.getX(), y = event.getY();
    for (int n = std::max(m_firstVisible, 0); n <= m_lastVisible && n < static_cast<int>(m_cards.size());
         ++n) {
        marlFulfillmentItem& card = m_cards[static_cast<size_t>(n)];
        if (!hits(card.box, x, y) || card.lines.empty())
            continue;
        if (event.getWheelDelta() > 0 && card.firstLine >= 1) {
            --card.firstLine;
            repaint();
        } else if (event.getWheelDelta() < 0 && card.lastLine < static_cast<int>(card.lines.size()) - 1) {
            ++card.firstLine;
            repaint();
        }
        return;
    }
}

// The arrow keys step through the rows of cards with the same limits as the page links.
void marlFulfillmentQueue::keyArrowUp(KeyEvent&) {
    previousPage();
}

void marlFulfillmentQueue::keyArrowDown(KeyEvent&) {
    nextPage();
}
