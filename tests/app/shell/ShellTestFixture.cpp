/*
 * Builds the surroundings the shell's dialogs need on top of the record test database, and takes
 * them down again. The application object, the settings path and the cached user rights outlive a
 * single test, so they are set or cleared on both sides of it. The planting helpers need the
 * tables that SetUp creates.
 */
#include "ShellTestFixture.h"

#include "EmployeeRecord.h"
#include "SchemaBuilder.h"
#include "ShellStartup.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlGlobals.h"

void ShellDatabaseTest::SetUp() {
    RecordDatabaseTest::SetUp();
    setUpEdition();
    // The folders must exist before the application is pointed at them and opens its log.
    ASSERT_TRUE(TempHome::makeFolders(dataFolder() + "/images"));
    const marlString folder = marlString::fromUtf8(dataFolder());
    settingsFilePath() = marlString::fromUtf8(m_home.path("ToviSalon.ini"));
    marlApplication::getInstance().initFoldersAndLog(folder, folder + L"/images", settingsFilePath());
    ASSERT_EQ(1, createAllTables(&db()));
    marlApplication::getInstance().setLoggedInUser(marlString(), marlString());
    // Rights remembered from an earlier test would otherwise answer for this one's users.
    invalidateUserRights();
}

void ShellDatabaseTest::TearDown() {
    invalidateUserRights();
    marlApplication::getInstance().setLoggedInUser(marlString(), marlString());
    settingsFilePath() = marlString();
    RecordDatabaseTest::TearDown();
}

std::string ShellDatabaseTest::addEmployee(const std::string& userName, const std::string& password) {
    EmployeeRecord employee;
    employee.FirstName = marlString::fromUtf8("First " + userName);
    employee.LastName = marlString::fromUtf8("Last " + userName);
    employee.LocationNumber = L"1";
    employee.UserName = marlString::fromUtf8(userName);
    employee.Password = marlString::fromUtf8(password);
    marlString error;
    EXPECT_EQ(1, employee.save(error)) << narrow(error);
    // The key is filled in by save(), so it can be read only afterwards.
    return narrow(employee.marluid);
}

void ShellDatabaseTest::addPermissions(const std::string& employeeId,
                                       const std::vector<std::pair<std::string, std::string>>& flags) {
    std::string columns = "marluid, EmployeeID, locationid, isactive";
    // The random key lets several permission rows be planted without a clash.
    std::string values = "hex(randomblob(8)), '" + employeeId + "', '1', 'Y'";
    for (const auto& [column, text] : flags) {
        columns += ", " + column;
        values += ", '" + text + "'";
    }
    execute("INSERT INTO EmployeePermissions(" + columns + ") VALUES(" + values + ")");
}
