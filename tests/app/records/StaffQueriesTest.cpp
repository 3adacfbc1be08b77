// The staff screens' reads on a real SQLite file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EmployeeRecord.h"
#include "ProductRecord.h"
#include "RecordTestDatabase.h"
#include "StaffQueries.h"

namespace {

class StaffQueriesTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        EmployeeRecord::defineTable(&db());
        ProductRecord::defineTable(&db());
    }
};

// A former employee still has a name for the entries that name them.
TEST_F(StaffQueriesTest, AnEmployeesNameIsReadActiveOrNot) {
    execute("INSERT INTO Employee(marluid, FirstName, LastName, isactive, locationid) VALUES "
            "('e1', 'Ann', 'Lee', 'N', '1')");
    marlString name = L"kept";
    ASSERT_TRUE(readEmployeeName(L"e1", name));
    EXPECT_EQ(narrow(name), "Ann Lee");
    name = L"kept";
    EXPECT_FALSE(readEmployeeName(L"e2", name));
    EXPECT_EQ(narrow(name), "kept");
}

// Keys match in any letter case; another location's or a deactivated product is no service.
TEST_F(StaffQueriesTest, ServiceNamesComeFromTheActiveProductsOfThisLocation) {
    execute("INSERT INTO Product(marluid, Name, isactive, locationid) VALUES "
            "('cut', 'Haircut', 'Y', '1'), ('DYE', 'Colour', NULL, '1'), ('wash', 'Wash', 'N', '1'), "
            "('nail', 'Nails', 'Y', '2'), ('other', 'Other', 'Y', '1')");
    std::vector<std::string> found;
    for (const KeyAndName& product : activeProductNames({L"CUT", L"dye", L"wash", L"nail", L"none"}))
        found.push_back(narrow(product.key) + "=" + narrow(product.name));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"DYE=Colour", "cut=Haircut"}));
    EXPECT_TRUE(activeProductNames({}).empty());
}

} // namespace
