// The multi-option table: options and choices, ticking, typing prices, the row buttons and what
// they ask of the listener, painted on a headless surface.
#include "GridScreen.h"
#include "PrivateFontHome.h"
#include "marlMultiOptionsTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

[[maybe_unused]] testing::Environment* const fontHome =
    testing::AddGlobalTestEnvironment(new PrivateFontHome);

class Listener : public marlMultiOptionsTableListener {
public:
    int editOptionRequested(marlString& name, int& multiSelection) override {
        calls.push_back(L"edit group " + name.str());
        if (rename.isEmpty())
            return 0;
        name = rename;
        multiSelection = 1;
        return 1;
    }
    int addChoiceRequested(const marlString& name, int multiSelection) override {
        calls.push_back(L"add " + name.str() + L" " + std::to_wstring(multiSelection));
        return 1;
    }
    int canDeleteRow(const marlString& name, const marlString& id, const marlString& key) override {
        calls.push_back(L"delete " + name.str() + L" " + id.str() + L" " + key.str());
        return allowDelete;
    }
    int editChoiceRequested(marlString name, const marlString& id, const marlString&) override {
        calls.push_back(L"edit " + name.str() + L" " + id.str());
        return 1;
    }
    marlString rename;
    int allowDelete = 1;
    std::vector<std::wstring> calls;
};

int checkedOf(const marlMultiOptionsTable& table, int row) {
    return table.getRows()[row].checked;
}

class MultiOptionsTableTest : public testing::Test {
protected:
    // Rows: 0 Size, 1 Small, 2 Large, 3 Toppings, 4 Cheese, 5 Olives, 6 Onion.
    void SetUp() override {
        m_table.setTitle(L"Add-ons");
        m_table.addOption(L"Size", 0);
        m_table.addOption(L"SIZE", 1);
        m_table.addOption(L"Toppings", 1);
        m_table.addChoice(L"size", L"S", L"Small", L"1", 0, 1, L"");
        m_table.addChoice(L"Toppings", L"C", L"Cheese", L"3", 1.5, 1, L"x1");
        m_table.addChoice(L"Size", L"L", L"Large", L"2", 2, 1, L"");
        m_table.addChoice(L"Toppings", L"O", L"Olives", L"4", 0.75, 1, L"");
        m_table.addChoice(L"Toppings", L"N", L"Onion", L"5", 0.25, 0, L"");
        m_table.addChoice(L"Nothing", L"Z", L"Zed", L"9", 1, 1, L"");
        paint();
    }
    void paint() { m_table.paint(&m_screen.drawable(), marlRect(0, 0, 600, 500)); }
    void press(const marlRect& r) {
        MouseEvent event;
        event.setPosition(r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2);
        event.setClickCount(1);
        m_table.mousePressed(event);
        paint();
    }
    void pressRow(int row) {
        const marlRect& b = m_table.getRows()[row].bounds;
        press(marlRect(b.getX() + 40, b.getY(), 10, b.getHeight()));
    }
    void type(const std::wstring& text) {
        for (wchar_t c : text) {
            KeyEvent key;
            key.setKeyCode(c);
            m_table.keyTyped(key);
        }
    }
    marlString amount(int row) const { return m_table.getRows()[row].amount; }
    GridScreen m_screen{600, 500};
    marlMultiOptionsTable m_table;
    Listener m_listener;
};

TEST_F(MultiOptionsTableTest, OptionsChoicesAndCheckedRows) {
    ASSERT_EQ(m_table.getRowCount(), 7) << "one Size option, and no choice for an unknown option";
    EXPECT_EQ(m_table.countRowsWithKey(L"TOPPINGS"), 3);
    EXPECT_EQ(checkedOf(m_table, 1), 0) << "a checked choice of a single option clears the others";
    EXPECT_EQ(checkedOf(m_table, 2), 1);
    EXPECT_EQ(checkedOf(m_table, 4), 1) << "multi-selection keeps them";
    EXPECT_EQ(amount(4).str(), L"1.50");
    marlString option, key, label, id, extra;
    int kind = -1;
    int checked = -1;
    double price = 0;
    ASSERT_EQ(m_table.getRowValues(4, option, kind, key, label, id, price, checked, extra), 1);
    EXPECT_EQ(option.str(), L"Toppings");
    EXPECT_EQ(kind, 0);
    EXPECT_DOUBLE_EQ(price, 1.5);
    EXPECT_EQ(m_table.getRowValues(7, option, kind, key, label, id, price, checked, extra), 0);

    std::vector<marlCheckedChoice> rows(1);
    m_table.getCheckedRows(rows);
    ASSERT_EQ(rows.size(), 4u) << "appended to what the vector held";
    EXPECT_EQ(rows[1].optionName.str(), L"Size");
    EXPECT_EQ(rows[1].key.str(), L"L");
    EXPECT_EQ(rows[2].id.str(), L"3");
    EXPECT_EQ(rows[2].quantity, 1);
    EXPECT_EQ(rows[2].multiSelection, 1);
    EXPECT_DOUBLE_EQ(rows[2].amount, 1.5);
    EXPECT_EQ(rows[2].extra.str(), L"x1");

    m_table.setAllChecked(1);
    EXPECT_EQ(checkedOf(m_table, 1), 0) << "single-selection choices stay";
    EXPECT_EQ(checkedOf(m_table, 6), 1);
    m_table.setAllChecked(0);
    m_table.removeGroup(L"size");
    std::vector<marlCheckedChoice> none;
    m_table.getCheckedRows(none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(m_table.getRowCount(), 4);
    marlString current;
    int setting = 0;
    EXPECT_EQ(m_table.getCurrentGroup(current, setting), 1);
    EXPECT_EQ(current.str(), L"Toppings");
}

TEST_F(MultiOptionsTableTest, PressesTickChoicesAndChooseTheGroup) {
    pressRow(2);
    EXPECT_EQ(checkedOf(m_table, 2), 1) << "a checked single choice stays checked";
    pressRow(1);
    EXPECT_EQ(checkedOf(m_table, 1), 1);
    EXPECT_EQ(checkedOf(m_table, 2), 0);
    pressRow(4);
    EXPECT_EQ(checkedOf(m_table, 4), 0) << "a multi choice toggles";
    marlString current;
    int setting = 0;
    EXPECT_EQ(m_table.getCurrentGroup(current, setting), 0) << "a choice press clears the group";
    pressRow(0);
    ASSERT_EQ(m_table.getCurrentGroup(current, setting), 1);
    EXPECT_EQ(current.str(), L"Size");
    EXPECT_EQ(setting, 0);
}

TEST_F(MultiOptionsTableTest, TypingAPriceKeepsTwoDecimalsAndOnePoint) {
    m_table.setEditable(1);
    paint();
    press(m_table.getRows()[5].amountRect);
    ASSERT_EQ(m_table.getAmountRow(), 5);
    KeyEvent key;
    m_table.keyDelete(key);
    type(L"12.509");
    EXPECT_EQ(amount(5).str(), L"12.50");
    m_table.keyBackspace(key);
    type(L".a7");
    EXPECT_EQ(amount(5).str(), L"12.57");
}

TEST_F(MultiOptionsTableTest, TheAmountRowFollowsItsRowThroughDeletes) {
    m_table.setEditable(1);
    m_table.setListener(&m_listener, 1, 1);
    paint();
    press(m_table.getRows()[5].amountRect);
    ASSERT_EQ(m_table.getAmountRow(), 5);
    press(m_table.getRows()[4].deleteButton);
    ASSERT_EQ(m_listener.calls.back(), L"delete Toppings 3 C");
    EXPECT_EQ(m_table.getAmountRow(), 4) << "Olives moved up";
    KeyEvent key;
    m_table.keyDelete(key);
    type(L"9");
    EXPECT_EQ(amount(4).str(), L"9");
    EXPECT_EQ(m_table.getRows()[4].label.str(), L"Olives");
    EXPECT_EQ(amount(5).str(), L"0.25") << "Onion's price is untouched";
    press(m_table.getRows()[4].deleteButton);
    EXPECT_EQ(m_table.getAmountRow(), -1);
    type(L"1");
    EXPECT_EQ(amount(4).str(), L"0.25");
    m_listener.allowDelete = 0;
    press(m_table.getRows()[4].deleteButton);
    EXPECT_EQ(m_table.getRowCount(), 5);
    press(m_table.getRows()[4].editButton);
    EXPECT_EQ(m_listener.calls.back(), L"edit Toppings 5");
    // Heading presses: the row itself is no amount row.
    press(m_table.getRows()[0].bounds);
    EXPECT_EQ(m_table.getAmountRow(), -1);
}

TEST_F(MultiOptionsTableTest, GroupButtonsReachTheListener) {
    m_table.setEditable(1);
    m_table.setListener(&m_listener, 0, 0);
    paint();
    const marlMultiOptionsTable::Row& heading = m_table.getRows()[3];
    ASSERT_GT(heading.addButton.getWidth(), 50) << "Add Selection can be pressed";
    EXPECT_EQ(heading.addButton.getRight(), heading.editButton.getX() - 6);
    // "Edit Group" ends where the selections' buttons end, clear of the prices' column that
    // "+Price" heads.
    EXPECT_EQ(heading.editButton.getRight(), heading.amountRect.getX() - 11);
    press(heading.addButton);
    EXPECT_EQ(m_listener.calls.back(), L"add Toppings 1");
    m_listener.rename = L"Extras";
    press(m_table.getRows()[0].editButton);
    EXPECT_EQ(m_listener.calls.back(), L"edit group Size");
    marlString current;
    int setting = 0;
    ASSERT_EQ(m_table.getCurrentGroup(current, setting), 1);
    EXPECT_EQ(current.str(), L"Extras");
    EXPECT_EQ(setting, 1);
    EXPECT_EQ(m_table.countRowsWithKey(L"Extras"), 2);
    m_table.addChoice(L"Extras", L"M", L"Medium", L"6", 1, 0, L"");
    EXPECT_EQ(m_table.getRows()[3].label.str(), L"Medium");
    EXPECT_EQ(m_table.getRows()[3].multiSelection, 1);
}

TEST(MultiOptionsTableEmptyTest, AnEmptyTableShowsTitleAndAGreyOutline) {
    GridScreen screen(300, 200);
    marlMultiOptionsTable table;
    table.setTitle(L"Permissions");
    table.paint(&screen.drawable(), marlRect(0, 0, 300, 200));
    EXPECT_TRUE(screen.is(0, 150, marlColor(128, 128, 128)));
    EXPECT_TRUE(screen.is(299, 150, marlColor(128, 128, 128)));
    MouseEvent event;
    event.setPosition(100, 100);
    table.mousePressed(event);
    EXPECT_EQ(table.getRowCount(), 0);
}

} // namespace
