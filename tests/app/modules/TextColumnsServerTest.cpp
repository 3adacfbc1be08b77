// Every form's text fields against the columns that keep them, on a MariaDB server in its default
// strict mode: a text longer than the column is pasted into each field (a grid's cell, a masked
// field, then typed into as well), the form is saved, and the field holds no more than the column
// does, so the save stores it (a longer value would make the server refuse the whole save). The
// widths are read from the server's own schema.
#include "App_AirtimePaymentDialog.h"
#include "App_ChangePassword.h"
#include "App_CloseCashierShiftDialog.h"
#include "App_CollectedTaxesDialog.h"
#include "App_CollectedTaxesFormDialog.h"
#include "App_CustomerProfilePanel.h"
#include "App_Dashboard_Salon.h"
#include "App_FuelPurchasesDialog.h"
#include "App_FuelSalesDialog.h"
#include "App_FuelSalesFormDialog.h"
#include "App_GasStationStorePurchasesDialog.h"
#include "App_GeneralRepair.h"
#include "App_GiftCertificate.h"
#include "App_InventoryAdjustments.h"
#include "App_LayawayDialog.h"
#include "App_ModifierDetailDialog.h"
#include "App_ModifierSelectionDialog.h"
#include "App_PaymentDialog.h"
#include "App_PaymentGatewaySetupDialog.h"
#include "App_PromotionDialog.h"
#include "App_PurchaseOrder.h"
#include "App_ReceivedInventoryDialog.h"
#include "App_RepairOrderDialog.h"
#include "App_ReservationsDialog.h"
#include "App_RestaurantLayoutDialog.h"
#include "App_SMSCarrierSetupDialog.h"
#include "App_SaleDialog.h"
#include "App_Software.h"
#include "App_StartCashierShiftDialog.h"
#include "App_StorePurchaseFormDialog.h"
#include "App_StoreSalesDialog.h"
#include "App_StoreSalesFormDialog.h"
#include "App_TableSelectorPanel.h"
#include "App_TenderInfoDialog.h"
#include "App_TenderInfoFormDialog.h"
#include "AppointmentRequestDialog.h"
#include "BusinessSettingsDialog.h"
#include "CollectedTaxRecord.h"
#include "CompanyProfileDialog.h"
#include "CurrencyDenominationsSetupDialog.h"
#include "CustomerDialog.h"
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "EmployeeRecord.h"
#include "ExpenseScreens.h"
#include "FuelPumpDialog.h"
#include "FuelPumpsDialog.h"
#include "FuelSaleRecord.h"
#include "FuelTankDialog.h"
#include "FuelTanksDialog.h"
#include "FuelTypeDialog.h"
#include "FuelTypeRecord.h"
#include "FuelTypesDialog.h"
#include "GasStationSettingsDialog.h"
#include "GasStationStoreSaleRecord.h"
#include "GenericTypesDialog.h"
#include "GridButtonPress.h"
#include "LayoutItemDialog.h"
#include "ModulesStartup.h"
#include "ODBCConnection.h"
#include "PaymentForms.h"
#include "PaymentLists.h"
#include "Payroll.h"
#include "ProductAddOnSetupDialog.h"
#include "ProductConsignmentDialog.h"
#include "ProductCostingDialog.h"
#include "ProductPartsDialog.h"
#include "ProductRecord.h"
#include "RefundScreens.h"
#include "ReservationDialog.h"
#include "SchemaBuilder.h"
#include "SearchDialog.h"
#include "ShellSlots.h"
#include "ShellTestFixture.h"
#include "TenderInfoRecord.h"
#include "TextFieldCheckBoxDialog.h"
#include "TimeOff.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlButtonMenu.h"
#include "marlDatabase.h"
#include "marlDates.h"
#include "marlFrame.h"
#include "marlIncrementalSearchDialog.h"
#include "marlMaskedField.h"
#include "marlMultipleInputDialog.h"
#include "marlTablePanel.h"
#include "marlTextArea.h"
#include "marlTextDialogs.h"
#include "marlTextField.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::MessageBoxAnswer;
namespace vk = platform::vk;

// Longer than any column a form fills; letters of two bytes, so that a width counts characters.
const std::wstring kLongText(1100, L'\u00e9');

// Opens the edition name of the App_Software singleton to the test. Some forms run under a
// particular edition (ToviRestaurant, ToviCellular), so they set it first and put the saved one
// back afterwards; TearDown puts it back once more, because a step that ends early can skip the
// form's own restore.
class EditionForTest : public App_Software {
public:
    static void set(const marlString& name) {
        // A pointer to a member that is named through the derived class passes the access check
        // here, yet its type still belongs to App_Software. That is why it can be applied to the
        // singleton, which is no EditionForTest object; a cast of the instance would not be valid.
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(name);
    }
};

// A dialog around a panel of the program's main card.
class Host : public marlDialog {
public:
    // Holds the panel by reference and does not own it, so the panel must outlive the host. The
    // forms declare the panel first and the host second, which destroys them in the right order.
    explicit Host(marlComponent& content) : m_content(content) {}
    void windowCreated(WindowEvent&) override {
        setSize(1280, 900);
        setTitle(L"Host");
        // One row and one column, both of kind FILL, leave a single cell in which the panel takes
        // the whole content area, so that its buttons and fields have a place on the window and
        // can be clicked. Without a content panel nothing is added.
        if (marlTablePanel* panel = getContentPanel()) {
            panel->addRow(marlTablePanel::FILL, -1);
            panel->addColumn(marlTablePanel::FILL, -1);
            panel->addComponent(&m_content, 0, 0, 1, 1, -1);
        }
    }

private:
    marlComponent& m_content;
};

// A field of a form and the column its text is stored in.
struct Column {
    // Shown in the failure trace only; it takes no part in finding the field. What ties a column
    // to its field is the position in the form's list, which must be the order in which the form's
    // run pastes.
    const char* field;
    // Table and column are spliced as they stand into SQL text, so they must be plain identifiers
    // as the schema spells them. The pointers are not owned: they point at literals, or into the
    // lists that twelveColumns keeps for the life of the program.
    const wchar_t* table;
    const wchar_t* column;
    // A column in cipher form is wider than the text it keeps: its plain width, else 0.
    int plainWidth = 0;
    // A field that stops short of its column (a form's own smaller limit): what it takes, else 0.
    int takes = 0;
    // A field whose text is looked up, not stored.
    bool lookedUp = false;
};

// Pastes into a field of the open form: the long text, or one of the few texts the field takes;
// into a cell of a grid the long text. A field that the form's steps type into themselves tells
// what it kept.
struct Paste {
    // Carries the three ways to fill a field out of the test body into a form's run. Each
    // completed call records one length, and lengths are matched to columns by index, so a run
    // must make as many calls as the form has columns, in the same order. A skipped or repeated
    // call shifts the rest, which the test detects by comparing the counts.
    std::function<void(marlComponent& field, const std::wstring& text)> into;
    std::function<void(marlGrid& grid, int64_t row, const wchar_t* column)> intoCell;
    // For text that is typed into something that is not a component, such as the price in the
    // add-on table: the form's steps do the typing and hand over only the resulting length, which
    // takes the next place in the list just as a paste would.
    std::function<void(int length)> took;
    void operator()(marlComponent& field) const { into(field, kLongText); }
    void operator()(marlComponent& field, const std::wstring& text) const { into(field, text); }
    void operator()(marlGrid& grid, int64_t row, const wchar_t* column) const { intoCell(grid, row, column); }
};

// The twelve columns named stem + 1 ... 12 + tail, as the cash count and its denominations have.
std::vector<Column> twelveColumns(const wchar_t* table, const std::wstring& stem, const std::wstring& tail) {
    // The names outlive the call: the columns point into them.
    static std::list<std::wstring> names;
    // A list keeps its elements where they are while it grows. A vector would move its strings on
    // reallocation, and pointers taken earlier with c_str would then dangle. Being static, both
    // lists also keep the names of earlier calls, so the columns of one form stay valid while the
    // next form's are built.
    static std::list<std::string> fields;
    std::vector<Column> columns;
    for (int n = 1; n <= 12; ++n) {
        // With the stem InDenomination and the tail Count, n = 1 gives InDenomination1Count and n
        // = 12 gives InDenomination12Count. With the stem Denomination and an empty tail the names
        // are Denomination1 to Denomination12. The same name, narrowed, serves as the field's
        // label in the trace.
        const std::wstring& name = names.emplace_back(stem + std::to_wstring(n) + tail);
        const std::string& field = fields.emplace_back(narrow(marlString(name.c_str())));
        columns.push_back({field.c_str(), table, name.c_str()});
    }
    return columns;
}

// One form under test, as data: the columns say what is expected, and run drives the real dialog.
// The test body measures the columns before run and again after it, so run must have saved and
// closed the form by the time it returns.
struct Form {
    const char* name;
    std::vector<Column> columns;
    // Opens the form, pastes into the columns' fields in their order, saves and closes it.
    std::function<void(const Paste& paste)> run;
};

// Counts what the field holds now, in the length unit of marlString. A masked field is asked for
// its value, the other two for their text. A component of another kind gives -1, which can equal
// no expected width, since the test insists on widths above zero; a wrong component therefore
// shows up as a failed comparison.
int textLength(marlComponent& field) {
    if (auto* line = dynamic_cast<marlTextField*>(&field))
        return line->getText().length();
    if (auto* masked = dynamic_cast<marlMaskedField*>(&field))
        return masked->getValue().length();
    if (auto* area = dynamic_cast<marlTextArea*>(&field))
        return area->getText().length();
    return -1;
}

// Empties the same three kinds of field that textLength can measure and leaves other components as
// they are. An edited row or a default may have left text in the field, and the paste should meet
// an empty field, so that the length measured afterwards comes from the pasted text alone.
void clearText(marlComponent& field) {
    if (auto* line = dynamic_cast<marlTextField*>(&field))
        line->setText(marlString());
    else if (auto* area = dynamic_cast<marlTextArea*>(&field))
        area->setText(marlString());
    else if (auto* masked = dynamic_cast<marlMaskedField*>(&field))
        masked->setText(marlString());
}

// Drives the program's real dialogs against a MariaDB server instead of the database the base
// fixture provides. The base class supplies the driver, which sends clicks and keys, and db(),
// which is handed back to the application at the end.
class TextColumnsServerTest : public ShellDatabaseTest {
protected:
    // One server serves the whole suite, as starting it is the slow part. The result is only
    // stored here and asserted in SetUp, where a failure belongs to a test and can print the
    // server's own message.
    static void SetUpTestSuite() {
        server = std::make_unique<MariaDbServer>();
        started = server->start();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        ShellDatabaseTest::SetUp();
        // No server is a failure, never a skip.
        ASSERT_TRUE(started) << "MariaDB could not be started: " << server->error();
        // The same connection text opens two connections: odbc for the test's own statements and
        // read-backs, and database for the program's forms. The application must be given the
        // database before the frame and the dialogs are shown, and the tables must exist before
        // anything is planted or saved.
        const marlString text = marlString::fromUtf8(server->connectionText());
        ASSERT_TRUE(odbc.connect(text));
        database.setDatabaseType(kDatabaseKindOdbc);
        ASSERT_EQ(1, database.open(text));
        marlApplication::getInstance().setDatabase(&database, nullptr);
        ASSERT_EQ(1, createAllTables(&database));
        logInAsAdministrator();
        // The frame is the owner passed to showModal for the dialogs, so it has to be on screen
        // before the first form runs.
        ASSERT_EQ(frame.showFrame(), 1);
        getTodayDate(today);
        // Remembered so that forms which switch the edition, and TearDown after them, can put back
        // what was set before the test.
        edition = App_Software::getInstance().getEditionName();
    }
    // The application object, the shell slots and the edition are process-wide and would leak into
    // later tests, so each is put back. The application gets the base fixture's database again
    // before this one is closed; in the other order it would for a while point at a closed
    // database. The base class is torn down last, since db() is still used here.
    void TearDown() override {
        EditionForTest::set(edition);
        shellSlots().refundEntry.set(nullptr);
        marlApplication::getInstance().setLoggedInUser(L"", L"");
        invalidateUserRights();
        marlApplication::getInstance().setDatabase(&db(), nullptr);
        database.close();
        ShellDatabaseTest::TearDown();
    }

    // Every change of the logged-in user in this class is followed by invalidateUserRights, so
    // that rights worked out for the former user are not applied to the new one. The two shift
    // forms switch to the employee and come back through this method.
    void logInAsAdministrator() {
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        invalidateUserRights();
    }
    std::vector<std::string> rows(const std::wstring& sql) {
        return fetchAllRows(odbc, marlString(sql.c_str()));
    }
    // The first row found, or an empty string when there is none. Callers treat empty as not
    // found: serverWidth turns it into -1, and the reserved table form asserts that it got an id.
    std::string value(const std::wstring& sql) {
        const std::vector<std::string> found = rows(sql);
        return found.empty() ? std::string() : found[0];
    }
    // Runs a statement that prepares data and prints the SQL when the server refuses it. It must
    // return void, because the fatal assertions of GoogleTest leave the function by a plain
    // return.
    void plant(const std::wstring& sql) {
        ASSERT_TRUE(odbc.execute(marlString(sql.c_str()))) << narrow(marlString(sql.c_str()));
    }
    // The fact is placed into the query without quotes, so it may be a whole SQL expression and
    // not just the name of a schema column; serverWidth relies on this. DATABASE() confines the
    // lookup to the connected schema, so that a table of the same name elsewhere on the server
    // does not answer. An unknown column yields an empty string.
    std::string columnFact(const Column& c, const wchar_t* fact) {
        return value(L"SELECT " + std::wstring(fact) +
                     L" FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '" +
                     c.table + L"' AND COLUMN_NAME = '" + c.column + L"'");
    }
    // The characters the server's column keeps; of a number column, the digits before its point.
    int serverWidth(const Column& c) {
        // CHARACTER_MAXIMUM_LENGTH is null for a number column, so COALESCE falls through to
        // precision minus scale. A VARCHAR(40) gives 40; a DECIMAL(12,2) gives 12 - 2 = 10. An
        // unknown column gives -1, which the test's check for a width above zero stops on.
        const std::string width =
            columnFact(c, L"COALESCE(CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION - NUMERIC_SCALE)");
        return width.empty() ? -1 : std::atoi(width.c_str());
    }
    // What tells that the form stored its text: the rows holding a text of the column's full
    // width, or for a cipher or number column a sum over its values.
    std::string storedState(const Column& c, int width) {
        // Called before and after a form runs; the two strings must differ. For ordinary text, one
        // row with a full-width value turns "0" into "1". A cipher column cannot be judged by
        // length, as its stored form is longer than the text, so its answer is the count of
        // non-null values and the sum of their checksums: a new value changes the count, and a
        // replaced one changes the sum. COALESCE gives 0 for an empty table.
        const std::wstring column(c.column);
        if (c.plainWidth > 0 || columnFact(c, L"DATA_TYPE") == "decimal")
            return value(L"SELECT CONCAT(COUNT(" + column + L"), '|', COALESCE(SUM(CRC32(" + column +
                         L")), 0)) FROM " + c.table);
        return value(L"SELECT COUNT(*) FROM " + std::wstring(c.table) + L" WHERE CHAR_LENGTH(" + column +
                     L") = " + std::to_wstring(width));
    }

    // showModal does not return until the dialog closes, so the steps are queued beforehand and
    // run inside its loop. An assertion that fails in the steps leaves only their lambda; the
    // close that follows still happens, so showModal returns and the next form gets its turn. A
    // dialog that has closed itself after saving is not closed a second time.
    void run(marlDialog& dialog, std::function<void()> steps) {
        driver.whenIdle([&dialog, steps] {
            steps();
            if (!dialog.isClosed())
                dialog.closeWindow();
        });
        dialog.showModal(&frame);
    }
    // Runs the steps on the next window of that kind, inside its loop.
    template <class W> void inNext(std::function<void(W&)> steps) {
        // Must be called before the click or event that opens the window, because that call enters
        // the window's own loop and comes back only after it has closed. The steps are copied into
        // the queued function, so the caller's function object need not live on; what the steps
        // capture by reference must. A window of another type, or none, fails the assertion.
        driver.whenIdle([this, steps] {
            auto* window = dynamic_cast<W*>(driver.activeWindow());
            ASSERT_NE(window, nullptr);
            steps(*window);
        });
    }
    // The next picker chooses the row whose column holds the value.
    void chooseInNextPicker(const wchar_t* column, const std::string& wanted) {
        // Serves both kinds of picker the program uses, told apart by dynamic_cast. Like inNext,
        // it has to be queued before the action that opens the picker.
        driver.whenIdle([this, column, wanted] {
            marlWindow* window = driver.activeWindow();
            auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(window);
            auto* search = dynamic_cast<SearchDialog*>(window);
            ASSERT_TRUE(picker != nullptr || search != nullptr);
            // The incremental search picker is told to show all its rows first, so that the wanted
            // one is in the grid without any search text. The other kind is read as it opens.
            if (picker)
                driver.click(&picker->showAllButton);
            marlGrid& grid = picker ? static_cast<marlGrid&>(picker->grid) : search->list();
            marlButton& select = picker ? picker->selectButton : search->selectButton();
            for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
                marlString cell;
                grid.getValueByColumnName(row, column, cell);
                if (narrow(cell) == wanted) {
                    // The row is selected before the button is clicked, as the button acts on the
                    // selection. Only the first match is taken; the return keeps the loop from
                    // reading the grid of a picker that the click may have closed.
                    grid.setSelectedRow(row);
                    driver.click(&select);
                    return;
                }
            }
            ADD_FAILURE() << "the picker lists no " << wanted;
            // Without a match the picker is still dismissed, so that its modal loop ends and the
            // test can report the failure instead of waiting in it.
            driver.pressKey(vk::Escape);
        });
    }
    // Types a figure into a field as a person does.
    void typeFigure(marlComponent& field, const std::wstring& figure) {
        // The caret goes to the end and sixteen backspaces remove what the field shows, such as a
        // preset amount, before the figure is typed. Content of more than sixteen characters would
        // leave its beginning in front of the figure.
        driver.click(&field);
        driver.pressKey(vk::End);
        for (int i = 0; i < 16; ++i)
            driver.pressKey(vk::Back);
        driver.typeText(figure);
    }
    // Raises the menu's action directly, without a click. The event carries the menu's own id as
    // its source and the code of the entry, the two values a listener has to tell menus and
    // entries apart.
    static void pressMenu(DatedEntryListPanel& panel, int code) {
        ActionEvent event;
        event.setSourceId(panel.getActionMenu().getId());
        event.setCode(code);
        panel.getActionMenu().fireActionEvent(event);
    }
    void pressMenuEntry(App_InventoryAdjustmentsDialog& dialog, const wchar_t* caption) {
        pressMenuEntry(dialog, dialog.panel().actionMenu(), caption);
    }
    // Finds the entry by its exact caption and clicks the centre of its bounds: an entry at x 100
    // with a width of 80 is clicked at x 140. The caption is compared, not the position in the
    // menu, so entries may be reordered freely but not renamed. An unknown caption is a failure,
    // and nothing is clicked.
    void pressMenuEntry(marlWindow& dialog, marlButtonMenu& menu, const wchar_t* caption) {
        for (const auto& item : menu.getItems()) {
            if (item.caption.compare(marlString(caption)) == 0) {
                driver.clickAt(&dialog, item.bounds.getX() + item.bounds.getWidth() / 2,
                               item.bounds.getY() + item.bounds.getHeight() / 2);
                return;
            }
        }
        ADD_FAILURE() << "no entry " << narrow(marlString(caption));
    }
    // Row 0, or -1 when the list is empty, so that an empty list does not claim a first row. The
    // gas station forms use it to select the planted journal row before they press Edit.
    static int64_t firstRow(marlGrid& grid) { return grid.sourceGetRowCount() > 0 ? 0 : -1; }

    // The five builders return forms whose functions capture this, so the forms must not outlive
    // the fixture object. Members such as employee and fuelType are read when a form runs, not
    // when it is built. The order of the forms matters in several places, because they share one
    // database and later ones meet what earlier ones stored.
    std::vector<Form> salesAndModulesForms();
    std::vector<Form> catalogForms();
    std::vector<Form> staffAndReportForms();
    std::vector<Form> gasForms();
    std::vector<Form> setupForms();

    // Static, because the server outlives the single test object: SetUpTestSuite creates it and
    // TearDownTestSuite destroys it. Declaring them inline lets the definitions stand inside the
    // class.
    inline static std::unique_ptr<MariaDbServer> server;
    inline static bool started = false;
    // The test's own connection, for planting rows, reading the schema and comparing stored
    // states. The forms do not use it; they work through database, which the application was
    // given.
    ODBCConnection odbc;
    marlDatabase database;
    marlFrame frame;
    marlString today;
    marlString edition;
    marlString employee; // "ana", with a shift open
    marlString fuelType; // of grade "001"
};

std::vector<Form> TextColumnsServerTest::salesAndModulesForms() {
    return {
        {"waiting-list request",
         {{"telephone", L"AppointmentRequest", L"Telephone"}, {"note", L"AppointmentRequest", L"Note"}},
         [this](const Paste& paste) {
             setModulesHooks();
             App_Dashboard_Salon dashboard;
             Host host(dashboard);
             run(host, [&] {
                 inNext<AppointmentRequestDialog>([&](AppointmentRequestDialog& form) {
                     // C1 and Ann Lee are the planted customer. The id, the name and the dates are
                     // set on the form directly, so that no picker opens and the two pasted texts
                     // are the only thing this form tests.
                     form.customerId = L"C1";
                     form.customerName = L"Ann Lee";
                     form.fromDateSelector.setDate(today);
                     form.toDateSelector.setDate(today);
                     paste(form.telephoneField);
                     paste(form.noteField);
                     driver.click(&form.okButton);
                 });
                 ActionEvent event;
                 event.setSourceId(dashboard.buttons().getId());
                 event.setActionText1(L"RequestAppointment");
                 dashboard.buttons().fireActionEvent(event);
             });
         }},
        {"reservation",
         {{"name", L"Reservation", L"ReservationName"},
          {"telephone", L"Reservation", L"ReservationTelephone"},
          {"table", L"Reservation", L"ReservedObject"}},
         [this](const Paste& paste) {
             App_ReservationsDialog list;
             run(list, [&] {
                 inNext<ReservationDialog>([&](ReservationDialog& form) {
                     paste(form.nameField);
                     paste(form.telephoneField);
                     paste(form.tableField);
                     form.countSpinner.setValue(L"2");
                     driver.click(&form.okButton);
                 });
                 ActionEvent event;
                 event.setSourceId(list.panel.commands.getId());
                 event.setText1(L"addreservation");
                 list.panel.commands.fireActionEvent(event);
             });
         }},
        {"floor item",
         {{"name", L"FloorLayoutItem", L"Name"},
          {"action name", L"FloorLayoutItem", L"ActionName"},
          {"image path", L"FloorLayoutItem", L"ImagePath"}},
         [this](const Paste& paste) {
             App_RestaurantLayoutDialog designer;
             run(designer, [&] {
                 inNext<LayoutItemDialog>([&](LayoutItemDialog& form) {
                     paste(form.nameField);
                     paste(form.actionNameField);
                     paste(form.imagePathField);
                     driver.click(&form.okButton);
                 });
                 // Out parameters of the designer's request; what comes back in them is not looked
                 // at. The call itself opens the item dialog, so the steps queued above run before
                 // it returns, and the return value 1 together with the stored row is what counts.
                 marlString key, name, caption, image;
                 marlColor face(255, 255, 255);
                 marlColor text(0, 0, 0);
                 int columnSpan = 1;
                 int rowSpan = 1;
                 EXPECT_EQ(designer.newItemRequested(9, 9, key, name, caption, image, face, text, columnSpan,
                                                     rowSpan),
                           1);
             });
         }},
        {"reserved table",
         {{"guest name", L"FloorLayoutItem", L"GuestName"}},
         [this](const Paste& paste) {
             // The table named 1 must already be in the floor layout; the test plants no layout
             // rows itself. The tile event needs its id, so the lookup comes before the panel is
             // built, and an empty answer ends this form at once.
             const std::string table = value(L"SELECT marluid FROM FloorLayoutItem WHERE Name = '1'");
             ASSERT_FALSE(table.empty());
             App_TableSelectorPanel floor;
             Host host(floor);
             run(host, [&] {
                 // Two answers are queued in the order in which they are needed: first the choice
                 // in the popup menu that the tile opens, then the input form that the choice
                 // leads to. The event that sets both off is fired last and carries the table's id
                 // as its second text.
                 driver.chooseNextPopupItem(2); // "Reserve Table"
                 inNext<marlMultipleInputDialog>([&](marlMultipleInputDialog& form) {
                     paste(form.getLine(0).field);
                     form.getLine(1).field.setText(L"2");
                     driver.click(&form.getOkButton());
                 });
                 ActionEvent event;
                 event.setSourceId(floor.tiles.getId());
                 event.setText2(marlString::fromUtf8(table));
                 event.setPosition(100, 100);
                 floor.tiles.fireActionEvent(event);
             });
         }},
        {"modifier",
         {{"name", L"Modifier", L"Name"}},
         [this](const Paste& paste) {
             // MC1 is the planted category of type MODIFIER, to which the modifier belongs.
             App_ModifierDetailDialog form(L"MC1", marlString());
             run(form, [&] {
                 paste(form.nameField);
                 driver.click(&form.okButton);
             });
         }},
        {"custom modifier",
         {{"name", L"OrderDetailAddOn", L"Description"}},
         [this](const Paste& paste) {
             // The edition is set before the sale dialog is constructed, so that the dialog is a
             // restaurant sale from its first moment, and it is put back after the dialog has
             // closed, since the forms that follow expect the former edition.
             EditionForTest::set(L"ToviRestaurant");
             setModulesHooks();
             App_SaleDialog sale{marlString()};
             ASSERT_EQ(sale.prepareOrderOfType(L"DineIn", L"C1"), 1);
             // Queued by hand and not through run, because this dialog is left in its own way at
             // the end of the steps: the sale is saved, the session's changes are dropped, and
             // closeCancelled ends the loop.
             driver.whenIdle([&] {
                 inNext<marlGetNumberDialog>([&](marlGetNumberDialog& seat) {
                     seat.field.setText(L"1");
                     driver.click(&seat.getOkButton());
                 });
                 ASSERT_EQ(sale.addProductBySku(L"B1", marlString(), 1), 1);
                 sale.cart.selectItem(0);
                 inNext<App_ModifierSelectionDialog>([&](App_ModifierSelectionDialog& selection) {
                     paste(selection.customNameField);
                     driver.click(&selection.addCustomButton);
                     driver.click(&selection.okButton);
                 });
                 pressGridButton(driver, &sale, sale.commandGrid, App_SaleDialog::kAddModifier);
                 // Saving comes before discarding: the add-on line has to reach the server, as its
                 // stored text is what the test compares afterwards.
                 EXPECT_EQ(sale.saveSale(0), 1);
                 sale.session.discardChanges();
                 sale.closeCancelled();
             });
             sale.showModal(&frame);
             EditionForTest::set(edition);
         }},
        {"airtime payment",
         {{"IMEI", L"AirtimePayment", L"IMEI"},
          {"telephone", L"AirtimePayment", L"Telephone"},
          {"note", L"AirtimePayment", L"Description"},
          {"confirmation", L"AirtimePayment", L"ReferenceNumber"}},
         [this](const Paste& paste) {
             EditionForTest::set(L"ToviCellular");
             App_AirtimePaymentDialog form{marlString()};
             run(form, [&] {
                 // S1 is the planted supplier, used here as the carrier, and C1 a planted
                 // customer. Setting the ids directly avoids the pickers.
                 form.carrierId = L"S1";
                 form.customerId = L"C1";
                 paste(form.imeiField);
                 paste(form.telephoneField);
                 paste(form.noteArea);
                 paste(form.confirmationField);
                 form.amountField.setText(L"5.00");
                 // The answer is queued before the click, because the message box opens while the
                 // click is still being handled and would otherwise wait for a person.
                 driver.answerNextMessageBox(MessageBoxAnswer::No); // no receipt
                 driver.click(&form.saveButton);
             });
             EditionForTest::set(edition);
         }},
        {"cellular repair order",
         {{"IMEI", L"RepairOrder", L"IMEI"},
          {"telephone", L"RepairOrder", L"Telephone"},
          {"passcode", L"RepairOrder", L"Password", 40},
          {"note", L"RepairOrder", L"Description"}},
         [this](const Paste& paste) {
             EditionForTest::set(L"ToviCellular");
             App_RepairOrderDialog form{marlString()};
             run(form, [&] {
                 form.carrierId = L"S1";
                 form.customerId = L"C1";
                 paste(form.imeiField);
                 paste(form.telephoneField);
                 paste(form.passcodeField);
                 paste(form.noteArea);
                 driver.answerNextMessageBox(MessageBoxAnswer::No); // no receipt
                 driver.click(&form.saveButton);
             });
             EditionForTest::set(edition);
         }},
        {"repair order",
         {{"telephone", L"RepairOrder", L"Telephone"}, {"note", L"RepairOrder", L"Description"}},
         [this](const Paste& paste) {
             App_GeneralRepair form{marlString(), L"C1"};
             run(form, [&] {
                 // This form and the cellular one store into the same two columns, Telephone and
                 // Description. The check still works, because each saves a row of its own: the
                 // number of full-width texts goes from 0 to 1 with the first form and from 1 to 2
                 // with this one.
                 form.customerId = L"C1";
                 paste(form.telephoneField);
                 paste(form.noteArea);
                 driver.answerNextMessageBox(MessageBoxAnswer::No); // no printed copy
                 driver.click(&form.saveButton);
             });
         }},
        {"promotion",
         {{"number", L"Promotion", L"PromotionNumber"}, {"name", L"Promotion", L"PromotionName"}},
         [this](const Paste& paste) {
             App_PromotionDialog form(1, marlString());
             run(form, [&] {
                 paste(form.numberField);
                 paste(form.nameField);
                 form.rateField.setText(L"5");
                 driver.click(&form.saveButton);
             });
         }},
        {"gift certificate",
         {{"number", L"GiftCertificate", L"CertificateNumber"},
          {"issued to", L"GiftCertificate", L"IssuedToName"}},
         [this](const Paste& paste) {
             App_GiftCertificate form(1, marlString(), L"C1");
             run(form, [&] {
                 paste(form.numberField);
                 paste(form.issuedToField);
                 typeFigure(form.purchaseField, L"10");
                 driver.answerNextMessageBox(MessageBoxAnswer::No); // no printed copy
                 driver.click(&form.saveButton);
             });
         }},
        {"card gateway",
         {{"login", L"PaymentGateway", L"AccessTokenId", 255},
          {"key", L"PaymentGateway", L"AccessPassword", 255}},
         [this](const Paste& paste) {
             App_PaymentGatewaySetupDialog dialog;
             run(dialog, [&] {
                 // Login and key are kept in cipher form, so their columns state a plain width of
                 // 255. The fields are expected to stop there, and not at the larger width that
                 // the server reports.
                 App_AuthorizeDotNetSetupPanel& panel = dialog.getAccountPanel();
                 paste(panel.getLoginField());
                 paste(panel.getKeyField());
                 driver.click(&dialog.getSaveButton());
             });
         }},
        {"layaway customer note",
         {{"note", L"Customer", L"Note"}},
         [this](const Paste& paste) {
             App_LayawayDialog dialog;
             run(dialog, [&] {
                 App_LayawayPanel& panel = dialog.panel;
                 // The note belongs to the customer shown, so the customer has to be loaded before
                 // anything is pasted. The dialog closes itself at the end through cancelAndClose,
                 // and run then finds it closed.
                 ASSERT_EQ(panel.showCustomer(L"C1"), 1);
                 paste(panel.noteArea);
                 driver.answerNextMessageBox(MessageBoxAnswer::Ok); // "Note Saved!"
                 driver.click(&panel.saveNoteButton);
                 dialog.cancelAndClose();
             });
         }},
        {"customer profile",
         {{"name", L"Customer", L"Name"},
          {"address line 1", L"Customer", L"AddressLine1"},
          {"address line 2", L"Customer", L"AddressLine2"},
          {"telephone", L"Customer", L"Telephone"},
          {"email", L"Customer", L"Email"},
          {"note", L"Customer", L"Note"},
          {"payment note", L"OrderPayment", L"PaymentReferenceNo", 100},
          {"refund note", L"Refund", L"Note"}},
         [this](const Paste& paste) {
             // Connects the refund entry to the shell's slot, so that the panel's refund button
             // has a dialog to open. TearDown clears the slot again.
             shellSlots().refundEntry.set(runRefundEntry);
             startShiftOf(L"0"); // the refund issued lands in the administrator's shift
             App_CustomerProfilePanel panel;
             Host host(panel);
             run(host, [&] {
                 // C2 and not C1, whose note the layaway form has already filled. The stored state
                 // of Customer.Note counts full-width notes: it stands at 1 after the layaway form
                 // and must become 2 here. Writing the same text over C1's note would leave it at
                 // 1, and the save would look as if it had stored nothing.
                 panel.showChosenCustomer(L"C2");
                 driver.click(&panel.editCustomerButton);
                 paste(panel.nameField);
                 paste(panel.address1Field);
                 paste(panel.address2Field);
                 paste(panel.telephoneField);
                 paste(panel.emailField);
                 // The customer's details and the note are saved by separate buttons, so the
                 // details are stored first and the note is pasted and saved on its own. The note
                 // is therefore the sixth paste, as it is the sixth column in the list.
                 driver.click(&panel.saveCustomerButton);
                 paste(panel.noteArea);
                 driver.answerNextMessageBox(MessageBoxAnswer::Ok); // "Note Saved!"
                 driver.click(&panel.saveNoteButton);
                 // The payment comes before the refund: 5 is paid in cash, then 2 is refunded, so
                 // the refund stays below what was just received. Each dialog's steps are queued
                 // right before the button that opens it.
                 inNext<App_PaymentDialog>([&](App_PaymentDialog& entry) {
                     entry.typeBox.selectItemByKey(L"Cash");
                     entry.applyPaymentType();
                     entry.amountField.setText(L"5");
                     paste(entry.referenceField);
                     driver.click(&entry.saveButton);
                 });
                 driver.click(&panel.addPaymentButton);
                 inNext<App_RefundEntryDialog>([&](App_RefundEntryDialog& form) {
                     form.getMethodList().selectItemByKey(L"Cash");
                     form.getAmountField().setText(L"2");
                     paste(form.getNoteField());
                     driver.click(&form.getOkButton());
                 });
                 driver.click(&panel.issueRefundButton);
             });
         }},
    };
}

std::vector<Form> TextColumnsServerTest::catalogForms() {
    return {
        {"customer",
         {{"company", L"Customer", L"Name"}},
         [this](const Paste& paste) {
             CustomerDialog dialog(0, 0, 0);
             run(dialog, [&] {
                 // The company is what lands in Customer.Name, while the other fields get short
                 // valid texts. The profile form has already made C2's name full width, so the
                 // count goes from 1 to 2 when this new customer is saved.
                 dialog.firstNameField().setText(L"Bo");
                 dialog.lastNameField().setText(L"Fox");
                 dialog.address1Field().setText(L"1 Main St");
                 paste(dialog.companyField());
                 driver.click(&dialog.saveButton());
             });
         }},
        {"consignment",
         {{"owner name", L"Consignment", L"OwnerName"},
          {"owner identification", L"Consignment", L"OwnerIdentification"}},
         [this](const Paste& paste) {
             // editConsignment opens its dialog and waits for it, so there is no dialog object
             // here to pass to run. The steps are queued first, and the return value 1 shows that
             // the dialog was accepted.
             inNext<ProductConsignmentDialog>([&](ProductConsignmentDialog& dialog) {
                 dialog.consignmentCheckBox.setChecked(1);
                 paste(dialog.ownerNameField);
                 paste(dialog.ownerIdField);
                 driver.click(&dialog.okButton);
             });
             int flag = 0;
             EXPECT_EQ(editConsignment(&frame, L"P1", marlString(), flag), 1);
         }},
        {"product unit",
         {{"serial number", L"ProductPart", L"SerialNumber"}},
         [this](const Paste& paste) {
             ProductPartsDialog dialog(L"P1");
             run(dialog, [&] {
                 inNext<marlGetStringDialog>([&](marlGetStringDialog& ask) {
                     paste(ask.field);
                     driver.click(&ask.getOkButton());
                 });
                 driver.click(&dialog.addPartButton);
             });
         }},
        // The price typed into the table is money: the digits before the point of the largest amount.
        {"add-on set",
         {{"add-on name", L"ProductAddOn", L"ProductAddOnName"},
          {"group name", L"ProductAddOn", L"GroupName"},
          {"selection name", L"ProductAddOn", L"AddOnName"},
          {"price", L"ProductAddOn", L"AddOnPrice", 0, 10}},
         [this](const Paste& paste) {
             ProductAddOnSetupDialog dialog;
             run(dialog, [&] {
                 inNext<marlGetStringDialog>([&](marlGetStringDialog& ask) {
                     paste(ask.field);
                     driver.click(&ask.getOkButton());
                 });
                 driver.click(&dialog.newAddOnButton);
                 // Keeps the group name as the field cut it, not the pasted text. The choice is
                 // added to a group found by name, and the full 1100 characters would match no
                 // group.
                 marlString group;
                 inNext<TextFieldCheckBoxDialog>([&](TextFieldCheckBoxDialog& prompt) {
                     paste(prompt.valueField);
                     group = prompt.valueField.getText();
                     driver.click(&prompt.okButton);
                 });
                 driver.click(&dialog.addGroupButton);
                 inNext<TextFieldCheckBoxDialog>([&](TextFieldCheckBoxDialog& prompt) {
                     paste(prompt.valueField);
                     driver.click(&prompt.okButton);
                 });
                 EXPECT_EQ(dialog.addChoiceRequested(group, 0), 1);
                 // Lets the table draw itself with its new rows, since the click below uses the
                 // rectangle that the row reports for its amount.
                 driver.pump();
                 const auto& rows = dialog.groupsTable.getRows();
                 // Row 0 is the group and row 1 the selection just added to it, whose amount is
                 // edited. Reading row 1 without this check would run past the end if the choice
                 // had not been added.
                 ASSERT_EQ(rows.size(), 2u);
                 const marlRect price = rows[1].amountRect;
                 driver.clickAt(&dialog, price.getX() + price.getWidth() / 2,
                                price.getY() + price.getHeight() / 2);
                 driver.pressKey(vk::Delete);
                 // Forty nines, far more than fit. The amount is expected to keep 10 of them, the
                 // limit given for this column, and took records that length as the fourth of the
                 // form's four entries.
                 driver.typeText(std::wstring(40, L'9'));
                 paste.took(dialog.groupsTable.getRows()[1].amount.length());
                 driver.click(&dialog.doneButton);
             });
         }},
        {"product costing",
         {{"description", L"ProductCosting", L"Description"}},
         [this](const Paste& paste) {
             ProductCostingDialog dialog(L"P1");
             run(dialog, [&] {
                 inNext<marlMultipleInputDialog>([&](marlMultipleInputDialog& form) {
                     paste(form.getLine(0).field);
                     form.getLine(1).field.setText(L"1");
                     form.getLine(2).field.setText(L"1");
                     driver.click(&form.getOkButton());
                 });
                 driver.click(&dialog.addItemButton);
             });
         }},
        {"stock adjustment",
         {{"reason", L"InventoryAdjustment", L"AdjustmentReason"}},
         [this](const Paste& paste) {
             App_InventoryAdjustmentsDialog dialog;
             run(dialog, [&] {
                 // The picker's answer is queued before the menu entry that opens it. Ring is the
                 // planted product P1, which must be selected before an adjustment can be added to
                 // it.
                 chooseInNextPicker(L"Name", "Ring");
                 pressMenuEntry(dialog, L"Select Product");
                 inNext<marlMultipleInputDialog>([&](marlMultipleInputDialog& form) {
                     paste(form.getLine(0).field);
                     form.getLine(1).field.setText(L"2");
                     driver.click(&form.getOkButton());
                 });
                 pressMenuEntry(dialog, L"Add Adjustment");
             });
         }},
        {"received stock",
         {{"supplier name", L"Supplier", L"Name", 0, 0, true},
          {"invoice number", L"ProductInventory", L"SupplierInvoiceNo"},
          {"shipment date", L"ProductInventory", L"ShipmentDate"},
          {"SKU", L"Product", L"Sku"},
          {"product name", L"Product", L"Name"}},
         [this](const Paste& paste) {
             App_ReceivedInventoryDialog dialog;
             run(dialog, [&] {
                 // Receives without a purchase order. The three answers that follow are queued in
                 // the order in which the windows come up: the shipment, the product, then the
                 // category picker, where Tools is the planted category K1. The click on the last
                 // button sets the sequence going.
                 driver.click(&dialog.noPurchaseOrderButton());
                 inNext<marlMultipleInputDialog>([&](marlMultipleInputDialog& form) {
                     // Supplier, invoice number and date take the long text. The supplier field
                     // cuts it to its width, and the result is exactly the planted supplier's
                     // name, so the lookup finds S1. Since that text is only looked up, its column
                     // is checked for length and not for a change in the table.
                     for (int line = 0; line < 3; ++line)
                         paste(form.getLine(line).field);
                     driver.click(&form.getOkButton());
                 });
                 inNext<marlMultipleInputDialog>([&](marlMultipleInputDialog& form) {
                     paste(form.getLine(0).field);
                     paste(form.getLine(1).field);
                     form.getLine(2).field.setText(L"1");
                     form.getLine(3).field.setText(L"2");
                     driver.click(&form.getOkButton());
                 });
                 chooseInNextPicker(L"Name", "Tools");
                 driver.click(&dialog.receiveOtherButton());
             });
         }},
        {"purchase order",
         {{"SKU", L"PurchaseOrderDetail", L"Sku"},
          {"supplier SKU", L"PurchaseOrderDetail", L"SupplierSku"},
          {"name", L"PurchaseOrderDetail", L"Name"}},
         [this](const Paste& paste) {
             App_PurchaseOrderDialog dialog;
             run(dialog, [&] {
                 App_PurchaseOrder& order = dialog.panel();
                 // The supplier is found by its whole name, the same 40 letters it was planted
                 // with. The order must exist before an item is added, and the item before its
                 // cells can be pasted into: row 0 is the line for Ring.
                 chooseInNextPicker(L"name", narrow(marlString(kLongText.substr(0, 40).c_str())));
                 pressMenuEntry(dialog, order.menu(), L"New Order");
                 chooseInNextPicker(L"Name", "Ring");
                 pressMenuEntry(dialog, order.menu(), L"Add Item");
                 for (const wchar_t* column : {L"Sku", L"SupplierSku", L"Name"})
                     paste(order.grid(), 0, column);
                 driver.answerNextMessageBox(MessageBoxAnswer::Ok); // "Purchase order saved!"
                 pressMenuEntry(dialog, order.menu(), L"Save");
             });
         }},
    };
}

std::vector<Form> TextColumnsServerTest::staffAndReportForms() {
    return {
        {"time off",
         {{"note", L"EmployeeTimeOff", L"Note"}},
         [this](const Paste& paste) {
             App_TimeoffDialog dialog;
             run(dialog, [&] {
                 inNext<App_TimeoffEntryDialog>([&](App_TimeoffEntryDialog& form) {
                     form.pickEmployee(employee, L"Ana Zorn");
                     form.pickDate(today);
                     // Three days away and a return date three days after today, so that the
                     // form's figures agree with each other. addDaysToDate changes its argument,
                     // hence the copy; today itself is used by other forms.
                     marlString back = today;
                     addDaysToDate(back, 3);
                     form.pickReturnDate(back);
                     form.getDaysField().setText(L"3");
                     paste(form.getNoteArea());
                     driver.click(&form.getOkButton());
                 });
                 driver.click(&dialog.getAddButton());
             });
         }},
        {"payroll",
         {{"reference", L"PayrollRecord", L"ReferenceNumber"},
          {"deduction name", L"PayrollRecord", L"Deduction1Name"}},
         [this](const Paste& paste) {
             PayrollDialog dialog;
             run(dialog, [&] {
                 inNext<PayrollEntryDialog>([&](PayrollEntryDialog& form) {
                     form.getEmployeeBox().selectItemByKey(employee);
                     paste(form.getReferenceField());
                     // The first row of the deductions grid is stored in the numbered column
                     // Deduction1Name, so row 0 here corresponds to the 1 in the column's name.
                     paste(form.getDeductionsGrid(), 0, L"DeductionName");
                     form.getGrossField().setText(L"100.00");
                     form.getNetField().setText(L"90.00");
                     driver.click(&form.getOkButton());
                 });
                 pressMenu(dialog.getPanel(), DatedEntryListPanel::kAddCode);
             });
         }},
        {"commission payment",
         {{"reference", L"CommissionsPayment", L"ReferenceNumber"}, {"note", L"CommissionsPayment", L"Note"}},
         [this](const Paste& paste) {
             App_CommissionsPaymentsDialog dialog{marlString(), marlString()};
             run(dialog, [&] {
                 inNext<App_CommissionsPaymentFormDialog>([&](App_CommissionsPaymentFormDialog& form) {
                     form.pickDate(today);
                     typeFigure(form.getAmountField(), L"5");
                     paste(form.getReferenceField());
                     paste(form.getNoteField());
                     driver.click(&form.getOkButton());
                 });
                 pressMenu(dialog.getPanel(), DatedEntryListPanel::kAddCode);
             });
         }},
        {"tax payment",
         {{"reference", L"TaxPayment", L"ReferenceNumber"}, {"note", L"TaxPayment", L"Note"}},
         [this](const Paste& paste) {
             App_TaxPaymentsDialog dialog{marlString(), marlString()};
             run(dialog, [&] {
                 inNext<App_TaxPaymentFormDialog>([&](App_TaxPaymentFormDialog& form) {
                     form.pickDate(today);
                     // A tax type has to be chosen before saving; any entry will do for this
                     // check, and the second one is taken.
                     form.getTaxTypeList().setSelectedIndex(1);
                     typeFigure(form.getAmountField(), L"5");
                     paste(form.getReferenceField());
                     paste(form.getNoteField());
                     driver.click(&form.getOkButton());
                 });
                 pressMenu(dialog.getPanel(), DatedEntryListPanel::kAddCode);
             });
         }},
        {"expense",
         {{"paid to", L"Expense", L"PaidToName"},
          {"invoice", L"Expense", L"InvoiceNo"},
          {"reference", L"Expense", L"PaymentNumber"},
          {"description", L"Expense", L"Description"}},
         [this](const Paste& paste) {
             App_ExpensesDialog dialog{marlString(), marlString()};
             run(dialog, [&] {
                 inNext<App_ExpensesFormDialog>([&](App_ExpensesFormDialog& form) {
                     form.pickDate(today);
                     form.getPaymentTypeList().selectItemByKey(L"Cash");
                     typeFigure(form.getAmountField(), L"5");
                     paste(form.getPaidToNameField());
                     paste(form.getInvoiceField());
                     paste(form.getReferenceField());
                     paste(form.getDescriptionField());
                     driver.click(&form.getOkButton());
                 });
                 pressMenu(dialog.getPanel(), DatedEntryListPanel::kAddCode);
             });
         }},
        // The counts take digits: zeros, so that the drawer's figures stay small.
        {"shift opening", twelveColumns(L"CashierShift", L"InDenomination", L"Count"),
         [this](const Paste& paste) {
             // Run as the employee, with the password planted for her, since the shift is opened
             // in her name. The administrator is logged in again at the end, because the forms
             // that follow run under his rights.
             marlApplication::getInstance().setLoggedInUser(employee, L"ana");
             invalidateUserRights();
             App_StartCashierShiftDialog dialog;
             run(dialog, [&] {
                 inNext<marlGetStringDialog>([&](marlGetStringDialog& ask) {
                     ask.field.setText(L"pw-ana");
                     driver.click(&ask.getOkButton());
                 });
                 driver.click(&dialog.getLoginButton());
                 // The twelve fields are filled in the order of their numbers, so that the first
                 // length belongs to InDenomination1Count and the last to InDenomination12Count.
                 // Forty zeros are more than a count takes, so a field that stopped too late would
                 // show it.
                 for (marlMaskedField& count : dialog.getCounts().countFields)
                     paste(count, std::wstring(40, L'0'));
                 driver.answerNextMessageBox(MessageBoxAnswer::No); // no receipt
                 driver.click(&dialog.getSaveButton());
             });
             logInAsAdministrator();
         }},
        {"shift closing",
         [] {
             // The columns are built by a function called on the spot, because a braced list
             // cannot append to the twelve. The note makes thirteen and stands last, as it is
             // pasted after the counts.
             std::vector<Column> columns = twelveColumns(L"CashierShift", L"OutDenomination", L"Count");
             columns.push_back({"note", L"CashierShift", L"OutNote"});
             return columns;
         }(),
         [this](const Paste& paste) {
             // Comes after the opening form and works on the same employee's shift. It logs in
             // with pw-ana, so it must run before the form that changes this password.
             marlApplication::getInstance().setLoggedInUser(employee, L"ana");
             invalidateUserRights();
             App_CloseCashierShiftDialog dialog;
             run(dialog, [&] {
                 inNext<marlGetStringDialog>([&](marlGetStringDialog& ask) {
                     ask.field.setText(L"pw-ana");
                     driver.click(&ask.getOkButton());
                 });
                 driver.click(&dialog.getLoginButton());
                 for (marlMaskedField& count : dialog.getClosing().countFields)
                     paste(count, std::wstring(40, L'0'));
                 paste(dialog.getNote());
                 driver.answerNextMessageBox(MessageBoxAnswer::Yes);
                 driver.click(&dialog.getCloseShiftButton());
             });
             logInAsAdministrator();
         }},
        {"change of password",
         {{"new password", L"Employee", L"Password", 40}, {"confirmation", L"Employee", L"Password", 40}},
         [this](const Paste& paste) {
             // Last of the staff forms, because it replaces the password that the shift forms log
             // in with. Two fields share one column here: both are cut to the same 40 characters,
             // so password and confirmation agree, and the single stored change satisfies the
             // check of both.
             App_ChangePassword dialog;
             run(dialog, [&] {
                 dialog.userNameField().setText(L"ana");
                 dialog.currentPasswordField().setText(L"pw-ana");
                 paste(dialog.newPasswordField());
                 paste(dialog.confirmationField());
                 driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                 driver.click(&dialog.okButton());
             });
         }},
    };
}

std::vector<Form> TextColumnsServerTest::gasForms() {
    return {
        {"collected tax",
         {{"transaction", L"CollectedTax", L"TransactionID"}, {"tax id", L"CollectedTax", L"TaxID"}},
         [this](const Paste& paste) {
             // The list is opened for the day and the tax id of the planted row, so it shows that
             // row. The form edits it and does not add one: the transaction T1 becomes a
             // full-width text, and the count of such texts rises by one.
             App_CollectedTaxesDialog list(L"20240105", L"101");
             run(list, [&] {
                 list.grid().setSelectedRow(firstRow(list.grid()));
                 inNext<App_CollectedTaxesFormDialog>([&](App_CollectedTaxesFormDialog& form) {
                     paste(form.transactionIdField());
                     paste(form.taxIdField());
                     driver.click(&form.saveButton());
                 });
                 driver.click(&list.editButton());
             });
         }},
        {"tender",
         {{"tender name", L"TenderInfo", L"TenderName"},
          {"card type", L"TenderInfo", L"CardType"},
          {"response code", L"TenderInfo", L"AuthorizationResponseCode"},
          {"approval reference", L"TenderInfo", L"ApprovalReferenceCode"},
          {"approval date", L"TenderInfo", L"ApprovalDate"},
          {"approval time", L"TenderInfo", L"ApprovalTime"},
          {"account number", L"TenderInfo", L"AccountNumber", 30},
          {"first name", L"TenderInfo", L"AccountFirstName"},
          {"last name", L"TenderInfo", L"AccountLastName"}},
         [this](const Paste& paste) {
             App_TenderInfoDialog list(L"20240105", L"visa");
             run(list, [&] {
                 list.grid().setSelectedRow(firstRow(list.grid()));
                 inNext<App_TenderInfoFormDialog>([&](App_TenderInfoFormDialog& form) {
                     using F = App_TenderInfoFormDialog;
                     // The fields are named one by one in the order of the columns above. The
                     // enum's own order is not relied on, so a field added to it does not shift
                     // the lengths. The list was opened by the tender name visa, which this very
                     // edit replaces.
                     for (F::Field field : {F::kTenderName, F::kCardType, F::kAuthorizationResponseCode,
                                            F::kApprovalReferenceCode, F::kApprovalDate, F::kApprovalTime,
                                            F::kAccountNumber, F::kAccountFirstName, F::kAccountLastName})
                         paste(form.field(field));
                     driver.click(&form.saveButton());
                 });
                 driver.click(&list.editButton());
             });
         }},
        {"fuel sale",
         {{"position", L"FuelSale", L"PositionID"}},
         [this](const Paste& paste) {
             App_FuelSalesDialog list(L"20240105", fuelType);
             run(list, [&] {
                 list.grid().setSelectedRow(firstRow(list.grid()));
                 inNext<App_FuelSalesFormDialog>([&](App_FuelSalesFormDialog& form) {
                     form.fuelTypeChoice().selectItemByKey(fuelType);
                     paste(form.positionField());
                     driver.click(&form.saveButton());
                 });
                 driver.click(&list.editButton());
             });
         }},
        {"store sale",
         {{"transaction", L"GasStationStoreSale", L"TransactionID"},
          {"POS code", L"GasStationStoreSale", L"POSCode"},
          {"POS code format", L"GasStationStoreSale", L"POSCodeFormat"},
          {"description", L"GasStationStoreSale", L"Description"}},
         [this](const Paste& paste) {
             App_StoreSalesDialog list(L"20240105", L"049000050103");
             // The day and the code are those of the planted store sale. The edit overwrites the
             // code too, so the list would not find the row under it a second time.
             run(list, [&] {
                 list.grid().setSelectedRow(firstRow(list.grid()));
                 inNext<App_StoreSalesFormDialog>([&](App_StoreSalesFormDialog& form) {
                     using F = App_StoreSalesFormDialog;
                     for (F::Field field :
                          {F::kTransactionId, F::kPosCode, F::kPosCodeFormat, F::kDescription})
                         paste(form.field(field));
                     driver.click(&form.saveButton());
                 });
                 driver.click(&list.editButton());
             });
         }},
        {"fuel invoice",
         {{"invoice number", L"FuelPurchase", L"InvoiceNo"}},
         [this](const Paste& paste) {
             App_FuelPurchasesDialog desk(L"20240105");
             run(desk, [&] {
                 paste(desk.invoiceNumberField());
                 desk.vendorList().selectItemByKey(L"S1");
                 // The grid has a line for each fuel type, addressed by a row id that is looked up
                 // by key. The assertion stops the steps when the planted grade is not listed;
                 // otherwise the line gets a volume of 10 at a cost of 2, which gives the invoice
                 // something to save.
                 int id = -1;
                 ASSERT_TRUE(desk.entryGrid().findRowIdByKey(fuelType, id));
                 desk.entryGrid().setCellValueByKey(id, L"Volume", L"10");
                 desk.entryGrid().setCellValueByKey(id, L"CostPerGallon", L"2");
                 driver.click(&desk.saveButton());
             });
         }},
        {"store purchase",
         {{"invoice number", L"GasStationStorePurchase", L"InvoiceNo"},
          {"POS code", L"GasStationStorePurchase", L"POSCode"},
          {"description", L"GasStationStorePurchase", L"Description"}},
         [this](const Paste& paste) {
             App_GasStationStorePurchasesDialog desk(L"20240105");
             run(desk, [&] {
                 // The invoice number belongs to the desk and is pasted before the item form
                 // opens, as it is the first column in the list. Adding the item is the last step
                 // here, so its stored row must carry the desk's invoice number along with the
                 // item's own texts.
                 paste(desk.invoiceNumberField());
                 desk.vendorList().selectItemByKey(L"S1");
                 inNext<App_StorePurchaseFormDialog>([&](App_StorePurchaseFormDialog& form) {
                     paste(form.field(App_StorePurchaseFormDialog::kPosCode));
                     paste(form.field(App_StorePurchaseFormDialog::kDescription));
                     form.field(App_StorePurchaseFormDialog::kQuantity).setText(L"1");
                     form.field(App_StorePurchaseFormDialog::kAmount).setText(L"1");
                     driver.click(&form.saveButton());
                 });
                 driver.click(&desk.addItemButton());
             });
         }},
        {"fuel pump",
         {{"pump number", L"FuelPump", L"PumpNo"},
          {"description", L"FuelPump", L"Description"},
          {"location", L"FuelPump", L"Location"}},
         [this](const Paste& paste) {
             FuelPumpsDialog list;
             run(list, [&] {
                 inNext<FuelPumpDialog>([&](FuelPumpDialog& form) {
                     paste(form.pumpNoField());
                     paste(form.descriptionField());
                     paste(form.locationField());
                     driver.click(&form.saveButton());
                 });
                 driver.click(&list.addButton());
             });
         }},
        {"fuel tank",
         {{"tank number", L"FuelTank", L"TankNo"},
          {"description", L"FuelTank", L"Description"},
          {"tank type", L"FuelTank", L"TankType"},
          {"volume", L"FuelTank", L"TankVolume"},
          {"dealer percentage", L"FuelTank", L"DealerDailyPercentage"},
          {"dealer volume", L"FuelTank", L"DealerDailyVolume"},
          {"federal percentage", L"FuelTank", L"FederalDailyPercentage"},
          {"local percentage", L"FuelTank", L"LocalDailyPercentage"},
          {"local volume", L"FuelTank", L"LocalDailyVolume"},
          {"maximum water", L"FuelTank", L"MaximumWater"},
          {"oil percentage", L"FuelTank", L"OilDailyPercentage"},
          {"oil volume", L"FuelTank", L"OilDailyVolume"},
          {"position", L"FuelTank", L"Position"},
          {"depth", L"FuelTank", L"Depth"}},
         [this](const Paste& paste) {
             FuelTanksDialog list;
             run(list, [&] {
                 inNext<FuelTankDialog>([&](FuelTankDialog& form) {
                     // Here the enum's order is relied on: the fields it names, without the
                     // initial inventory, must match the fourteen columns above in number and
                     // order. The initial inventory has no column in the list, so pasting into it
                     // would make one length too many. A new field in the enum needs an entry in
                     // the list as well.
                     for (int field = 0; field < FuelTankDialog::kFieldCount; ++field)
                         if (field != FuelTankDialog::kInitialInventory)
                             paste(form.field(static_cast<FuelTankDialog::Field>(field)));
                     form.fuelTypeCombo().selectItemByKey(fuelType);
                     driver.click(&form.saveButton());
                 });
                 driver.click(&list.addButton());
             });
         }},
        {"fuel type",
         {{"name", L"FuelType", L"Name"}, {"grade", L"FuelType", L"MappedFuelGradeID"}},
         [this](const Paste& paste) {
             FuelTypesDialog list;
             run(list, [&] {
                 inNext<FuelTypeDialog>([&](FuelTypeDialog& form) {
                     paste(form.nameField());
                     paste(form.gradeIdField());
                     form.categoryCombo().selectItemByKey(L"DIESEL");
                     driver.click(&form.saveButton());
                 });
                 driver.click(&list.addButton());
             });
         }},
        {"journal polling",
         {{"input folder", L"GasStationPollingSettings", L"InputFolderPath"},
          {"error folder", L"GasStationPollingSettings", L"ErrorFolderPath"},
          {"success folder", L"GasStationPollingSettings", L"SuccessFolderPath"},
          {"FTP user", L"GasStationPollingSettings", L"FtpUserName"},
          {"FTP password", L"GasStationPollingSettings", L"FtpPassword", 255}},
         [this](const Paste& paste) {
             GasStationSettingsDialog dialog;
             run(dialog, [&] {
                 using F = GasStationSettingsDialog;
                 // The FTP password is in cipher form and is expected to stop at its plain width
                 // of 255; the other four stop at the widths the server reports.
                 for (F::Field field :
                      {F::kInputFolder, F::kErrorFolder, F::kSuccessFolder, F::kFtpUserName, F::kFtpPassword})
                     paste(dialog.field(field));
                 driver.click(&dialog.saveAndCloseButton());
             });
         }},
    };
}

std::vector<Form> TextColumnsServerTest::setupForms() {
    return {
        {"list entry",
         {{"text", L"GenericType", L"TypeText"}},
         [this](const Paste& paste) {
             GenericTypesDialog dialog(L"JobTitleType", L"Job Titles", L"Title");
             run(dialog, [&] {
                 inNext<marlGetStringDialog>([&](marlGetStringDialog& ask) {
                     paste(ask.field);
                     driver.click(&ask.getOkButton());
                 });
                 driver.click(&dialog.addButton());
             });
         }},
        {"SMS carrier",
         {{"name", L"SMSCarrier", L"CarrierName"},
          {"prefix", L"SMSCarrier", L"Prefix"},
          {"domain", L"SMSCarrier", L"EmailDomain"}},
         [this](const Paste& paste) {
             App_SMSCarrierSetupDialog dialog;
             run(dialog, [&] {
                 inNext<marlMultipleInputDialog>([&](marlMultipleInputDialog& form) {
                     for (int line = 0; line < 3; ++line)
                         paste(form.getLine(line).field);
                     driver.click(&form.getOkButton());
                 });
                 driver.click(&dialog.addButton());
             });
         }},
        // The profile form keeps fields of its own capacity, two code units back.
        {"business profile",
         {{"company name", L"BusinessProfile", L"companyname", 200, 98},
          {"address", L"BusinessProfile", L"companyaddress", 200, 98},
          {"address line 2", L"BusinessProfile", L"companyaddress2", 200, 98},
          {"city", L"BusinessProfile", L"companycity", 60},
          {"state", L"BusinessProfile", L"companystate", 30},
          {"zip code", L"BusinessProfile", L"companyzipcode", 30},
          {"telephone", L"BusinessProfile", L"companytelephone", 30},
          {"fax", L"BusinessProfile", L"companyfax", 30},
          {"email", L"BusinessProfile", L"companyemail", 200, 98},
          {"web site", L"BusinessProfile", L"companywebsite", 200}},
         [this](const Paste& paste) {
             CompanyProfileDialog dialog;
             run(dialog, [&] {
                 CompanyProfilePanel& panel = dialog.panel;
                 // Pointers, because the components cannot be copied into a list. The order is
                 // that of the columns. The expected lengths come from the form's limits: 98 for
                 // the company name, although its plain width is 200, and 60 for the city, which
                 // has no smaller limit.
                 for (marlTextField* field :
                      {&panel.companyName, &panel.address, &panel.address2, &panel.city, &panel.state,
                       &panel.zipCode, &panel.telephone, &panel.fax, &panel.email, &panel.webSite})
                     paste(*field);
                 driver.click(&panel.saveButton);
             });
         }},
        // After the shifts, which count with the denominations the forms began with.
        {"currency denominations", twelveColumns(L"CurrencyDenominations", L"Denomination", L""),
         [this](const Paste& paste) {
             CurrencyDenominationsSetupDialog dialog;
             run(dialog, [&] {
                 // The twelve denominations are digits of ones, forty for each field, so that the
                 // mask accepts them and there are more than the field can keep. The values differ
                 // from those in force, so the stored state changes.
                 for (marlMaskedField& value : dialog.values)
                     paste(value, std::wstring(40, L'1'));
                 driver.click(&dialog.saveButton);
             });
         }},
        // Last: other forms read the telephone mask and the currency.
        {"business settings",
         {{"telephone mask", L"BusinessSettings", L"TelephoneMask"},
          {"currency name", L"BusinessSettings", L"CurrencyName"},
          {"currency symbol", L"BusinessSettings", L"CurrencySymbol"},
          {"invoice note", L"BusinessSettings", L"InvoiceNote"},
          {"weight unit", L"BusinessSettings", L"WeightUnit"},
          {"size unit", L"BusinessSettings", L"SizeUnit"},
          {"volume unit", L"BusinessSettings", L"VolumeUnit"}},
         [this](const Paste& paste) {
             BusinessSettingsDialog dialog;
             run(dialog, [&] {
                 // A field has to be on the visible tab when it is pasted into, since the paste
                 // begins with a click on it. Each tab is therefore shown before its own fields,
                 // and the columns are listed in the order of the tabs.
                 dialog.tabs.showTab(L"Formats");
                 // A mask with a place for each digit a telephone number keeps.
                 paste(dialog.telephoneMask, std::wstring(20, L'#') + kLongText);
                 paste(dialog.currencyName);
                 paste(dialog.currencySymbol);
                 dialog.tabs.showTab(L"Invoice Settings");
                 paste(dialog.invoiceNote);
                 dialog.tabs.showTab(L"Other");
                 paste(dialog.weightUnit);
                 paste(dialog.sizeUnit);
                 paste(dialog.volumeUnit);
                 driver.click(&dialog.saveAndCloseButton);
             });
         }},
    };
}

TEST_F(TextColumnsServerTest, EveryTextFieldTakesNoMoreThanItsColumnHoldsAndTheSaveStoresIt) {
    // What the forms need to find: customers, a product, a supplier and a category, a fuel grade,
    // an employee with a shift open, and the gas station's journal rows of one day.
    for (const wchar_t* sql : {
             L"INSERT INTO Customer (marluid, Name, FirstName, LastName, AddressLine1, AddressLine2, "
             L"locationid, isactive) VALUES "
             L"('C1', 'Ann Lee', 'Ann', 'Lee', '1 Main St', 'Springfield', '1', 'Y'), "
             L"('C2', 'Bo Fox', 'Bo', 'Fox', '2 Main St', 'Springfield', '1', 'Y')",
             L"INSERT INTO Category (marluid, Name, CategoryType, locationid, isactive) VALUES "
             L"('K1', 'Tools', 'STOCK', '1', 'Y'), ('MC1', 'Sauces', 'MODIFIER', '1', 'Y')",
             L"INSERT INTO Product (marluid, Name, Sku, CategoryID, Price, IsConsignment, IsTaxExempt, "
             L"IsServiceProduct, IsRentalProduct, locationid, isactive) VALUES "
             L"('P1', 'Ring', 'R1', 'K1', 10, 'N', 'Y', 'N', 'N', '1', 'Y'), "
             L"('B1', 'Burger', 'B1', 'K1', 8, 'N', 'Y', 'N', 'N', '1', 'Y')",
         })
        plant(sql);
    // The supplier the received stock names by a name of its column's full width.
    plant(L"INSERT INTO Supplier (marluid, Name, locationid, isactive) VALUES ('S1', '" +
          kLongText.substr(0, 40) + L"', '1', 'Y')");
    // Saved through the record class and not by plain SQL, because the password is kept in cipher
    // form and the shift forms have to log in with it. The id is read from the record after the
    // save.
    EmployeeRecord ana;
    ana.FirstName = L"Ana";
    ana.LastName = L"Zorn";
    ana.LocationNumber = L"1";
    ana.UserName = L"ana";
    ana.Password = L"pw-ana";
    marlString error;
    ASSERT_EQ(1, ana.save(error)) << narrow(error);
    employee = ana.marluid;
    // An open shift of that employee, marked as not checked out, written directly as a row because
    // it needs the id just obtained.
    plant(L"INSERT INTO CashierShift (marluid, locationid, isactive, EmployeeID, InDateTime, IsCheckedOut, "
          L"InAdditionalAmount) VALUES ('SH1', '1', 'Y', '" +
          employee.str() + L"', '20260310130000000', 'N', 0)");
    FuelTypeRecord fuel;
    fuel.Name = L"Regular";
    fuel.MappedFuelGradeID = L"001";
    ASSERT_EQ(1, fuel.save(error)) << narrow(error);
    fuelType = fuel.marluid;
    int existed = 0;
    CollectedTaxRecord tax;
    // All four journal records carry the day 20240105, the one the gas station lists are opened
    // with. Their keys return in the forms as well: tax id 101, tender visa, grade 001 and the
    // store item's code. A change here has to be made in gasForms too.
    tax.EntryDate = tax.EventDate = L"20240105";
    tax.EventTime = L"101500";
    tax.TransactionID = L"T1";
    tax.TaxID = L"101";
    tax.TaxableAmount = 10.0;
    tax.CollectedTaxAmount = 1.0;
    ASSERT_EQ(1, tax.save(error, existed)) << narrow(error);
    TenderInfoRecord tender;
    tender.EntryDate = tender.EventDate = L"20240105";
    tender.TenderName = L"visa";
    tender.Amount = 20.0;
    ASSERT_EQ(1, tender.save(error, existed)) << narrow(error);
    FuelSaleRecord sale;
    sale.EntryDate = sale.EventDate = L"20240105";
    sale.EventTime = L"080000";
    sale.PositionID = L"3";
    sale.FuelTypeID = L"001";
    sale.Gallons = 12.0;
    sale.Amount = 40.0;
    ASSERT_EQ(1, sale.save(error, existed)) << narrow(error);
    GasStationStoreSaleRecord storeSale;
    storeSale.EntryDate = storeSale.EventDate = L"20240105";
    storeSale.POSCode = L"049000050103";
    storeSale.Quantity = 2;
    storeSale.RegularPrice = 3.0;
    storeSale.SalePrice = 2.5;
    storeSale.Amount = 5.0;
    ASSERT_EQ(1, storeSale.save(error, existed)) << narrow(error);

    // All forms are built before the first one runs, in the order of the five groups, which a
    // braced list evaluates from left to right. This is possible because the functions read the
    // fixture's members only when called. Each group is a copy, so its forms can be moved out of
    // it.
    std::vector<Form> forms;
    for (std::vector<Form> group :
         {salesAndModulesForms(), catalogForms(), staffAndReportForms(), gasForms(), setupForms()})
        for (Form& form : group)
            forms.push_back(std::move(form));

    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        // What each field takes: its column's width, or the form's own smaller limit.
        std::vector<int> widths;
        std::vector<std::string> before;
        for (const Column& c : form.columns) {
            // A plain width, where one is given, takes the place of the server's figure, and a
            // smaller limit of the form takes the place of both as the expected length. The
            // company name has a plain width of 200 and takes 98, so 98 is expected; the city,
            // with 60 and no limit, gives 60.
            const int width = c.plainWidth > 0 ? c.plainWidth : serverWidth(c);
            ASSERT_GT(width, 0) << narrow(marlString(c.table)) << "." << narrow(marlString(c.column));
            widths.push_back(c.takes > 0 ? c.takes : width);
            // Taken before the form runs, with the same width that is used for the comparison
            // afterwards. It cannot be taken once for all forms, since several of them write to
            // the same column.
            before.push_back(storedState(c, widths.back()));
        }
        std::vector<int> lengths;
        const Paste paste{[&](marlComponent& field, const std::wstring& text) {
                              // The field is emptied, then clicked so that it has the focus, and
                              // then gets the text by keyboard from the clipboard, the way a
                              // person pastes. Setting the text by code could pass by the limit
                              // that the field puts on input.
                              clearText(field);
                              ASSERT_TRUE(platform::setClipboardText(text));
                              driver.click(&field);
                              driver.pressKey('V', true);
                              // A masked field is typed into after its text too.
                              if (dynamic_cast<marlMaskedField*>(&field) != nullptr) {
                                  // The paste has already filled the field, so two more characters
                                  // typed at its end must be refused. A limit that held for pasted
                                  // text but not for typed text would show up as a length of two
                                  // too many.
                                  driver.pressKey(vk::End);
                                  driver.typeText(text.substr(0, 2));
                              }
                              // Measured at once, while the form is open; after the save the field
                              // may be gone. When an assertion above fails, no length is added,
                              // and the count check after the run reports it.
                              lengths.push_back(textLength(field));
                          },
                          [&](marlGrid& grid, int64_t row, const wchar_t* column) {
                              // The cell is pasted into, then opened after its text and typed into.
                              driver.pump();
                              // The grid reports the cells it has drawn, hence the pump before
                              // this. The hit with the wanted row and column gives the place to
                              // click. When there is none, the rectangle stays empty and the
                              // assertion on its width stops before a click lands at a wrong
                              // place.
                              const int index = grid.findColumn(column);
                              marlRect cell;
                              for (const marlGrid::CellHit& hit : grid.getCellHits())
                                  if (hit.row == row && hit.column == index)
                                      cell = hit.rect;
                              ASSERT_GT(cell.getWidth(), 0) << narrow(marlString(column));
                              driver.clickAt(grid.getOwnerWindow(), cell.getX() + cell.getWidth() / 2,
                                             cell.getY() + cell.getHeight() / 2);
                              ASSERT_TRUE(platform::setClipboardText(kLongText));
                              driver.pressKey('V', true);
                              // The key after F1 is F2, which opens the cell with its text. The
                              // two letters typed then must not lengthen a cell that the paste has
                              // filled.
                              driver.pressKey(vk::F1 + 1);
                              driver.typeText(kLongText.substr(0, 2));
                              marlString value;
                              grid.getValueByColumnName(row, column, value);
                              lengths.push_back(value.length());
                          },
                          [&](int length) { lengths.push_back(length); }};
        form.run(paste);
        // With a different number of lengths, fields and columns could not be paired by index, and
        // each comparison would blame the wrong field. The form is reported as a whole and the
        // next one still runs. A failed assertion inside a form's steps ends up here too, since it
        // leaves only its own lambda.
        if (lengths.size() != form.columns.size()) {
            ADD_FAILURE() << "pasted into " << lengths.size() << " of " << form.columns.size() << " fields";
            continue;
        }
        for (size_t i = 0; i < form.columns.size(); ++i) {
            // The expected length must be met exactly. A longer text would make the server refuse
            // the save; a shorter one would mean that the field wastes room the column has.
            const Column& c = form.columns[i];
            SCOPED_TRACE(c.field);
            // The field took what the column holds and no more; the save stored it.
            EXPECT_EQ(lengths[i], widths[i]);
            if (!c.lookedUp) {
                // Shows that the save reached the table, which the length alone cannot. For a text
                // column the number of full-width values must have changed, for instance from 0 to
                // 1; for a cipher or number column, the count or the checksum sum. A field that is
                // only looked up changes nothing and is left out.
                EXPECT_NE(storedState(c, widths[i]), before[i]);
            }
        }
    }
}

} // namespace
