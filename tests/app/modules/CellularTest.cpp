// The cellular store's forms over a real database in the cellular edition: the saves and their
// messages, who saved, what a stored record may still change, the passcode held only in cipher
// form, "Find" with and without the right to edit payments, and the receipts read back from PDF
// and from the raster a receipt printer gets.
#include "App_AirtimePaymentDialog.h"
#include "App_CloseCashierShiftDialog.h"
#include "App_CustomerHistoryPanel.h"
#include "App_RepairOrderDialog.h"
#include "App_Software.h"
#include "CashierShiftRecord.h"
#include "NumberRuleCases.h"
#include "PrintTestSupport.h"
#include "PrintToFileScript.h"
#include "SalonTestFixture.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlPrinter.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {

using platform::MessageBoxAnswer;

// Drives the airtime payment and repair order forms through their own modal loops over a test
// database, then checks the stored rows, the messages shown and the printed receipts. The fixture
// switches the one App_Software instance to the cellular edition, adds a carrier, a customer and a
// clerk, and puts the edition back afterwards. A test hands the form's steps to run, which returns
// when the form has closed, so checks on stored rows come after it. Inside the steps, the answer
// to a message box and the file for a print are set before the click or call that needs them.
class EditionForTest : public App_Software {
public:
    static void set(const marlString& name) {
        // Naming the member through the derived class gives access even where it is protected,
        // while the pointer's type stays that of App_Software. That is what lets it be applied to
        // the singleton, which is not an EditionForTest object.
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(name);
    }
};

// Converts the PDF with the pdftotext tool, whose -layout option keeps a label and its value on
// one row, and reads back the text file it writes beside the PDF. The single quotes let the path
// hold spaces, but not a single quote.
std::string pdfText(const std::string& path) {
    const std::string out = path + ".txt";
    const std::string command = "pdftotext -layout '" + path + "' '" + out + "' 2>/dev/null";
    // A failed conversion gives an empty text. A check that something is absent would then pass by
    // itself, so each test first looks for a text that must be there.
    if (std::system(command.c_str()) != 0)
        return std::string();
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CellularTest : public SalonTest {
protected:
    // The print dialog lists the test's own CUPS server, which the process keeps from then on.
    void SetUp() override {
        // The base fixture comes first, because the inserts and addEmployee below need its
        // database.
        SalonTest::SetUp();
        ASSERT_TRUE(printtest::ensureCupsServer());
        // Read before the switch on the next line; TearDown can only put back what was kept here.
        edition = App_Software::getInstance().getEditionName();
        EditionForTest::set(L"ToviCellular");
        execute(
            "INSERT INTO Supplier (marluid, Name, locationid, isactive) VALUES ('car1', 'Tel Co', '1', 'Y')");
        execute(
            "INSERT INTO Customer (marluid, Name, locationid, isactive) VALUES ('cu1', 'Eve Ng', '1', 'Y')");
        clerk = addEmployee("clerk", "pw");
        login(clerk);
    }
    void TearDown() override {
        // App_Software is shared by the whole process, so an edition left at ToviCellular would
        // carry over into the tests that run next.
        EditionForTest::set(edition);
        SalonTest::TearDown();
    }
    // Makes the given employee the current user. The rights are dropped as well, so that those of
    // the previous user are not applied to the new one; the user name is "user" whoever logs in.
    void login(const std::string& id) {
        marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(id), L"user");
        invalidateUserRights();
    }
    // Sets the fields that both forms share and leaves the amounts to the caller. The customer is
    // always cu1, and the note has two lines so that a test can see the line break survive the
    // save.
    void fill(CellularFormDialog& form, const wchar_t* carrier, const wchar_t* imei, const wchar_t* phone) {
        form.carrierId = carrier;
        form.customerId = L"cu1";
        form.imeiField.setText(imei);
        form.telephoneField.setText(phone);
        form.noteArea.setText(L"line one\nline two");
    }
    // Runs the form with the steps inside its loop; the steps end it.
    void run(marlDialog& form, std::function<void()> steps) {
        // Queued before showModal, which does not return until the form closes. The steps may
        // therefore capture the caller's locals by reference, but they must bring the form to an
        // end or the test hangs.
        driver.whenIdle(std::move(steps));
        form.showModal(&frame);
    }
    // Directs the next print only, so it is called again before each receipt, and before the
    // action that prints. The returned path names a file that exists only once that print has run.
    std::string printToFile(const std::string& name) {
        const std::string pdf = m_home.path(name);
        printNextToFile(driver, pdf);
        return pdf;
    }

    marlString edition;
    // The id that addEmployee returned, which the saved rows are expected to carry in EmployeeID.
    std::string clerk;
};

TEST_F(CellularTest, AirtimeSavesCheckInOrderAndRecordWhoSavedEachTime) {
    struct Case {
        const wchar_t* carrier;
        const wchar_t* imei;
        const wchar_t* phone;
        const wchar_t* amount;
        const char* message; // "" saves
    };
    // Each refused row spoils a single field and leaves the others good, so the message can come
    // only from that field's check. Two spaces count as no IMEI, and the pair 0.99 and 1.00 puts
    // the lowest accepted payment just above the first and no higher than the second.
    const Case cases[] = {
        {L"", L"35-1", L"555", L"5.00", "Carrier ID is not set"},
        {L"car1", L"  ", L"555", L"5.00", "IMEI is not set"},
        {L"car1", L"35-1", L"", L"5.00", "Telephone number is not set"},
        {L"car1", L"35-1", L"555", L"0.99", "Invalid payment amount"},
        {L"car1", L"35-1", L"555", L"1.00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        App_AirtimePaymentDialog form{marlString()};
        run(form, [&] {
            fill(form, c.carrier, c.imei, c.phone);
            form.amountField.setText(c.amount);
            // Set before the click, because the box opens and waits for its answer while the click
            // is still being handled. For the good row the box is the receipt question, and No
            // keeps the test from printing.
            driver.answerNextMessageBox(*c.message ? MessageBoxAnswer::Ok : MessageBoxAnswer::No);
            driver.click(&form.saveButton);
            if (*c.message) {
                EXPECT_EQ(lastText(), c.message);
                // A refusal leaves the form open, so the steps close it themselves. After a
                // successful save the form closes on its own, and the other branch needs no click.
                driver.click(&form.closeButton);
            } else {
                EXPECT_EQ(lastText(), "Would you like to print a receipt?");
            }
        });
        // Read after the loop has ended: 1 tells the caller that a record was stored, 0 that the
        // form was left without saving.
        EXPECT_EQ(form.savedFlag, *c.message ? 0 : 1);
    }
    const auto rows =
        query("SELECT NativeID, PaymentAmount, EmployeeID, Description, IMEI FROM AirtimePayment");
    // Five forms were run and four of them refused, so a single row also proves that the refusals
    // stored nothing. It is an ASSERT because the lines below index rows[0].
    ASSERT_EQ(rows.size(), 1u);
    // Compared as a number, since the text of the column could be "1" or "1.0".
    EXPECT_EQ(std::stod(rows[0][1]), 1.0);
    EXPECT_EQ(rows[0][2], clerk);
    EXPECT_EQ(rows[0][3], "line one\nline two");

    // Opened on the stored payment, only the note and the confirmation change; the saver is recorded.
    const std::string other = addEmployee("other", "pw");
    // A second employee is needed here: if the clerk saved again, an EmployeeID that was left
    // alone would look the same as one written anew.
    login(other);
    // The form is opened by NativeID, the number given to the record, where the earlier forms got
    // an empty string and started a new one.
    App_AirtimePaymentDialog stored{marlString::fromUtf8(rows[0][0])};
    run(stored, [&] {
        EXPECT_EQ(stored.imeiField.isEnabled(), 0);
        EXPECT_EQ(stored.amountField.isEnabled(), 0);
        EXPECT_EQ(stored.carrierButton.isEnabled(), 0);
        EXPECT_EQ(stored.printButton.isEnabled(), 1);
        // The form was given only the payment's number, so the name shows that the carrier's id
        // car1 was looked up in Supplier.
        EXPECT_EQ(narrow(stored.carrierField.getText()), "Tel Co");
        stored.confirmationField.setText(L"CONF-9");
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&stored.saveButton);
    });
    EXPECT_EQ(stored.savedFlag, 1);
    // One comparison covers both sides: the saver and the confirmation have changed, while the
    // IMEI is still the one from the first save.
    EXPECT_EQ(query("SELECT EmployeeID, ReferenceNumber, IMEI FROM AirtimePayment")[0],
              (std::vector<std::string>{other, "CONF-9", "35-1"}));
}

// The payment and the repair estimate typed key by key: each key goes in and the reader refuses at
// save what is not an amount, storing nothing.
TEST_F(CellularTest, AmountsAreTypedAsTheyAreAndReadByTheOneRule) {
    // One entry for each form, so that the same cases run against both. The amount field belongs
    // to the derived dialog, which is why each entry brings a function to reach it; its cast holds
    // because it is only given the dialog built by the make of the same entry.
    const struct {
        const char* table;
        const char* column;
        std::wstring name;
        std::function<std::unique_ptr<CellularFormDialog>()> make;
        std::function<marlMaskedField&(CellularFormDialog&)> field;
    } forms[] = {
        {"AirtimePayment", "PaymentAmount", L"Payment Amount",
         [] { return std::make_unique<App_AirtimePaymentDialog>(marlString()); },
         [](CellularFormDialog& f) -> marlMaskedField& {
             return static_cast<App_AirtimePaymentDialog&>(f).amountField;
         }},
        {"RepairOrder", "EstimatedRepairAmount", L"Estimated Repair Amount",
         [] { return std::make_unique<App_RepairOrderDialog>(marlString()); },
         [](CellularFormDialog& f) -> marlMaskedField& {
             return static_cast<App_RepairOrderDialog&>(f).estimateField;
         }},
    };
    for (const auto& form : forms) {
        // Puts the number of rows and the highest amount into one value, "0|" for an empty table
        // and "1|25.5" after one save. Without IFNULL the MAX of an empty table would be NULL, and
        // joining with NULL makes the whole value NULL.
        const std::string rows =
            std::string("SELECT COUNT(*) || '|' || IFNULL(MAX(") + form.column + "), '') FROM " + form.table;
        for (const NumberRuleCase& c :
             numberRuleCases(form.name, L"9999999999.99", L"10000000000", L"25.5")) {
            SCOPED_TRACE(std::string(form.table) + " " + narrow(marlString(c.typed.c_str())));
            // Taken for each case, so that a refusal is compared with the table as it stood just
            // before, whether or not an earlier case had stored a row.
            const std::string before = queryValue(rows);
            std::unique_ptr<CellularFormDialog> dialog = form.make();
            run(*dialog, [&] {
                fill(*dialog, L"car1", L"35-9", L"555");
                marlMaskedField& field = form.field(*dialog);
                // The click puts the focus in the field; End and eight Backspaces then remove a
                // preset amount of up to eight characters. Otherwise the typed text would be mixed
                // with what the field already showed.
                driver.click(&field);
                driver.pressKey(platform::vk::End);
                for (int i = 0; i < 8; ++i)
                    driver.pressKey(platform::vk::Back);
                driver.typeText(c.typed);
                // The refusal's box, or the receipt's question.
                driver.answerNextMessageBox(c.box.empty() ? MessageBoxAnswer::No : MessageBoxAnswer::Ok);
                driver.click(&dialog->saveButton);
                if (!c.box.empty()) {
                    EXPECT_EQ(lastText(), narrow(marlString(c.box.c_str())));
                    driver.click(&dialog->closeButton);
                }
            });
            EXPECT_EQ(dialog->savedFlag, c.box.empty() ? 1 : 0);
            // The accepted entry must leave exactly one row, so a refused case that had stored
            // something earlier would show here as a count above 1.
            EXPECT_EQ(queryValue(rows), c.box.empty() ? "1|25.5" : before);
        }
    }
}

// Runs the same search twice, first without and then with the right to edit payments. The entry
// belongs to employee x, not to the clerk who looks it up, and it is found by its number 77, not
// by its marluid ap1.
TEST_F(CellularTest, FindInANewFormLocksTheStoredEntryWithoutTheRightToEditPayments) {
    execute(
        "INSERT INTO AirtimePayment (marluid, NativeID, CarrierID, CustomerID, EmployeeID, IMEI, Telephone, "
        "EntryDate, PaymentAmount, locationid, isactive) VALUES ('ap1', '77', 'car1', 'cu1', 'x', '35-7', "
        "'555', '" +
        narrow(day(0)) + "', 20, '1', 'Y')");
    for (const char* right : {"N", "Y"}) {
        SCOPED_TRACE(right);
        // Clears the row of the previous round; otherwise the second round would leave the clerk
        // with both an N and a Y for the same right.
        execute("DELETE FROM EmployeePermissions");
        addPermissions(clerk, {{"EditPayments", right}});
        // The permission was written straight to the table, so rights already read for this user
        // have to be dropped before the form asks for them.
        invalidateUserRights();
        App_AirtimePaymentDialog form{marlString()};
        run(form, [&] {
            // The first press comes with no number entered, which brings a prompt instead of a
            // search.
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.findButton);
            EXPECT_EQ(lastText(), "Please enter the payment id and press Find again");
            // No payment has the number 78. The miss leaves the form open, so the next search can
            // be made in the same form.
            form.idField.setText(L"78");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.findButton);
            EXPECT_EQ(lastText(), "Not found!");
            EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption.c_str())), "Payment not found");
            form.idField.setText(L"77");
            // No answer is set this time, because a hit fills the form without a message box.
            driver.click(&form.findButton);
            EXPECT_EQ(narrow(form.imeiField.getText()), "35-7");
            const int editable = *right == 'Y' ? 1 : 0;
            EXPECT_EQ(form.imeiField.isEnabled(), editable);
            EXPECT_EQ(form.amountField.isEnabled(), editable);
            EXPECT_EQ(form.customerButton.isEnabled(), editable);
            // The note stays open in both rounds: the right governs the payment's data, not the
            // remark on it.
            EXPECT_EQ(form.noteArea.isEnabled(), 1);
            // Printing stays off even with the entry on show, because this form was opened as a
            // new one. The form opened on a stored payment in the first test has it on.
            EXPECT_EQ(form.printButton.isEnabled(), 0);
            driver.click(&form.closeButton);
        });
    }
}

TEST_F(CellularTest, TheRepairPasscodeIsHiddenAndStoredOnlyInCipherFormAndReturningEndsTheOrder) {
    App_RepairOrderDialog form{marlString()};
    run(form, [&] {
        EXPECT_EQ(form.passcodeField.isPasswordMode(), 1);
        fill(form, L"car1", L"35-2", L"555");
        form.passcodeField.setText(L"4321");
        // The status and the tick disagree on purpose. The tick wins, and the row checked below
        // holds "Returned To Owner" instead of "Repaired".
        form.statusBox.selectItemByKey(L"Repaired");
        form.returnedBox.setChecked(1);
        // An estimate of zero is accepted, unlike an airtime payment, which is refused below its
        // minimum.
        form.estimateField.setText(L"0");
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&form.saveButton);
    });
    ASSERT_EQ(form.savedFlag, 1);
    const auto row = query("SELECT NativeID, Password, RepairStatus, ReturnedToOwner, EmployeeID, "
                           "ReturnedToOwnerDate FROM RepairOrder")[0];
    // The first check ties the column to the expected cipher text. The second would still fail if
    // cipherOf itself handed back the plain passcode.
    EXPECT_EQ(row[1], cipherOf(L"4321"));
    EXPECT_NE(row[1], "4321");
    EXPECT_EQ(row[2], "Returned To Owner");
    EXPECT_EQ(row[3], "Y");
    EXPECT_EQ(row[4], clerk);
    // Ticking the box also stamps today's date; the order in the receipts test, left unticked,
    // stores an empty one.
    EXPECT_EQ(row[5], narrow(day(0)));

    App_RepairOrderDialog stored{marlString::fromUtf8(row[0])};
    run(stored, [&] {
        // The form turns the stored cipher text back into the passcode. The field holds it but
        // stays masked and locked, so a stored order can change its status and not its passcode.
        EXPECT_EQ(narrow(stored.passcodeField.getText()), "4321");
        EXPECT_EQ(stored.passcodeField.isPasswordMode(), 1);
        EXPECT_EQ(stored.passcodeField.isEnabled(), 0);
        EXPECT_EQ(stored.estimateField.isEnabled(), 0);
        EXPECT_EQ(stored.statusBox.isEnabled(), 1);
        driver.click(&stored.closeButton);
    });
    // No carrier in the cellular edition is refused.
    App_RepairOrderDialog missing{marlString()};
    run(missing, [&] {
        fill(missing, L"", L"35-3", L"555");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&missing.saveButton);
        EXPECT_EQ(lastText(), "Carrier ID is not set");
        driver.click(&missing.closeButton);
    });
    // Still the single order from the first form, so the refused one left no row behind.
    EXPECT_EQ(countRows("RepairOrder"), 1);
}

TEST_F(CellularTest, ReceiptsPrintTheirLinesAndNeverThePasscode) {
    // Employee 0 is also the EmployeeID of the payment inserted below, and no Employee row is
    // added for it. The receipt is expected to show it as "Admin".
    marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
    execute(
        "INSERT INTO AirtimePayment (marluid, NativeID, CarrierID, CustomerID, EmployeeID, IMEI, Telephone, "
        "EntryDate, PaymentAmount, ReferenceNumber, locationid, isactive) VALUES ('ap1', '77', 'car1', "
        "'cu1', "
        "'0', '35-7', '555-0101', '" +
        narrow(day(0)) + "', 20, '', '1', 'Y')");
    std::string pdf = printToFile("airtime.pdf");
    printAirtimePaymentReceipt(L"77");
    // Each receipt offers a file of its own, not the shop's name.
    const std::string home = std::getenv("HOME");
    EXPECT_EQ(ScriptedFileChoice::instance().lastProposal, home + "/Airtime Payment Receipt 77.pdf");
    std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Airtime Payment Receipt"), std::string::npos) << text;
    EXPECT_NE(text.find("Tel Co"), std::string::npos);
    EXPECT_NE(text.find("Eve Ng"), std::string::npos);
    EXPECT_NE(text.find("Admin"), std::string::npos);
    EXPECT_NE(text.find("20.00"), std::string::npos);
    // The payment has an empty ReferenceNumber, so the label is left out along with the value. The
    // same search finds the label after the update below, which shows that the text looked for
    // here is one the receipt does print.
    EXPECT_EQ(text.find("Carrier Confimation:"), std::string::npos);
    // The thank-you as one text, whatever rows the receipt's width breaks it into.
    std::string words;
    for (const std::string& row : printtest::textRows(text))
        words += row + " ";
    EXPECT_NE(words.find("Thank you for your business, see you again soon!"), std::string::npos) << text;

    execute("UPDATE AirtimePayment SET ReferenceNumber='CONF-1'");
    // A new file name, so that the text checked next cannot come from the first receipt.
    pdf = printToFile("confirmed.pdf");
    printAirtimePaymentReceipt(L"77");
    text = pdfText(pdf);
    EXPECT_NE(text.find("Carrier Confimation:"), std::string::npos) << text;
    EXPECT_NE(text.find("CONF-1"), std::string::npos);

    App_RepairOrderDialog form{marlString()};
    run(form, [&] {
        fill(form, L"car1", L"35-2", L"555");
        form.passcodeField.setText(L"98765");
        form.statusBox.selectItemByKey(L"In Progress");
        EXPECT_EQ(narrow(form.dateLabel.getText()), "Order Date:");
        // Yes makes the form print while the save click is still being handled. Both the answer
        // and the output file therefore have to be in place before the click.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        printToFile("repair.pdf");
        driver.click(&form.saveButton);
    });
    // Not returned yet: no return date is stored.
    const auto repair = query("SELECT NativeID, ReturnedToOwner, ReturnedToOwnerDate FROM RepairOrder")[0];
    EXPECT_EQ(repair[1], "N");
    EXPECT_EQ(repair[2], "");
    EXPECT_EQ(ScriptedFileChoice::instance().lastProposal,
              home + "/Repair Order Receipt " + repair[0] + ".pdf");
    text = pdfText(m_home.path("repair.pdf"));
    EXPECT_NE(text.find("Repair Order Receipt"), std::string::npos) << text;
    // The number is cut out and compared whole, because a short id such as 1 could turn up
    // anywhere in the text. The label is 16 characters long, so the value starts at idLine + 16
    // and runs to the line's end; the padding of the layout is then trimmed, and "Repair Order ID:
    // 1" gives "1".
    const size_t idLine = text.find("Repair Order ID:");
    ASSERT_NE(idLine, std::string::npos) << text;
    std::string number = text.substr(idLine + 16, text.find('\n', idLine) - idLine - 16);
    number.erase(0, number.find_first_not_of(' '));
    number.erase(number.find_last_not_of(' ') + 1);
    EXPECT_EQ(number, repair[0]) << text;
    EXPECT_NE(text.find("Order Date:"), std::string::npos) << text;
    EXPECT_EQ(text.find("Payment Date"), std::string::npos) << text;
    EXPECT_NE(text.find("In Progress"), std::string::npos);
    EXPECT_NE(text.find("N/A"), std::string::npos);
    // These digits are in none of the other values entered, and the checks above have shown that
    // the text was read, so their absence means the passcode was not printed.
    EXPECT_EQ(text.find("98765"), std::string::npos);
}

// The problem of four lines, the first longer than the paper is wide: every word prints, each
// line starting a printed line of its own, the long one wrapped between words.
TEST_F(CellularTest, TheRepairReceiptPrintsEveryLineOfTheProblem) {
    marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
    const std::vector<std::string> problem = {
        "Screen cracked across the top left corner after a drop on the pavement outside the bus station, "
        "touch dead in lower half of the display",
        "Ghost taps near the keyboard", "Battery swells slightly",
        "Customer keeps the old glass; call before ten"};
    // Joined by line breaks as the note area would hold them. The text goes straight into an SQL
    // literal, so the lines must contain no single quote.
    std::string joined;
    for (const std::string& line : problem)
        joined += (joined.empty() ? "" : "\n") + line;
    execute(
        "INSERT INTO RepairOrder (marluid, NativeID, CarrierID, CustomerID, EmployeeID, IMEI, Telephone, "
        "Description, RepairStatus, ReturnedToOwner, EntryDate, locationid, isactive) VALUES ('ro1', '41', "
        "'car1', 'cu1', '0', '35-9', '555-0102', '" +
        joined + "', 'Not Started', 'N', '" + narrow(day(0)) + "', '1', 'Y')");
    const std::string pdf = printToFile("problem.pdf");
    printRepairOrderReceipt(L"41");
    const std::string text = pdfText(pdf);
    std::vector<std::string> rows;
    std::istringstream in(text);
    // Strips the indent and the form feed that pdftotext puts at a page break, then skips blank
    // rows. The row numbers compared below therefore count printed rows only, not the space
    // between them.
    for (std::string row; std::getline(in, row);) {
        row.erase(0, row.find_first_not_of(" \f"));
        if (!row.empty())
            rows.push_back(row);
    }
    // Finds the first row that begins with the text, or -1. Asking rfind to search from position 0
    // makes it a test of the row's beginning, so a match in the middle of a row does not count.
    auto rowAt = [&rows](const std::string& start) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].rfind(start, 0) == 0)
                return static_cast<int>(i);
        return -1;
    };
    const int note = rowAt("Note:");
    // Must hold before going on, since note is turned into an unsigned index in the loop below and
    // -1 would become a huge one.
    ASSERT_GE(note, 0) << text;
    // The words after the label, row by row, are the problem's words.
    std::vector<std::string> printed;
    for (size_t i = static_cast<size_t>(note); i < rows.size() && rows[i].rfind("Thank you", 0) != 0; ++i) {
        std::istringstream words(rows[i]);
        for (std::string word; words >> word;)
            printed.push_back(word);
    }
    // Comparing word by word ignores where the paper broke the rows, yet a word lost, repeated,
    // split or out of order still makes the two lists differ.
    std::vector<std::string> expected{"Note:"};
    for (const std::string& line : problem) {
        std::istringstream words(line);
        for (std::string word; words >> word;)
            expected.push_back(word);
    }
    EXPECT_EQ(printed, expected) << text;
    const int second = rowAt("Ghost taps near the keyboard");
    // The first line needs at least two rows. If it starts beside the label on row n, it goes on
    // to n + 1, and the second line can start no earlier than n + 2.
    EXPECT_GE(second, note + 2) << text;
    // Exactly one row further: the short lines are neither run together nor wrapped.
    EXPECT_EQ(rowAt("Battery swells slightly"), second + 1) << text;
    // Wrapped within the receipt's width where longer.
    EXPECT_EQ(rowAt("Customer keeps the old"), second + 2) << text;
}

} // namespace

namespace {

using printtest::Shown;

// The airtime and repair receipts of the cellular store on the station's receipt printer: the
// long customer name, the IMEI, the phone number, the date and the note's label whole on 58 and
// 80 mm paper, a label over its value where both do not fit on a row.
TEST_F(CellularTest, ReceiptsFitTheReceiptPrintersPaper) {
    marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
    // Changes the fixture's customer, the only one there, so both receipts get a name long enough
    // to compete with its label for the row.
    execute("UPDATE Customer SET Name = 'Priya Ramanathan'");
    execute("INSERT INTO Employee (marluid, FirstName, LastName, locationid, isactive) VALUES ('em7', "
            "'Employee', 'Seven', '1', 'Y')");
    const std::string date = narrow(day(0));
    execute(
        "INSERT INTO RepairOrder (marluid, NativeID, CarrierID, CustomerID, EmployeeID, IMEI, Telephone, "
        "Description, RepairStatus, ReturnedToOwner, EntryDate, EstimatedRepairAmount, PaymentAmount, "
        "locationid, isactive) VALUES ('ro1', '1', 'car1', 'cu1', 'em7', '356938035643809', '2175550199', "
        "'Screen cracked', 'Not Started', 'N', '" +
        date + "', 149.99, 50, '1', 'Y')");
    execute(
        "INSERT INTO AirtimePayment (marluid, NativeID, CarrierID, CustomerID, EmployeeID, IMEI, Telephone, "
        "EntryDate, PaymentAmount, ReferenceNumber, Description, locationid, isactive) VALUES ('ap1', '77', "
        "'car1', 'cu1', 'em7', '356938035643809', '2175550199', '" +
        date + "', 20, 'CONF-1', 'Top up', '1', 'Y')");
    // The rows store the date in the database's form, while the receipt shows the display form, so
    // that is the one to look for.
    const std::wstring shownDate = formatDateForDisplay(day(0)).str();
    // What both receipts must show. The thank-you is looked for by single words, because narrow
    // paper breaks the sentence over several rows.
    const std::vector<Shown> common = {
        {L"Employee:", true},         {L"Employee Seven", false}, {L"Customer:", true},
        {L"Priya Ramanathan", false}, {L"IMEI:", true},           {L"356938035643809", false},
        {L"Mobile Number:", true},    {L"2175550199", false},     {L"Note:", true},
        {shownDate, false},           {L"Thank", true},           {L"business,", true}};
    std::vector<Shown> repair = common;
    repair.insert(repair.end(), {{L"Repair Order ID:", true},
                                 {L"Not Started", false},
                                 {L"149.99", false},
                                 {L"Screen cracked", false},
                                 {L"Date Returned To Owner:", true}});
    // The receipt is passed as a function, so that the helper decides when it is printed. The
    // order's own labels and values are added to a copy of the common list, which the airtime
    // receipt uses again.
    printtest::expectReceiptFits(
        "repair", [] { printRepairOrderReceipt(L"1"); }, repair, 160);
    std::vector<Shown> airtime = common;
    airtime.insert(airtime.end(), {{L"Payment Amount:", true}, {L"20.00", false}, {L"CONF-1", false}});
    printtest::expectReceiptFits(
        "airtime", [] { printAirtimePaymentReceipt(L"77"); }, airtime, 140);
}

// The counter's takings in the cashier's shift: a repair deposit of 20.00 and an airtime payment of
// 25.00, both in cash, are in her close, which then matches her drawer; the customer's history
// lists the deposit among the payments.
TEST_F(CellularTest, AirtimeAndRepairDepositsAreTakingsOfTheCashiersShift) {
    // Opens the clerk's shift with 100.00 in the drawer. It is saved before any form is run, so
    // the takings that follow fall inside it.
    CashierShiftRecord shift;
    shift.EmployeeID = marlString::fromUtf8(clerk);
    shift.IsCheckedOut = false;
    shift.InAdditionalAmount = 100.00;
    marlString error;
    ASSERT_EQ(shift.save(error), 1) << narrow(error);

    App_RepairOrderDialog repair{marlString()};
    run(repair, [&] {
        fill(repair, L"car1", L"35-3", L"555");
        repair.statusBox.selectItemByKey(L"Repaired");
        repair.estimateField.setText(L"80");
        // Only the deposit of 20 is money taken; the estimate of 80 must not reach the shift's
        // cash.
        repair.depositField.setText(L"20");
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&repair.saveButton);
    });
    ASSERT_EQ(repair.savedFlag, 1);
    App_AirtimePaymentDialog airtime{marlString()};
    run(airtime, [&] {
        fill(airtime, L"car1", L"35-3", L"555");
        airtime.amountField.setText(L"25");
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&airtime.saveButton);
    });
    ASSERT_EQ(airtime.savedFlag, 1);
    // Another cashier's taking is not in her shift.
    login(addEmployee("other", "pw"));
    App_AirtimePaymentDialog others{marlString()};
    run(others, [&] {
        fill(others, L"car1", L"35-4", L"556");
        // If this 7 were counted by mistake, the cash below would read 52.00 instead of 45.00.
        others.amountField.setText(L"7");
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&others.saveButton);
    });
    ASSERT_EQ(others.savedFlag, 1);
    // The close asks her password under her user name.
    marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(clerk), L"clerk");

    using D = App_CloseCashierShiftDialog;
    App_CloseCashierShiftDialog close;
    run(close, [&] {
        // The login button opens a password dialog with a loop of its own inside the click. Its
        // steps are queued first and run in that inner loop; queued afterwards, they would never
        // be reached.
        driver.whenIdle([&] {
            auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
            // Leaves only this inner function when it fails, not the whole test.
            ASSERT_NE(ask, nullptr);
            ask->field.setText(L"pw");
            driver.click(&ask->getOkButton());
        });
        driver.click(&close.getLoginButton());
        // The deposit of 20 and the airtime payment of 25 give 45.00; with the opening 100.00 the
        // drawer should hold 145.00.
        EXPECT_EQ(close.getSummaryValue(D::kCashPayments).getText().str(), L"45.00");
        EXPECT_EQ(close.getSummaryValue(D::kShouldHave).getText().str(), L"145.00");
        close.getClosing().otherField.setText(L"145");
        // The counted amount was set by code, so the summary is worked out again before it is
        // read: 145 counted less 145 expected gives 0.00.
        close.computeSummary();
        EXPECT_EQ(close.getSummaryValue(D::kShortOver).getText().str(), L"0.00");
        // The figures are all the test needs, so the dialog is left by Cancel.
        driver.click(&close.getCancelButton());
    });

    App_CustomerHistoryPanel history;
    history.loadCustomer(L"cu1");
    std::vector<std::string> payments;
    // Sections can hold rows of several tables, so rows are picked by the id of the payments
    // table, and isData passes over those that carry no record.
    for (const auto& section : history.multiGrid().getSections())
        for (const auto& row : section.rows)
            if (row.tableId == history.gridId(App_CustomerHistoryPanel::Payments) && row.isData())
                payments.push_back(narrow(row.values[1]) + " " + narrow(row.values[3]));
    // The match is exact: the airtime payments of 25 and 7 were made for the same customer, yet
    // only the repair deposit is listed.
    EXPECT_EQ(payments, std::vector<std::string>{"Cash 20.00"});
}

} // namespace
