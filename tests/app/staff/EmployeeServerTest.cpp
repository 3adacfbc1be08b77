// One employee save over unixODBC on a MariaDB server: the employee, its rights and its default
// schedule are stored together or not at all.
#include <string>
#include <vector>

#include "BusinessSettingsRecord.h"
#include "DepartmentRecord.h"
#include "EmployeeDialog.h"
#include "EmployeePermissionsRecord.h"
#include "EmployeeRecord.h"
#include "EmployeeScheduleRecord.h"
#include "EmployeeServiceRecord.h"
#include "GenericTypeRecord.h"
#include "HeadlessWindowing.h"
#include "MariaDbRecordTest.h"
#include "StaffFixture.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlWindowLayer.h"

namespace {

using platform::MessageBoxAnswer;

// The columns each table starts with. Others that the tests read, such as UserName or
// EditProducts, are not among them and have to come from the defineTable calls in SetUp, which
// therefore run after the tables are created.
const wchar_t* const kStandardColumns =
    L"NativeID INT AUTO_INCREMENT PRIMARY KEY, marluid VARCHAR(40), lastupdatedate VARCHAR(20), "
    L"lastupdatetime VARCHAR(20), updatedatetime VARCHAR(17), locationid VARCHAR(20), isactive VARCHAR(1), "
    L"CreatedDate VARCHAR(10)";

class EmployeeServerTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        // A fatal assertion in a called function ends that function alone. The wrapper makes SetUp
        // stop as well, instead of going on without a connection.
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        for (const wchar_t* table :
             {L"Employee", L"EmployeePermissions", L"EmployeeSchedule", L"EmployeeService",
              L"BusinessSettings", L"Department", L"GenericType"}) {
            odbc.execute(L"DROP TABLE IF EXISTS " + marlString(table));
            // InnoDB is needed because it supports transactions. With an engine that has none, the
            // rows written before a refused insert could not be rolled back.
            ASSERT_TRUE(odbc.execute(L"CREATE TABLE " + marlString(table) + L"(" + kStandardColumns +
                                     L") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
        }
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        IDatabase* db = serverDb.get();
        for (auto define : {&EmployeeRecord::defineTable, &EmployeePermissionsRecord::defineTable,
                            &EmployeeScheduleRecord::defineTable, &EmployeeServiceRecord::defineTable,
                            &BusinessSettingsRecord::defineTable, &DepartmentRecord::defineTable,
                            &GenericTypeRecord::defineTable})
            ASSERT_EQ(define(db), 1);
        installServerDatabase();
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        invalidateUserRights();
        installWindowLayer();
        platform::headless::clearShownPrompts();
        ASSERT_EQ(frame.showFrame(), 1);
    }
    void TearDown() override {
        closeServerDatabase();
        // Removes the trigger also when a test ended before its own DROP. IF EXISTS covers the
        // tests that never made one.
        odbc.execute(marlString(L"DROP TRIGGER IF EXISTS refuse"));
        invalidateUserRights();
        RecordDatabaseTest::TearDown();
    }
    int count(const wchar_t* table) {
        const std::vector<std::string> rows =
            fetchAllRows(odbc, L"SELECT COUNT(*) FROM " + marlString(table));
        // With no row to read the result is -1, so that it cannot pass for an empty table, which
        // gives 0.
        return rows.empty() ? -1 : std::stoi(rows[0]);
    }
    // Returns what saveEmployee gave, or -1 if the queued steps never ran. After a refusal the
    // dialog is still open and is closed here, or showModal would not return. After a stored
    // employee nothing closes it here, so saveEmployee(1) has to end the window itself.
    int save(const wchar_t* first, const wchar_t* last = L"Server") {
        int saved = -1;
        EmployeeDialog dialog(0);
        driver.whenIdle([&] {
            dialog.getFirstNameField().setText(first);
            dialog.getLastNameField().setText(last);
            dialog.getAddress1Field().setText(first);
            dialog.getPasswordField().setText(L"pw");
            dialog.getLocationBox().selectItemByKey(L"1");
            // One right is ticked and the others are left alone, which is why the test expects Y
            // for EditProducts and N for EditEmployees.
            dialog.setRightChecked(L"EditProducts", 1);
            saved = dialog.saveEmployee(1);
            if (!saved)
                dialog.closeWindow();
        });
        dialog.showModal(&frame);
        return saved;
    }

    WindowTestDriver driver;
    StaffHostFrame frame;
};

// The server refuses the rights row, and the counts of all three tables must then be 0. The second
// save, with the trigger gone, shows that nothing else stood in the way.
TEST_F(EmployeeServerTest, AFailingRightsInsertLeavesNothing) {
    ASSERT_TRUE(
        odbc.execute(marlString(L"CREATE TRIGGER refuse BEFORE INSERT ON EmployeePermissions FOR EACH ROW "
                                L"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'")));
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    EXPECT_EQ(save(L"Failed"), 0);
    EXPECT_EQ(count(L"Employee"), 0);
    EXPECT_EQ(count(L"EmployeePermissions"), 0);
    EXPECT_EQ(count(L"EmployeeSchedule"), 0);

    ASSERT_TRUE(odbc.execute(marlString(L"DROP TRIGGER refuse")));
    EXPECT_EQ(save(L"Stored"), 1);
    EXPECT_EQ(count(L"Employee"), 1);
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT EditProducts, EditEmployees FROM EmployeePermissions")),
              (std::vector<std::string>{"Y|N"}));
    // One default row for each day of the week.
    EXPECT_EQ(count(L"EmployeeSchedule"), 7);
}

// The user name made of the first name's initial and a last name of 40 characters is cut to the
// 40 of its column, and the employee is stored.
TEST_F(EmployeeServerTest, AUserNameMadeFromTheNamesIsCutToItsColumn) {
    // The initial and 40 letters make 41 characters, so the last letter is dropped and the initial
    // with 39 letters remains. Both letters take two bytes in UTF-8, so a cut at 40 bytes would
    // leave 20 characters. CHAR_LENGTH counts characters and tells the two apart.
    const std::wstring last(40, L'\u00fc');
    EXPECT_EQ(save(L"\u00c9mile", last.c_str()), 1);
    EXPECT_EQ(fetchAllRows(odbc, marlString(L"SELECT CHAR_LENGTH(UserName), UserName = '\u00c9" +
                                            last.substr(0, 39) + L"' FROM Employee")),
              (std::vector<std::string>{"40|1"}));
}

} // namespace
