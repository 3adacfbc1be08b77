// Right clicks that offer the translation of the text under the pointer: a panel's title and a
// toolbar button's caption.
#include "HeadlessWindowing.h"
#include "WindowFixtures.h"
#include "marlChangeTextMenu.h"
#include "marlToolBar.h"

namespace {

// Takes the place of the menu and notes each offer. The two lists grow together, so entry i of one
// belongs to entry i of the other.
class RecordingChangeTextMenu : public IChangeTextMenuHook {
public:
    int showChangeTextMenu(marlComponent* owner, const marlPoint&, const marlString& text,
                           int showMenu) override {
        texts.push_back(text.toUtf8());
        owners.push_back(owner);
        EXPECT_EQ(showMenu, 1);
        return 1;
    }
    std::vector<std::string> texts;
    std::vector<marlComponent*> owners;
};

TEST(ChangeTextMenuTest, ThePanelTitleAndToolbarCaptionsOfferTheirText) {
    WindowTestDriver driver;
    RecordingChangeTextMenu hook;
    marlTablePanel titled;
    titled.setTitledBorder(L"Customer");
    marlToolBar bar;
    bar.addButton(L"Sale", 1001, L"", 1, 2, 0);
    // With an empty caption and the caption flag at 0 this button has no text to offer.
    bar.addButton(L"", 1002, L"", 0, 2, 0);
    ScriptedFrame frame;
    frame.onCreated = [&](ScriptedFrame& f) {
        marlTablePanel* panel = f.getContentPanel();
        panel->addColumn(400, -1);
        panel->addRow(200, -1);
        panel->addRow(40, -1);
        panel->addComponent(&titled, 0, 0, 1, 1, -1);
        panel->addComponent(&bar, 0, 1, 1, 1, -1);
    };
    ASSERT_EQ(frame.showFrame(), 1);
    frame.repaint();
    setChangeTextMenuHook(&hook);
    const marlRect header = titled.getHeaderRect();
    // With an empty header the click at half its height would not land on the title, and the
    // offers compared below would mean nothing.
    ASSERT_GT(header.getHeight(), 0);
    // Pumps after each click, so that its offer is in the lists before the next click is sent.
    auto rightClickAt = [&](int x, int y) {
        platform::headless::rightClick(frame.getHandle(), x, y);
        driver.pump();
    };
    rightClickAt(header.getX() + 50, header.getY() + header.getHeight() / 2);
    rightClickAt(header.getX() + 50, header.getY() + header.getHeight() + 40); // below the title
    const marlRect sale = bar.getItems()[0].buttonRect;
    const marlRect icon = bar.getItems()[1].buttonRect;
    rightClickAt(sale.getX() + 5, sale.getY() + 5);
    rightClickAt(icon.getX() + 5, icon.getY() + 5); // no caption shown
    // The hook is a local object and is taken out before it goes out of scope.
    setChangeTextMenuHook(nullptr);
    // Four clicks give two offers: the one below the title and the one on the button without a
    // caption add nothing.
    EXPECT_EQ(hook.texts, (std::vector<std::string>{"Customer", "Sale"}));
    EXPECT_EQ(hook.owners, (std::vector<marlComponent*>{&titled, &bar}));
}

} // namespace
