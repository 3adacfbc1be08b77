// The restaurant's kitchen tickets from the floor to the kitchen's receipt printer: the printer
// chosen on the "Kitchen Printer" tab of the printer set-up, guests seated at a table, their order
// held, held again with one more dish and paid; each ticket read back from the ESC/POS raster the
// printer gets (a raw queue of a private CUPS server), at 384 dots (58 mm) and 576 (80 mm). And the
// take-aways of the dashboard's "Pick-up Order" and "Delivery Order", whose customer is chosen on
// the sale screen and whose tickets say how the order leaves.
#include "App_Dashboard_Restaurant.h"
#include "App_KitchenMonitor.h"
#include "App_ModifierSelectionDialog.h"
#include "App_OrderPaymentsDialog.h"
#include "App_PaymentDialog.h"
#include "App_SaleDialog.h"
#include "FloorHost.h"
#include "GridButtonPress.h"
#include "PrintTestSupport.h"
#include "PrintersSetupDialog.h"
#include "ProductRecord.h"
#include "RasterText.h"
#include "RawPrinterPeer.h"
#include "RestaurantTestFixture.h"
#include "SalesStartup.h"
#include "ShellStartupSteps.h"
#include "TestProcess.h"
#include "marlIncrementalSearchDialog.h"
#include "marlMultipleInputDialog.h"
#include "marlPrinterRecord.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

#include <iostream>
#include <unistd.h>

namespace {

using platform::MessageBoxAnswer;
using printtest::EscPosRaster;

// Dots per millimetre at 203 dots per inch: 203 / 25.4 is about 7.99, so a ticket of 800 rows is
// about 100 mm long. It serves the printed length in the log and no check depends on it.
constexpr double kDotsPerMm = 203 / 25.4;
// A long name on purpose: it must be found whole on the ticket at 384 dots as well as at 576, and
// be stored uncut with the order.
const wchar_t* const kGuest = L"Margaret Okonkwo-Henderson";
const marlColor kBlack(0, 0, 0);
const marlColor kDarkRed(178, 0, 0);

// A ticket as the printer got it: its raster and its rows of ink.
struct Ticket {
    EscPosRaster raster;
    // Worked out from the raster by ticket(), so the two belong together: a text search takes the
    // bands as places to look and the raster as the dots to compare.
    std::vector<printtest::Band> bands;
};

// The restaurant's dashboard in a window, as the main card hosts it.
class DashboardHost : public marlDialog {
public:
    void windowCreated(WindowEvent&) override {
        setSize(1280, 800);
        setTitle(L"Dashboard");
        // One row and one column that fill the window give the dashboard its whole area. Its
        // toolbar buttons thereby get real positions, which the take-away test clicks.
        if (marlTablePanel* content = getContentPanel()) {
            content->addRow(marlTablePanel::FILL, -1);
            content->addColumn(marlTablePanel::FILL, -1);
            content->addComponent(&dashboard, 0, 0, 1, 1, -1);
        }
    }
    // Held by value while the content panel is given its address, so the dashboard lives exactly
    // as long as its window object.
    App_Dashboard_Restaurant dashboard;
};

// Runs real sales against a raw print queue and reads back what the printer received. The dialogs
// are modal, so the helpers queue the step that will work a dialog before they make the call that
// opens it; turning the two round would leave the dialog unanswered. The queued steps nest in the
// same order as the windows: floor, guest dialog, sale screen, payments, amount.
class KitchenTicketsTest : public RestaurantTest {
protected:
    void SetUp() override {
        RestaurantTest::SetUp();
        ASSERT_TRUE(printtest::ensureCupsServer());
        execute("INSERT INTO Category (marluid, Name, CategoryType, locationid, isactive) VALUES "
                "('c1', 'Extras', 'MODIFIER', '1', 'Y'), ('k1', 'Mains', 'STOCK', '1', 'Y')");
        execute("INSERT INTO Modifier (marluid, CategoryID, Name, Price, locationid, isactive) VALUES "
                "('m1', 'c1', 'Extra Bacon', 1.5, '1', 'Y')");
        // The product is tax exempt and has 50 in stock, so the sales here need neither a tax
        // set-up nor a refill. Its category is the STOCK one; the MODIFIER category holds the
        // extra bacon that is offered as an add-on.
        ProductRecord sandwich;
        sandwich.Sku = L"CS1";
        sandwich.Name = L"Club Sandwich";
        sandwich.Price = 8.10;
        sandwich.CategoryID = L"k1";
        sandwich.IsTaxExempt = 1;
        sandwich.CurrentInventory = 50;
        marlString error;
        ASSERT_EQ(sandwich.save(error), 1) << narrow(error);
    }
    // The queues live in the CUPS server and not in the test's database, so they have to be
    // removed by name here. This also runs after a failed test, because chooseKitchenPrinter()
    // notes the queue before it checks anything.
    void TearDown() override {
        for (const std::string& queue : queues)
            testsupport::runProgram({"lpadmin", "-x", queue}, "", "/dev/null", "/dev/null");
        RestaurantTest::TearDown();
    }

    // A raw queue to the printer, chosen for the kitchen on its tab of the printer set-up.
    std::string chooseKitchenPrinter(const printtest::RawPrinterPeer& printer, int paperWidth) {
        // Paper width and process id make the name, for example kitchen_384_ followed by the id,
        // so the two widths of one test and test processes running side by side do not share a
        // queue.
        const std::string queue = printtest::addRawSocketQueue(
            "kitchen_" + std::to_string(paperWidth) + "_" + std::to_string(getpid()), printer.port());
        queues.push_back(queue);
        PrintersSetupDialog dialog;
        driver.whenIdle([&] {
            EXPECT_EQ(dialog.tabs.getTabName(0).str(), L"Station Printer");
            EXPECT_EQ(dialog.tabs.getTabName(1).str(), L"Report Printer");
            EXPECT_EQ(dialog.tabs.getTabName(2).str(), L"Kitchen Printer");
            EXPECT_GT(dialog.kitchen.printerList.selectItemByText(marlString::fromUtf8(queue)), 0) << queue;
            dialog.kitchen.paperWidth.setText(marlString::fromInt(paperWidth));
            driver.click(&dialog.saveButton);
        });
        dialog.showModal(&frame);
        EXPECT_EQ(dialog.result, 1);
        // Reads the settings back through the loader instead of trusting the dialog's fields,
        // which proves that Save stored the type, the queue and the width.
        marlPrinterRecord kitchen;
        loadKitchenPrinterSettings(kitchen);
        EXPECT_EQ(kitchen.printerType, marlPrinterRecord::kKitchenPrinter);
        EXPECT_EQ(narrow(kitchen.printerName), queue);
        EXPECT_EQ(kitchen.paperWidth, paperWidth);
        return queue;
    }

    void pressCommand(App_SaleDialog& sale, int code) {
        if (!pressGridButton(driver, &sale, sale.commandGrid, code))
            ADD_FAILURE() << "no command " << code;
    }
    // One sandwich on the sale screen, its seat asked for; with the extra bacon chosen for it.
    void addSandwich(App_SaleDialog& sale, bool withBacon) {
        // Adding the product asks for the seat in a dialog, so its answer is queued before
        // addProductBySku() is called.
        driver.whenIdle([&] {
            auto* seat = dynamic_cast<marlGetNumberDialog*>(driver.activeWindow());
            ASSERT_NE(seat, nullptr);
            seat->field.setText(L"1");
            driver.click(&seat->getOkButton());
        });
        ASSERT_EQ(sale.addProductBySku(L"CS1", marlString(), 1), 1);
        if (!withBacon)
            return;
        // The sandwich just added is the last line of the cart, at index count - 1. It is selected
        // so that the add-on goes to it and not to an earlier one.
        int lines = 0;
        sale.cart.getItemCount(lines);
        sale.cart.selectItem(lines - 1);
        driver.whenIdle([&] {
            auto* selection = dynamic_cast<App_ModifierSelectionDialog*>(driver.activeWindow());
            ASSERT_NE(selection, nullptr);
            selection->categoryMenu.selectItemByKey(L"c1");
            // The category comes first and the modifier second, as a user would tap them: choosing
            // c1 is what brings up its modifiers, and m1 is one of them. Both events carry the id
            // of the control they claim to come from.
            ActionEvent category;
            category.setSourceId(selection->categoryMenu.getId());
            category.setText1(L"c1");
            selection->categoryMenu.fireActionEvent(category);
            ActionEvent tap;
            tap.setSourceId(selection->modifierButtons.getId());
            tap.setActionText1(L"m1");
            selection->modifierButtons.fireActionEvent(tap);
            driver.click(&selection->okButton);
        });
        pressCommand(sale, App_SaleDialog::kAddModifier);
    }
    // "Pay and Finalize" in cash, to the cent of what is due; no receipt.
    void payInCash(App_SaleDialog& sale) {
        // Computed before the Pay command opens any window, and copied into the nested steps,
        // which run later. Two decimals match what a cashier would type.
        const std::wstring due = marlString::fromDouble(sale.computeBalance(), 2).str();
        driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Settle order?"
        driver.whenIdle([this, due] {
            auto* payments = dynamic_cast<App_OrderPaymentsDialog*>(driver.findWindow(L"Payments"));
            ASSERT_NE(payments, nullptr);
            // Looks for the cash row by its type, ignoring case, so the order of the payment
            // methods does not matter. It stays -1 when there is none, and the check after the
            // loop stops before a payment is entered on a row that does not exist.
            int64_t row = -1;
            for (int64_t r = 0; r < payments->grid.sourceGetRowCount(); ++r) {
                marlString type;
                payments->grid.getValueByColumnName(r, L"paymentmethodtype", type);
                if (type.equalsIgnoreCaseChars(L"Cash"))
                    row = r;
            }
            ASSERT_GE(row, 0);
            // enterPayment() opens the amount dialog, so this step has to be queued before that
            // call. The receipt question, in turn, is answered in advance of the payments window's
            // Save button.
            driver.whenIdle([this, due] {
                auto* entry = dynamic_cast<App_PaymentDialog*>(driver.findWindow(L"Payment"));
                ASSERT_NE(entry, nullptr);
                driver.click(&entry->amountField);
                driver.typeText(due);
                driver.click(&entry->saveButton);
            });
            payments->enterPayment(row);
            driver.answerNextMessageBox(MessageBoxAnswer::No); // "Print receipt now?"
            driver.click(&payments->saveButton);
        });
        pressCommand(sale, App_SaleDialog::kPay);
    }
    // A press on the floor's table "2": with guests to seat, the guest dialog is answered first;
    // then the sale screen that opens is worked by `work`, which closes it.
    void atTableTwo(bool seat, const std::function<void(App_SaleDialog&)>& work) {
        // The floor is shown modally, and the queued step presses the table, goes through the sale
        // and closes the floor again so that showModal() can return. The popup's item 1 means
        // seating for a free table and editing for an occupied one, so `seat` must match the state
        // the table is in.
        FloorHost host;
        driver.whenIdle([&] {
            driver.chooseNextPopupItem(1); // "Seat Guest(s)", or "Edit Order"
            if (seat)
                driver.whenIdle([&] {
                    auto* guests = dynamic_cast<marlMultipleInputDialog*>(driver.activeWindow());
                    ASSERT_NE(guests, nullptr);
                    guests->getLine(0).field.setText(kGuest);
                    guests->getLine(1).field.setText(L"3");
                    driver.click(&guests->getOkButton());
                });
            // Shows whether the sale screen came up at all. Without it, a press that opened
            // nothing could pass unnoticed, since the checks inside `work` would never run.
            bool opened = false;
            driver.whenIdle([&] {
                auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
                ASSERT_NE(sale, nullptr);
                opened = true;
                work(*sale);
                // When the work leaves the sale screen open, the failure is recorded and the
                // screen is closed by hand, with its changes discarded first. Otherwise the modal
                // loop would keep waiting and the test would hang instead of failing.
                if (!sale->isClosed()) {
                    ADD_FAILURE() << "the sale screen stayed open";
                    sale->session.discardChanges();
                    driver.closeWindow(sale);
                }
            });
            // Imitates the press on a tile: the table is named by its key in the second text, and
            // the position tells where the popup belongs.
            ActionEvent event;
            event.setSourceId(host.floor.tiles.getId());
            event.setText2(marlString::fromUtf8(tableTwo()));
            event.setPosition(100, 100);
            host.floor.tiles.fireActionEvent(event);
            EXPECT_TRUE(opened);
            driver.closeWindow(&host);
        });
        host.showModal(&frame);
    }
    std::string tableTwo() const {
        return queryValue("SELECT marluid FROM FloorLayoutItem WHERE Name = '2' AND isactive = 'Y'");
    }
    // Jobs are counted from 1 for the given printer. A row of the raster is stored in bytes of
    // eight dots, so 384 dots are 48 bytes and 576 are 72. The checks for a decoding error and for
    // the cut apply to every ticket the tests read.
    Ticket ticket(printtest::RawPrinterPeer& printer, int number, int paperWidth) {
        Ticket got{printtest::decodeEscPos(printer.waitForJobNumber(number)), {}};
        EXPECT_TRUE(got.raster.error.empty()) << got.raster.error;
        EXPECT_TRUE(got.raster.cut);
        EXPECT_EQ(got.raster.widthBytes * 8, paperWidth);
        got.bands = printtest::bandsOf(got.raster);
        return got;
    }
    // The bands on which the text stands whole, one after another as found.
    static int countWhole(printtest::Ink& ink, const Ticket& ticket, const std::wstring& text) {
        // Searches one band at a time, so index 0 means found and -1 means not there. A search
        // over the whole ticket would tell whether a dish is printed but not how often, and
        // printing one twice is the mistake to catch.
        int count = 0;
        for (size_t band = 0; band < ticket.bands.size(); ++band)
            if (printtest::findWholeText(ink, ticket.raster, {ticket.bands[band]}, text) == 0)
                ++count;
        return count;
    }

    std::vector<std::string> queues;
};

TEST_F(KitchenTicketsTest, EachSaveSendsTheKitchenOnlyWhatIsNewUnderTheTableAndItsGuests) {
    printtest::Ink ink;
    // Both widths run on the same database. The second round can seat table 2 again because the
    // first one paid its order, which freed the table. A new printer in each round makes the
    // ticket numbers start at 1 again.
    for (const int paperWidth : {384, 576}) {
        SCOPED_TRACE(paperWidth);
        printtest::RawPrinterPeer printer;
        const std::string queue = chooseKitchenPrinter(printer, paperWidth);

        // Seated at table 2, a sandwich with extra bacon, held.
        atTableTwo(true, [&](App_SaleDialog& sale) {
            addSandwich(sale, true);
            pressCommand(sale, App_SaleDialog::kHold);
        });
        const Ticket first = ticket(printer, 1, paperWidth);
        const std::string png =
            std::string(TOVI_BINARY_DIR) + "/kitchen-ticket-" + std::to_string(paperWidth) + ".png";
        EXPECT_TRUE(printtest::writeRasterPng(first.raster, png)) << png;
        std::cout << "kitchen ticket " << paperWidth << " dots: " << png << ", "
                  << first.raster.rows() / kDotsPerMm << " mm long" << std::endl;
        // Read while the order is held, since the table points to its order only until it is paid.
        // The later checks use this copy of the key.
        const std::string order = queryValue("SELECT OrderID FROM FloorLayoutItem WHERE Name = '2'");
        ASSERT_FALSE(order.empty());
        const std::string number =
            queryValue("SELECT NativeID FROM OrderHeader WHERE marluid = '" + order + "'");
        for (const std::wstring& text :
             {std::wstring(L"Table: 2"), L"Order Number: " + marlString::fromUtf8(number).str(),
              L"Customer: " + std::wstring(kGuest), std::wstring(L"Guests: 3"),
              std::wstring(L"Club Sandwich")})
            EXPECT_GE(printtest::findWholeText(ink, first.raster, first.bands, text), 0)
                << marlString(text).toUtf8();
        EXPECT_EQ(countWhole(ink, first, L"Club Sandwich"), 1);
        // The add-on under its dish, in the kitchen's dark red.
        ink.setColor(kDarkRed);
        EXPECT_EQ(countWhole(ink, first, L"> Extra Bacon"), 1);
        ink.setColor(kBlack);
        // No blank paper but the ticket's own empty line; the feed to the cutter after the last row.
        EXPECT_LE(printtest::longestBlank(first.bands), 2 * ink.textHeight());
        ASSERT_FALSE(first.bands.empty());
        // Rows are counted from 0, so the last row's index is rows() - 1. The difference is the
        // blank feed after the last ink: with 900 rows and ink ending at row 867, 899 - 867 = 32,
        // about 4 mm.
        EXPECT_EQ(first.raster.rows() - 1 - first.bands.back().bottom, 32);
        // The order keeps its table and its guests.
        EXPECT_EQ(queryValue("SELECT ShipToName || '|' || TableName || '|' || GuestCount FROM OrderHeader "
                             "WHERE marluid = '" +
                             order + "'"),
                  narrow(marlString(kGuest)) + "|2|3");

        // Held again with one more sandwich: only that one goes to the kitchen.
        atTableTwo(false, [&](App_SaleDialog& sale) {
            addSandwich(sale, false);
            pressCommand(sale, App_SaleDialog::kHold);
        });
        const Ticket second = ticket(printer, 2, paperWidth);
        EXPECT_TRUE(printtest::writeRasterPng(second.raster, std::string(TOVI_BINARY_DIR) +
                                                                 "/kitchen-ticket-" +
                                                                 std::to_string(paperWidth) + "-second.png"));
        EXPECT_GE(printtest::findWholeText(ink, second.raster, second.bands, L"Table: 2"), 0);
        EXPECT_GE(printtest::findWholeText(ink, second.raster, second.bands, L"Guests: 3"), 0);
        EXPECT_EQ(countWhole(ink, second, L"Club Sandwich"), 1);
        ink.setColor(kDarkRed);
        // The add-on belongs to the first sandwich, already sent. If it showed up here, the
        // kitchen would have been given an old dish again. The ink is set back to black because
        // the same object serves the next round's searches.
        EXPECT_EQ(printtest::findWholeText(ink, second.raster, second.bands, L"> Extra Bacon"), -1);
        ink.setColor(kBlack);

        // Paid with nothing new: no ticket at all.
        atTableTwo(false, [&](App_SaleDialog& sale) { payInCash(sale); });
        EXPECT_EQ(queryValue("SELECT OrderStatus FROM OrderHeader WHERE marluid = '" + order + "'"),
                  "Settled");
        // Counted on both sides: the queue's list would reveal a job that was sent but had not
        // arrived, and the printer's count one that reached it.
        EXPECT_EQ(printtest::jobTitles(queue).size(), 2u);
        EXPECT_EQ(printer.jobCount(), 2);
        // Nor one that comes late.
        EXPECT_EQ(printer.waitForJobNumber(3, 2000), "");

        // The board's card still names the table once the table is free again.
        App_KitchenMonitor monitor;
        bool shown = false;
        // Finds the card by the order's key, because in the second round the board can hold the
        // first round's order as well. The title takes the table from the saved order, as the
        // floor no longer links the two.
        for (int i = 0; i < monitor.queue.getItemCount(); ++i)
            if (narrow(monitor.queue.cardAt(i)->id) == order) {
                shown = true;
                EXPECT_EQ(narrow(monitor.queue.cardAt(i)->title), "Order " + number + " - Table 2");
            }
        EXPECT_TRUE(shown);
        // Ends the board's periodic rebuild before the next round builds another one on the same
        // database.
        monitor.stopRefreshing();
    }
}

// A take-away from the dashboard: the sale screen opens without a customer and offers the choice
// above the order, saves nothing until one is chosen, and saves the order of its type for the
// walk-in, a customer found or one added there; the kitchen's ticket says how the order leaves
// and for whom, where a table's says its table.
TEST_F(KitchenTicketsTest, ATakeAwayIsSavedForTheCustomerChosenOnTheSaleScreenAndItsTicketSaysHowItLeaves) {
    installSalesLibrary();
    runStartupSteps();
    execute("INSERT INTO Customer (marluid, Name, FirstName, LastName, locationid, isactive) VALUES "
            "('cust', 'Ann Lee', 'Ann', 'Lee', '1', 'Y')");
    printtest::Ink ink;
    printtest::RawPrinterPeer printer;
    chooseKitchenPrinter(printer, 576);

    enum class Choice { WalkIn, Found, Added };
    // The order of the cases matters. The second expects Ann Lee to be the single customer in the
    // picker, so the case that adds a customer comes last. One case is paid and two are held,
    // which covers both commands that save an order.
    const struct {
        const wchar_t* button;
        Choice choice;
        bool pay;
        const char* type;
        const wchar_t* heading;
        const wchar_t* customer;
    } cases[] = {
        {L"Pick-up Order", Choice::WalkIn, false, "Pickup", L"Pick-up", L"Walk-in Customer"},
        {L"Pick-up Order", Choice::Found, true, "Pickup", L"Pick-up", L"Ann Lee"},
        {L"Delivery Order", Choice::Added, false, "Delivery", L"Delivery", L"Gil O'Hara"},
    };
    // One printer serves the three cases, so the job number runs on from case to case instead of
    // starting again at 1.
    int job = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(marlString(c.button)) + " " + c.type + " " + narrow(marlString(c.customer)));
        const std::string ordersBefore = queryValue("SELECT COUNT(*) FROM OrderHeader");
        DashboardHost host;
        bool opened = false;
        driver.whenIdle([&] {
            // Nested so that the step for the sale screen is already waiting when the dashboard
            // button, clicked further down in the outer step, opens that screen.
            driver.whenIdle([&] {
                auto* sale = dynamic_cast<App_SaleDialog*>(driver.activeWindow());
                ASSERT_NE(sale, nullptr);
                opened = true;
                // The choice stands above the order, whole inside the screen.
                marlComponent* select = driver.findByCaption(L"Select Customer");
                marlComponent* walkIn = driver.findByCaption(L"Select Walk-In Customer");
                // The buttons must lie within the width of the screen and end above the cart: a
                // button at y 60 with height 40 needs the cart to start at 100 or lower.
                for (marlComponent* button : {select, walkIn}) {
                    ASSERT_NE(button, nullptr);
                    EXPECT_TRUE(button->isEnabled());
                    EXPECT_GE(button->getX(), 0);
                    EXPECT_GE(button->getY(), 0);
                    EXPECT_LE(button->getX() + button->getWidth(), sale->getWidth());
                    EXPECT_LE(button->getY() + button->getHeight(), sale->cart.getY());
                }
                // A pick-up's line asks for its ticket; a delivery's asks nothing.
                if (c.choice != Choice::Added)
                    driver.whenIdle([&] {
                        auto* ticketNumber = dynamic_cast<marlGetNumberDialog*>(driver.activeWindow());
                        ASSERT_NE(ticketNumber, nullptr);
                        ticketNumber->field.setText(L"7");
                        driver.click(&ticketNumber->getOkButton());
                    });
                ASSERT_EQ(sale->addProductBySku(L"CS1", marlString(), 1), 1);
                // Without a customer nothing is saved.
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                // With no customer chosen, Pay is refused before the "Settle order?" question, so
                // a single Ok is enough. That is why payInCash() is not used here: it queues
                // answers for the whole payment.
                pressCommand(*sale, App_SaleDialog::kPay);
                EXPECT_EQ(lastText(), "You must select a customer first!");
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                pressCommand(*sale, App_SaleDialog::kHold);
                EXPECT_EQ(lastText(), "Please select or enter a new customer information in order to save "
                                      "this sale");
                EXPECT_EQ(queryValue("SELECT COUNT(*) FROM OrderHeader"), ordersBefore);

                switch (c.choice) {
                case Choice::WalkIn:
                    driver.click(walkIn);
                    break;
                case Choice::Found:
                    driver.whenIdle([&] {
                        auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(driver.activeWindow());
                        ASSERT_NE(picker, nullptr);
                        driver.click(&picker->showAllButton);
                        // Show All lists the one customer added at the start of the test; the
                        // walk-in of the case before left no row in the Customer table.
                        ASSERT_EQ(picker->grid.sourceGetRowCount(), 1);
                        picker->grid.setSelectedRow(0);
                        driver.click(&picker->selectButton);
                    });
                    driver.click(select);
                    break;
                case Choice::Added:
                    // Two steps in a row: the first clicks New Customer in the picker, the second
                    // fills in the form that this click opens. Both are queued before the Select
                    // Customer button is pressed.
                    driver.whenIdle([&] {
                        auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(driver.activeWindow());
                        ASSERT_NE(picker, nullptr);
                        for (auto& action : picker->actionButtons)
                            if (action->caption == marlString(L"New Customer"))
                                driver.click(&action->button);
                    });
                    driver.whenIdle([&] {
                        auto* form = dynamic_cast<marlMultipleInputDialog*>(driver.activeWindow());
                        ASSERT_NE(form, nullptr);
                        // In the order of the form's lines: first name, last name, the two address
                        // lines and the telephone. The apostrophe in the last name also checks
                        // that it survives being written to the database.
                        const wchar_t* values[] = {L"Gil", L"O'Hara", L"2 Low Rd", L"Town, ST 11111",
                                                   L"555-0000"};
                        for (int i = 0; i < 5; ++i)
                            form->getLine(i).field.setText(values[i]);
                        driver.click(&form->getOkButton());
                    });
                    driver.click(select);
                    break;
                }
                if (c.pay)
                    payInCash(*sale);
                else
                    pressCommand(*sale, App_SaleDialog::kHold);
                if (!sale->isClosed()) {
                    ADD_FAILURE() << "the sale screen stayed open";
                    sale->session.discardChanges();
                    driver.closeWindow(sale);
                }
            });
            // The dashboard's own button, where it is drawn.
            host.repaint();
            // The toolbar's button rectangles are known once it has been painted. The width check
            // below stops the test if they are still empty, as a click would then land nowhere
            // useful.
            driver.pump();
            bool pressed = false;
            for (const auto& item : host.dashboard.lowerToolBar().getItems())
                if (item.caption == marlString(c.button)) {
                    const marlRect& r = item.buttonRect;
                    ASSERT_GT(r.getWidth(), 0);
                    pressed = true;
                    driver.clickAt(&host, r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2);
                }
            EXPECT_TRUE(pressed);
            driver.closeWindow(&host);
        });
        host.showModal(&frame);
        ASSERT_TRUE(opened);

        const auto saved = query("SELECT marluid, NativeID, OrderType, CustomerID, TableName, OrderStatus "
                                 "FROM OrderHeader ORDER BY NativeID DESC LIMIT 1");
        // Exactly one order more than before: neither the refused Pay nor the refused Hold may
        // have left one behind. Only with that settled is the row with the highest number sure to
        // be this case's order.
        ASSERT_EQ(queryValue("SELECT COUNT(*) FROM OrderHeader"),
                  std::to_string(std::stoi(ordersBefore) + 1));
        ASSERT_EQ(saved.size(), 1u);
        const std::vector<std::string>& order = saved.front();
        EXPECT_EQ(order[2], c.type);
        // The walk-in is stored under its fixed key, Ann Lee under the key inserted above. The
        // added customer's key is made on saving, so it is looked up by first name.
        const std::string customer = c.choice == Choice::WalkIn ? std::string("99999999")
                                     : c.choice == Choice::Found
                                         ? std::string("cust")
                                         : queryValue("SELECT marluid FROM Customer WHERE FirstName = 'Gil'");
        // An empty key means the new customer was never stored. Without this check, an order saved
        // without a customer could match it and pass.
        EXPECT_FALSE(customer.empty());
        EXPECT_EQ(order[3], customer);
        EXPECT_EQ(order[4], "");
        EXPECT_EQ(order[5], c.pay ? "Settled" : "New");

        const Ticket got = ticket(printer, ++job, 576);
        // The job number is part of the name because two cases share the type Pickup: they give
        // Pickup-1 and Pickup-2, where the type alone would overwrite the first picture.
        EXPECT_TRUE(printtest::writeRasterPng(got.raster, std::string(TOVI_BINARY_DIR) + "/kitchen-ticket-" +
                                                              c.type + "-" + std::to_string(job) + ".png"));
        for (const std::wstring& text :
             {std::wstring(c.heading), L"Order Number: " + marlString::fromUtf8(order[1]).str(),
              L"Customer: " + std::wstring(c.customer), std::wstring(L"Club Sandwich")})
            EXPECT_GE(printtest::findWholeText(ink, got.raster, got.bands, text), 0)
                << marlString(text).toUtf8();
        // A take-away has no table, so the ticket must leave out the label as well, not print it
        // with nothing behind it.
        EXPECT_EQ(printtest::findWholeText(ink, got.raster, got.bands, L"Table:"), -1);
    }
    // One ticket for each order, including the paid one, and none for the refused attempts to
    // save.
    EXPECT_EQ(printer.jobCount(), 3);
}

} // namespace
