// The floor's read of a table's order: the status of an active order of this store location only.
#include <gtest/gtest.h>

#include <string>

#include "OrderTestFixture.h"
#include "RestaurantTableQueries.h"

namespace {

using RestaurantTableQueriesTest = OrderTest;

TEST_F(RestaurantTableQueriesTest, OnlyAnActiveOrderOfThisLocationHasAStatus) {
    // The doubled quotes in the last row are SQL escaping, so the marluid it stores reads x' OR
    // '1'='1.
    execute("INSERT INTO OrderHeader (marluid, OrderStatus, locationid, isactive) VALUES "
            "('open', 'New', '1', 'Y'), ('paid', 'Settled', '1', 'Y'), ('old', 'New', '1', 'N'), "
            "('far', 'New', '2', 'Y'), ('x'' OR ''1''=''1', 'Quoted', '1', 'Y')");
    struct Case {
        const wchar_t* uid;
        bool found;
        const char* status;
    };
    // That stored uid must be found as plain text, while ' OR '1'='1 equals no stored uid and
    // could match a row only if its quotes ended the SQL literal.
    const Case cases[] = {{L"open", true, "New"},      {L"paid", true, "Settled"},
                          {L"old", false, "?"},        {L"far", false, "?"},
                          {L"none", false, "?"},       {L"x' OR '1'='1", true, "Quoted"},
                          {L"' OR '1'='1", false, "?"}};
    for (const Case& c : cases) {
        // Preset so that a miss, which must leave the argument untouched, still reads as a
        // question mark.
        marlString status = L"?";
        EXPECT_EQ(readActiveOrderStatus(c.uid, status), c.found) << narrow(c.uid);
        EXPECT_EQ(narrow(status), c.status) << narrow(c.uid);
    }
}

} // namespace
