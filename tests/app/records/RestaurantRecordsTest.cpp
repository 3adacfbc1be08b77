// Reservations, floor items, add-ons and modifiers: their checks, the floor's action-name rule,
// the stored forms, and the add-on group statements that stay within one store location.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FloorLayoutItemRecord.h"
#include "ModifierRecord.h"
#include "ProductAddOnRecord.h"
#include "RecordTestDatabase.h"
#include "ReservationRecord.h"
#include "marlDates.h"

namespace {

class RestaurantRecordsTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        // The list mixes four classes, which works because their defineTable functions share one
        // signature; a different one would not compile here.
        for (auto define : {&ReservationRecord::defineTable, &FloorLayoutItemRecord::defineTable,
                            &ProductAddOnRecord::defineTable, &ModifierRecord::defineTable})
            define(&db());
    }

    // Counts cannot be negative, so a sum of 0 proves that none of the four tables received a row.
    int allRows() const {
        return countRows("Reservation") + countRows("FloorLayoutItem") + countRows("ProductAddOn") +
               countRows("Modifier");
    }

    // Sets the two fields that the floor item's save insists on and leaves the rest at their
    // defaults.
    static FloorLayoutItemRecord item(const wchar_t* name, const wchar_t* action) {
        FloorLayoutItemRecord r;
        r.Name = name;
        r.ActionName = action;
        return r;
    }
    // One add-on choice saved at the database's current location.
    void addChoice(const wchar_t* addOn, const wchar_t* group, const wchar_t* choice) {
        // The row's location is not a parameter: it is the one last given to db().setLocationId,
        // so tests switch it before the call and back again afterwards.
        ProductAddOnRecord r;
        r.ProductAddOnName = addOn;
        r.GroupName = group;
        r.AddOnName = choice;
        marlString error;
        // A failed ASSERT leaves this helper, not the test that called it, so the test carries on
        // with the row missing.
        ASSERT_EQ(1, r.save(error)) << narrow(error);
    }
};

TEST_F(RestaurantRecordsTest, ValidationMessagesComeInOrderAndWriteNothing) {
    struct Case {
        const char* what;
        // Wrapping the save in a function lets one table hold cases of four unrelated record
        // types.
        std::function<int(marlString&)> save;
        const char* message;
    };
    // Each of these four builders returns a function that creates and saves a fresh record when
    // called. Capturing the pointers by value is enough because the texts are string literals,
    // which live as long as the program.
    auto reservation = [](const wchar_t* date, const wchar_t* name) {
        return [=](marlString& e) {
            ReservationRecord r;
            // Assigned even when empty, because a new reservation already holds today's date and
            // would otherwise pass the date check.
            r.ReservationDate = date;
            r.ReservationName = name;
            return r.save(e);
        };
    };
    auto floor = [](const wchar_t* name, const wchar_t* action) {
        return [=](marlString& e) { return item(name, action).save(e); };
    };
    auto addOn = [](const wchar_t* group, const wchar_t* choice) {
        return [=](marlString& e) {
            ProductAddOnRecord r;
            r.GroupName = group;
            r.AddOnName = choice;
            return r.save(e);
        };
    };
    auto modifier = [](const wchar_t* name, const wchar_t* category) {
        return [=](marlString& e) {
            ModifierRecord r;
            r.Name = name;
            r.CategoryID = category;
            return r.save(e);
        };
    };
    // The cases with both fields empty fix the order of the checks: the message must be about the
    // first field, and the second is reported once the first is filled in.
    const Case cases[] = {
        {"reservation without date or name", reservation(L"", L""), "Reservation Date is not set"},
        {"reservation without name", reservation(L"20240105", L""), "Reservation Name is not set"},
        {"floor item without name or action", floor(L"", L""), "Name is not set"},
        {"floor item without action", floor(L"T1", L""), "Action Name is not set"},
        {"add-on without group or choice", addOn(L"", L""), "Group Name is not set"},
        {"add-on without choice", addOn(L"Sides", L""), "AddOn Name is not set"},
        {"modifier without name or category", modifier(L"", L""), "Modifier Name is not set"},
        {"modifier without category", modifier(L"Extra cheese", L""), "Category ID is not set"},
    };
    for (const Case& c : cases) {
        // A new text for each case, so that a message left by the previous one cannot satisfy the
        // comparison.
        marlString error;
        EXPECT_EQ(0, c.save(error)) << c.what;
        EXPECT_EQ(c.message, narrow(error)) << c.what;
    }
    EXPECT_EQ(0, allRows());
    // Only emptiness is tested: blanks pass, and the add-on's own name is not required.
    marlString error;
    EXPECT_EQ(1, reservation(L" ", L" ")(error)) << narrow(error);
    EXPECT_EQ(1, addOn(L" ", L" ")(error)) << narrow(error);
    EXPECT_EQ(1, modifier(L" ", L" ")(error)) << narrow(error);
}

TEST_F(RestaurantRecordsTest, AClearedReservationIsTakenTodayAndActive) {
    marlString today;
    getTodayDate(today);
    ReservationRecord r;
    EXPECT_EQ(narrow(today), narrow(r.ReservationDate));
    EXPECT_EQ(narrow(today), narrow(r.ReservedOn));
    EXPECT_EQ("Active", narrow(r.ReservationStatus));
    EXPECT_EQ(0, r.ReservationCount);

    // The name is the one required field still to be set, as the date is filled in by default. Its
    // quote also shows that the text is stored and read back unchanged.
    r.ReservationName = L"O'Neill";
    r.ReservationCount = 4;
    marlString error;
    ASSERT_EQ(1, r.save(error)) << narrow(error);
    EXPECT_EQ("4", queryValue("SELECT ReservationCount FROM Reservation"));
    ReservationRecord back;
    ASSERT_EQ(1, back.loadByUid(r.marluid));
    EXPECT_EQ(4, back.ReservationCount);
    EXPECT_EQ("O'Neill", narrow(back.ReservationName));
}

TEST_F(RestaurantRecordsTest, FloorItemsStoreWholeNumbersAndColoursAndReadThemBack) {
    FloorLayoutItemRecord r = item(L"Table 1", L"T1");
    EXPECT_EQ("Available", narrow(r.Status));
    // Rows, columns and spans count from 1, so an item nobody has placed still covers one cell.
    EXPECT_EQ(1, r.StartRow);
    EXPECT_EQ(1, r.ColumnSpan);
    EXPECT_EQ("255,255,255", narrow(r.BackgroundColor.toText()));
    r.BackgroundColor = marlColor(12, 34, 56);
    r.StartRow = 3;
    r.StartColumn = 7;
    r.RowSpan = 2;
    r.GuestCount = 5;
    r.GuestName = L"Smith";
    r.OrderID = L"order-1";
    marlString error;
    ASSERT_EQ(1, r.save(error)) << narrow(error);
    // ColumnSpan was not assigned above, so the "1" in fifth place is its default being stored.
    EXPECT_EQ(
        (std::vector<std::string>{"12,34,56", "3", "7", "2", "1", "5", "Smith"}),
        query("SELECT BackgroundColor, StartRow, StartColumn, RowSpan, ColumnSpan, GuestCount, GuestName "
              "FROM FloorLayoutItem")[0]);
    FloorLayoutItemRecord back;
    // The order was saved as "order-1"; finding it in capitals shows that the look-up ignores
    // case.
    ASSERT_EQ(1, back.loadByOrderId(L"ORDER-1"));
    EXPECT_EQ("12,34,56", narrow(back.BackgroundColor.toText()));
    EXPECT_EQ(3, back.StartRow);
    EXPECT_EQ(5, back.GuestCount);
    EXPECT_EQ("Smith", narrow(back.GuestName));
}

TEST_F(RestaurantRecordsTest, AnActionNameBelongsToOneActiveItemOfTheLocation) {
    FloorLayoutItemRecord first = item(L"Table 1", L"T1");
    marlString error;
    ASSERT_EQ(1, first.save(error));
    // Saved again under its own action name.
    first.Name = L"Table one";
    // The uniqueness check has to leave out the record's own row; otherwise no saved item could be
    // changed without also changing its action name.
    EXPECT_EQ(1, first.save(error)) << narrow(error);

    // "t1" is refused like "T1": names that differ only in case count as the same.
    for (const wchar_t* action : {L"T1", L"t1"}) {
        FloorLayoutItemRecord other = item(L"Bar", action);
        // Cleared so that the message of the first refusal cannot stand in for that of the second.
        error = marlString();
        EXPECT_EQ(0, other.save(error));
        EXPECT_EQ("This action name is already assigned to another record", narrow(error));
    }
    EXPECT_EQ(1, countRows("FloorLayoutItem"));

    // Another location's item does not block it, nor does a deactivated one.
    db().setLocationId(L"2");
    FloorLayoutItemRecord elsewhere = item(L"Table 1", L"T1");
    EXPECT_EQ(1, elsewhere.save(error)) << narrow(error);
    // Back to the first store, so that the item saved below competes with the one saved at the
    // start and not with the one of location 2.
    db().setLocationId(L"1");
    // Deactivating the first item frees its action name, although its row stays in the table.
    ASSERT_EQ(1, FloorLayoutItemRecord::deactivate(first.marluid));
    FloorLayoutItemRecord again = item(L"Table 1", L"T1");
    EXPECT_EQ(1, again.save(error)) << narrow(error);
    FloorLayoutItemRecord found;
    // Three rows now carry T1. The first is inactive and the second belongs to location 2, so the
    // finder must return the third.
    ASSERT_EQ(1, found.loadByActionName(L"t1"));
    EXPECT_EQ(narrow(again.marluid), narrow(found.marluid));
}

TEST_F(RestaurantRecordsTest, AddOnFlagsAndPricesTakeTheirStoredForms) {
    ProductAddOnRecord r;
    r.ProductAddOnName = L"Burger";
    r.GroupName = L"Sides";
    r.AddOnName = L"Fries";
    r.AddOnPrice = 2.5;
    r.IsDefaultSelection = 1;
    marlString error;
    ASSERT_EQ(1, r.save(error));
    // IsMultiSelect was not set and is stored as N; the flag set to 1 is stored as Y.
    EXPECT_EQ((std::vector<std::string>{"N", "Y"}),
              query("SELECT IsMultiSelect, IsDefaultSelection FROM ProductAddOn")[0]);
    // Plants the lower-case form, which save does not write but a load must still read as set.
    execute("UPDATE ProductAddOn SET IsMultiSelect='y'");
    ProductAddOnRecord back;
    ASSERT_EQ(1, back.loadByNameAndGroup(L"burger", L"SIDES"));
    EXPECT_EQ(1, back.IsMultiSelect);
    EXPECT_DOUBLE_EQ(2.5, back.AddOnPrice);

    ModifierRecord m;
    m.Name = L"Extra cheese";
    m.CategoryID = L"cat";
    m.Price = 0.755;
    ASSERT_EQ(1, m.save(error));
    ModifierRecord mback;
    ASSERT_EQ(1, mback.loadByUid(m.marluid));
    // A price comes back with two decimals, so 0.755 returns as 0.76. A caller must not expect
    // finer fractions to survive a save and a load.
    EXPECT_DOUBLE_EQ(0.76, mback.Price);
    ASSERT_EQ(1, ModifierRecord::deactivate(m.marluid));
    EXPECT_EQ(0, mback.loadByUid(m.marluid));
}

// Two stores share the database, each with a group "Sides" of the add-on "Burger".
TEST_F(RestaurantRecordsTest, GroupDeleteAndRenameStayWithinTheCurrentLocation) {
    addChoice(L"Burger", L"Sides", L"Fries");
    addChoice(L"Burger", L"Sides", L"Salad");
    addChoice(L"Burger", L"Sauces", L"Ketchup");
    addChoice(L"Wrap", L"Sides", L"Chips");
    db().setLocationId(L"2");
    // Has the same add-on and group names as Fries and Salad and differs in its location alone, so
    // a statement that left out the location would change it.
    addChoice(L"Burger", L"Sides", L"Rings");
    db().setLocationId(L"1");
    // One of this store's rows is already inactive: the rename reaches it too.
    execute("UPDATE ProductAddOn SET isactive='N' WHERE AddOnName='Salad'");

    // The last argument is the new multi-select flag, which is written to the group's rows
    // together with the new name.
    ASSERT_EQ(1, ProductAddOnRecord::updateGroup(L"Burger", L"Sides", L"Side dishes", 1));
    // Fries and Salad change name and flag. Chips is kept by its add-on, Ketchup by its group and
    // Rings by its location, so each part of the condition has a row that would reveal its
    // absence.
    EXPECT_EQ(
        (std::vector<std::vector<std::string>>{{"Chips", "Sides", "N", "1"},
                                               {"Fries", "Side dishes", "Y", "1"},
                                               {"Ketchup", "Sauces", "N", "1"},
                                               {"Rings", "Sides", "N", "2"},
                                               {"Salad", "Side dishes", "Y", "1"}}),
        query("SELECT AddOnName, GroupName, IsMultiSelect, locationid FROM ProductAddOn ORDER BY AddOnName"));

    // The group has to be addressed by its new name, as the rename above left no "Sides" of Burger
    // at this location.
    ASSERT_EQ(1, ProductAddOnRecord::deactivateByNameAndGroup(L"Burger", L"Side dishes"));
    EXPECT_EQ((std::vector<std::vector<std::string>>{
                  {"Chips", "Y"}, {"Fries", "N"}, {"Ketchup", "Y"}, {"Rings", "Y"}, {"Salad", "N"}}),
              query("SELECT AddOnName, isactive FROM ProductAddOn ORDER BY AddOnName"));

    // Blank names do nothing.
    EXPECT_EQ(0, ProductAddOnRecord::deactivateByNameAndGroup(L"Burger", L"  "));
    // An empty add-on name does not stand for every add-on: the call is refused with 0 and Sauces
    // stays as it was.
    EXPECT_EQ(0, ProductAddOnRecord::deactivateByNameAndGroup(L"", L"Sauces"));
    // Here the old names are valid and the new one is blank, which is refused as well, so a group
    // cannot lose its name this way.
    EXPECT_EQ(0, ProductAddOnRecord::updateGroup(L"Burger", L"Sauces", L" ", 0));
    // Ketchup is the one row in Sauces, the group that the last two calls named, so it would show
    // any change they made.
    EXPECT_EQ("Y", queryValue("SELECT isactive FROM ProductAddOn WHERE AddOnName='Ketchup'"));

    // A quote in a name is a value like any other.
    addChoice(L"Bob's", L"Sides", L"Slaw");
    EXPECT_EQ(1, ProductAddOnRecord::deactivateByNameAndGroup(L"Bob's", L"Sides"));
    EXPECT_EQ("N", queryValue("SELECT isactive FROM ProductAddOn WHERE AddOnName='Slaw'"));
}

TEST_F(RestaurantRecordsTest, DistinctNamesIncludeInactiveRowsAndLeaveOutEmptyNames) {
    addChoice(L"Burger", L"Sides", L"Fries");
    addChoice(L"Burger", L"Sauces", L"Ketchup");
    addChoice(L"Pizza", L"Crust", L"Thin");
    // An empty add-on name can be saved, which is why the list of names has to filter it out.
    addChoice(L"", L"Loose", L"Napkin");
    db().setLocationId(L"2");
    addChoice(L"Wrap", L"Sides", L"Chips");
    db().setLocationId(L"1");
    // Pizza has no other row, so its name can appear below only if inactive rows are read too.
    execute("UPDATE ProductAddOn SET isactive='N' WHERE ProductAddOnName='Pizza'");
    // Gives no ProductAddOnName, a row that addChoice cannot produce because it always assigns
    // one.
    execute("INSERT INTO ProductAddOn(marluid, locationid, isactive, GroupName) VALUES('n1', '1', 'Y', 'G')");

    std::vector<std::string> names;
    for (const marlString& name : ProductAddOnRecord::getDistinctNames())
        names.push_back(narrow(name));
    // Sorted here so that the test does not depend on the order in which the names are returned.
    std::sort(names.begin(), names.end());
    // Burger has two rows but is listed once, Pizza is listed although inactive, and Wrap is
    // missing because it belongs to location 2.
    EXPECT_EQ((std::vector<std::string>{"Burger", "Pizza"}), names);
}

} // namespace
