/*
 * Runs a fulfillment queue inside a shown frame and works it with headless clicks, wheel events
 * and pointer moves. Tests fill the queue with cards and lines, lay it out through the fixture's
 * show(), then press the boxes the queue reports for itself. Each accepted press reaches the
 * listener, whose return value decides whether the new state of the line stands. The checks read
 * the queue's own cards and lines again afterwards, and the last test also captures the drawn text
 * to compare ink positions.
 */
#include "DrawingContext.h"
#include "TextOverlaps.h"
#include "WindowFixtures.h"
#include "marlFulfillmentQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class Listener : public marlFulfillmentQueueListener {
public:
    // Records the values of the call before anything else runs, so they stay readable when react
    // changes the queue. A react function, if set, supplies the return value in place of answer;
    // an empty one tests false.
    int queueItemActivated(int, marlFulfillmentItem& card, marlFulfillmentLine& line, const marlString& text,
                           int remaining, int done) override {
        ++calls;
        lastText = text;
        lastRemaining = remaining;
        lastDone = done;
        return react ? react(card, line) : answer;
    }
    int answer = 1;
    std::function<int(marlFulfillmentItem&, marlFulfillmentLine&)> react;
    int calls = 0;
    marlString lastText;
    // -1 stands for "not called yet", since 0 is a real value for both numbers.
    int lastRemaining = -1;
    int lastDone = -1;
};

class FulfillmentQueueTest : public ::testing::Test {
protected:
    WindowTestDriver driver;
    ScriptedFrame frame{L"Kitchen"};
    marlFulfillmentQueue queue;
    Listener listener;

    // Call this before reading any box, as the repaint and the pump come before the tests use the
    // layout. onCreated has to be set before showFrame(). The fixed cell of 1000 by 600 is what
    // the pixel numbers in the first test rest on. A failed ASSERT here leaves only show(), not
    // the calling test.
    void show() {
        queue.setListener(&listener);
        frame.setSize(1040, 660);
        frame.onCreated = [this](ScriptedFrame& f) {
            marlTablePanel* panel = f.getContentPanel();
            panel->addColumn(1000, -1);
            panel->addRow(600, -1);
            panel->addComponent(&queue, 0, 0, 1, 1, -1);
        };
        ASSERT_EQ(frame.showFrame(), 1);
        frame.repaint();
        driver.pump();
    }
    // Clicks the middle of the box: x 9 and width 237 give 9 + 118 = 127. Both coordinates are
    // worked out before the click, because r may refer to a line that the listener removes during
    // it.
    void press(const marlRect& r, bool twice = false) {
        const int x = r.getX() + r.getWidth() / 2, y = r.getY() + r.getHeight() / 2;
        if (twice)
            platform::headless::doubleClick(WindowTestDriver::handleOf(&queue), x, y);
        else
            platform::headless::click(WindowTestDriver::handleOf(&queue), x, y);
        driver.pump();
    }
    // Looks the line up afresh on each call, as removals shift the indexes and end the life of old
    // references. Sub-lines count in n, and the card and the line must exist.
    const marlFulfillmentLine& line(int card, int n) {
        return queue.cardAt(card)->lines[static_cast<size_t>(n)];
    }
};

TEST_F(FulfillmentQueueTest, CardsOfAThousandBySixHundredAndTheirPages) {
    for (int i = 0; i < 9; ++i)
        queue.addItem(marlString(L"O") + marlString::fromInt(i),
                      marlString(L"Order ") + marlString::fromInt(i));
    queue.addItem(L"o1", L"again"); // the id is there in another case
    EXPECT_EQ(queue.getItemCount(), 9);
    show();
    // A copy, not a reference: it is compared with card 8 after the page has changed.
    const marlRect first = queue.cardAt(0)->box;
    EXPECT_EQ(first.getWidth(), 237);
    EXPECT_EQ(first.getHeight(), 273);
    EXPECT_EQ(first.getX() - queue.getX(), 9);
    EXPECT_EQ(first.getY() - queue.getY(), 9);
    // Two rows of four cards fit, indexes 0 to 7.
    EXPECT_EQ(queue.getLastVisibleCard(), 7);
    EXPECT_EQ(queue.getPrevPageBox().getWidth(), 0);
    press(queue.getNextPageBox());
    // Paging moves on by one row here, not by a whole page: cards 4 to 7 take the first row and
    // card 8 starts the second.
    EXPECT_EQ(queue.getFirstVisibleCard(), 4);
    EXPECT_EQ(queue.getLastVisibleCard(), 8);
    EXPECT_GT(queue.getPrevPageBox().getWidth(), 0);
    EXPECT_EQ(queue.getNextPageBox().getWidth(), 0);
    EXPECT_EQ(queue.cardAt(8)->box.getX(), first.getX()); // the second row's first slot
}

TEST_F(FulfillmentQueueTest, CountingDownTickingAndUndoing) {
    queue.addItem(L"A", L"Table 1");
    queue.addLine(L"A", L"L1", L"Burger", 2);
    // The id matches L1 whatever its case, and the sub-line goes directly below its main line,
    // ahead of Fries: Burger is 0, Cheese 1, Fries 2.
    queue.addSubLine(L"A", L"l1", L"Cheese");
    queue.addLine(L"A", L"L2", L"Fries", 1);
    queue.setCountDownMode(1);
    show();
    press(line(0, 0).box);
    EXPECT_EQ(line(0, 0).remaining, 1);
    // done turns 1 only when the count reaches 0, so 2 to 1 leaves it at 0.
    EXPECT_EQ(line(0, 0).done, 0);
    press(line(0, 0).box);
    EXPECT_EQ(line(0, 0).remaining, 0);
    EXPECT_EQ(line(0, 0).done, 1);
    press(line(0, 0).box); // nothing left: no change, no call
    EXPECT_EQ(listener.calls, 2);
    press(line(0, 1).textBox); // a sub-line is not a button
    press(line(0, 2).textBox); // nor is a line's text
    EXPECT_EQ(listener.calls, 2);

    listener.answer = 0; // undone
    press(line(0, 2).box);
    // The listener is told the new count, 0, and its answer of 0 then puts the line back to 1 and
    // not done.
    EXPECT_EQ(listener.lastRemaining, 0);
    EXPECT_EQ(line(0, 2).remaining, 1);
    EXPECT_EQ(line(0, 2).done, 0);

    listener.answer = 1;
    queue.setCountDownMode(0);
    driver.pump();
    press(line(0, 2).box);
    EXPECT_EQ(line(0, 2).done, 1);
    EXPECT_EQ(listener.lastText.str(), L"Fries");

    queue.removeLine(L"a", L"L1");
    EXPECT_EQ(queue.countMainLines(L"A"), 1);
    // Removing L1 takes Cheese with it, so Fries alone is left of three lines. An unknown card
    // gives -1, which keeps it apart from a card with no main lines.
    EXPECT_EQ(queue.cardAt(0)->lines.size(), 1u);
    EXPECT_EQ(queue.countMainLines(L"none"), -1);
}

TEST_F(FulfillmentQueueTest, ADoubleClickCountsDownTwice) {
    queue.addItem(L"A", L"Table 1");
    queue.addLine(L"A", L"L1", L"Burger", 2);
    queue.setCountDownMode(1);
    show();
    press(line(0, 0).box, true);
    EXPECT_EQ(line(0, 0).remaining, 0);
    EXPECT_EQ(line(0, 0).done, 1);
}

TEST_F(FulfillmentQueueTest, AListenerThatRemovesTheLineOrTheCardAndSaysNo) {
    queue.addItem(L"A", L"Table 1");
    queue.addLine(L"A", L"L1", L"Burger", 1);
    queue.addLine(L"A", L"L2", L"Fries", 3);
    queue.addItem(L"B", L"Table 2");
    queue.addLine(L"B", L"M1", L"Soup", 1);
    queue.setCountDownMode(1);
    show();
    // The line is gone by the time the 0 asks for an undo. Fries has moved to index 0 by then, so
    // an undo by position would overwrite its 3 with Burger's old count of 1.
    listener.react = [this](marlFulfillmentItem&, marlFulfillmentLine&) {
        queue.removeLine(L"A", L"L1");
        return 0;
    };
    press(line(0, 0).box);
    ASSERT_EQ(queue.cardAt(0)->lines.size(), 1u);
    EXPECT_EQ(line(0, 0).remaining, 3); // the other line is untouched
    // The same with the whole card: after the call there is neither a line nor a card B to
    // restore.
    listener.react = [this](marlFulfillmentItem&, marlFulfillmentLine&) {
        queue.removeItem(L"B");
        return 0;
    };
    press(line(1, 0).box);
    EXPECT_EQ(queue.getItemCount(), 1);
}

TEST_F(FulfillmentQueueTest, LinesThatDoNotFitScrollInTheirCard) {
    queue.addItem(L"A", L"Table 1");
    for (int i = 0; i < 40; ++i)
        queue.addLine(L"A", marlString(L"L") + marlString::fromInt(i),
                      marlString(L"Dish ") + marlString::fromInt(i), 1);
    show();
    const marlFulfillmentItem* card = queue.cardAt(0);
    ASSERT_GT(card->nextBox.getWidth(), 0);
    EXPECT_EQ(card->prevBox.getWidth(), 0);
    press(card->nextBox);
    // One press moves the list by a single line, and so does one wheel step of 120, up for
    // positive and down for negative.
    EXPECT_EQ(queue.cardAt(0)->firstLine, 1);
    MouseEvent wheel;
    // The event goes straight to the queue, so it needs a position inside the card that is to
    // scroll.
    wheel.setPosition(card->box.getX() + 20, card->box.getY() + 60);
    wheel.setWheelDelta(120);
    queue.mouseWheel(wheel);
    EXPECT_EQ(queue.cardAt(0)->firstLine, 0);
    wheel.setWheelDelta(-120);
    queue.mouseWheel(wheel);
    EXPECT_EQ(queue.cardAt(0)->firstLine, 1);
    EXPECT_TRUE(
        driver.saveWindowPng(driver.activeWindow(), std::string(TOVI_BINARY_DIR) + "/kitchen-queue.png"));
}

// A name too long for its card takes the room left of its count and button, cut short there with
// "…", and shows whole under the pointer; a name that fits shows as it is, with no hint.
TEST_F(FulfillmentQueueTest, ALongNameEndsBeforeItsCountAndShowsWholeUnderThePointer) {
    const wchar_t* const longName = L"Professional Hair Straightener with Ceramic Plates";
    const wchar_t* const longAddOn = L"Extra heat-protection serum and a travel pouch";
    queue.addItem(L"A", L"Order 1");
    queue.addLine(L"A", L"L1", longName, 12);
    queue.addSubLine(L"A", L"L1", longAddOn);
    queue.addLine(L"A", L"L2", L"Fries", 1);
    show();
    for (int countDown : {1, 0}) {
        SCOPED_TRACE(countDown ? "counting down" : "ticking off");
        queue.setCountDownMode(countDown);
        std::vector<std::string> cut;
        // The callback holds a reference to cut, which lives for one round only, so it is taken
        // off again before the round ends.
        platform::DrawingContext::setClippedLineListener(
            [&cut](const std::string& text, int, int) { cut.push_back(text); });
        TextOverlaps overlaps;
        // Recording spans just this repaint, so the lines found belong to the current mode.
        overlaps.begin();
        frame.repaint();
        driver.pump();
        const std::vector<std::string> touching = overlaps.end();
        platform::DrawingContext::setClippedLineListener(nullptr);
        EXPECT_TRUE(cut.empty()) << cut.front();
        EXPECT_TRUE(touching.empty()) << touching.front();

        const marlFulfillmentLine& first = queue.cardAt(0)->lines[0];
        const TextOverlaps::Line* name = nullptr;
        const TextOverlaps::Line* count = nullptr;
        int cutShort = 0;
        // The loop variable hides the fixture's line() inside this loop.
        for (const TextOverlaps::Line& line : overlaps.lines()) {
            if (line.text.find("\u2026") != std::string::npos) {
                ++cutShort;
                // The add-on is cut short too, so the start of the text tells the name from it.
                if (line.text.starts_with("Professional Hair"))
                    name = &line;
            }
            if (line.text == "12  ")
                count = &line;
        }
        EXPECT_EQ(cutShort, 2) << "the long name and the long add-on";
        ASSERT_NE(name, nullptr);
        EXPECT_LT(name->ink.right, first.box.getX());
        // The count "12  " is looked for only when counting down; in the other mode the name just
        // has to end before the button.
        if (countDown) {
            ASSERT_NE(count, nullptr);
            EXPECT_LT(name->ink.right, count->ink.left);
        }

        driver.moveTo(&frame, name->ink.left + 10, (name->ink.top + name->ink.bottom) / 2);
        ASSERT_TRUE(frame.getTooltip().isShowing());
        EXPECT_EQ(frame.getTooltipText().str(), longName);
        // Index 2, because the add-on takes index 1.
        const marlFulfillmentLine& fries = queue.cardAt(0)->lines[2];
        driver.moveTo(&frame, fries.textBox.getX() + 10,
                      fries.textBox.getY() + fries.textBox.getHeight() / 2);
        EXPECT_FALSE(frame.getTooltip().isShowing());
        // Takes the pointer off the lines, so the next mode starts without one under it.
        driver.moveTo(&frame, 1, 1);
    }
}

} // namespace
