// The start-up version check against rows planted in DatabaseVersion, with the boxes recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App_Software.h"
#include "DataTestSupport.h"
#include "DatabaseVersionCheck.h"
#include "DatabaseVersionRecord.h"
#include "RecordTestDatabase.h"
#include "marlGlobals.h"

namespace {

// Runs the version check once for each table of planted rows and compares both its return value
// and the message box it raises. Each case goes from text rows through plant into DatabaseVersion,
// then checkDatabaseVersion reads them while a MessageRecorder collects the boxes. The return
// value and the box are separate outcomes: a result of 1 can still come with a warning. A last
// test runs the check with no table defined.
struct VersionCase {
    const char* name;
    std::vector<std::string> rows; // "version,location,isactive,written"
    int result;
    const char* caption; // empty: no box
};

class DatabaseVersionTest : public RecordDatabaseTest {
protected:
    // Splits the row at its commas and inserts the four fields. They are pasted into the SQL text
    // as they are, so a field can hold neither a comma nor a single quote, and a row needs all
    // four. The random marluid gives each row of a case its own id.
    void plant(const std::string& row) {
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t comma; (comma = row.find(',', start)) != std::string::npos; start = comma + 1)
            parts.push_back(row.substr(start, comma - start));
        // The loop ends at the last comma, so the text after it, the written time, is added here
        // as the fourth part.
        parts.push_back(row.substr(start));
        execute("INSERT INTO DatabaseVersion(marluid, VersionNo, locationid, isactive, updatedatetime) "
                "VALUES(hex(randomblob(8)), '" +
                parts[0] + "', '" + parts[1] + "', '" + parts[2] + "', '" + parts[3] + "')");
    }
};

TEST_F(DatabaseVersionTest, TheStoredVersionAgainstTheRequiredOne) {
    const std::string older = "You are using an older version of the software, please download the latest "
                              "update from\nour website at " +
                              narrow(App_Software::getInstance().getWebAddress());
    // Against the 2.46 of the first case, 2.455 passes without a box, while 2.45 gives 0 and a
    // warning. A higher 2.47 gives 1 but still shows a box. In the last case 2.50 is written
    // latest but inactive and 2.40 is active but older, so 2.46 decides.
    const std::vector<VersionCase> cases = {
        {"same", {"2.46,1,Y,20260101000000000"}, 1, ""},
        {"within the tolerance", {"2.455,1,Y,20260101000000000"}, 1, ""},
        {"behind", {"2.45,1,Y,20260101000000000"}, 0, "Warning"},
        {"ahead", {"2.47,1,Y,20260101000000000"}, 1, "You are running an older version of the software"},
        {"none", {}, 0, "Warning"},
        {"only a deleted row", {"2.46,1,N,20260101000000000"}, 0, "Warning"},
        // The version is the database's: a row written by another store location counts.
        {"another location's", {"2.46,2,Y,20260101000000000"}, 1, ""},
        {"the newest active row",
         {"2.40,1,Y,20250101000000000", "2.46,2,Y,20260101000000000", "2.50,1,N,20270101000000000"},
         1,
         ""},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up once for the whole loop, so the table is made anew here; otherwise
        // rows of earlier cases would count in later ones.
        execute("DROP TABLE IF EXISTS DatabaseVersion");
        DatabaseVersionRecord::defineTable(&db());
        for (const std::string& row : c.rows)
            plant(row);
        MessageRecorder recorder;
        EXPECT_EQ(c.result, checkDatabaseVersion(appVersionText()));
        if (*c.caption == '\0') {
            EXPECT_TRUE(recorder.messages.empty());
            continue;
        }
        // Fatal, since the lines below index messages[0].
        ASSERT_EQ(1u, recorder.messages.size());
        EXPECT_EQ(marlMessageKind::Warning, recorder.messages[0].kind);
        EXPECT_EQ(c.caption, recorder.messages[0].title);
        // Only the "ahead" case gets here with a result of 1, so the result is enough to pick the
        // text.
        EXPECT_EQ(c.result == 0 ? std::string("Your database is outdated. Click OK to rebuild the database.")
                                : older,
                  recorder.messages[0].text);
    }
}

TEST_F(DatabaseVersionTest, ADatabaseWithoutTheTableIsOutdated) {
    MessageRecorder recorder;
    EXPECT_EQ(0, checkDatabaseVersion(appVersionText()));
    ASSERT_EQ(1u, recorder.messages.size());
    EXPECT_EQ("Warning", recorder.messages[0].title);
}

} // namespace
