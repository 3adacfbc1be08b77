// Transactions join: the first on a database object begins, later ones made while it lives join
// it, and a part that fails fails the whole.
#include <gtest/gtest.h>

#include "RecordTestDatabase.h"
#include "RecordTransaction.h"

namespace {

class RecordTransactionTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ASSERT_EQ(1, db().executeDdl(L"CREATE TABLE Work (Step TEXT)"));
    }
    int write(const wchar_t* step) {
        return db().executeDdl(marlString(L"INSERT INTO Work (Step) VALUES ('") + step + L"')");
    }
    std::string steps() const {
        std::string all;
        for (const auto& row : query("SELECT Step FROM Work ORDER BY rowid"))
            all += row[0] + " ";
        return all;
    }
};

TEST_F(RecordTransactionTest, JoinedPartsCommitWithTheOutermost) {
    {
        RecordTransaction outer(&db());
        ASSERT_TRUE(outer.isActive());
        EXPECT_FALSE(outer.isJoined());
        write(L"a");
        {
            RecordTransaction inner(&db());
            ASSERT_TRUE(inner.isActive());
            EXPECT_TRUE(inner.isJoined());
            write(L"b");
            EXPECT_EQ(1, inner.commit());
        }
        EXPECT_EQ("", steps()) << "a joined commit stores nothing yet";
        EXPECT_EQ(1, outer.commit());
    }
    EXPECT_EQ("a b ", steps());

    // Once the outer one has ended, the next one begins anew.
    RecordTransaction next(&db());
    EXPECT_FALSE(next.isJoined());
    write(L"c");
    EXPECT_EQ(1, next.commit());
    EXPECT_EQ("a b c ", steps());
}

TEST_F(RecordTransactionTest, APartLeftUncommittedFailsTheWhole) {
    {
        RecordTransaction outer(&db());
        write(L"a");
        {
            RecordTransaction failing(&db());
            write(L"b");
        }
        {
            // Nothing more may be written once the whole has failed.
            RecordTransaction late(&db());
            EXPECT_FALSE(late.isActive());
            EXPECT_EQ(0, late.commit());
        }
        EXPECT_EQ(0, outer.commit());
    }
    EXPECT_EQ("", steps());

    {
        RecordTransaction outer(&db());
        write(L"x");
    }
    EXPECT_EQ("", steps()) << "an outermost one left uncommitted rolls back";

    RecordTransaction none(nullptr);
    EXPECT_FALSE(none.isActive());
    EXPECT_EQ(0, none.commit());
}

} // namespace
