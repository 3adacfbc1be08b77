// A control's own action and a button grid key's action: run on a real click, before the
// window's handler, and safe when the action replaces itself or the grid's buttons.
#include "ChoiceFixtures.h"
#include "marlButton.h"
#include "marlButtonGrid.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes "handler " and the event's first action text into the shared log. A plain button has no
// such text, so its line ends in a space; a grid key's line ends with its key.
class LoggingHandler : public marlActionHandler {
public:
    explicit LoggingHandler(Log& log) : m_log(log) {}
    void actionPerformed(ActionEvent& event) override {
        m_log.push_back("handler " + narrow(event.getActionText1()));
        sources.push_back(event.getSourceId());
    }
    std::vector<int64_t> sources;

private:
    // Held by reference so that handler and action lines land in one list in the order they ran.
    // The log must outlive the handler.
    Log& m_log;
};

// Counts the live copies of a closure that holds it, and says whether this copy is still alive.
struct LiveMark {
    // Starts at 1 for the original; each copy adds one and each destruction takes one away. The
    // number is shared by all copies, so a test can read it from outside the closure.
    std::shared_ptr<int> copies = std::make_shared<int>(1);
    bool alive = true;
    LiveMark() = default;
    LiveMark(const LiveMark& other) : copies(other.copies) { ++*copies; }
    // Assigning would swap the shared counter without adjusting either count.
    LiveMark& operator=(const LiveMark&) = delete;
    ~LiveMark() {
        --*copies;
        alive = false;
    }
};

struct ControlActionTest : ::testing::Test {
    // Declared before the handler, which binds to it on construction.
    Log log;
    LoggingHandler handler{log};
    ControlFrame frame;
    void clickCentre(const marlRect& cell) {
        frame.clickAt(cell.getX() + cell.getWidth() / 2, cell.getY() + cell.getHeight() / 2);
    }
};

TEST_F(ControlActionTest, AButtonsActionRunsOnAClickBeforeTheHandlerAndCanBeTakenBack) {
    marlButton button;
    button.setText(L"Pay");
    button.setActionHandler(&handler);
    int64_t seenSource = 0;
    button.setAction([&](ActionEvent& event) {
        log.push_back("action");
        seenSource = event.getSourceId();
    });
    frame.place(&button, 10, 10, 200, 40);
    frame.show();

    frame.driver().click(&button);
    EXPECT_EQ((Log{"action", "handler "}), log);
    EXPECT_EQ(button.getId(), seenSource);

    // The plain form, then none: the handler alone hears the click.
    log.clear();
    // The form without an event replaces the earlier action instead of joining it, so "action" is
    // no longer logged.
    button.setAction([&] { log.push_back("plain"); });
    frame.driver().click(&button);
    EXPECT_EQ((Log{"plain", "handler "}), log);
    log.clear();
    // An empty function takes the action off; clicking must then neither call it nor stop the
    // handler from hearing the click.
    button.setAction(std::function<void()>());
    frame.driver().click(&button);
    EXPECT_EQ((Log{"handler "}), log);
}

TEST_F(ControlActionTest, AnActionThatReplacesItselfRunsToItsEndAndTheNextClickRunsTheNewOne) {
    marlButton button;
    button.setText(L"Next");
    button.setActionHandler(&handler);
    LiveMark mark;
    // Watches the counter without sharing ownership. After the click it must read 1, for the local
    // mark alone: the copies in the stored closure and in the running one are both gone.
    std::weak_ptr<int> copies = mark.copies;
    // The mark is captured by value, so its copy lives and dies with the closure, while the button
    // and log are captured by reference.
    button.setAction([&, mark] {
        button.setAction([&] { log.push_back("second"); });
        // This closure's stored original is gone now; the running one must still be whole.
        log.push_back(mark.alive ? "first ends" : "first destroyed");
    });
    frame.place(&button, 10, 10, 200, 40);
    frame.show();

    frame.driver().click(&button);
    EXPECT_EQ((Log{"first ends", "handler "}), log);
    EXPECT_EQ(1, *copies.lock()) << "the replaced action is released";
    log.clear();
    frame.driver().click(&button);
    EXPECT_EQ((Log{"second", "handler "}), log);
}

TEST_F(ControlActionTest, AKeysActionRunsForItsKeyOnlyBeforeTheGridsActionAndTheHandler) {
    marlButtonGrid grid;
    grid.setActionHandler(&handler);
    for (const wchar_t* key : {L"10", L"20", L"30"})
        grid.addButton(marlString(L"Key ") + key, key, marlString(), marlColor(20, 60, 120),
                       marlColor(255, 255, 255));
    grid.setAction([&] { log.push_back("grid"); });
    // Setting an action reports whether the key exists. No button has key 99, so that call returns
    // false and its action never shows up in the log.
    EXPECT_TRUE(grid.setKeyAction(L"20", [&] { log.push_back("key 20"); }));
    EXPECT_FALSE(grid.setKeyAction(L"99", [&] { log.push_back("key 99"); }));
    frame.place(&grid, 10, 10, 500, 400);
    frame.show();

    // Each click logs the grid's action and then the handler. Just the second one has "key 20" in
    // front of them, which gives seven lines for three clicks.
    clickCentre(grid.getButton(0)->hitRect);
    clickCentre(grid.getButton(1)->hitRect);
    clickCentre(grid.getButton(2)->hitRect);
    EXPECT_EQ((Log{"grid", "handler 10", "key 20", "grid", "handler 20", "grid", "handler 30"}), log);
    EXPECT_EQ(std::vector<int64_t>(3, grid.getId()), handler.sources);
}

TEST_F(ControlActionTest, AKeysActionThatRemovesTheButtonsRunsToItsEndAndTheHandlerHearsTheKey) {
    marlButtonGrid grid;
    grid.setActionHandler(&handler);
    grid.addButton(L"Tables", L"1", marlString(), marlColor(20, 60, 120), marlColor(255, 255, 255));
    grid.addButton(L"Bar", L"2", marlString(), marlColor(20, 60, 120), marlColor(255, 255, 255));
    LiveMark mark;
    // The action removes the button whose click is running it. Its closure and the key text must
    // both survive that, since the handler is still told "1" afterwards.
    grid.setKeyAction(L"1", [&, mark] {
        grid.removeAllButtons();
        grid.addButton(L"Table 7", L"7", marlString(), marlColor(20, 60, 120), marlColor(255, 255, 255));
        log.push_back(mark.alive ? "rebuilt" : "destroyed");
    });
    frame.place(&grid, 10, 10, 500, 400);
    frame.show();

    clickCentre(grid.getButton(0)->hitRect);
    EXPECT_EQ((Log{"rebuilt", "handler 1"}), log);
    ASSERT_EQ(1, grid.getButtonCount());
    // The new button has no action of its own: only the handler hears it.
    log.clear();
    // The button is fetched again because the one clicked before no longer exists.
    clickCentre(grid.getButton(0)->hitRect);
    EXPECT_EQ((Log{"handler 7"}), log);
}

} // namespace
