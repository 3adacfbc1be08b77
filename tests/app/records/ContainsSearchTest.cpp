// "Contains" searches of products, customers and orders on a SQLite file: answered by the trigram
// index, which follows every insert, change and delete however the row was written, finds a text
// anywhere in a value whatever its letter case, and gives the same rows as the LIKE it replaces.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "CustomerRecord.h"
#include "DatabaseKinds.h"
#include "OrderHeaderRecord.h"
#include "ProductRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordTestDatabase.h"
#include "RecordsetHandle.h"
#include "marlDatabase.h"
#include "marlSqlText.h"

namespace {

class ContainsSearchTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ASSERT_EQ(1, ProductRecord::defineTable(&db()));
        ASSERT_EQ(1, CustomerRecord::defineTable(&db()));
        ASSERT_EQ(1, OrderHeaderRecord::defineTables(&db()));
        db().setStatementObserver([this](const marlString& sql, const SqlParameters&) {
            if (sql.startsWith(L"SELECT NativeID,", true))
                pages.push_back(sql.toUtf8());
        });
    }
    // Products saved through the records, by Sku and name.
    void saveProducts(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> rows) {
        for (const auto& [sku, name] : rows) {
            ProductRecord product;
            product.Sku = sku;
            product.Name = name;
            product.CategoryID = L"cat";
            marlString error;
            ASSERT_EQ(1, product.save(error)) << error.toUtf8();
        }
    }
    // The Skus of the active products whose column contains the text, as the recordset finds them.
    std::vector<std::string> found(const wchar_t* column, const wchar_t* text) {
        std::vector<std::string> skus;
        RecordsetHandle recordset(&db());
        db().RecordsetAddFilterColumn(recordset.id(), column, marlString(L"contains"), text, 0, 0);
        if (!db().RecordsetOpen(recordset.id(), L"Product", marlString(L"Sku"), 1))
            return {"open failed"};
        for (int more = db().RecordsetMoveFirst(recordset.id()); more;
             more = db().RecordsetMoveNext(recordset.id())) {
            marlString sku;
            db().RecordsetGetColumnValue(recordset.id(), marlString(L"Sku"), sku);
            skus.push_back(sku.toUtf8());
        }
        return skus;
    }
    std::vector<std::string> pages;
};

TEST_F(ContainsSearchTest, TheIndexFollowsTheRowsAndFindsTheTextAnywhere) {
    // Rows of the records, and rows planted by another program.
    ASSERT_NO_FATAL_FAILURE(
        saveProducts({{L"A-100", L"Red Apple"}, {L"B-200", L"Green apple pie"}, {L"C-300", L"Pear"}}));
    execute("INSERT INTO Product(marluid, locationid, isactive, Sku, Name) VALUES('x1', '1', 'Y', 'D-400', "
            "'Pineapple 100% juice')");
    EXPECT_EQ(found(L"Name", L"APPLE"), (std::vector<std::string>{"A-100", "B-200", "D-400"}));
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages.back().find("Product_search MATCH"), std::string::npos) << pages.back();
    // A changed name, a deleted row and a deactivated one.
    execute("UPDATE Product SET Name='Red Plum' WHERE Sku='A-100'");
    execute("DELETE FROM Product WHERE Sku='B-200'");
    execute("UPDATE Product SET isactive='N' WHERE Sku='D-400'");
    EXPECT_EQ(found(L"Name", L"apple"), (std::vector<std::string>{}));
    EXPECT_EQ(found(L"Name", L"plu"), (std::vector<std::string>{"A-100"}));
    // The text is a text: wildcards and quotes are letters like any other.
    execute("UPDATE Product SET isactive='Y' WHERE Sku='D-400'");
    EXPECT_EQ(found(L"Name", L"0% j"), (std::vector<std::string>{"D-400"}));
    EXPECT_EQ(found(L"Name", L"0_ j"), (std::vector<std::string>{}));
    EXPECT_EQ(found(L"Name", L"\"'%"), (std::vector<std::string>{}));
    EXPECT_EQ(found(L"Sku", L"-30"), (std::vector<std::string>{"C-300"}));
    // Under three letters there is no trigram: the LIKE answers.
    pages.clear();
    EXPECT_EQ(found(L"Sku", L"-3"), (std::vector<std::string>{"C-300"}));
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back().find("MATCH"), std::string::npos) << pages.back();
}

// More matches than a page: the first page brings their number with it, and the pages read on
// give every active match of the location once, in order.
// Many matches are read along the index of the order, a page found within a few rows; a few
// are read by key and sorted. Either way the count and every page hold exactly the matches.
TEST_F(ContainsSearchTest, PagesOfManyOrFewMatchesHoldExactlyTheMatchesInOrder) {
    // 150 products named "Widget n", of which every tenth is deleted and every fifteenth is of
    // another location; 20 others that do not match.
    execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 170) "
            "INSERT INTO Product(marluid, locationid, isactive, updatedatetime, Sku, Name) SELECT 'p' || i, "
            "CASE WHEN i % 15 = 0 THEN '2' ELSE '1' END, CASE WHEN i % 10 = 0 THEN 'N' ELSE 'Y' END, "
            "printf('2026%013d', i), printf('S%03d', 171 - i), CASE WHEN i <= 150 THEN 'Widget ' || i ELSE "
            "'Gadget' END FROM n");
    struct Case {
        const wchar_t* text;
        bool (*matches)(int);
        bool alongTheIndex;
    } cases[] = {
        {L"IDGET", [](int i) { return i <= 150; }, true},
        {L"idget 7", [](int i) { return i == 7 || (i >= 70 && i <= 79); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(marlString(c.text).toUtf8());
        std::vector<std::string> expected;
        for (int i = 170; i >= 1; --i) { // in Sku order
            if (c.matches(i) && i % 10 != 0 && i % 15 != 0) {
                char sku[8];
                std::snprintf(sku, sizeof sku, "S%03d", 171 - i);
                expected.push_back(sku);
            }
        }
        std::vector<std::pair<marlString, SqlParameters>> searches;
        db().setStatementObserver([&searches](const marlString& sql, const SqlParameters& values) {
            if (sql.contains(L"_search MATCH", false))
                searches.emplace_back(sql, values);
        });
        RecordsetHandle recordset(&db());
        db().RecordsetAddFilterColumn(recordset.id(), L"Name", marlString(L"contains"), c.text, 0, 0);
        ASSERT_TRUE(db().RecordsetOpen(recordset.id(), L"Product", marlString(L"Sku"), 1));
        int64_t count = 0;
        db().RecordsetGetRecordCount(recordset.id(), count);
        EXPECT_EQ(static_cast<int64_t>(expected.size()), count);
        std::vector<std::string> skus;
        for (int more = db().RecordsetMoveFirst(recordset.id()); more;
             more = db().RecordsetMoveNext(recordset.id())) {
            marlString sku;
            db().RecordsetGetColumnValue(recordset.id(), marlString(L"Sku"), sku);
            skus.push_back(sku.toUtf8());
        }
        db().setStatementObserver(nullptr);
        EXPECT_EQ(expected, skus);

        // How each page was read: along the Sku index without a sort, or by key and sorted.
        ASSERT_GE(searches.size(), 2u); // the count, then the first page
        ASSERT_EQ(searches.front().first.str().rfind(L"SELECT count(", 0), 0u);
        for (size_t i = 1; i < searches.size(); ++i) {
            // The counts read the matches from the trigram index; only the pages are ordered.
            if (searches[i].first.str().rfind(L"SELECT count(", 0) == 0)
                continue;
            ReadOnlyCursor plan;
            ASSERT_EQ(1, db().runQuery(plan, L"EXPLAIN QUERY PLAN " + searches[i].first, searches[i].second));
            std::string steps;
            while (plan.moveNext())
                steps += plan.getColumnValueAt(3).toUtf8() + "\n";
            SCOPED_TRACE(steps);
            EXPECT_EQ(c.alongTheIndex, steps.find("USE TEMP B-TREE FOR ORDER BY") == std::string::npos);
            EXPECT_EQ(c.alongTheIndex, steps.find("INTEGER PRIMARY KEY") == std::string::npos);
        }
    }
}

TEST_F(ContainsSearchTest, AFileFromBeforeGetsTheIndexOfItsRows) {
    execute("DROP TABLE Customer_search");
    execute("DROP TRIGGER IF EXISTS Customer_search_insert");
    execute("DROP TRIGGER IF EXISTS Customer_search_delete");
    execute("DROP TRIGGER IF EXISTS Customer_search_update");
    execute(
        "INSERT INTO Customer(marluid, locationid, isactive, Name, Email) VALUES('c1', '1', 'Y', 'Ann Lee', "
        "'ann@example.com')");
    ASSERT_EQ(1, CustomerRecord::defineTable(&db()));
    const marlString condition =
        db().containsSearchCondition(L"Customer", {marlString(L"Name"), marlString(L"Email")}, L"EXAMPLE");
    ASSERT_FALSE(condition.isEmpty());
    EXPECT_EQ(queryValue("SELECT marluid FROM Customer WHERE " + condition.toUtf8()), "c1");
    // A column the index does not hold is searched by LIKE.
    EXPECT_TRUE(db().containsSearchCondition(L"Customer", {marlString(L"Website")}, L"EXAMPLE").isEmpty());
}

// An index whose making fails half-way leaves nothing behind, so that the next definition makes
// all of it instead of finding the table and skipping its triggers.
TEST_F(ContainsSearchTest, AnIndexMadeHalfWayLeavesNothingAndTheNextTryMakesItWhole) {
    execute("DROP TABLE Customer_search");
    execute("DROP TRIGGER IF EXISTS Customer_search_insert");
    execute("DROP TRIGGER IF EXISTS Customer_search_delete");
    execute("DROP TRIGGER IF EXISTS Customer_search_update");
    // A trigger of the update trigger's name makes that step fail after the table was made.
    execute("CREATE TRIGGER Customer_search_update AFTER INSERT ON Customer BEGIN SELECT 1; END");
    EXPECT_EQ(0, CustomerRecord::defineTable(&db()));
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'Customer_search%'"), "1");
    execute("DROP TRIGGER Customer_search_update");
    ASSERT_EQ(1, CustomerRecord::defineTable(&db()));
    execute("INSERT INTO Customer(marluid, locationid, isactive, Name) VALUES('c2', '1', 'Y', 'Bo Park')");
    const marlString condition = db().containsSearchCondition(L"Customer", {marlString(L"Name")}, L"PARK");
    ASSERT_FALSE(condition.isEmpty());
    EXPECT_EQ(queryValue("SELECT marluid FROM Customer WHERE " + condition.toUtf8()), "c2");
}

TEST_F(ContainsSearchTest, ABulkInsertIndexesItsRowsOnceAndARollbackLeavesTheIndexAsItWas) {
    // The Skus whose Sku, Name or ManufacturerSku contain the text: by the index and by a plain scan.
    const auto skusByIndex = [this](const std::string& text) {
        return queryValue("SELECT group_concat(Sku, ',') FROM (SELECT Sku FROM Product WHERE NativeID IN "
                          "(SELECT rowid FROM Product_search WHERE Product_search MATCH '\"" +
                          text + "\"') ORDER BY Sku)");
    };
    const auto skusByScan = [this](const std::string& text) {
        return queryValue("SELECT group_concat(Sku, ',') FROM (SELECT Sku FROM Product WHERE Sku LIKE '%" +
                          text + "%' OR Name LIKE '%" + text + "%' OR ManufacturerSku LIKE '%" + text +
                          "%' ORDER BY Sku)");
    };
    execute("INSERT INTO Product(marluid, Sku, Name) VALUES('p1', 'A-100', 'Red Apple'), "
            "('p2', 'B-200', 'Green pie'), ('p3', 'C-300', 'Pear')");
    const std::string triggers = "SELECT group_concat(name || ':' || sql, ';') FROM (SELECT name, sql FROM "
                                 "sqlite_master WHERE type = 'trigger' ORDER BY name)";
    const std::string triggersBefore = queryValue(triggers);
    // Outside a transaction the index would stay behind if the program stopped half-way.
    EXPECT_EQ(0, db().beginBulkInsert(L"Product"));
    EXPECT_EQ(queryValue(triggers), triggersBefore);

    ASSERT_EQ(1, db().beginTransaction());
    ASSERT_EQ(1, db().beginBulkInsert(L"Product"));
    // New rows, one changed and one deleted before the end; rows from before changed and deleted.
    for (const wchar_t* sql :
         {L"INSERT INTO Product(marluid, Sku, Name) VALUES('p4', 'D-400', 'Apple juice')",
          L"INSERT INTO Product(marluid, Sku, Name) VALUES('p5', 'E-500', 'Plum')",
          L"INSERT INTO Product(marluid, Sku, Name) VALUES('p6', 'F-600', 'Apple tart')",
          L"UPDATE Product SET Name = 'Apple plum' WHERE Sku = 'E-500'",
          L"DELETE FROM Product WHERE Sku = 'F-600'",
          L"UPDATE Product SET Name = 'Red Plum' WHERE Sku = 'A-100'",
          L"DELETE FROM Product WHERE Sku = 'C-300'"})
        ASSERT_EQ(1, db().executeDdl(marlString(sql))) << marlString(sql).toUtf8();
    ASSERT_EQ(1, db().endBulkInsert(L"Product"));
    ASSERT_EQ(1, db().commitTransaction());
    EXPECT_EQ(queryValue(triggers), triggersBefore);
    EXPECT_EQ(skusByIndex("apple"), "D-400,E-500");
    EXPECT_EQ(skusByIndex("plum"), "A-100,E-500");
    for (const char* text : {"apple", "plum", "pie", "pear", "juice", "tart", "red", "-400"})
        EXPECT_EQ(skusByIndex(text), skusByScan(text)) << text;
    execute("INSERT INTO Product_search(Product_search) VALUES('integrity-check')");
    // Each row is in the index once: deleted, it is found no more.
    execute("DELETE FROM Product WHERE Sku = 'E-500'");
    for (const char* text : {"apple", "plum"})
        EXPECT_EQ(skusByIndex(text), skusByScan(text)) << text;

    ASSERT_EQ(1, db().beginTransaction());
    ASSERT_EQ(1, db().beginBulkInsert(L"Product"));
    ASSERT_EQ(1,
              db().executeDdl(L"INSERT INTO Product(marluid, Sku, Name) VALUES('p7', 'G-700', 'Apple pie')"));
    ASSERT_EQ(1, db().rollbackTransaction());
    EXPECT_EQ(1, db().endBulkInsert(L"Product"));
    EXPECT_EQ(queryValue(triggers), triggersBefore);
    // The triggers are back: a row written afterwards is found at once.
    execute("INSERT INTO Product(marluid, Sku, Name) VALUES('p8', 'H-800', 'Pie crust')");
    EXPECT_EQ(skusByIndex("pie"), "B-200,H-800");
    for (const char* text : {"apple", "pie"})
        EXPECT_EQ(skusByIndex(text), skusByScan(text)) << text;
    execute("INSERT INTO Product_search(Product_search) VALUES('integrity-check')");
}

} // namespace

namespace {

// A short text (read with LIKE) and a long one (read from the trigram index) ignore the case of
// letters outside ASCII alike.
TEST_F(ContainsSearchTest, ShortAndLongTextsFoldTheCaseOfEveryLetterAlike) {
    ASSERT_NO_FATAL_FAILURE(saveProducts({{L"E-1", L"école"},
                                          {L"E-2", L"ÉCOLE"},
                                          {L"E-3", L"Petite École"},
                                          {L"E-4", L"ecole"},
                                          {L"E-5", L"Œuvre"}}));
    const std::vector<std::string> accented{"E-1", "E-2", "E-3"};
    const struct {
        const wchar_t* text;
        std::vector<std::string> skus;
    } cases[] = {
        {L"é", accented},   {L"É", accented},   {L"éc", accented}, {L"Éc", accented},
        {L"éco", accented}, {L"ÉCO", accented}, {L"œ", {"E-5"}},   {L"Œuv", {"E-5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(marlString(c.text).toUtf8());
        EXPECT_EQ(found(L"Name", c.text), c.skus);
    }
}

} // namespace

namespace {

// A value that spells the index's own search is data: the count and the page read it as the
// literal it is, and nothing of it is moved into another statement.
TEST_F(ContainsSearchTest, AQuotedTextThatSpellsASearchStaysAText) {
    const wchar_t* spelt = L"NativeID IN (SELECT rowid FROM Product_search WHERE Product_search MATCH ')";
    ASSERT_NO_FATAL_FAILURE(saveProducts({{L"T-1", spelt}, {L"T-2", L"Plain"}}));
    std::vector<std::string> sent;
    db().setStatementObserver(
        [&sent](const marlString& sql, const SqlParameters&) { sent.push_back(sql.toUtf8()); });
    RecordsetHandle recordset(&db());
    db().RecordsetSetSearchPaging(recordset.id(), 1);
    db().RecordsetSetWhereGroupByAndOrderByClause(
        recordset.id(), L"Name LIKE " + sqlQuote(marlString(spelt), kDialectSqlite));
    ASSERT_TRUE(db().RecordsetOpen(recordset.id(), L"Product", marlString(L"Sku"), 1));
    int64_t count = 0;
    ASSERT_EQ(1, db().RecordsetGetRecordCount(recordset.id(), count));
    EXPECT_EQ(1, count);
    ASSERT_EQ(1, db().RecordsetMoveFirst(recordset.id()));
    marlString sku;
    db().RecordsetGetColumnValue(recordset.id(), marlString(L"Sku"), sku);
    EXPECT_EQ("T-1", sku.toUtf8());
    db().setStatementObserver(nullptr);
    for (const std::string& sql : sent)
        EXPECT_EQ(sql.find("JOIN Product"), std::string::npos) << sql;
}

} // namespace
