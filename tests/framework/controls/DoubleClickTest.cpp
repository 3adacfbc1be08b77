// What one double click (press, release, double click, release) raises, control by control.
#include "ControlTestSupport.h"
#include "HeadlessWindowing.h"
#include "marlButton.h"
#include "marlButtonMenu.h"
#include "marlCaptionBar.h"
#include "marlToolBar.h"

#include <functional>
#include <memory>

namespace {

// Adds all three buttons into one count, so a test learns how often a press was reported but not
// by which button.
class PressCounter : public marlCaptionBarListener {
public:
    void minimizeButtonPressed() override { ++presses; }
    void maximizeButtonPressed() override { ++presses; }
    void closeButtonPressed() override { ++presses; }
    size_t presses = 0;
};

// One control under test: what it is, where to click it once shown, and what it raised.
struct Subject {
    std::unique_ptr<marlComponent> control;
    // Fills in the click point. It is called after the control is shown, so it reads the
    // rectangles of that moment.
    std::function<void(int&, int&)> target;
    std::function<size_t()> raised;
    EventRecorder heard;
    PressCounter counter;
};

// make fills a Subject in place instead of returning one, because the handlers and lambdas it
// installs keep the Subject's address.
struct DoubleClickCase {
    const char* name;
    std::function<void(Subject&)> make;
    size_t raised;
};

class DoubleClickTest : public ::testing::TestWithParam<DoubleClickCase> {};

// Halves round down: a width of 5 at x 10 gives 12.
void centre(const marlRect& r, int& x, int& y) {
    x = r.getX() + r.getWidth() / 2;
    y = r.getY() + r.getHeight() / 2;
}

// Both button cases come through here and differ only in singlePress: 0 is expected to raise two
// actions, 1 just one.
void makeButton(Subject& s, int singlePress) {
    auto button = std::make_unique<marlButton>();
    button->setText(L"1");
    button->setSinglePress(singlePress);
    button->setActionHandler(&s.heard);
    // Taken before the move empties the unique_ptr. It stays valid as long as the Subject owns the
    // button.
    marlButton* b = button.get();
    s.target = [b](int& x, int& y) { centre(b->getBounds(), x, y); };
    s.raised = [&s] { return s.heard.actions.size(); };
    s.control = std::move(button);
}

// The frame is declared after the subject, so it is destroyed first, while the control it shows
// still exists.
TEST_P(DoubleClickTest, RaisesWhatTheControlCountsForTwoClicks) {
    WindowTestDriver driver;
    Subject subject;
    GetParam().make(subject);
    CellFrame cells;
    ASSERT_TRUE(cells.show({{subject.control.get(), 300, 200}}));
    int x = 0, y = 0;
    subject.target(x, y);
    platform::headless::doubleClick(cells.frame.getHandle(), x, y);
    // Input still queued is delivered before the count is read.
    driver.pump();
    EXPECT_EQ(subject.raised(), GetParam().raised);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Controls, DoubleClickTest,
    ::testing::Values(
        // A keypad counts a double tap on "1" as "11".
        DoubleClickCase{"PlainButton", [](Subject& s) { makeButton(s, 0); }, 2},
        // A committing button acts once.
        DoubleClickCase{"SinglePressButton", [](Subject& s) { makeButton(s, 1); }, 1},
        DoubleClickCase{"ToolBar",
                        [](Subject& s) {
                            auto bar = std::make_unique<marlToolBar>();
                            bar->addButton(L"Sale", 1001, L"", 1, 2, 0);
                            bar->setActionHandler(&s.heard);
                            marlToolBar* b = bar.get();
                            // Aims at the button's own rectangle, since the middle of the whole
                            // bar may lie beside it.
                            s.target = [b](int& x, int& y) { centre(b->getItems()[0].buttonRect, x, y); };
                            s.raised = [&s] { return s.heard.actions.size(); };
                            s.control = std::move(bar);
                        },
                        1},
        DoubleClickCase{"ButtonMenu",
                        [](Subject& s) {
                            auto menu = std::make_unique<marlButtonMenu>();
                            menu->addItem(L"Add Entry", L"1001", L"", marlColor(255, 255, 255),
                                          marlColor(0, 0, 0));
                            menu->setActionHandler(&s.heard);
                            marlButtonMenu* m = menu.get();
                            // As with the tool bar, the item's rectangle is looked up at click
                            // time, not when the menu is built.
                            s.target = [m](int& x, int& y) { centre(m->getItems()[0].bounds, x, y); };
                            s.raised = [&s] { return s.heard.actions.size(); };
                            s.control = std::move(menu);
                        },
                        1},
        // The caption bar acts on presses: a double click is two.
        DoubleClickCase{"CaptionBar",
                        [](Subject& s) {
                            auto bar = std::make_unique<marlCaptionBar>();
                            // The click goes to the minimize rectangle, so that button has to be
                            // shown.
                            bar->setMinimizeShown(1);
                            bar->setListener(&s.counter);
                            marlCaptionBar* b = bar.get();
                            s.target = [b](int& x, int& y) { centre(b->getMinimizeRect(), x, y); };
                            // This control reports to a listener instead of an action handler, so
                            // the count comes from PressCounter and heard stays unused.
                            s.raised = [&s] { return s.counter.presses; };
                            s.control = std::move(bar);
                        },
                        2}),
    [](const ::testing::TestParamInfo<DoubleClickCase>& info) { return std::string(info.param.name); });

} // namespace
