/*
 * Checks which card a card panel shows for a given name and how it asks its cards whether they may
 * be left. The fixture adds three panels as cards, and the tests compare their displayed flags,
 * listed in the order Login, Main, Admin, with the name the panel reports as current. Two tests
 * put the card panel inside another panel: one to run the display walk from above, one to get real
 * bounds from a shown frame.
 */
#include "WindowFixtures.h"
#include "marlCardPanel.h"

namespace {

std::vector<int> boundsOf(const marlComponent& c) {
    return {c.getX(), c.getY(), c.getWidth(), c.getHeight()};
}

// Gives the answer the test sets, 1 to allow leaving and 0 to refuse, and counts the questions, so
// a test can tell whether the walk got as far as this card.
class RefusingPanel : public marlTablePanel {
public:
    int canLeavePanel() override {
        ++asked;
        return answer;
    }
    int answer = 1;
    int asked = 0;
};

struct CardPanelTest : ::testing::Test {
    marlCardPanel cards;
    RefusingPanel login;
    RefusingPanel main;
    RefusingPanel admin;

    void SetUp() override {
        cards.setBounds(0, 0, 300, 200);
        // The order matters: the first card added is the one shown, and Main is asked before
        // Admin.
        cards.addCard(L"Login", &login);
        cards.addCard(L"Main", &main);
        cards.addCard(L"Admin", &admin);
    }
    std::vector<int> displayed() const {
        return {login.isDisplayed(), main.isDisplayed(), admin.isDisplayed()};
    }
};

TEST_F(CardPanelTest, TheFirstCardIsShownAndANameIsFoundWhateverItsLetterCase) {
    EXPECT_EQ(displayed(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(cards.getCurrentName().str(), L"Login");
    cards.showCard(L"main");
    EXPECT_EQ(displayed(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(cards.getCurrentName().str(), L"Main");
    // A card added twice, or none, changes nothing.
    cards.addCard(L"Again", &main);
    cards.addCard(L"None", nullptr);
    EXPECT_EQ(cards.getChildren().size(), 3u);
}

TEST_F(CardPanelTest, AnUnknownNameHidesEveryCard) {
    cards.showCard(L"Nothing");
    EXPECT_EQ(displayed(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(cards.getCurrentName().isEmpty());
}

TEST_F(CardPanelTest, AHiddenCardPanelOnlyRemembersTheName) {
    cards.setDisplayedFlag(0);
    cards.showCard(L"ADMIN");
    EXPECT_EQ(displayed(), (std::vector<int>{1, 0, 0}));
    // The name is remembered as it was added, not as it was asked for, while Login keeps its
    // displayed flag.
    EXPECT_EQ(cards.getCurrentName().str(), L"Admin");
    cards.showCard(L"Nothing");
    // While the panel is hidden an unknown name leaves the remembered one alone; when shown it
    // empties it.
    EXPECT_EQ(cards.getCurrentName().str(), L"Admin");
}

TEST_F(CardPanelTest, CanLeaveCardsAsksEveryCardShownOrNot) {
    EXPECT_EQ(cards.canLeaveCards(), 1);
    EXPECT_EQ(admin.asked, 1);
    admin.answer = 0; // not the card shown
    EXPECT_EQ(cards.canLeaveCards(), 0);
    main.answer = 0;
    admin.asked = 0;
    EXPECT_EQ(cards.canLeaveCards(), 0);
    EXPECT_EQ(admin.asked, 0); // the first refusal ends the walk
}

TEST_F(CardPanelTest, TheDisplayWalkShowsTheCurrentCardAgainAndOnlyIt) {
    marlTablePanel outer;
    outer.addColumn(marlTablePanel::FILL, -1);
    outer.addRow(marlTablePanel::FILL, -1);
    outer.addComponent(&cards, 0, 0, 1, 1, -1);
    cards.showCard(L"Main");
    outer.setDisplayed(0);
    EXPECT_EQ(displayed(), (std::vector<int>{0, 0, 0}));
    outer.setDisplayed(1);
    EXPECT_EQ(displayed(), (std::vector<int>{0, 1, 0}));
}

TEST_F(CardPanelTest, OnlyTheShownCardIsLaidOverThePanel) {
    WindowTestDriver driver;
    ScriptedFrame frame;
    frame.onCreated = [this](ScriptedFrame& f) {
        marlTablePanel* panel = f.getContentPanel();
        panel->addColumn(300, -1);
        panel->addRow(200, -1);
        panel->addComponent(&cards, 0, 0, 1, 1, -1);
    };
    ASSERT_EQ(frame.showFrame(), 1);
    cards.showCard(L"Admin");
    // The card area is the panel's bounds moved one pixel up and left.
    EXPECT_EQ(boundsOf(admin), (std::vector<int>{cards.getX() - 1, cards.getY() - 1, 300, 200}));
    // Login was the shown card until now, yet it has no area once Admin takes its place.
    EXPECT_EQ(boundsOf(login), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(boundsOf(main), (std::vector<int>{0, 0, 0, 0}));
}

} // namespace
