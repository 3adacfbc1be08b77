// The repair order screen over a real database: what a new and a stored order may change, the
// saves and their refusals, who saved, what the form never shows kept from the stored row, "Find"
// locking the form, and the receipt read back from PDF.
#include "App_GeneralRepair.h"
#include "PrintTestSupport.h"
#include "PrintToFileScript.h"
#include "RepairOrderRecord.h"
#include "SaleFixture.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using platform::MessageBoxAnswer;
using Rows = std::vector<std::vector<std::string>>;

// Turns a PDF into text with the pdftotext tool, writing the result beside it. Any failure of the
// tool gives an empty string, so check for a text that must be there before relying on one being
// absent. The path stands in single quotes in the shell command and must not contain one.
std::string pdfText(const std::string& path) {
    const std::string out = path + ".txt";
    const std::string command = "pdftotext -layout '" + path + "' '" + out + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return std::string();
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GeneralRepairTest : public SaleTest {
protected:
    // The print dialog lists the test's own CUPS server, which the process keeps from then on.
    void SetUp() override {
        SaleTest::SetUp();
        ASSERT_TRUE(printtest::ensureCupsServer());
    }
    // Queues the steps before the modal loop starts, since showModal returns only when the form
    // has closed. A completed save closes it; steps that end in any other way call closeWindow
    // themselves.
    void run(App_GeneralRepair& form, std::function<void()> steps) {
        driver.whenIdle(std::move(steps));
        form.showModal(&frame);
    }
    // Call this before printing: it prepares the answer to the next print dialog and returns the
    // path, inside the test's home, where the PDF will be. It covers one print, so a second
    // receipt needs a second call.
    std::string printToFile(const std::string& name) {
        const std::string pdf = m_home.path(name);
        printNextToFile(driver, pdf);
        return pdf;
    }
    // A stored order with what the form never shows: carrier, IMEI and passcode.
    std::string storeOrder(const wchar_t* employee = L"0") {
        RepairOrderRecord order;
        order.CustomerID = marlString::fromUtf8(customerId);
        order.EmployeeID = employee;
        order.CarrierID = L"car-9";
        order.IMEI = L"35-777";
        order.Password = L"4321";
        order.Telephone = L"555-0199";
        order.Description = L"ring resize";
        order.EntryDate = L"20260310";
        order.RepairStatus = L"Not Started";
        // The date is set while the order is not marked as returned. The receipt must therefore
        // show "N/A" until the flag becomes Y, and this date afterwards.
        order.ReturnedToOwnerDate = L"20260311";
        order.EstimatedRepairAmount = 150;
        order.PaymentAmount = 50;
        marlString error;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a string.
        EXPECT_EQ(order.save(error), 1) << narrow(error);
        return narrow(order.NativeID);
    }
    // Gives the state of the controls in a fixed order, the order of the two lists below. A
    // control added or moved here must be added or moved there as well.
    static std::vector<int> enabled(App_GeneralRepair& form) {
        std::vector<int> out;
        for (marlComponent* c : std::initializer_list<marlComponent*>{
                 &form.telephoneField, &form.dateSelector, &form.estimateField, &form.depositField,
                 &form.customerButton, &form.customerField, &form.noteArea, &form.statusBox,
                 &form.returnedDateSelector, &form.returnedBox, &form.printButton})
            out.push_back(c->isEnabled());
        return out;
    }
    std::string lastText() const { return narrow(marlString(driver.lastPrompt()->text.c_str())); }
};

// A new order opens everything but the customer's name, which is sixth, and the print button,
// which is last, as there is nothing stored to print.
const std::vector<int> kNewOrder = {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0};
// A stored order locks the first six, from telephone to customer name, and leaves the note, the
// status, the return date, the returned box and printing open.
const std::vector<int> kStoredOrder = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1};

TEST_F(GeneralRepairTest, NewOrdersAreRefusedWithoutACustomerAndSavedByTheLoggedInUser) {
    // The form has no field for the employee; the id set here is what the query at the end expects
    // in EmployeeID.
    marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(employeeId), L"grace");
    App_GeneralRepair form{marlString(), marlString()};
    run(form, [&] {
        EXPECT_EQ(enabled(form), kNewOrder);
        form.telephoneField.setText(L"555-0111");
        form.statusBox.selectItemByKey(L"In Progress");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&form.saveButton);
        EXPECT_EQ(lastText(), "Customer ID is not set");
        // The refusal writes nothing and leaves the form open, so the same form is completed and
        // saved below.
        EXPECT_EQ(countRows("RepairOrder"), 0);

        // Sets the customer directly instead of going through the customer button.
        form.customerId = marlString::fromUtf8(customerId);
        form.estimateField.setText(L"150");
        form.depositField.setText(L"50");
        // Ticking the box wins over the status picked above: the row is stored as "Returned To
        // Owner", not "In Progress".
        form.returnedBox.setChecked(1);
        // The question about the receipt follows a successful save; No keeps the print dialog out
        // of this test.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&form.saveButton);
        EXPECT_EQ(lastText(), "Would you like to print a receipt?");
    });
    // The amounts are formatted in the query, so they compare as "150.00/50.00" however the
    // database holds the numbers. The two empty values at the end are columns the form has no
    // fields for.
    EXPECT_EQ(
        query("SELECT CustomerID, EmployeeID, Telephone, RepairStatus, ReturnedToOwner, "
              "printf('%.2f/%.2f', EstimatedRepairAmount, PaymentAmount), CarrierID, IMEI FROM RepairOrder"),
        (Rows{{customerId, employeeId, "555-0111", "Returned To Owner", "Y", "150.00/50.00", "", ""}}));
}

TEST_F(GeneralRepairTest, AReturnDateIsStoredOnlyOnceTheItemIsReturned) {
    marlString today;
    getTodayDate(today);
    // The return date selector is never touched. Without the tick the column stays empty; with it,
    // today's date is stored.
    const struct {
        int returned;
        const char* flag;
        std::string date;
    } cases[] = {{0, "N", ""}, {1, "Y", narrow(today)}};
    for (const auto& c : cases) {
        // Each case expects exactly one row, so the one saved by the case before has to go.
        execute("DELETE FROM RepairOrder");
        App_GeneralRepair form{marlString(), marlString::fromUtf8(customerId)};
        run(form, [&] {
            form.customerId = marlString::fromUtf8(customerId);
            form.returnedBox.setChecked(c.returned);
            driver.answerNextMessageBox(MessageBoxAnswer::No);
            driver.click(&form.saveButton);
        });
        EXPECT_EQ(query("SELECT ReturnedToOwner, ReturnedToOwnerDate FROM RepairOrder"),
                  (Rows{{c.flag, c.date}}))
            << c.returned;
    }
}

TEST_F(GeneralRepairTest, AStoredOrderOpensLockedAndKeepsWhatTheFormNeverShows) {
    const std::string id = storeOrder();
    // The profile panel opens it for its own customer: name shown, telephone the order's.
    App_GeneralRepair form{marlString::fromUtf8(id), marlString::fromUtf8(customerId)};
    run(form, [&] {
        EXPECT_EQ(enabled(form), kStoredOrder);
        EXPECT_EQ(narrow(form.customerField.getText()), "Ada Lovelace");
        EXPECT_EQ(narrow(form.telephoneField.getText()), "555-0199");
        EXPECT_EQ(narrow(form.estimateField.getText()), "150.00");
        // The status is the single thing changed, so the other values checked below must have
        // survived from the stored row.
        form.statusBox.selectItemByKey(L"Repaired");
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&form.saveButton);
    });
    // Still one row: saving an opened order updates it and does not add a copy.
    EXPECT_EQ(countRows("RepairOrder"), 1);
    RepairOrderRecord stored;
    ASSERT_EQ(stored.loadByNativeId(marlString::fromUtf8(id)), 1);
    EXPECT_EQ(narrow(stored.RepairStatus), "Repaired");
    EXPECT_EQ(narrow(stored.CarrierID), "car-9");
    EXPECT_EQ(narrow(stored.IMEI), "35-777");
    EXPECT_EQ(narrow(stored.Password), "4321");
    EXPECT_EQ(narrow(stored.EmployeeID), "0");
    EXPECT_EQ(narrow(stored.Description), "ring resize");
}

TEST_F(GeneralRepairTest, FindLocksTheFormOnAFoundOrderAndLeavesItAsItWasOtherwise) {
    const std::string id = storeOrder();
    App_GeneralRepair form{marlString(), marlString()};
    run(form, [&] {
        // The last entry is refused although an order is stored, so the typed text is looked up as
        // one id and never read as part of the query's condition.
        struct Case {
            const wchar_t* typed;
            const char* text;
            const wchar_t* caption;
        } refused[] = {
            {L"", "Please enter the repair order id and press Find again", L""},
            {L"9999", "Not found!", L"Repair not found"},
            {L"1 OR 1=1", "Not found!", L"Repair not found"},
        };
        // Marks the form: a refused search must leave this text and the new-order state of the
        // controls alone.
        form.telephoneField.setText(L"typed");
        for (const Case& c : refused) {
            form.idField.setText(c.typed);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.findButton);
            EXPECT_EQ(lastText(), c.text);
            EXPECT_EQ(driver.lastPrompt()->caption, c.caption);
            EXPECT_EQ(narrow(form.telephoneField.getText()), "typed");
            EXPECT_EQ(enabled(form), kNewOrder);
        }
        form.idField.setText(marlString::fromUtf8(id));
        // No answer is queued here, since a successful search fills and locks the form without a
        // box.
        driver.click(&form.findButton);
        EXPECT_EQ(narrow(form.telephoneField.getText()), "555-0199");
        EXPECT_EQ(enabled(form), kStoredOrder);
        form.closeWindow();
    });
}

TEST_F(GeneralRepairTest, TheReceiptShowsTheStoredOrderButNeverItsPasscode) {
    const std::string id = storeOrder(L"0");
    App_GeneralRepair form{marlString(), marlString()};
    run(form, [&] {
        // This answer is meant for the second click, because the disabled button brings up no box
        // that could use it.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&form.printButton); // disabled: nothing happens
        // Enabled by hand to reach the check behind the button, which refuses to print when no
        // order is loaded.
        form.printButton.setEnabled(1);
        driver.click(&form.printButton);
        EXPECT_EQ(lastText(), "No record is currently selected");
        form.closeWindow();
    });
    std::string pdf = printToFile("repair.pdf");
    App_GeneralRepair::printRepairOrderReceipt(marlString::fromUtf8(id));
    // The print dialog proposes a file in the home folder that carries the order's id, whatever
    // path the script then picks.
    EXPECT_EQ(ScriptedFileChoice::instance().lastProposal,
              std::string(std::getenv("HOME")) + "/Repair Order Receipt " + id + ".pdf");
    std::string text = pdfText(pdf);
    // The texts as one line, whatever rows the receipt's width breaks them into.
    std::string words;
    for (const std::string& row : printtest::textRows(text))
        words += row + " ";
    // "Admin" stands for the employee id 0, and "N/A" for the return date of an order not yet
    // returned, even though its row holds a date.
    for (const char* expected :
         {"Repair Order Receipt", "Admin", "555-0199", "150.00", "50.00", "Not Started", "N/A", "ring resize",
          "Thank you for your business, see you again soon!"})
        EXPECT_NE(words.find(expected), std::string::npos) << expected << "\n" << text;
    // The text was found to hold the order's other values above, so these absences are not those
    // of an empty text.
    EXPECT_EQ(text.find("4321"), std::string::npos);
    EXPECT_EQ(text.find("35-777"), std::string::npos);

    // Returned, saved by an employee: the name and the return date in display form.
    execute("UPDATE RepairOrder SET ReturnedToOwner = 'Y', EmployeeID = '" + employeeId + "'");
    pdf = printToFile("returned.pdf");
    App_GeneralRepair::printRepairOrderReceipt(marlString::fromUtf8(id));
    text = pdfText(pdf);
    EXPECT_NE(text.find("Grace Hopper"), std::string::npos) << text;
    EXPECT_NE(text.find(narrow(formatDateForDisplay(L"20260311"))), std::string::npos) << text;
    EXPECT_EQ(text.find("N/A"), std::string::npos);
}

// A note of several lines, one of them longer than the paper is wide: every line prints, each
// starting a line of its own and wrapped between words within the page, and no word is lost.
TEST_F(GeneralRepairTest, TheReceiptPrintsEveryLineOfTheNoteWithinThePage) {
    // The lines go into a quoted SQL text as they are, so none of them may contain a single quote.
    const std::vector<std::string> note = {
        "Clasp bent and the safety chain snapped when the bracelet caught on a coat sleeve at the shop door, "
        "the customer brought both halves and the lost jump ring in a small paper envelope",
        "Two stones loose in the lower row; one missing", "Polish only, no rhodium",
        "Call before ten: (555) 010-4477"};
    std::string joined;
    // The line break goes between the lines, so there is none before the first or after the last.
    for (const std::string& line : note)
        joined += (joined.empty() ? "" : "\n") + line;
    const std::string id = storeOrder();
    execute("UPDATE RepairOrder SET Description = '" + joined + "'");
    const std::string pdf = printToFile("note.pdf");
    App_GeneralRepair::printRepairOrderReceipt(marlString::fromUtf8(id));

    const std::vector<printtest::PdfPage> pages = printtest::pdfPages(pdf);
    ASSERT_FALSE(pages.empty());
    std::vector<std::string> printed;
    for (const printtest::PdfPage& page : pages)
        for (const printtest::PdfWord& word : page.words) {
            // The left and right edges of each word are checked, so a line that runs off the paper
            // fails even if its text can still be read from the PDF.
            EXPECT_GE(word.xMin, 0.0) << word.text;
            EXPECT_LE(word.xMax, page.width) << word.text;
            printed.push_back(word.text);
        }
    const auto label = std::find(printed.begin(), printed.end(), "Note:");
    ASSERT_NE(label, printed.end());
    std::vector<std::string> words;
    // Splits the note at blanks to match the words of the PDF. Where the lines were wrapped then
    // makes no difference, while a lost, doubled or moved word does.
    for (const std::string& line : note) {
        std::istringstream in(line);
        for (std::string word; in >> word;)
            words.push_back(word);
    }
    // std::equal reads as many printed words as the note has, starting after the label. This makes
    // sure that they exist: the label itself plus all the words.
    ASSERT_GE(static_cast<size_t>(printed.end() - label), words.size() + 1);
    EXPECT_TRUE(std::equal(words.begin(), words.end(), label + 1));

    // The first line stands beside the label, each other one starts a printed line, and the long
    // one takes more than one.
    const std::vector<std::string> rows = printtest::textRows(printtest::pdfText(pdf));
    // Gives the index of the first row that begins with the text, or -1 if there is none. A note
    // line that was joined to the one before it does not begin a row and so is not found.
    auto rowAt = [&rows](const std::string& start) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].rfind(start, 0) == 0)
                return static_cast<int>(i);
        return -1;
    };
    const int first = rowAt("Note:");
    ASSERT_GE(first, 0);
    EXPECT_NE(rows[static_cast<size_t>(first)].find("Clasp bent"), std::string::npos);
    const int second = rowAt("Two stones loose");
    // With the label in row 10, for example, the second line may start in row 12 at the earliest,
    // which leaves row 11 for the rest of the first line. A result of -1 fails here too.
    EXPECT_GE(second, first + 2) << rows[static_cast<size_t>(first)];
    // A line wider than the receipt takes more than one row.
    const int third = rowAt("Polish only, no rhodium");
    EXPECT_GT(third, second);
    // The third line is short enough for one row, so the last must start in the very next one.
    EXPECT_EQ(rowAt("Call before ten"), third + 1);
}

} // namespace

namespace {

// The receipt on the station's receipt printer, not through the print dialog: the employee's
// label, the phone number, the date, the status, the note's label and the thank-you whole on 58
// and 80 mm paper, on a strip as long as what it holds.
TEST_F(GeneralRepairTest, TheReceiptFitsTheReceiptPrintersPaper) {
    const std::string id = storeOrder(L"0");
    // Gives the row the values looked for below. The expected date goes through
    // formatDateForDisplay, so it follows the display format instead of repeating it.
    execute("UPDATE RepairOrder SET Telephone = '2175550199', EntryDate = '20261229', Description = "
            "'Clasp bent; call before ten'");
    const std::vector<printtest::Shown> shown = {
        {L"Employee:", true},    {L"Admin", false},        {L"Telephone Number:", true},
        {L"2175550199", false},  {L"Payment Date:", true}, {formatDateForDisplay(L"20261229").str(), false},
        {L"Estimated", true},    {L"Amount:", true},       {L"150.00", false},
        {L"Not Started", false}, {L"Note:", true},         {L"Clasp", false},
        {L"Thank", true}};
    // The printing is handed over as a function, so that the helper can run it once its own
    // printer is set up.
    printtest::expectReceiptFits(
        "general-repair", [&id] { App_GeneralRepair::printRepairOrderReceipt(marlString::fromUtf8(id)); },
        shown, 140);
}

} // namespace
