// A schema-built test database with the shell's folders, a driven window system, and helpers
// that plant employees and their rights.
#pragma once
#include "RecordTestDatabase.h"
#include "WindowTestDriver.h"

#include <string>

class ShellDatabaseTest : public RecordDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // An active employee (location "1") with the user name and password; its key.
    std::string addEmployee(const std::string& userName, const std::string& password);
    // A permissions row for the employee with the given columns set to the texts.
    void addPermissions(const std::string& employeeId,
                        const std::vector<std::pair<std::string, std::string>>& flags);
    std::string dataFolder() const { return m_home.dataFolder(); }

    WindowTestDriver driver;
};
