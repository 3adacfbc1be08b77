// The quote editor in its dialog over a real SQLite shop: totals that agree on the screen, in the
// stored quote and on its page; the product search; reloads, look-ups, void and close with and
// without changes; conversion on the real sale screen; the page written safely and opened by a
// stub viewer that records its arguments.
#include "App_QuoteDialog.h"
#include "App_SaleDialog.h"
#include "CustomerRecord.h"
#include "QuoteHeaderRecord.h"
#include "SaleFixture.h"
#include "SearchDialog.h"
#include "TestProcess.h"
#include "marlFile.h"
#include "marlIncrementalSearchDialog.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using platform::MessageBoxAnswer;

// A quote line to enter. The quantity is a text, so that "2.5" or "0" reaches the cell as a user
// would type it.
struct Line {
    const wchar_t* sku;
    const wchar_t* quantity;
};

// Drives the quote dialog from inside its own modal loop. A modal window blocks its caller, so
// whatever is to happen in it is queued with driver.whenIdle before the call that opens it; the
// same holds for the number, text and picker dialogs that a command opens. Answers to message
// boxes are queued ahead too and used up in the order they were queued. The steps work on the
// panel's fields and grids, and the results are read back from the screen, the database and the
// printed page.
class QuoteTest : public SaleTest {
protected:
    // The prices keep the sums easy to check by hand; at 0.05 the washer makes a 10% discount come
    // to half a cent.
    void SetUp() override {
        SaleTest::SetUp();
        widgetId = addProduct(L"Q-100", L"Widget", 5.00);
        addProduct(L"Q-200", L"Gadget", 3.00);
        addProduct(L"Q-300", L"Washer", 0.05);
    }
    // PATH belongs to the whole test process, so a changed one would reach the tests that follow.
    // An empty savedPath means this test never changed it.
    void TearDown() override {
        if (!savedPath.empty())
            ::setenv("PATH", savedPath.c_str(), 1);
        SaleTest::TearDown();
    }

    // Runs the dialog with the steps inside its loop; closed afterwards without a prompt.
    void run(App_QuoteDialog& dialog, std::function<void()> steps) {
        // Queued before showModal, which returns only once the dialog has closed; the references
        // held here therefore stay valid. An ASSERT that fails in the steps leaves only the steps,
        // so the closing below still runs and the test cannot hang in the loop.
        driver.whenIdle([&dialog, steps = std::move(steps)] {
            steps();
            if (!dialog.isClosed()) {
                // With the flag cleared the close asks nothing; a prompt here would have no answer
                // queued.
                dialog.panel.quoteChanged = 0;
                dialog.closeDialog();
            }
        });
        dialog.showModal(&frame);
    }
    // A line found by its SKU, added with "Add To Quote", its quantity then edited as a user does.
    void addLine(App_QuotePanel& panel, const Line& line) {
        // An old name text would narrow the search by SKU, so it is cleared first.
        panel.nameField.setText(marlString());
        panel.skuField.setText(line.sku);
        panel.searchProducts();
        // The search matches parts of a SKU and may list several products, so the row is taken by
        // its exact SKU. It stays -1 when none has it, and the ASSERT then ends this helper alone,
        // not the calling test.
        int64_t found = -1;
        for (int64_t row = 0; row < panel.resultsGrid.sourceGetRowCount(); ++row) {
            marlString sku;
            panel.resultsGrid.getValueByColumnName(row, L"Sku", sku);
            if (sku.str() == line.sku)
                found = row;
        }
        ASSERT_GE(found, 0) << narrow(marlString(line.sku));
        panel.resultsGrid.setSelectedRow(found);
        // Builds the event that the row's own button sends: the source id names the results grid,
        // the action text names the button.
        ActionEvent add;
        add.setSourceId(panel.resultsGrid.getId());
        add.setActionText1(L"AddToQuote");
        panel.resultsGrid.fireActionEvent(add);
        // A new line is expected at the end of the items, even for a SKU already quoted: three
        // washers added in turn make three rows.
        const int64_t last = panel.itemsGrid.sourceGetRowCount() - 1;
        panel.itemsGrid.setValueAt(last, L"Quantity", line.quantity);
        // The cell was set from code, so the change event is fired by hand for the panel to take
        // up the new quantity.
        ChangeEvent edited;
        edited.setSourceId(panel.itemsGrid.getId());
        panel.itemsGrid.fireDataChangeEvent(edited);
    }
    // A tap on the command key: its own action runs.
    void command(App_QuotePanel& panel, const wchar_t* name) {
        // Finds the key by its name and runs its action directly, so the command has finished when
        // this returns. Answers and dialog steps it will need must be queued before the call. An
        // unknown name, or a key without an action, fails the test.
        for (int i = 0; i < panel.commandGrid.getButtonCount(); ++i) {
            const marlButtonGrid::Button* button = panel.commandGrid.getButton(i);
            if (button->key == marlString(name)) {
                ASSERT_TRUE(button->action) << narrow(marlString(name));
                button->action();
                return;
            }
        }
        FAIL() << "no command key " << narrow(marlString(name));
    }
    // Call it before the command that asks for the number: the step waits and runs in the loop of
    // the dialog which that command opens. The value is captured by copy, because a temporary made
    // from a literal is gone by then.
    void answerNumber(const std::wstring& value) {
        driver.whenIdle([this, value] {
            auto* number = dynamic_cast<marlGetNumberDialog*>(driver.activeWindow());
            ASSERT_NE(number, nullptr);
            number->field.setText(marlString(value.c_str()));
            driver.click(&number->getOkButton());
        });
    }
    // Works as answerNumber does, for the dialog that asks for a text, such as a quote number to
    // look up.
    void answerText(const std::wstring& value) {
        driver.whenIdle([this, value] {
            auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
            ASSERT_NE(ask, nullptr);
            ask->field.setText(marlString(value.c_str()));
            driver.click(&ask->getOkButton());
        });
    }
    // Picks the quote of that number in the next quote picker; empty cancels it.
    void pickQuote(const std::string& number) {
        // Queued like answerNumber, ahead of the look-up that opens the picker. The number is the
        // NativeID that storedQuote returns, not the marluid key.
        driver.whenIdle([this, number] {
            auto* search = dynamic_cast<SearchDialog*>(driver.activeWindow());
            ASSERT_NE(search, nullptr);
            if (number.empty()) {
                driver.click(&search->cancelButton());
                return;
            }
            marlGrid& grid = search->list();
            for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
                marlString cell;
                grid.getValueByColumnName(row, L"NativeID", cell);
                if (narrow(cell) == number)
                    grid.setSelectedRow(row);
            }
            driver.click(&search->selectButton());
        });
    }
    // The text of the box that the action shows, answered; empty when none shows.
    std::wstring boxOf(MessageBoxAnswer answer, const std::function<void()>& action) {
        // Remembers how many boxes were shown before, so the text returned is that of the first
        // box the action raises; a later one is read with driver.lastPrompt(). Answers queued by
        // the caller come before this one: with Yes queued and Ok passed here, the first box gets
        // Yes and the second Ok.
        const size_t before = driver.shownPrompts().size();
        driver.answerNextMessageBox(answer);
        action();
        if (driver.shownPrompts().size() == before)
            return std::wstring();
        return driver.shownPrompts()[before].text;
    }
    // True when the action shows no box.
    bool noBox(const std::function<void()>& action) {
        // Compares the count of boxes and queues no answer, since none is expected to be used.
        const size_t before = driver.shownPrompts().size();
        action();
        return driver.shownPrompts().size() == before;
    }
    // A stored quote of the lines for the test's customer; its number.
    std::string storedQuote(App_QuotePanel& panel, const std::vector<Line>& lines) {
        // The lines are added to whatever the panel already holds, so it has to start from a new
        // quote.
        panel.setCustomer(marlString::fromUtf8(customerId));
        for (const Line& line : lines)
            addLine(panel, line);
        // The inner check looks at the result of the save, the outer one at the box the user sees.
        EXPECT_EQ(boxOf(MessageBoxAnswer::Ok, [&] { EXPECT_EQ(panel.saveQuote(), 1); }), L"Quote saved!");
        // currentQuoteKey holds the marluid after the save; the number that the user sees and
        // types is the NativeID, so it is looked up.
        return queryValue("SELECT NativeID FROM QuoteHeader WHERE marluid = '" +
                          narrow(panel.currentQuoteKey) + "'");
    }
    // A stub viewer first on PATH that records its arguments, one a line after their count.
    std::string stubViewer() {
        const std::string bin = m_home.path("bin");
        const std::string record = m_home.path("viewer.txt");
        EXPECT_TRUE(TempHome::makeFolders(bin));
        // The arguments go to a ".part" file that is then renamed, so waitForFile, which looks
        // only for the final name, cannot read a half-written record.
        EXPECT_TRUE(TempHome::writeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" +
                                                               record + ".part' && mv '" + record +
                                                               ".part' '" + record + "'\n"));
        std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
        // Builds on the PATH from before the test when one is already saved, so that a second call
        // does not put the stub's folder in front twice.
        const char* old = std::getenv("PATH");
        setPath(bin + ":" + (savedPath.empty() ? std::string(old ? old : "/usr/bin:/bin") : savedPath));
        return record;
    }
    void setPath(const std::string& path) {
        // Only the first call saves the PATH. A later one, such as the switch from the stub's
        // folder to one without a viewer, would otherwise save the stub's PATH as the one to
        // restore.
        if (savedPath.empty()) {
            const char* old = std::getenv("PATH");
            savedPath = old ? old : "/usr/bin:/bin";
        }
        ::setenv("PATH", path.c_str(), 1);
    }
    // What the started program wrote, within a bound that a loaded machine keeps.
    static std::string waitForFile(const std::string& path) {
        // The viewer runs on its own, so its record is polled for: 3000 waits of 10 ms make the 30
        // s of the message, and the loop ends as soon as the file is there.
        for (int i = 0; i < 3000 && !TempHome::fileExists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(TempHome::fileExists(path)) << "the started program wrote no " << path << " within 30 s";
        return TempHome::readFile(path);
    }
    // The name is fixed, so each print replaces the page before it; a test has to read its page
    // before it prints again.
    static std::string pagePath() { return narrow(marlFile::getTempFolder()) + "QUOTE.html"; }
    // Each table cell of the page as a browser reads it.
    std::vector<std::string> pageCells() {
        const std::string script = m_home.path("cells.py");
        // An HTML parser turns entities back into characters, so a cell written as "&lt;M8&gt;"
        // comes out as "<M8>". Text can arrive in several pieces and is collected until the cell
        // ends. Each cell is closed by a NUL, because its text may hold line breaks, and
        // "utf-8-sig" drops the byte order mark.
        EXPECT_TRUE(TempHome::writeFile(script, "import sys\n"
                                                "from html.parser import HTMLParser\n"
                                                "class P(HTMLParser):\n"
                                                "    def __init__(self):\n"
                                                "        super().__init__()\n"
                                                "        self.text = None\n"
                                                "    def handle_starttag(self, tag, attrs):\n"
                                                "        if tag == 'td': self.text = ''\n"
                                                "    def handle_endtag(self, tag):\n"
                                                "        if tag == 'td' and self.text is not None:\n"
                                                "            sys.stdout.write(self.text + '\\0')\n"
                                                "            self.text = None\n"
                                                "    def handle_data(self, data):\n"
                                                "        if self.text is not None: self.text += data\n"
                                                "p = P()\n"
                                                "p.feed(open(sys.argv[1], encoding='utf-8-sig').read())\n"));
        const std::string out = m_home.path("cells.txt");
        EXPECT_EQ(testsupport::runProgram({"/usr/bin/python3", script, pagePath()}, "", out), 0);
        std::vector<std::string> cells;
        const std::string all = TempHome::readFile(out);
        // Takes the text up to each NUL: "a", NUL, "b", NUL gives the cells "a" and "b". An empty
        // cell is kept as an empty text, which leaves labels and values next to each other.
        for (size_t start = 0, end; (end = all.find('\0', start)) != std::string::npos; start = end + 1)
            cells.push_back(all.substr(start, end - start));
        return cells;
    }
    static std::string after(const std::vector<std::string>& cells, const std::string& label) {
        auto it = std::find(cells.begin(), cells.end(), label);
        return it == cells.end() || it + 1 == cells.end() ? "<none>" : *(it + 1);
    }
    static std::vector<std::string> cells(marlGrid& grid, const wchar_t* column) {
        std::vector<std::string> out;
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString value;
            grid.getValueByColumnName(row, column, value);
            out.push_back(narrow(value));
        }
        return out;
    }

    std::string widgetId;
    // The PATH from before the first setPath, put back by TearDown; empty while PATH is untouched.
    std::string savedPath;
};

TEST_F(QuoteTest, TheTotalsAgreeInTheEditorTheStoredQuoteAndItsPage) {
    // The amounts are texts as the screen shows them, so the rounding and the two decimals are
    // compared along with the value.
    struct Case {
        std::vector<Line> lines;
        const wchar_t* discount;
        const wchar_t* surcharge;
        std::vector<std::string> itemTotals;
        std::string discountLabel, subtotal, discountAmount, surchargeAmount, total;
    };
    // The first case by hand: 2 x 5.00 + 1 x 3.00 = 13.00, less 10% (1.00 + 0.30 = 1.30), plus
    // 2.00 makes 13.70; the surcharge itself is not discounted. In the second, 10% of 0.05 is half
    // a cent, rounded up to 0.01 on each line, so 0.03 comes off; 10% of the sum 0.15 would round
    // to 0.02 and leave 0.13.
    const Case cases[] = {
        {{{L"Q-100", L"2"}, {L"Q-200", L"1"}},
         L"10.0",
         L"2.00",
         {"10.00", "3.00"},
         "10.0%",
         "13.00",
         "1.30",
         "2.00",
         "13.70"},
        // Each line's discount is its own cent: three half cents make three cents, not two.
        {{{L"Q-300", L"1"}, {L"Q-300", L"1"}, {L"Q-300", L"1"}},
         L"10.0",
         L"0",
         {"0.05", "0.05", "0.05"},
         "10.0%",
         "0.15",
         "0.03",
         "0.00",
         "0.12"},
        // A fractional and a zero quantity: the zero line adds nothing, not even a discount.
        {{{L"Q-100", L"2.5"}, {L"Q-200", L"0"}},
         L"0",
         L"0",
         {"12.50", "0.00"},
         "0.0%",
         "12.50",
         "0.00",
         "0.00",
         "12.50"},
    };
    const std::string viewer = stubViewer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        App_QuoteDialog dialog;
        App_QuotePanel& panel = dialog.panel;
        run(dialog, [&] {
            panel.setCustomer(marlString::fromUtf8(customerId));
            for (const Line& line : c.lines)
                addLine(panel, line);
            // The answer is queued first, because the command opens the number dialog and does not
            // return until it is closed.
            answerNumber(c.discount);
            command(panel, L"SetDiscount");
            answerNumber(c.surcharge);
            command(panel, L"SetSurcharge");
            EXPECT_EQ(cells(panel.itemsGrid, L"ItemTotal"), c.itemTotals);
            EXPECT_EQ(narrow(panel.discountValue.getText()), c.discountLabel);
            EXPECT_EQ(narrow(panel.subtotalValue.getText()), c.subtotal);
            EXPECT_EQ(narrow(panel.discountTotalValue.getText()), c.discountAmount);
            EXPECT_EQ(narrow(panel.surchargeTotalValue.getText()), c.surchargeAmount);
            EXPECT_EQ(narrow(panel.totalValue.getText()), c.total);
            EXPECT_EQ(panel.quoteChanged, 1);
            EXPECT_EQ(boxOf(MessageBoxAnswer::Ok, [&] { driver.click(&dialog.saveButton); }),
                      L"Quote saved!");
            EXPECT_EQ(narrow(dialog.savedQuoteId), narrow(panel.currentQuoteKey));
            // The reload shows the same figures.
            EXPECT_EQ(narrow(panel.totalValue.getText()), c.total);
            // The record of the case before would satisfy waitForFile at once, before this case's
            // viewer had run; its content would be the same, so the mistake would not show.
            std::filesystem::remove(viewer);
            driver.click(&dialog.printButton);
        });
        // The quotes of earlier cases are still stored, so this one is found by its key.
        const std::string uid = narrow(dialog.savedQuoteId);
        // SQLite formats the stored numbers with two decimals, so they can be compared with the
        // texts from the screen.
        EXPECT_EQ(queryValue("SELECT printf('%.2f|%.2f', DiscountAmount, QuoteTotal) FROM QuoteHeader WHERE "
                             "marluid = '" +
                             uid + "'"),
                  c.discountAmount + "|" + c.total);
        // The count of 1 shows that the page's path reached the viewer as a single argument.
        EXPECT_EQ(waitForFile(viewer), "1\n" + pagePath() + "\n");
        const std::vector<std::string> page = pageCells();
        EXPECT_EQ(after(page, "Subtotal:"), c.subtotal);
        EXPECT_EQ(after(page, "Discount Amount:"), c.discountAmount);
        EXPECT_EQ(after(page, "Total:"), c.total);
        // A surcharge of zero gets no row on the page, whereas the editor shows it as 0.00.
        EXPECT_EQ(after(page, "Surcharge Amount:"),
                  c.surchargeAmount == "0.00" ? "<none>" : c.surchargeAmount);
    }
}

TEST_F(QuoteTest, AQuantityTypedIntoItsCellRecomputesTheTotalsAndMarksTheQuoteChanged) {
    App_QuoteDialog dialog;
    App_QuotePanel& panel = dialog.panel;
    run(dialog, [&] {
        addLine(panel, {L"Q-100", L"1"});
        // Adding the line marked the quote as changed; cleared here, the flag can only be set
        // again by the keys below.
        panel.quoteChanged = 0;
        // Lets the dialog work off what is pending before the grid is asked where its cells lie.
        driver.pump();
        const int quantityColumn = panel.itemsGrid.findColumn(L"Quantity");
        bool clicked = false;
        // The cell is clicked twice, and each pass asks for the hits anew. The break right after
        // the click matters: the click may change the hits, so the loop must not walk on through
        // them.
        for (int pass = 0; pass < 2; ++pass)
            for (const marlGrid::CellHit& hit : panel.itemsGrid.getCellHits())
                if (hit.row == 0 && hit.column == quantityColumn) {
                    driver.clickAt(&dialog, hit.rect.getX() + hit.rect.getWidth() / 2,
                                   hit.rect.getY() + hit.rect.getHeight() / 2);
                    clicked = true;
                    break;
                }
        // Without the click the keys below would not go to the quantity cell.
        ASSERT_TRUE(clicked);
        // The "1" replaced by "2.5", key by key; each key recomputes.
        driver.pressKey(0x23); // End
        driver.pressKey(0x08); // Backspace
        EXPECT_EQ(panel.quoteChanged, 1);
        // An emptied quantity counts as zero, so the total falls from 5.00 to 0.00 while the user
        // is still typing.
        EXPECT_EQ(narrow(panel.totalValue.getText()), "0.00");
        driver.typeText(L"2.5");
        EXPECT_EQ(cells(panel.itemsGrid, L"Quantity"), std::vector<std::string>{"2.5"});
        EXPECT_EQ(cells(panel.itemsGrid, L"ItemTotal"), std::vector<std::string>{"12.50"});
        EXPECT_EQ(narrow(panel.totalValue.getText()), "12.50");
        // A letter and a second point are refused by the cell.
        driver.typeText(L"x.");
        EXPECT_EQ(cells(panel.itemsGrid, L"Quantity"), std::vector<std::string>{"2.5"});
    });
}

TEST_F(QuoteTest, TheSearchListsActiveProductsOfThisLocationMatchingTheTypedTextsLiterally) {
    // Each product that should be found has a near miss beside it: 500ff for "50%", axb for "a_b".
    // Q-150 is inactive and Q-160 belongs to location 2, so a search for "Q-1" must leave out
    // both.
    execute("INSERT INTO Product (marluid, Name, Sku, Price, locationid, isactive) VALUES "
            "('p1', 'Half off', '50%off', 1, '1', 'Y'), ('p2', 'Fifty', '500ff', 1, '1', 'Y'), "
            "('p3', 'Under', 'a_b', 1, '1', 'Y'), ('p4', 'Other', 'axb', 1, '1', 'Y'), "
            "('p5', 'O''Brien kit', 'K1', 2, '1', 'Y'), ('p6', 'Old widget', 'Q-150', 1, '1', 'N'), "
            "('p7', 'Far widget', 'Q-160', 1, '2', 'Y')");
    App_QuoteDialog dialog;
    App_QuotePanel& panel = dialog.panel;
    run(dialog, [&] {
        struct Case {
            const wchar_t* sku;
            const wchar_t* name;
            std::vector<std::string> listed;
        };
        const Case cases[] = {
            {L"Q-1", L"", {"Q-100"}}, // not the deactivated one, nor the other store's
            {L"50%", L"", {"50%off"}},   {L"a_b", L"", {"a_b"}},    {L"", L"O'Brien", {"K1"}},
            {L"Q-", L"adge", {"Q-200"}}, {L"' OR '1'='1", L"", {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(narrow(marlString(c.sku)) + "/" + narrow(marlString(c.name)));
            // Both fields are set before the typing starts, so the search on the last key sees
            // this case's name and nothing left over from the case before.
            panel.skuField.setText(marlString());
            panel.nameField.setText(c.name);
            // Typed key by key into the SKU field: every keystroke searches.
            driver.click(&panel.skuField);
            driver.typeText(c.sku);
            // An empty SKU sends no key and so starts no search; it is then called directly.
            if (*c.sku == 0)
                panel.searchProducts();
            std::vector<std::string> listed = cells(panel.resultsGrid, L"Sku");
            std::sort(listed.begin(), listed.end());
            EXPECT_EQ(listed, c.listed);
        }
        // Blanks search nothing: the results stay.
        panel.skuField.setText(marlString());
        driver.click(&panel.nameField);
        driver.typeText(L"   ");
        // The last case left the list empty, so a row here could only come from a search for the
        // blanks.
        EXPECT_EQ(cells(panel.resultsGrid, L"Sku"), std::vector<std::string>{});
        panel.nameField.setText(marlString());
        driver.click(&panel.skuField);
        driver.typeText(L"Q-10");
        driver.click(&panel.nameField);
        driver.typeText(L"  ");
        // The same with a row on show: blanks in the name field neither clear the list nor narrow
        // it.
        EXPECT_EQ(cells(panel.resultsGrid, L"Sku"), std::vector<std::string>{"Q-100"});
        // Exactly 1000 matches fill the list quietly; one more warns and still shows 1000.
        execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                "INSERT INTO Product (marluid, Name, Sku, Price, locationid, isactive) "
                "SELECT 'bulk' || i, 'Bulk ' || i, 'BULK' || i, 1, '1', 'Y' FROM n");
        panel.nameField.setText(marlString());
        panel.skuField.setText(L"BULK");
        // Each of the 1000 generated SKUs starts with BULK, so the list is exactly full and
        // nothing was cut off: no warning is due.
        EXPECT_TRUE(noBox([&] { panel.searchProducts(); }));
        EXPECT_EQ(panel.resultsGrid.sourceGetRowCount(), 1000);
        execute("INSERT INTO Product (marluid, Name, Sku, Price, locationid, isactive) VALUES "
                "('bulk1001', 'Bulk 1001', 'BULK1001', 1, '1', 'Y')");
        // Now 1001 products match. The search has to notice the extra one to warn, yet list no
        // more than 1000.
        EXPECT_EQ(boxOf(MessageBoxAnswer::Ok, [&] { panel.searchProducts(); }),
                  L"Results exceeded 1000 matches, displaying only 1000 results");
        EXPECT_EQ(panel.resultsGrid.sourceGetRowCount(), 1000);
    });
}

TEST_F(QuoteTest, AReloadShowsTheExactQuantitySoTheNextSaveKeepsIt) {
    App_QuoteDialog dialog;
    App_QuotePanel& panel = dialog.panel;
    run(dialog, [&] {
        // Saving loads the quote back from the database, so what the grid shows afterwards is what
        // the next save writes. A 2.5 shown as 3 would be stored as 3 by that save.
        const std::string number = storedQuote(panel, {{L"Q-100", L"2.5"}, {L"Q-200", L"3"}});
        EXPECT_EQ(narrow(panel.titleLabel.getText()), "Quote " + number);
        // In the order entered, the quantity exact; a second save keeps both.
        EXPECT_EQ(cells(panel.itemsGrid, L"Sku"), (std::vector<std::string>{"Q-100", "Q-200"}));
        // Each quantity is shown with just the decimals it needs: 2.5 is not rounded, and 3 gets
        // no ".0".
        EXPECT_EQ(cells(panel.itemsGrid, L"Quantity"), (std::vector<std::string>{"2.5", "3"}));
        EXPECT_EQ(panel.quoteChanged, 0);
        EXPECT_EQ(boxOf(MessageBoxAnswer::Ok, [&] { panel.saveQuote(); }), L"Quote saved!");
        EXPECT_EQ(cells(panel.itemsGrid, L"Sku"), (std::vector<std::string>{"Q-100", "Q-200"}));
    });
    // Exactly two rows also show that the second save replaced the stored lines instead of adding
    // them again.
    EXPECT_EQ(query("SELECT Sku, QuoteQuantity FROM QuoteDetail ORDER BY Sku"),
              (std::vector<std::vector<std::string>>{{"Q-100", "2.5"}, {"Q-200", "3"}}));
}

TEST_F(QuoteTest, LookUpsAskToSaveAfterTheChoiceAndCancelKeepsTheEditor) {
    App_QuoteDialog dialog;
    App_QuotePanel& panel = dialog.panel;
    run(dialog, [&] {
        const std::string first = storedQuote(panel, {{L"Q-100", L"1"}});
        command(panel, L"NewQuote");
        addLine(panel, {L"Q-200", L"4"});
        ASSERT_EQ(panel.quoteChanged, 1);
        // A cancelled picker asks nothing.
        pickQuote("");
        command(panel, L"LookupQuote");
        // The picker's choice, then the prompt: Cancel keeps the unsaved line.
        pickQuote(first);
        // The picker opens first and the prompt follows, both within the one command; the picker's
        // steps were queued above, and the answer to the prompt is queued by boxOf.
        EXPECT_EQ(boxOf(MessageBoxAnswer::Cancel, [&] { command(panel, L"LookupQuote"); }),
                  L"Save changes to the current quote?");
        EXPECT_EQ(cells(panel.itemsGrid, L"Sku"), std::vector<std::string>{"Q-200"});
        EXPECT_EQ(narrow(panel.titleLabel.getText()), "New Quote");
        // By number: Cancel keeps it too; No drops it and loads the quote.
        answerText(marlString::fromUtf8(first).str());
        EXPECT_EQ(boxOf(MessageBoxAnswer::Cancel, [&] { command(panel, L"LookupQuoteByNumber"); }),
                  L"Save changes to the current quote?");
        EXPECT_EQ(cells(panel.itemsGrid, L"Sku"), std::vector<std::string>{"Q-200"});
        answerText(marlString::fromUtf8(first).str());
        EXPECT_EQ(boxOf(MessageBoxAnswer::No, [&] { command(panel, L"LookupQuoteByNumber"); }),
                  L"Save changes to the current quote?");
        EXPECT_EQ(cells(panel.itemsGrid, L"Sku"), std::vector<std::string>{"Q-100"});
        EXPECT_EQ(narrow(panel.titleLabel.getText()), "Quote " + first);
        // Unchanged now: the picker loads at once; an unknown number leaves the editor.
        command(panel, L"NewQuote");
        pickQuote(first);
        EXPECT_TRUE(noBox([&] { command(panel, L"LookupQuote"); }));
        EXPECT_EQ(narrow(panel.titleLabel.getText()), "Quote " + first);
        answerText(L"9999");
        EXPECT_EQ(boxOf(MessageBoxAnswer::Ok, [&] { command(panel, L"LookupQuoteByNumber"); }),
                  L"No match found for the quote number you entered");
        EXPECT_EQ(narrow(panel.titleLabel.getText()), "Quote " + first);
        // "New Quote" with changes asks first; Cancel stays.
        addLine(panel, {L"Q-300", L"1"});
        EXPECT_EQ(boxOf(MessageBoxAnswer::Cancel, [&] { command(panel, L"NewQuote"); }),
                  L"Save changes to the current quote?");
        // Two lines: Q-100 from the loaded quote and the unsaved Q-300.
        EXPECT_EQ(panel.itemsGrid.sourceGetRowCount(), 2);
    });
}

TEST_F(QuoteTest, VoidAnsweredNoChangesNothingAndAFailedDeleteKeepsTheQuote) {
    App_QuoteDialog dialog;
    App_QuotePanel& panel = dialog.panel;
    run(dialog, [&] {
        const std::string number = storedQuote(panel, {{L"Q-100", L"1"}});
        addLine(panel, {L"Q-200", L"2"});
        EXPECT_EQ(boxOf(MessageBoxAnswer::No, [&] { command(panel, L"Void"); }),
                  L"Are you sure you want to void this quote?");
        // One line is stored and one is only in the editor; after the No both must still be there.
        EXPECT_EQ(panel.itemsGrid.sourceGetRowCount(), 2);
        EXPECT_EQ(panel.quoteChanged, 1);
        EXPECT_EQ(queryValue("SELECT COUNT(*) FROM QuoteHeader"), "1");
        // SQLite now refuses to delete any row of QuoteHeader, which makes the void fail inside
        // the database.
        execute("CREATE TRIGGER keep_quote BEFORE DELETE ON QuoteHeader BEGIN SELECT RAISE(ABORT, 'locked'); "
                "END");
        // Yes answers the question, and the Ok passed to boxOf answers the error box after it.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        EXPECT_EQ(boxOf(MessageBoxAnswer::Ok, [&] { command(panel, L"Void"); }),
                  L"Are you sure you want to void this quote?");
        // boxOf returns the first box, the question; the error is the last one shown.
        EXPECT_EQ(driver.lastPrompt()->text, L"Error voiding the selected quoted");
        EXPECT_EQ(narrow(panel.titleLabel.getText()), "Quote " + number);
        // The stored quote has one line, as Q-200 was never saved. A failed void must leave that
        // line in place, not a header without its details.
        EXPECT_EQ(queryValue("SELECT COUNT(*) FROM QuoteDetail"), "1");
        execute("DROP TRIGGER keep_quote");
        EXPECT_EQ(boxOf(MessageBoxAnswer::Yes, [&] { command(panel, L"Void"); }),
                  L"Are you sure you want to void this quote?");
        EXPECT_EQ(narrow(panel.titleLabel.getText()), "New Quote");
        // The two counts are joined as texts, so "00" means that no header and no line is left.
        EXPECT_EQ(queryValue("SELECT COUNT(*) FROM QuoteHeader") +
                      queryValue("SELECT COUNT(*) FROM QuoteDetail"),
                  "00");
    });
}

TEST_F(QuoteTest, ClosingAsksOnlyWithChangesAndStaysUnlessLeavingIsAllowed) {
    struct Case {
        const char* name;
        bool change;
        bool withItem;
        MessageBoxAnswer answer;
        bool closes;
    };
    // "unchanged" expects no box, so its answer is never queued. "yes without items" stays open
    // because the save it asks for is refused, and closing would then lose the change.
    const Case cases[] = {
        {"unchanged", false, false, MessageBoxAnswer::Ok, true},
        {"cancel", true, true, MessageBoxAnswer::Cancel, false},
        {"no", true, true, MessageBoxAnswer::No, true},
        {"yes saves", true, true, MessageBoxAnswer::Yes, true},
        {"yes without items", true, false, MessageBoxAnswer::Yes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App_QuoteDialog dialog;
        App_QuotePanel& panel = dialog.panel;
        bool closed = false;
        std::vector<std::wstring> texts;
        // Does not go through run(), because the close is what is tested here: Escape is pressed
        // in the loop, and the outcome is noted before the dialog is closed for good.
        driver.whenIdle([&] {
            // Done for the unchanged case too, which then closes without a question: setting the
            // customer this way does not count as a change.
            panel.setCustomer(marlString::fromUtf8(customerId));
            if (c.withItem)
                addLine(panel, {L"Q-100", L"1"});
            // A quote can be changed without having an item: here only its discount is set.
            if (c.change && !c.withItem) {
                answerNumber(L"5");
                command(panel, L"SetDiscount");
            }
            const size_t before = driver.shownPrompts().size();
            if (c.change)
                driver.answerNextMessageBox(c.answer);
            // Yes leads to a second box, so its Ok is queued behind the Yes.
            if (c.answer == MessageBoxAnswer::Yes)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok); // "Quote saved!" or the refusal
            driver.pressKey(0x1B);
            for (size_t i = before; i < driver.shownPrompts().size(); ++i)
                texts.push_back(driver.shownPrompts()[i].text);
            // Taken before the clean-up below, which closes the dialog whatever Escape did.
            closed = dialog.isClosed();
            if (!closed) {
                panel.quoteChanged = 0;
                dialog.closeDialog();
            }
        });
        dialog.showModal(&frame);
        EXPECT_EQ(closed, c.closes);
        if (!c.change) {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts.front(), L"Save changes to the current quote?");
        }
        if (c.answer == MessageBoxAnswer::Yes) {
            // The last box tells how the save ended; the first was the question in both cases.
            EXPECT_EQ(texts.back(), c.withItem ? L"Quote saved!" : L"No items have been added to the quote.");
        }
    }
    // Of the five cases only "yes saves" stores a quote.
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM QuoteHeader"), "1");
    // Enter saves as "Save" does and leaves the dialog open, where no field uses it: the SKU
    // field's Return is its search.
    App_QuoteDialog dialog;
    run(dialog, [&] {
        dialog.panel.setCustomer(marlString::fromUtf8(customerId));
        addLine(dialog.panel, {L"Q-200", L"1"});
        // The focus is moved off the SKU field, where Enter would start a search instead of the
        // save.
        dialog.setFocusTo(&dialog.panel.itemsGrid);
        EXPECT_EQ(boxOf(MessageBoxAnswer::Ok, [&] { driver.pressKey(0x0D); }), L"Quote saved!");
        EXPECT_FALSE(dialog.isClosed());
        EXPECT_EQ(dialog.panel.quoteChanged, 0);
    });
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM QuoteHeader"), "2");
}

TEST_F(QuoteTest, ConvertingOpensTheRealSaleScreenWhichCarriesTheSurchargeAndTheSavedOrderEndsTheQuote) {
    App_QuoteDialog dialog;
    App_QuotePanel& panel = dialog.panel;
    run(dialog, [&] {
        panel.setCustomer(marlString::fromUtf8(customerId));
        addLine(panel, {L"Q-100", L"2"});
        addLine(panel, {L"Q-200", L"1"});
        answerNumber(L"2.00");
        command(panel, L"SetSurcharge");
        // Unsaved and answered No: the quote was never stored, so no sale screen opens.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        // The No queued above answers the save prompt and the Yes here the question about
        // converting, which is asked even though nothing was stored.
        EXPECT_EQ(boxOf(MessageBoxAnswer::Yes, [&] { command(panel, L"ConvertToOrder"); }),
                  L"Save changes to the current quote?");
        EXPECT_EQ(driver.lastPrompt()->text, L"Are you sure you want to convert this quote to an order?");
        EXPECT_EQ(queryValue("SELECT COUNT(*) FROM OrderHeader"), "0");
        // Saved through the prompt, then converted; the sale screen is closed without saving.
        double surcharge = -1.0;
        int lines = 0;
        std::vector<std::string> skus;
        // Queued before the command, as the sale screen is modal too. What the checks need is
        // copied out here, before the screen is closed.
        driver.whenIdle([&] {
            auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
            ASSERT_NE(sale, nullptr);
            // The surcharge starts at -1.0, so the check for 2.00 fails if the sale screen never
            // opens or never fills it in.
            sale->cart.getOrderValue(surcharge);
            sale->cart.getItemCount(lines);
            for (int i = 0; i < lines; ++i) {
                marlString sku;
                sale->cart.getItemSku(i, sku);
                skus.push_back(narrow(sku));
            }
            sale->session.discardChanges();
            sale->closeCancelled();
        });
        // Three boxes follow one another: Yes to the save prompt, Ok to "Quote saved!", and the
        // Yes passed to boxOf for the conversion.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(boxOf(MessageBoxAnswer::Yes, [&] { command(panel, L"ConvertToOrder"); }),
                  L"Save changes to the current quote?");
        EXPECT_DOUBLE_EQ(surcharge, 2.00);
        EXPECT_EQ(lines, 2);
        // The cart lists the lines in the order they were quoted.
        EXPECT_EQ(skus, (std::vector<std::string>{"Q-100", "Q-200"}));
        const std::string key = narrow(panel.currentQuoteKey);
        ASSERT_FALSE(key.empty());
        // The sale was closed without being saved, so the quote is still stored: only a saved
        // order ends it.
        EXPECT_EQ(queryValue("SELECT COUNT(*) FROM QuoteHeader"), "1");
    });
}

TEST_F(QuoteTest, AConvertedQuoteIsDeletedAfterTheOrderIsCommittedOrKeptWithTheDatabaseError) {
    // The first round lets the quote be deleted, the second makes the database refuse it.
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        // Clears the quotes so that each round counts its own. The orders stay, which is why the
        // newest one is read below and two are expected at the end.
        execute("DELETE FROM QuoteHeader; DELETE FROM QuoteDetail");
        App_QuoteDialog dialog;
        App_QuotePanel& panel = dialog.panel;
        std::string number;
        run(dialog, [&] {
            number = storedQuote(panel, {{L"Q-100", L"2"}});
            answerNumber(L"2.00");
            command(panel, L"SetSurcharge");
            // The surcharge was set after the first save, so the quote is saved again; converting
            // then asks only its own question.
            EXPECT_EQ(boxOf(MessageBoxAnswer::Ok, [&] { command(panel, L"Save"); }), L"Quote saved!");
            if (locked)
                execute("CREATE TRIGGER keep_quote BEFORE DELETE ON QuoteDetail BEGIN SELECT RAISE(ABORT, "
                        "'quote is locked'); END");
            driver.whenIdle([&] {
                auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
                ASSERT_NE(sale, nullptr);
                if (locked)
                    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                // The save reports 1 in both rounds: the order is committed before the quote is
                // deleted, so a refused delete does not undo the sale.
                EXPECT_EQ(sale->saveSale(0), 1);
                if (locked) {
                    // The box has to carry the database's own words, here the text raised by the
                    // trigger.
                    EXPECT_NE(driver.lastPrompt()->text.find(L"quote is locked"), std::wstring::npos);
                }
                sale->session.discardChanges();
                sale->closeCancelled();
            });
            EXPECT_EQ(boxOf(MessageBoxAnswer::Yes, [&] { command(panel, L"ConvertToOrder"); }),
                      L"Are you sure you want to convert this quote to an order?");
            // The editor follows the database: the quote stays on show while it is still stored,
            // and otherwise a new one begins.
            EXPECT_EQ(narrow(panel.titleLabel.getText()), locked ? "Quote " + number : "New Quote");
        });
        EXPECT_EQ(
            queryValue("SELECT printf('%.2f', SurchargeAmount) FROM OrderHeader ORDER BY NativeID DESC"),
            "2.00");
        EXPECT_EQ(queryValue("SELECT COUNT(*) FROM QuoteHeader"), locked ? "1" : "0");
        if (locked)
            execute("DROP TRIGGER keep_quote");
    }
    // One order from each round, the locked one included.
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM OrderHeader"), "2");
}

TEST_F(QuoteTest, AFractionalQuantityIsRefusedByTheSaleScreen) {
    App_QuoteDialog dialog;
    App_QuotePanel& panel = dialog.panel;
    run(dialog, [&] {
        // The whole quantity comes first, so the check has to look beyond the first line to find
        // the 2.5.
        storedQuote(panel, {{L"Q-200", L"1"}, {L"Q-100", L"2.5"}});
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        command(panel, L"ConvertToOrder");
        const auto& shown = driver.shownPrompts();
        // Stops here if a box is missing, since the index size() - 2 below would wrap round with
        // fewer than two.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[shown.size() - 2].text, L"Are you sure you want to convert this quote to an order?");
        EXPECT_EQ(shown.back().text,
                  L"The quantity of Widget is not a whole number; orders are sold in whole units");
        EXPECT_EQ(shown.back().caption, L"");
    });
    // The refusal comes before anything is written: there is no order, and the quote is kept.
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM OrderHeader"), "0");
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM QuoteHeader"), "1");
}

TEST_F(QuoteTest, ThePageIsEscapedWrittenPrivatelyOverAPlantedLinkAndFailuresSayWhy) {
    // The name holds the characters that mean something in HTML: angle brackets, an ampersand and
    // quotes.
    execute("INSERT INTO Product (marluid, Name, Sku, Price, CategoryID, locationid, isactive) VALUES "
            "('px', 'Bolt <M8> & \"nut\"', 'Q-X', 4, '', '1', 'Y')");
    execute("UPDATE Customer SET FirstName = 'O''Brien<1>'");
    const std::string viewer = stubViewer();
    const std::string victim = m_home.path("victim.txt");
    ASSERT_TRUE(TempHome::writeFile(victim, "keep me"));
    std::filesystem::remove(pagePath());
    // A link waits where the page will be written. Writing through it would overwrite victim.txt;
    // the page has to take the link's place instead.
    std::filesystem::create_symlink(victim, pagePath());
    App_QuoteDialog dialog;
    App_QuotePanel& panel = dialog.panel;
    run(dialog, [&] {
        // Never saved: nothing to print.
        addLine(panel, {L"Q-X", L"1"});
        // No to saving, then the Ok passed to boxOf for the message that there is nothing to
        // print.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        EXPECT_EQ(boxOf(MessageBoxAnswer::Ok, [&] { command(panel, L"Print"); }),
                  L"Save changes to the current quote?");
        EXPECT_EQ(driver.lastPrompt()->text, L"Please select the quote you wish to print");
        // Drops the unsaved line, so that storedQuote starts from an empty quote.
        EXPECT_EQ(boxOf(MessageBoxAnswer::No, [&] { command(panel, L"NewQuote"); }),
                  L"Save changes to the current quote?");
        storedQuote(panel, {{L"Q-X", L"1"}});
        EXPECT_TRUE(noBox([&] { command(panel, L"Print"); }));
    });
    EXPECT_EQ(waitForFile(viewer), "1\n" + pagePath() + "\n");
    EXPECT_EQ(TempHome::readFile(victim), "keep me");
    struct stat st {};
    // lstat looks at the path itself and not at what a link points to, so a link left in place
    // would show up here as one.
    ASSERT_EQ(::lstat(pagePath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // 0600 lets the owner read and write and gives nobody else access, which suits a page with a
    // customer's details in a temporary folder.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string bytes = TempHome::readFile(pagePath());
    // The UTF-8 byte order mark, which tells the browser how to read the page.
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    // The raw bytes must not hold the name as a tag; the parsed cells below must give it back
    // unchanged. Together they show it was escaped, not dropped.
    EXPECT_EQ(bytes.find("<M8>"), std::string::npos);
    const std::vector<std::string> page = pageCells();
    EXPECT_NE(std::find(page.begin(), page.end(), "Bolt <M8> & \"nut\""), page.end());
    bool customerShown = false;
    // Looked for within the cells, because the customer's cell may hold more than the first name.
    for (const std::string& cell : page)
        customerShown = customerShown || cell.find("O'Brien<1>") != std::string::npos;
    EXPECT_TRUE(customerShown);

    // A viewer that cannot start, and a page that cannot be written, each say why.
    App_QuoteDialog again;
    run(again, [&] {
        storedQuote(again.panel, {{L"Q-100", L"1"}});
        // The folder was never made, and PATH names nothing else, so no xdg-open can be found.
        setPath(m_home.path("empty-bin"));
        const std::wstring notStarted = boxOf(MessageBoxAnswer::Ok, [&] { command(again.panel, L"Print"); });
        EXPECT_NE(notStarted.find(L"xdg-open could not be started"), std::wstring::npos);
        std::filesystem::remove(pagePath());
        // A folder under the page's name cannot be replaced by a file, so the write fails.
        std::filesystem::create_directory(pagePath());
        const std::wstring notWritten = boxOf(MessageBoxAnswer::Ok, [&] { command(again.panel, L"Print"); });
        EXPECT_NE(notWritten.find(L"The quote could not be written to QUOTE.html: "), std::wstring::npos);
        // Longer than the fixed words means that a reason follows them; its wording is the
        // system's, so it is not compared.
        EXPECT_GT(notWritten.size(), std::wstring(L"The quote could not be written to QUOTE.html: ").size());
        std::filesystem::remove(pagePath());
    });
}

// Flour is 30.00, 20.00 at wholesale: a customer charged wholesale prices is quoted 20.00, on a
// line added before the customer was chosen too, and the widget, which has no wholesale price,
// at its price. Another customer chosen instead is quoted the prices; the stored quote keeps
// what it offered.
TEST_F(QuoteTest, AWholesaleCustomerIsQuotedTheWholesalePriceOfEachProductThatHasOne) {
    const std::string flour = addProduct(L"Q-400", L"Flour", 30.00);
    execute("UPDATE Product SET WholesalePrice=20 WHERE marluid='" + flour + "'");
    CustomerRecord baker;
    baker.FirstName = L"Bea";
    baker.LastName = L"Baker";
    baker.Name = L"Bea Baker";
    baker.ChargeWholesalePrices = true;
    marlString error;
    ASSERT_EQ(baker.save(error), 1) << narrow(error);
    App_QuoteDialog dialog;
    App_QuotePanel& panel = dialog.panel;
    // Opens the customer picker, searches and selects by key. The step runs while the command
    // below is still on the stack, so the references it holds, the id's among them, are valid.
    const auto choose = [&](const wchar_t* search, const marlString& id) {
        driver.whenIdle([&, search] {
            auto* picker =
                dynamic_cast<marlIncrementalSearchDialog*>(driver.findWindow(L"Customer Selection"));
            ASSERT_NE(picker, nullptr);
            driver.click(&picker->searchField);
            driver.typeText(search);
            // The row is chosen by its key, since the search text may list more than one customer.
            for (int64_t row = 0; row < picker->grid.sourceGetRowCount(); ++row) {
                marlString cell;
                picker->grid.getValueByColumnName(row, L"marluid", cell);
                if (cell.equalsIgnoreCase(id))
                    picker->grid.setSelectedRow(row);
            }
            driver.click(&picker->selectButton);
        });
        command(panel, L"SelectCustomer");
    };
    run(dialog, [&] {
        addLine(panel, {L"Q-400", L"1"});
        addLine(panel, {L"Q-100", L"2"});
        EXPECT_EQ(cells(panel.itemsGrid, L"Price"), (std::vector<std::string>{"30.00", "5.00"}));
        choose(L"Baker", baker.marluid);
        ASSERT_EQ(narrow(panel.customerId), narrow(baker.marluid));
        EXPECT_EQ(cells(panel.itemsGrid, L"Price"), (std::vector<std::string>{"20.00", "5.00"}));
        // 1 x 20.00 for the flour plus 2 x 5.00 for the widgets.
        EXPECT_EQ(narrow(panel.totalValue.getText()), "30.00");
        addLine(panel, {L"Q-400", L"1"});
        EXPECT_EQ(cells(panel.itemsGrid, L"Price"), (std::vector<std::string>{"20.00", "5.00", "20.00"}));
        choose(L"Lovelace", marlString::fromUtf8(customerId));
        // Both flour lines go back to 30.00, the one added at the wholesale price too: a line
        // takes its price from the customer chosen now, not from the one it was added for.
        EXPECT_EQ(cells(panel.itemsGrid, L"Price"), (std::vector<std::string>{"30.00", "5.00", "30.00"}));
        choose(L"Baker", baker.marluid);
        EXPECT_EQ(boxOf(MessageBoxAnswer::Ok, [&] { EXPECT_EQ(panel.saveQuote(), 1); }), L"Quote saved!");
        // The save has loaded the quote again, and the reloaded lines keep the prices offered.
        EXPECT_EQ(cells(panel.itemsGrid, L"Price"), (std::vector<std::string>{"20.00", "5.00", "20.00"}));
    });
    // The inner query puts the lines in the order they were stored before their prices are joined
    // into one text.
    EXPECT_EQ(queryValue("SELECT group_concat(printf('%.2f', UnitPrice), ' ') FROM (SELECT UnitPrice FROM "
                         "QuoteDetail ORDER BY NativeID)"),
              "20.00 5.00 20.00");
}

// The quote's page, its reload and the sale it becomes list its lines in the order they were
// added.
TEST_F(QuoteTest, ThePageTheReloadAndTheSaleListTheLinesInTheOrderTheyWereAdded) {
    const std::string viewer = stubViewer();
    App_QuoteDialog dialog;
    App_QuotePanel& panel = dialog.panel;
    // Neither the order of the SKUs (Q-100 first) nor that of the names (Washer before Widget), so
    // a list sorted by either would differ.
    const std::vector<std::string> added = {"Gadget", "Widget", "Washer"};
    run(dialog, [&] {
        const std::string number = storedQuote(panel, {{L"Q-200", L"1"}, {L"Q-100", L"1"}, {L"Q-300", L"1"}});
        EXPECT_EQ(cells(panel.itemsGrid, L"Name"), added);
        driver.click(&dialog.printButton);
        // Built directly and never shown, so it needs no steps in a loop; the quote is loaded by
        // its number, not by its key.
        App_SaleDialog sale{marlString()};
        ASSERT_EQ(sale.loadQuote(marlString::fromUtf8(number)), 1);
        std::vector<std::string> sold;
        int count = 0;
        sale.cart.getItemCount(count);
        for (int i = 0; i < count; ++i) {
            marlString name;
            sale.cart.getItemName(i, name);
            sold.push_back(narrow(name));
        }
        EXPECT_EQ(sold, added);
        sale.session.discardChanges();
    });
    // The viewer is started with the page's path, so once it has left its record the page can be
    // read.
    EXPECT_EQ(waitForFile(viewer), "1\n" + pagePath() + "\n");
    // Keeps the cells that are exactly a product's name, in page order; a line listed twice would
    // show up as an extra entry.
    std::vector<std::string> listed;
    for (const std::string& cell : pageCells())
        if (std::find(added.begin(), added.end(), cell) != added.end())
            listed.push_back(cell);
    EXPECT_EQ(listed, added);
}

} // namespace
