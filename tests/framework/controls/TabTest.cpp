// The tab bar and the tabbed pane that holds it.
#include "ControlTestSupport.h"
#include "DrawingScreen.h"
#include "HeadlessWindowing.h"
#include "marlCardPanel.h"
#include "marlChangeTextMenu.h"
#include "marlStringInputHook.h"
#include "marlTabbedPane.h"
#include "marlTheme.h"

namespace {

// The expected width is measured independently of the bar, in the font the test expects there. The
// style flag differs for the selected tab, so the same caption can have two widths. An empty
// caption gives a flat 10, without the 38 added to the others.
int tabWidth(const marlString& caption, bool selected) {
    DrawingScreen screen(10, 10);
    screen.drawable().setFont(L"Arial", 10, selected ? 1 : 0, 0, 0);
    return caption.isEmpty() ? 10 : screen.drawable().getTextWidth(caption) + 38;
}

// Stands in for the rename dialog. It logs what it was asked, with the initial text in brackets so
// that an empty one shows, and then replies with answer. An empty answer acts as a cancel: it
// returns 0 and leaves text untouched.
class RenameHook : public IStringInputHook {
public:
    int askString(marlComponent*, const marlString& prompt, marlString& text, int&, const marlString& title,
                  int, int) override {
        asked.push_back(title.toUtf8() + " / " + prompt.toUtf8() + " / [" + text.toUtf8() + "]");
        if (answer.empty())
            return 0;
        text = marlString::fromUtf8(answer);
        return 1;
    }
    std::vector<std::string> asked;
    std::string answer;
};

TEST(TabBarLayoutTest, TabsAreTheirCaptionsPlus38AndTheLast31PixelsStayForTheOverflowButton) {
    for (const std::vector<const wchar_t*>& captions :
         {std::vector<const wchar_t*>{L"Hours", L"Margins", L"Polling", L"Tender"},
          std::vector<const wchar_t*>{L"Business Hours", L"Printer Margins", L"Polling Settings"},
          std::vector<const wchar_t*>{L"A", L"", L"B"}}) {
        marlTabBar bar;
        for (size_t i = 0; i < captions.size(); ++i)
            bar.addTab(captions[i], static_cast<int>(i) + 1, 0, L"");
        // With x 20 and w 300 the bar covers columns 20 to 319. Tabs may use columns up to 288,
        // 289 is the gap, and the overflow button starts at 290, which makes 31 kept columns.
        const int x = 20, y = 5, w = 300, h = 35;
        DrawingScreen screen(340, 50);
        bar.paint(&screen.drawable(), marlRect(x, y, w, h));
        EXPECT_EQ(bar.getOverflowRect().getX(), x + 270);
        int cx = x;
        int last = -1;
        // Walks the layout a second time by hand: tabs run left to right with one empty column
        // between them, and the first one whose last column would pass x + 268 ends the row. The
        // first tab is measured as selected, since a new bar selects it.
        for (size_t i = 0; i < captions.size(); ++i) {
            const int width = tabWidth(captions[i], i == 0);
            if (cx + width - 1 > x + 268)
                break;
            const marlRect& r = bar.getTabs()[i].rect;
            EXPECT_EQ(r.getX(), cx) << i;
            EXPECT_EQ(r.getWidth(), width) << i;
            EXPECT_EQ(r.getHeight(), h - 6) << i;
            last = static_cast<int>(i);
            cx += width + 1;
        }
        EXPECT_EQ(bar.getLastVisible(), last);
        // Nothing of a tab reaches into the kept columns: the gap column before ">>" is face.
        marlColor face;
        getThemeFaceColor(face);
        for (int row = y; row < y + h - 6; ++row)
            EXPECT_TRUE(screen.isColor(x + 269, row, face)) << row;
        // last is the index of the final tab that fitted, so anything below the last index means
        // that some tab is hidden.
        const bool hidden = last < static_cast<int>(captions.size()) - 1;
        // The ">>" button is drawn only when tabs are hidden.
        EXPECT_EQ(!screen.isColor(x + 285, y + 10, face), hidden);
    }
}

TEST(TabBarTest, SelectingAHiddenTabByNameScrollsItIntoView) {
    marlTabBar bar;
    EventRecorder heard;
    bar.setSelectionHandler(&heard);
    // The current count plus one gives the tabs the codes 1, 2 and 3.
    for (const wchar_t* caption : {L"Business Hours", L"Printer Margins", L"Polling Settings"})
        bar.addTab(caption, static_cast<int>(bar.getTabs().size()) + 1, 0, L"");
    DrawingScreen screen(400, 50);
    const marlRect rect(0, 0, 400, 35);
    // Painted before the visible range is read, and again after the selection, so that both
    // readings come from a bar laid out at the same width.
    bar.paint(&screen.drawable(), rect);
    ASSERT_LT(bar.getLastVisible(), 2);
    // The name is matched without regard to case, while the event carries the tab's own spelling.
    bar.selectTabByName(L"polling settings");
    bar.paint(&screen.drawable(), rect);
    EXPECT_EQ(bar.getSelectedIndex(), 2);
    EXPECT_EQ(bar.getLastVisible(), 2);
    EXPECT_GT(bar.getFirstVisible(), 0);
    ASSERT_EQ(heard.selections.size(), 1u);
    EXPECT_EQ(heard.selections[0].code, 3);
    EXPECT_EQ(heard.selections[0].source, bar.getId());
    EXPECT_EQ(heard.selections[0].text2.str(), L"Polling Settings");
    // Selecting the selected tab by name reports again; an unknown name does nothing.
    bar.selectTabByName(L"Polling Settings");
    // The count of 2 below comes from the first selection and the repeated one. This differs from
    // a click, which reports nothing on the selected tab.
    bar.selectTabByName(L"Nothing");
    EXPECT_EQ(heard.selections.size(), 2u);
}

// A pane with three tabs over three panels, with the codes 1 to 3. Tests call show first, because
// the tab rectangles that clickTab reads depend on the width given there.
struct TabbedPaneTest : ::testing::Test {
    WindowTestDriver driver;
    EventRecorder heard;
    marlTabbedPane pane;
    marlTablePanel hours;
    marlTablePanel margins;
    marlTablePanel polling;
    CellFrame cells;

    void SetUp() override {
        pane.setSelectionHandler(&heard);
        EXPECT_EQ(pane.addTab(L"Business Hours", 1, &hours, 0, L""), 0);
        EXPECT_EQ(pane.addTab(L"Printer Margins", 2, &margins, 0, L""), 1);
        EXPECT_EQ(pane.addTab(L"Polling Settings", 3, &polling, 0, L""), 2);
        // addTab returns the new tab's index. A null panel is refused with -1 and leaves no tab
        // behind, so Polling Settings stays the last one.
        EXPECT_EQ(pane.addTab(L"None", 4, nullptr, 0, L""), -1);
    }
    void show(int width) { ASSERT_TRUE(cells.show({{&pane, width, 300}})); }
    void clickTab(int index) {
        // The rectangle is looked up at the moment of the click, since tabs can move when the bar
        // scrolls or a selection changes widths.
        const marlRect& r = pane.getTabBar().getTabs()[static_cast<size_t>(index)].rect;
        driver.clickAt(&cells.frame, r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2);
    }
    // Returns the three visibilities as one list, so a single comparison proves that the right
    // panel is shown and the other two are hidden.
    std::vector<int> shown() const { return {hours.isVisible(), margins.isVisible(), polling.isVisible()}; }
};

TEST_F(TabbedPaneTest, TheTabBarTakes35RowsThenTwoStayEmptyAndTheCardsFillTheRest) {
    show(700);
    const marlTabBar& bar = pane.getTabBar();
    EXPECT_EQ(bar.getHeight(), 35);
    // The cards start 39 rows below the top of the bar: its 35 rows, a gap row, the two empty rows
    // and another gap row.
    EXPECT_EQ(pane.getCards().getY(), bar.getY() + 35 + 1 + 2 + 1);
    // The cards end one row before the end of the pane's 300 rows.
    EXPECT_EQ(pane.getCards().getY() + pane.getCards().getHeight(), pane.getY() + 300 - 1);
    EXPECT_EQ(shown(), (std::vector<int>{1, 0, 0}));
}

TEST_F(TabbedPaneTest, ClickingATabShowsItsPanelAndTellsTheOwnerOnce) {
    show(700);
    clickTab(1);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 0}));
    ASSERT_EQ(heard.selections.size(), 1u);
    EXPECT_EQ(heard.selections[0].code, 2);
    // The event names the inner tab bar as its source, not the pane, although the handler was set
    // on the pane.
    EXPECT_EQ(heard.selections[0].source, pane.getTabBar().getId());
    EXPECT_EQ(heard.selections[0].text2.str(), L"Printer Margins");
    // Moving the clock on keeps the next press from counting as the second half of a double click.
    driver.advanceClock(1000);
    clickTab(1); // the selected tab again: no event
    EXPECT_EQ(heard.selections.size(), 1u);
    // Showing a tab by name also reaches the handler, which brings the count to 2.
    pane.showTab(L"polling settings");
    EXPECT_EQ(shown(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(heard.selections.size(), 2u);
    pane.showTab(L"Nothing");
    EXPECT_EQ(shown(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(pane.getTabName(0).str(), L"Business Hours");
    // An index past the last tab yields an empty name.
    EXPECT_TRUE(pane.getTabName(7).isEmpty());
}

TEST_F(TabbedPaneTest, AHiddenTabChosenFromTheOverflowMenuMovesFirstAndShowsItsPanel) {
    // Narrow enough that the third tab does not fit, which the assertion below makes certain
    // before the menu is used.
    show(330);
    const marlTabBar& bar = pane.getTabBar();
    ASSERT_LT(bar.getLastVisible(), 2);
    const marlRect more = bar.getOverflowRect();
    // The choice has to be queued before the click, because the click is what opens the menu.
    driver.chooseNextPopupItem(3); // the third tab: index + 1
    driver.clickAt(&cells.frame, more.getX() + 10, more.getY() + 10);
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->items.back().text, L"Polling Settings");
    EXPECT_EQ(bar.getTabs()[static_cast<size_t>(bar.getFirstVisible())].name.str(), L"Polling Settings");
    EXPECT_EQ(bar.getSelectedIndex(), bar.getFirstVisible());
    EXPECT_EQ(shown(), (std::vector<int>{0, 0, 1}));
    ASSERT_EQ(heard.selections.size(), 1u);
    EXPECT_EQ(heard.selections[0].code, 3);
}

TEST_F(TabbedPaneTest, RenamingChangesTheCaptionNeverTheName) {
    show(700);
    RenameHook hook;
    // A copy, so the click point stays the same for both attempts even when the new caption
    // changes the layout.
    const marlRect r = pane.getTabBar().getTabs()[0].rect;
    auto rightClickTab = [&] {
        platform::headless::rightClick(cells.frame.getHandle(), r.getX() + 20, r.getY() + 10);
        driver.pump();
    };
    // Until the dialog registers, the rename changes nothing.
    driver.chooseNextPopupItem(marlTabBar::kRenameCommand);
    rightClickTab();
    EXPECT_EQ(pane.getTabBar().getTabs()[0].caption.str(), L"Business Hours");
    setStringInputHook(&hook);
    // The caption changes to this text, but lookups go on using the name given to addTab, so
    // showTab still finds Business Hours.
    hook.answer = "Totals";
    driver.chooseNextPopupItem(marlTabBar::kRenameCommand);
    rightClickTab();
    // The hook is a local object, so it is unregistered before the test can return.
    setStringInputHook(nullptr);
    // One entry proves that the attempt without a hook asked nothing. The empty brackets show that
    // the dialog starts blank and not with the current caption.
    EXPECT_EQ(hook.asked, (std::vector<std::string>{"Renaming Tab / Tab (New) Name: / []"}));
    EXPECT_EQ(pane.getTabBar().getTabs()[0].caption.str(), L"Totals");
    EXPECT_EQ(pane.getTabBar().getSelectedTabName().str(), L"Business Hours");
    pane.showTab(L"Business Hours");
    EXPECT_EQ(shown(), (std::vector<int>{1, 0, 0}));
}

// Records the caption it is offered and returns 1 without changing anything.
class CaptionTranslation : public IChangeTextMenuHook {
public:
    int showChangeTextMenu(marlComponent*, const marlPoint&, const marlString& text, int) override {
        texts.push_back(text.toUtf8());
        return 1;
    }
    std::vector<std::string> texts;
};

TEST_F(TabbedPaneTest, ChangeLanguageTextOffersTheTabsCaption) {
    show(700);
    CaptionTranslation hook;
    setChangeTextMenuHook(&hook);
    const marlRect r = pane.getTabBar().getTabs()[1].rect;
    driver.chooseNextPopupItem(marlTabBar::kLanguageTextCommand);
    platform::headless::rightClick(cells.frame.getHandle(), r.getX() + 20, r.getY() + 10);
    driver.pump();
    // Outside every tab the right button does nothing.
    platform::headless::rightClick(cells.frame.getHandle(), pane.getX() + 650, r.getY() + 10);
    driver.pump();
    // Unregistered ahead of the ASSERT lines, which leave the test at once on failure and would
    // otherwise keep a pointer to a dead object registered.
    setChangeTextMenuHook(nullptr);
    ASSERT_NE(driver.lastPrompt(), nullptr);
    ASSERT_EQ(driver.lastPrompt()->items.size(), 2u);
    EXPECT_EQ(driver.lastPrompt()->items[0].text, L"Rename Tab");
    EXPECT_EQ(driver.lastPrompt()->items[1].text, L"Change Language Text");
    // One text for two right clicks: the one at x 650, past the last tab, offered nothing. Neither
    // click selected a tab.
    EXPECT_EQ(hook.texts, (std::vector<std::string>{"Printer Margins"}));
    EXPECT_TRUE(heard.selections.empty());
}

// Answers 0, meaning that the panel may not be left.
class RefusingPanel : public marlTablePanel {
public:
    int canLeavePanel() override { return 0; }
};

TEST(TabbedPaneLeaveTest, AnyTabPanelThatRefusesKeepsThePane) {
    marlTabbedPane pane;
    marlTablePanel first;
    RefusingPanel second;
    pane.addTab(L"First", 1, &first, 0, L"");
    // With only a willing panel the pane agrees. Adding one that refuses must turn the answer,
    // though the first tab is still the one shown.
    EXPECT_EQ(pane.canLeavePanel(), 1);
    pane.addTab(L"Second", 2, &second, 0, L"");
    EXPECT_EQ(pane.canLeavePanel(), 0); // not the tab shown
}

TEST(TabbedPaneDisplayTest, ATabbedPaneInACardShowsItsPageWhenTheCardIsShown) {
    WindowTestDriver driver;
    marlCardPanel cards;
    marlTablePanel login;
    marlTablePanel setup;
    marlTabbedPane pane;
    marlTablePanel hours;
    marlTablePanel margins;
    // One filling column and one filling row give the pane the whole setup card.
    setup.addColumn(marlTablePanel::FILL, -1);
    setup.addRow(marlTablePanel::FILL, -1);
    setup.addComponent(&pane, 0, 0, 1, 1, -1);
    CellFrame cells;
    ASSERT_TRUE(cells.show({{&cards, 600, 400}}));
    cards.addCard(L"Login", &login);
    cards.addCard(L"Setup", &setup);
    pane.addTab(L"Business Hours", 1, &hours, 0, L"");
    pane.addTab(L"Printer Margins", 2, &margins, 0, L"");
    cards.showCard(L"Login"); // the walk hides the setup card's whole subtree
    EXPECT_FALSE(hours.isVisible());
    EXPECT_FALSE(margins.isVisible());
    cards.showCard(L"Setup");
    // Showing the card must bring back only the selected tab's page. Making the whole subtree
    // visible would reveal margins as well.
    EXPECT_TRUE(hours.isVisible());
    EXPECT_FALSE(margins.isVisible());
    // Visibility alone is not enough: the page must also have been given a size.
    EXPECT_GT(hours.getWidth(), 0);
    // A second round trip checks that hiding the card did not lose the pane's selected page.
    cards.showCard(L"Login");
    EXPECT_FALSE(hours.isVisible());
    cards.showCard(L"Setup");
    EXPECT_TRUE(hours.isVisible());
}

} // namespace
