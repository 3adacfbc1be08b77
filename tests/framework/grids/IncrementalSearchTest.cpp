// The search dialog on a real SQLite file: what each typed character lists, the queries it
// costs, and texts with LIKE wildcards, quotes and brackets.
#include "DatabaseKinds.h"
#include "DialogTestSupport.h"
#include "SqlParameters.h"
#include "TempHome.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlIncrementalSearchDialog.h"

#include <iterator>
#include <set>

namespace {

const wchar_t* const kPeople[][2] = {
    {L"Orla", L"Byrne"}, {L"Tom", L"Orr"},     {L"Ann", L"100%"}, {L"Ann", L"1000"}, {L"Ben", L"a_b"},
    {L"Cy", L"axb"},     {L"Dee", L"O'Brien"}, {L"Eve", L"[a]b"}, {L"Fay", L"ab"},   {L"Gus", L"Smith"},
};

class IncrementalSearchTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        const std::string path = home.path("shop.db");
        database.setDatabaseType(kDatabaseKindSqlite);
        ASSERT_EQ(database.open(marlString::fromUtf8(path)), 1);
        marlApplication::getInstance().setDatabase(&database, nullptr);
        ASSERT_EQ(database.createTable(L"Customer"), 1);
        for (const wchar_t* column : {L"firstname", L"lastname", L"region"})
            ASSERT_EQ(database.addColumn(L"Customer", column, L"varchar", 80, 50, 0, 0, 0, 0, 0, L""), 1);
        uint32_t id = 0;
        ASSERT_EQ(database.RecordsetCreate(id), 1);
        ASSERT_EQ(database.RecordsetOpenEmpty(id, L"Customer"), 1);
        int n = 0;
        for (const auto& person : kPeople) {
            ASSERT_EQ(database.RecordsetAddNew(id), 1);
            database.RecordsetSetColumnValue(id, L"firstname", person[0]);
            database.RecordsetSetColumnValue(id, L"lastname", person[1]);
            database.RecordsetSetColumnValue(id, L"region", n++ % 2 ? L"N" : L"S");
            marlString uid, native;
            ASSERT_EQ(database.RecordsetUpdate(id, uid, native), 1);
        }
        database.RecordsetClose(id);
        database.setStatementObserver([this](const marlString& sql, const SqlParameters&) {
            if (sql.str().find(L"Customer") != std::wstring::npos)
                statements.push_back(sql.str());
        });
        dialog.setSource(L"Customer", L"lastname", 1);
        dialog.addSearchField(L"firstname", L"First Name");
        dialog.addSearchField(L"lastname", L"Last Name");
        dialog.addColumn(L"firstname", L"First Name", 150, 0, 1);
        dialog.addColumn(L"lastname", L"Last Name", 150, 0, 1);
        dialog.setResultColumns(L"lastname", L"marluid");
    }
    void TearDown() override {
        database.setStatementObserver(nullptr);
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
    }
    // The last names listed, in the grid's order.
    std::wstring listed() {
        std::wstring out;
        for (int64_t row = 0; row < dialog.grid.sourceGetRowCount(); ++row) {
            marlString value;
            dialog.grid.getValueByColumnName(row, L"lastname", value);
            out += (out.empty() ? L"" : L",") + value.str();
        }
        return out;
    }
    // Grid openings seen since the last call: each reads its first page once (after counting the
    // matching rows as far as the choice of how to read it needs).
    size_t openings() {
        size_t count = 0;
        for (const std::wstring& sql : statements)
            count += sql.find(L" LIMIT ") != std::wstring::npos && sql.rfind(L"SELECT count(", 0) != 0;
        statements.clear();
        return count;
    }
    void type(const std::wstring& text) {
        dialog.focusComponent(&dialog.searchField);
        driver.typeText(text);
    }

    TempHome home;
    marlDatabase database;
    std::vector<std::wstring> statements;
    marlIncrementalSearchDialog dialog;
};

TEST_F(IncrementalSearchTest, EachTypedCharacterRunsOneQueryOverEverySearchColumn) {
    run(dialog, [&] {
        EXPECT_EQ(openings(), 0u) << "nothing is listed before the first search";
        type(L"O");
        EXPECT_EQ(openings(), 1u);
        type(L"R");
        EXPECT_EQ(openings(), 1u);
        EXPECT_EQ(listed(), L"Byrne,Orr");
        // Starts with, limited to the last name.
        dialog.allFieldsBox.setChecked(0);
        dialog.fieldList.selectItemByText(L"Last Name");
        const marlRect switchBounds = dialog.matchMode.getBounds();
        driver.clickAt(&dialog, switchBounds.getX() + 5, switchBounds.getY() + switchBounds.getHeight() / 2);
        ASSERT_EQ(dialog.matchMode.getValue().str(), L"Starts with");
        EXPECT_EQ(openings(), 1u);
        EXPECT_EQ(listed(), L"Orr");
        // Clearing the text queries nothing and leaves the rows.
        dialog.focusComponent(&dialog.searchField);
        driver.pressKey(platform::vk::End);
        driver.pressKey(platform::vk::Back);
        EXPECT_EQ(openings(), 1u);
        EXPECT_EQ(listed(), L"O'Brien,Orr");
        driver.pressKey(platform::vk::Back);
        EXPECT_TRUE(dialog.searchField.getText().isEmpty());
        EXPECT_EQ(openings(), 0u);
        EXPECT_EQ(listed(), L"O'Brien,Orr");
        driver.click(&dialog.showAllButton);
        EXPECT_EQ(openings(), 1u);
        EXPECT_EQ(dialog.grid.sourceGetRowCount(), 10);
        savePng(dialog, "search");
    });
}

TEST_F(IncrementalSearchTest, WildcardsQuotesAndBracketsInTheTextMatchOnlyThemselves) {
    struct Case {
        const wchar_t* text;
        const wchar_t* listed;
    };
    const Case cases[] = {
        {L"%", L""},       {L"0%", L""},        {L"00%", L"100%"},
        {L"a_", L"a_b"},   {L"O'", L"O'Brien"}, {L"'Br", L"O'Brien"},
        {L"[a]", L"[a]b"}, {L"!", L""},         {L"' OR 1=1 --", L""},
    };
    run(dialog, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(marlString(c.text).toUtf8());
            dialog.searchField.setText(L"");
            type(c.text);
            EXPECT_EQ(listed(), c.listed);
        }
    });
}

TEST_F(IncrementalSearchTest, PausingHoldsTheSearchAndResumingRunsItOnce) {
    dialog.setFilter(L"region = 'S'");
    run(dialog, [&] {
        driver.click(&dialog.pauseBox);
        EXPECT_EQ(dialog.pauseBox.getText().str(), L"Resume Search");
        type(L"Ann");
        EXPECT_EQ(openings(), 0u);
        driver.click(&dialog.pauseBox);
        EXPECT_EQ(dialog.pauseBox.getText().str(), L"Pause Search");
        EXPECT_EQ(openings(), 1u);
        // The base filter always applies: only the southern Ann.
        EXPECT_EQ(listed(), L"100%");
        // Unchecking all fields with no field chosen still searches both columns.
        dialog.searchField.setText(L"");
        driver.click(&dialog.allFieldsBox);
        type(L"O");
        EXPECT_EQ(listed(), L"Byrne,O'Brien");
    });
}

TEST_F(IncrementalSearchTest, SelectHandsBackTheRowAndActionsCloseWithoutOne) {
    run(dialog, [&] {
        EXPECT_EQ(pressAnswered(&dialog.selectButton), L"Nothing selected | Please select an item first!");
        type(L"Smith");
        ASSERT_EQ(dialog.grid.sourceGetRowCount(), 1);
        dialog.grid.setSelectedRow(0);
        driver.click(&dialog.selectButton);
    });
    marlString first, second, action;
    EXPECT_EQ(dialog.getResult(first, second), 1);
    EXPECT_EQ(first.str(), L"Smith");
    EXPECT_FALSE(second.isEmpty());
    EXPECT_EQ(dialog.getChosenAction(action), 0);

    marlIncrementalSearchDialog picker;
    for (const wchar_t* caption : {L"New Customer", L"Re-add", L"Merge", L"Four", L"Fifth"})
        picker.addActionButton(caption, marlString(caption) + L"Key");
    picker.addActionButton(L"", L"NoCaption");
    ASSERT_EQ(picker.actionButtons.size(), 5u);
    run(picker, [&] {
        EXPECT_FALSE(picker.actionButtons[4]->button.getParent());
        driver.click(&picker.actionButtons[0]->button);
    });
    EXPECT_EQ(picker.getResult(first, second), 0);
    EXPECT_EQ(picker.getChosenAction(action), 1);
    EXPECT_EQ(action.str(), L"New CustomerKey");
}

TEST_F(IncrementalSearchTest, ReturnInTheSearchFieldTakesTheFoundRow) {
    run(dialog, [&] {
        // Nothing found: Return keeps the dialog open without a box.
        type(L"zzz");
        ASSERT_EQ(dialog.grid.sourceGetRowCount(), 0);
        driver.pressKey(platform::vk::Return);
        EXPECT_TRUE(platform::isWindowVisible(dialog.getHandle()));
        dialog.searchField.setText(L"");
        type(L"Smith");
        ASSERT_EQ(dialog.grid.sourceGetRowCount(), 1);
        driver.pressKey(platform::vk::Return);
    });
    marlString first, second;
    EXPECT_EQ(dialog.getResult(first, second), 1);
    EXPECT_EQ(first.str(), L"Smith");
}

// Past the picker's count bound the pager still counts every page from the first one, and ">|"
// lands on the last page at once.
TEST_F(IncrementalSearchTest, ThePagerCountsEveryPageAndItsLastButtonReachesTheLastPage) {
    SqlParameters none;
    ASSERT_EQ(database.executeStatement(
                  L"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                  L"INSERT INTO Customer (marluid, firstname, lastname, region, isactive, locationid) "
                  L"SELECT 'm' || i, 'F' || i, printf('Z%05d', i), 'S', c.isactive, c.locationid "
                  L"FROM n, (SELECT isactive, locationid FROM Customer LIMIT 1) c",
                  none),
              1);
    const int64_t rows = 20000 + static_cast<int64_t>(std::size(kPeople));
    // The page number and the page count, as the pager reads: "Page", current, "of", count.
    const auto pagerReads = [&] {
        const std::vector<std::string> texts = driver.drawnTexts(&dialog);
        for (size_t i = 0; i + 3 < texts.size(); ++i)
            if (texts[i] == "Page" && texts[i + 2] == "of")
                return texts[i + 1] + " of " + texts[i + 3];
        std::string all;
        for (const std::string& t : texts)
            all += t + "|";
        return all;
    };
    run(dialog, [&] {
        driver.click(&dialog.showAllButton);
        const int64_t page = dialog.grid.getPageSize();
        ASSERT_GT(page, 0);
        const std::string pages = std::to_string((rows + page - 1) / page);
        EXPECT_EQ(pagerReads(), "1 of " + pages);
        MouseEvent press;
        const marlRect last = dialog.grid.getPagingButton(3);
        press.setPosition(last.getX() + 2, last.getY() + 2);
        dialog.grid.mousePressed(press);
        EXPECT_EQ(dialog.grid.getSelectedRow(), rows - 1);
        EXPECT_EQ(pagerReads(), pages + " of " + pages);
    });
}

} // namespace
