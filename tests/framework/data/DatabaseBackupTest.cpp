// The backup command asks for a drive only when there is a database, and hands the choice on.
#include "marlDatabaseBackup.h"

#include "SqliteFixture.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the user at the drive question.
class ScriptedDriveChooser : public marlDriveChooser {
public:
    explicit ScriptedDriveChooser(bool choose) : m_choose(choose) {}
    bool askDrive(const marlString& title, marlString& drive) override {
        ++asked;
        askedTitle = title.toUtf8();
        if (m_choose)
            drive = L"/media/backup";
        return m_choose;
    }
    int asked = 0;
    std::string askedTitle = "unset";

private:
    bool m_choose;
};

class DatabaseBackupTest : public SqliteFixture {
protected:
    void TearDown() override {
        setDriveChooser(nullptr);
        SqliteFixture::TearDown();
    }
};

TEST_F(DatabaseBackupTest, AsksForADriveOnlyWithADatabase) {
    backupDatabaseToDrive(&db); // no dialog registered yet: nothing happens
    ScriptedDriveChooser chooser(true);
    setDriveChooser(&chooser);
    backupDatabaseToDrive(nullptr);
    EXPECT_EQ(chooser.asked, 0);
    backupDatabaseToDrive(&db);
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_EQ(chooser.askedTitle, "");
    // The database object keeps no backups: the command sends the database nothing.
    EXPECT_TRUE(statements.empty());
    EXPECT_EQ(db.isOpen(), 1);
}

TEST_F(DatabaseBackupTest, ADeclinedDriveChangesNothing) {
    ScriptedDriveChooser chooser(false);
    setDriveChooser(&chooser);
    backupDatabaseToDrive(&db);
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_TRUE(statements.empty());
}

} // namespace
