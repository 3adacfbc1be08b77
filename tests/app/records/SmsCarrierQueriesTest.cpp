#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordTestDatabase.h"
#include "SmsCarrierQueries.h"

namespace {

class SmsCarrierQueriesTest : public RecordDatabaseTest {};

TEST_F(SmsCarrierQueriesTest, OnlyActiveCarriersAreHandedOnAndAMissingTableFails) {
    std::vector<std::string> read;
    const auto collect = [&read](const marlString& uid, const marlString& name) {
        read.push_back(narrow(uid) + "=" + narrow(name));
    };
    EXPECT_FALSE(forEachActiveSmsCarrier(collect));
    execute("CREATE TABLE SMSCarrier(NativeID INTEGER PRIMARY KEY AUTOINCREMENT, marluid VARCHAR(40), "
            "isactive VARCHAR(1), CarrierName VARCHAR(60))");
    execute(
        "INSERT INTO SMSCarrier(marluid, isactive, CarrierName) VALUES('s1','Y','Blue'),('s2','N','Gone'),"
        "('s3','Y','Red')");
    EXPECT_TRUE(forEachActiveSmsCarrier(collect));
    EXPECT_EQ(read, (std::vector<std::string>{"s1=Blue", "s3=Red"}));
}

} // namespace
