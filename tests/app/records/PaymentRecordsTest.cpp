// Payments and refunds with the balance moves they carry, payment methods, the gateway account,
// gift certificates and the card data that must never be stored.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CashierShiftRecord.h"
#include "CustomerRecord.h"
#include "GiftCertificateRecord.h"
#include "LayawayRecord.h"
#include "ModifierRecord.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentRecord.h"
#include "PaymentGatewayRecord.h"
#include "PaymentMethodRecord.h"
#include "RecordTestDatabase.h"
#include "RecordTransaction.h"
#include "RefundRecord.h"
#include "marlApplication.h"
#include "marlLog.h"

namespace {

// Shares one database with the tables that payments and refunds touch. The payment() and refund()
// helpers build unsaved records, so a test can still change fields before it saves, and
// balanceOf() reads the stored balance.
class PaymentRecordsTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        CustomerRecord::defineTable(&db());
        OrderPaymentRecord::defineTable(&db());
        PaymentMethodRecord::defineTable(&db());
        PaymentGatewayRecord::defineTable(&db());
        RefundRecord::defineTable(&db());
        GiftCertificateRecord::defineTable(&db());
        // The documents whose totals a payment moves.
        OrderHeaderRecord::defineTables(&db());
        // Layaways are defined next to the orders because a payment can belong to either.
        LayawayRecord::defineTable(&db());
        marlApplication::getInstance().setLoggedInUser(L"emp-1", L"clerk");
    }
    void TearDown() override {
        // The login sits in the application singleton, so it is cleared before the next test can
        // see it.
        marlApplication::getInstance().setLoggedInUser(L"", L"");
        RecordDatabaseTest::TearDown();
    }

    // EXPECT is used because a function that returns a value cannot hold a fatal assertion.
    marlString savedCustomer(const wchar_t* name) {
        CustomerRecord c;
        c.Name = name;
        marlString error;
        EXPECT_EQ(1, c.save(error)) << narrow(error);
        return c.marluid;
    }
    // Rounds in SQL to two decimals, so a sum such as -0.01 compares as text without
    // floating-point noise, and a NULL balance reads as "0.00".
    std::string balanceOf(const marlString& customerId) const {
        return queryValue("SELECT printf('%.2f', COALESCE(Balance, 0)) FROM Customer WHERE marluid='" +
                          narrow(customerId) + "'");
    }
    // The record is returned unsaved and has no id; the first save inserts it, and later saves of
    // the same object change that row.
    static OrderPaymentRecord payment(const marlString& customerId, double amount) {
        OrderPaymentRecord p;
        p.CustomerID = customerId;
        p.PaymentType = L"Cash";
        p.PaymentDate = L"20240305";
        p.PaymentAmount = amount;
        return p;
    }
    static RefundRecord refund(const marlString& customerId, double amount) {
        RefundRecord r;
        r.CustomerID = customerId;
        r.PaymentType = L"Cash";
        r.RefundDate = L"20240305";
        r.RefundAmount = amount;
        return r;
    }
};

// A payment lowers the customer's balance and a refund raises it. A change must first undo what
// the stored row did and then apply the new values, and the walk-in customer's balance must not
// move at all.
TEST_F(PaymentRecordsTest, PaymentsAndRefundsMoveTheBalanceOfTheStoredCustomerExactlyOnce) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString bob = savedCustomer(L"Bob Ray");
    const marlString walkIn = L"99999999";
    execute("INSERT INTO Customer(marluid, locationid, isactive, Name, Balance) "
            "VALUES('99999999', '1', 'Y', 'Walk-in', 0)");
    // Shared by the steps through reference captures: a step that changes or removes a payment
    // works on the record the earlier step saved. The steps therefore cannot be reordered or run
    // alone.
    OrderPaymentRecord pay;
    RefundRecord back;
    marlString error;
    // The two amounts are the balances expected after the step, not the amount by which the step
    // moves them.
    struct Step {
        const char* what;
        std::function<int()> run;
        const char* ann;
        const char* bob;
    };
    // Traced for Ann from the one-cent payment on: -0.01, then a refund of 10 gives 9.99. Lowering
    // it to 4 takes 6 back and gives 3.99. Moving it to Bob takes the 4 from her, leaving -0.01,
    // and gives him 4.00. The walk-in's 30 changes nobody until that payment becomes Ann's, which
    // brings her to -30.01.
    const Step steps[] = {
        {"payment of 20.00 by Ann", [&] { return (pay = payment(ann, 20), pay.save(error)); }, "-20.00",
         "0.00"},
        {"amount changed to 15.00", [&] { return (pay.PaymentAmount = 15, pay.save(error)); }, "-15.00",
         "0.00"},
        {"moved to Bob", [&] { return (pay.CustomerID = bob, pay.save(error)); }, "0.00", "-15.00"},
        {"an unchanged re-save", [&] { return pay.save(error); }, "0.00", "-15.00"},
        {"payment removed", [&] { return OrderPaymentRecord::remove(pay.marluid); }, "0.00", "0.00"},
        {"a cent is a payment", [&] { return (pay = payment(ann, 0.01), pay.save(error)); }, "-0.01", "0.00"},
        {"refund of 10.00 to Ann", [&] { return (back = refund(ann, 10), back.save(error)); }, "9.99",
         "0.00"},
        {"refund changed to 4.00", [&] { return (back.RefundAmount = 4, back.save(error)); }, "3.99", "0.00"},
        {"refund moved to Bob", [&] { return (back.CustomerID = bob, back.save(error)); }, "-0.01", "4.00"},
        {"refund removed", [&] { return RefundRecord::remove(back.marluid); }, "-0.01", "0.00"},
        {"the walk-in customer pays", [&] { return (pay = payment(walkIn, 30), pay.save(error)); }, "-0.01",
         "0.00"},
        {"the walk-in payment goes to Ann", [&] { return (pay.CustomerID = ann, pay.save(error)); }, "-30.01",
         "0.00"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(1, step.run()) << narrow(error);
        EXPECT_EQ(step.ann, balanceOf(ann));
        EXPECT_EQ(step.bob, balanceOf(bob));
        // Checked after each step, so a walk-in balance that moves and later moves back is caught
        // too.
        EXPECT_EQ("0.00", balanceOf(walkIn));
    }
    // Left are the one-cent payment and the walk-in payment that went to Ann; the first payment
    // and the refund were removed.
    EXPECT_EQ(2, countRows("OrderPayment"));
    EXPECT_EQ(0, countRows("Refund"));
    // The stored row names the logged-in user, whatever the record held.
    EXPECT_EQ("emp-1", queryValue("SELECT DISTINCT EmployeeID FROM OrderPayment"));
}

// A deletion reads its payment once, in one statement, inside its transaction; whether the
// database keeps the shifts' table is learnt once per connection, through later schema changes,
// and a table made on the open connection is seen.
TEST_F(PaymentRecordsTest, ADeletionReadsItsPaymentOnceAndLearnsTheShiftTableOnce) {
    const marlString ann = savedCustomer(L"Ann Lee");
    std::vector<std::string> statements;
    // Records each statement as its SQL followed by the bound values in brackets. A lookup that
    // passes a table name as a parameter can so be found by that name.
    db().setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
        std::string text = narrow(sql);
        for (int i = 0; i < parameters.count(); ++i)
            text += " [" + narrow(parameters.at(i).text) + "]";
        statements.push_back(text);
    });
    // Counts SELECT statements that contain the text, each at most once, so inserts, updates and
    // deletes on the same table do not disturb the numbers.
    const auto count = [&](const std::string& part) {
        size_t n = 0;
        for (const std::string& statement : statements)
            n += statement.starts_with("SELECT") && statement.find(part) != std::string::npos ? 1 : 0;
        return n;
    };
    // Saves a new payment of 12 and removes it. The list is emptied between the two, so the counts
    // cover the removal alone and not the save.
    const auto removeNew = [&](marlString* refusal, const marlString& customer) {
        OrderPaymentRecord pay = payment(customer, 12);
        marlString error;
        EXPECT_EQ(1, pay.save(error)) << narrow(error);
        statements.clear();
        return OrderPaymentRecord::remove(pay.marluid, refusal);
    };
    // Both texts follow the wording of the records' own statements; if that wording changes, the
    // counts drop to zero and these must change with it.
    const std::string rowRead = "FROM OrderPayment WHERE marluid=?";
    const std::string shiftColumns = "[CashierShift]";

    // No shifts' table yet: none closed, and the check is made again next time.
    EXPECT_EQ(1, removeNew(nullptr, ann));
    EXPECT_EQ(1u, count(rowRead));

    // Created after a deletion has already looked for it in vain, which shows that a negative
    // answer is not remembered.
    CashierShiftRecord::defineTable(&db());
    EXPECT_EQ(1, removeNew(nullptr, ann));
    EXPECT_EQ(1u, count(rowRead));
    // The table now exists and is looked up once more; from here on the answer is kept.
    EXPECT_EQ(1u, count(shiftColumns));

    // Another table made on the connection changes its schema; the shifts' table is still known.
    ModifierRecord::defineTable(&db());
    EXPECT_EQ(1, removeNew(nullptr, ann));
    EXPECT_EQ(1u, count(rowRead));
    EXPECT_EQ(0u, count(shiftColumns));

    // The administrator's closed shift counted it: refused, on the same single read.
    execute("INSERT INTO CashierShift(marluid, locationid, isactive, EntryDate, EmployeeID, InDateTime, "
            "OutDateTime, IsCheckedOut) VALUES('s1', '1', 'Y', '20000101', '0', '20000101000000000', "
            "'29991231235959999', 'Y')");
    // The shift's entry and exit times enclose the moment at which the payment is saved, so the
    // payment falls within a closed shift.
    marlString refusal;
    // Save and removal both run in the helper: the save passes, the removal returns 0 and fills
    // the refusal text.
    EXPECT_EQ(0, removeNew(&refusal, ann));
    EXPECT_EQ("This payment was counted by a cashier shift that is closed and cannot be deleted. To take the "
              "sale back, void the order.",
              narrow(refusal));
    EXPECT_EQ(1u, count(rowRead));
    EXPECT_EQ(0u, count(shiftColumns));
    EXPECT_EQ(1, countRows("OrderPayment"));
    // The earlier payments were removed and gave their 12 back each time. Only the refused one
    // still counts, hence one row and -12.00.
    EXPECT_EQ("-12.00", balanceOf(ann));

    // The same object opened on a file without the shifts' table learns it anew.
    ASSERT_EQ(1, db().close());
    // A second file behind the same database object: what was learnt about the first file must not
    // carry over. The statement observer is still attached.
    ASSERT_EQ(1, db().open(marlString::fromUtf8(m_home.path("other.db"))));
    CustomerRecord::defineTable(&db());
    OrderPaymentRecord::defineTable(&db());
    RefundRecord::defineTable(&db());
    OrderHeaderRecord::defineTables(&db());
    LayawayRecord::defineTable(&db());
    // The customer is saved while the arguments are evaluated, before the helper empties the
    // statement list, so that save is not counted.
    EXPECT_EQ(1, removeNew(nullptr, savedCustomer(L"Bob Ray")));
    EXPECT_EQ(1u, count(shiftColumns));
    // The observer refers to local variables of this test and must be gone before they are.
    db().setStatementObserver(nullptr);
}

// A row and its balance move stand or fall together. Insert, change and removal are each tried
// while a trigger refuses updates of Customer.
TEST_F(PaymentRecordsTest, ARefusedBalanceMoveLeavesNoRowAndNoMove) {
    const marlString ann = savedCustomer(L"Ann Lee");
    OrderPaymentRecord pay = payment(ann, 20);
    RefundRecord back = refund(ann, 5);
    marlString error;
    ASSERT_EQ(1, pay.save(error));
    ASSERT_EQ(1, back.save(error));
    execute("CREATE TRIGGER frozen BEFORE UPDATE ON Customer BEGIN SELECT RAISE(ABORT, 'accounts closed'); "
            "END");
    // Kept to show below that a failed change does not take the id from a record that is already
    // stored.
    const std::string before = narrow(pay.marluid);

    OrderPaymentRecord fresh = payment(ann, 7);
    error = L"";
    EXPECT_EQ(0, fresh.save(error));
    EXPECT_NE(std::string::npos, narrow(error).find("accounts closed"));
    // A record whose insert was rolled back must not keep an id, as no row with that id exists. It
    // stays a new record.
    EXPECT_TRUE(fresh.marluid.isEmpty());
    RefundRecord freshRefund = refund(ann, 7);
    EXPECT_EQ(0, freshRefund.save(error));
    EXPECT_TRUE(freshRefund.marluid.isEmpty());

    // The change exists in memory only; the stored amount must still be 20.00 afterwards.
    pay.PaymentAmount = 12;
    EXPECT_EQ(0, pay.save(error));
    EXPECT_EQ(0, OrderPaymentRecord::remove(pay.marluid));
    EXPECT_EQ(0, RefundRecord::remove(back.marluid));

    EXPECT_EQ(1, countRows("OrderPayment"));
    EXPECT_EQ(1, countRows("Refund"));
    EXPECT_EQ("20.00", queryValue("SELECT printf('%.2f', PaymentAmount) FROM OrderPayment"));
    EXPECT_EQ(before, narrow(pay.marluid));
    // The two saves made before the trigger: -20 for the payment and +5 for the refund.
    EXPECT_EQ("-15.00", balanceOf(ann));
}

// A record's save joins a transaction that is already open instead of committing by itself, so a
// later failure in the same sale also takes back what had succeeded.
TEST_F(PaymentRecordsTest, InsideAnOuterTransactionAFailedRefundUndoesThePaymentToo) {
    const marlString ann = savedCustomer(L"Ann Lee");
    // Refuses the refund's insert, not a balance update, so the payment before it can pass.
    execute("CREATE TRIGGER stop BEFORE INSERT ON Refund BEGIN SELECT RAISE(ABORT, 'no refunds'); END");
    marlString error;
    {
        RecordTransaction sale(&db());
        ASSERT_TRUE(sale.isActive());
        OrderPaymentRecord pay = payment(ann, 50);
        // Reports success although nothing is final yet; the outer commit decides.
        EXPECT_EQ(1, pay.save(error));
        RefundRecord change = refund(ann, 5);
        EXPECT_EQ(0, change.save(error));
        // The commit is refused because a save inside the transaction failed, even though the
        // caller went on. A caller must check this result and not just those of the single saves.
        EXPECT_EQ(0, sale.commit());
    }
    EXPECT_EQ(0, countRows("OrderPayment"));
    EXPECT_EQ("0.00", balanceOf(ann));
}

// Covers the way back from the table: the payment method's name, the decrypted card reference, the
// order of the rows and the filter by order id.
TEST_F(PaymentRecordsTest, PaymentsOfAnOrderComeBackDecryptedNewestFirst) {
    const marlString ann = savedCustomer(L"Ann Lee");
    execute("INSERT INTO PaymentMethod(marluid, locationid, isactive, Code, Name, PaymentType) "
            "VALUES('m1', '1', 'Y', 'visa', 'Visa', 'CreditCard')");
    marlString error;
    OrderPaymentRecord card = payment(ann, 12.5);
    card.OrderID = L"order-1";
    // Written in another case than the method's "CreditCard"; the lookup of the method ignores
    // case.
    card.PaymentType = L"creditcard";
    card.PaymentReferenceNo = L"4111111111111111";
    card.GatewayTransactionID = L"T-77";
    ASSERT_EQ(1, card.save(error)) << narrow(error);
    // The save itself fills in the name of the method; the test does not set it.
    EXPECT_EQ("Visa", narrow(card.PaymentMethodName));
    OrderPaymentRecord check = payment(ann, 3);
    check.OrderID = L"order-1";
    check.PaymentType = L"Check";
    ASSERT_EQ(1, check.save(error));
    EXPECT_TRUE(check.PaymentMethodName.isEmpty()); // no method of that type
    OrderPaymentRecord other = payment(ann, 1);
    other.OrderID = L"order-2";
    ASSERT_EQ(1, other.save(error));

    EXPECT_EQ(cipherOf(L"4111111111111111"), queryValue("SELECT PaymentReferenceNo FROM OrderPayment WHERE "
                                                        "PaymentType='creditcard'"));
    EXPECT_EQ("", queryValue("SELECT PaymentReferenceNo FROM OrderPayment WHERE PaymentType='Check'"));
    std::vector<OrderPaymentRecord> payments;
    // The order id is matched without regard to case.
    EXPECT_EQ(1, loadOrderPayments(L"ORDER-1", payments));
    ASSERT_EQ(2u, payments.size());
    // The check was saved after the card payment and therefore comes first.
    EXPECT_EQ(narrow(check.marluid), narrow(payments[0].marluid));
    EXPECT_EQ("4111111111111111", narrow(payments[1].PaymentReferenceNo));
    EXPECT_EQ("T-77", narrow(payments[1].GatewayTransactionID));
    EXPECT_DOUBLE_EQ(12.5, payments[1].PaymentAmount);
    // An order without payments is no failure: the call returns 1 and empties the vector, which
    // still held two rows.
    EXPECT_EQ(1, loadOrderPayments(L"none", payments));
    EXPECT_TRUE(payments.empty());
}

// Looks for the card data in the places where it could leak: the database file, the log and the
// SQL with its parameters. All checks run after an insert, a change and two refused saves.
TEST_F(PaymentRecordsTest, CardDataNeverReachesTheFileTheLogOrTheStatements) {
    const std::string dataFolder = m_home.dataFolder();
    TempHome::makeFolders(dataFolder);
    // Gives the application a log file inside the test's own folder, so there is a log to search.
    marlApplication::getInstance().initFoldersAndLog(marlString::fromUtf8(dataFolder), marlString(),
                                                     marlString());
    std::vector<std::string> statements;
    // Statement text and each parameter go in as separate entries, which lets a short value be
    // compared with a whole parameter below.
    db().setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
        statements.push_back(narrow(sql));
        for (int i = 0; i < parameters.count(); ++i)
            statements.push_back(narrow(parameters.at(i).text));
    });
    const marlString ann = savedCustomer(L"Ann Lee");
    OrderPaymentRecord card = payment(ann, 42);
    card.PaymentType = L"CreditCard";
    card.PaymentReferenceNo = L"4111111111111111";
    card.CardSecurityCode = L"737";
    card.CardExpirationDate = L"12/29";
    card.NameOnCard = L"JANE Q PUBLIC";
    marlString error;
    ASSERT_EQ(1, card.save(error)) << narrow(error);
    // The second save goes through the update of an existing row, so that path is searched as
    // well.
    card.PaymentAmount = 40;
    ASSERT_EQ(1, card.save(error)) << narrow(error);

    // Raw swiped tracks are refused before anything is written.
    for (const wchar_t* track :
         {L"%B4111111111111111^PUBLIC/JANE Q^2912101000000?", L";4111111111111111=29121010000000000?"}) {
        OrderPaymentRecord swiped = payment(ann, 5);
        swiped.PaymentReferenceNo = track;
        error = L"";
        EXPECT_EQ(0, swiped.save(error));
        EXPECT_EQ("Card track data cannot be stored", narrow(error));
    }
    // Both refused swipes left nothing behind; the one row is the card payment.
    EXPECT_EQ(1, countRows("OrderPayment"));
    db().setStatementObserver(nullptr);
    // The application lets go of the database before it is closed, and the file is read only after
    // the close.
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    m_database->close();

    const std::string file = TempHome::readFile(databasePath());
    // An empty or unreadable file would pass each search below, so the content is checked first.
    ASSERT_FALSE(file.empty());
    for (const wchar_t* secret : {L"4111111111111111", L"JANE Q PUBLIC", L"12/29", L"737"}) {
        std::string utf16; // little-endian; the secrets are ASCII
        // Each character is followed by a zero byte, so the five characters of the expiry date
        // become ten bytes. Text may be stored in either encoding, hence this search and the plain
        // one below.
        for (const wchar_t* c = secret; *c != 0; ++c)
            utf16 += {static_cast<char>(*c), '\0'};
        EXPECT_EQ(std::string::npos, file.find(utf16)) << narrow(marlString(secret));
        // Three digits may turn up in a time stamp; the longer ones may not.
        if (std::wstring(secret) != L"737") {
            EXPECT_EQ(std::string::npos, file.find(narrow(marlString(secret)))) << narrow(marlString(secret));
        }
    }
    for (const std::string& text : statements) {
        EXPECT_EQ(std::string::npos, text.find("4111111111111111")) << text;
        EXPECT_EQ(std::string::npos, text.find("JANE")) << text;
        EXPECT_EQ(std::string::npos, text.find("12/29")) << text;
        // The three digits may be part of a longer number or of cipher text, so only a parameter
        // that equals them, or a quoted literal, counts as a leak.
        EXPECT_NE("737", text);
        EXPECT_EQ(std::string::npos, text.find("'737'")) << text;
    }
    const std::string log = TempHome::readFile(narrow(getLogFilePath()));
    EXPECT_EQ(std::string::npos, log.find("4111111111111111"));
    EXPECT_EQ(std::string::npos, log.find("JANE"));
    EXPECT_EQ(std::string::npos, log.find("737"));
    // Puts the folders and the log back, so that later tests do not write into this test's folder.
    marlApplication::getInstance().initFoldersAndLog(marlString(), marlString(), marlString());

    // What a cleared record still holds.
    card.clear();
    EXPECT_TRUE(card.CardSecurityCode.isEmpty());
    EXPECT_TRUE(card.CardExpirationDate.isEmpty());
    EXPECT_TRUE(card.NameOnCard.isEmpty());
    // A cleared payment holds a date of eight characters, the length of 20240305, and not an empty
    // one.
    EXPECT_EQ(8, card.PaymentDate.length());
}

// The type of an active method is unique regardless of case, and deactivating a method frees its
// type for another one.
TEST_F(PaymentRecordsTest, OneActiveMethodPerPaymentType) {
    marlString error;
    PaymentMethodRecord cash;
    cash.Name = L"Cash Drawer";
    cash.PaymentType = L"Cash";
    ASSERT_EQ(1, cash.save(error));
    // The save derives the code from the name: lower case, with the blank dropped.
    EXPECT_EQ("cashdrawer", narrow(cash.Code));
    ASSERT_EQ(1, cash.save(error)); // its own row does not block it

    PaymentMethodRecord second;
    second.Name = L"Till Two";
    second.PaymentType = L"CASH";
    // "CASH" collides with the stored "Cash", so the comparison ignores case.
    EXPECT_EQ(0, second.save(error));
    EXPECT_EQ("A payment method for the selected payment type already exists", narrow(error));
    EXPECT_EQ(1, PaymentMethodRecord::deactivate(cash.marluid));
    EXPECT_EQ(1, second.save(error));
    // The name now comes from the second method; the deactivated one with the same type is passed
    // over.
    EXPECT_EQ("Till Two", narrow(paymentMethodNameForType(L"cash")));
    EXPECT_TRUE(paymentMethodNameForType(L"Check").isEmpty());

    PaymentMethodRecord gift;
    gift.Name = L"Gift Card";
    gift.PaymentType = L"GiftCard";
    ASSERT_EQ(1, gift.save(error));
    std::vector<PaymentMethodRecord> methods;
    EXPECT_EQ(1, loadActivePaymentMethods(methods));
    // Three methods are stored, but the deactivated cash drawer is not listed.
    ASSERT_EQ(2u, methods.size());
    EXPECT_EQ("Gift Card", narrow(methods[0].Name));
    PaymentMethodRecord found;
    EXPECT_EQ(1, findGiftCardPaymentMethod(found));
    EXPECT_EQ("giftcard", narrow(found.Code));
    EXPECT_EQ(1, findCashPaymentMethod(found));
    EXPECT_EQ("Till Two", narrow(found.Name));
    // A marker value: a search that finds nothing must return 0 and leave the caller's record as
    // it was.
    found.Name = L"kept";
    EXPECT_EQ(0, findPaymentMethodByType(L"Transfer", found));
    EXPECT_EQ("kept", narrow(found.Name));

    // The old entry must vanish, as the call replaces the content and does not append to it.
    std::vector<marlString> types{L"stale"};
    listPaymentTypes(types);
    // Joined into one text, so a changed order fails the test as well as a missing type.
    std::string joined;
    for (const marlString& t : types)
        joined += narrow(t) + ",";
    EXPECT_EQ("Cash,CreditCard,Check,GiftCard,Transfer,Other,", joined);
}

// There is one account row. A later save may change its credentials and flags, but the code given
// at the first save stays.
TEST_F(PaymentRecordsTest, TheGatewayAccountKeepsItsCodeAndStoresItsCredentialsEncrypted) {
    PaymentGatewayRecord gateway;
    EXPECT_EQ(0, gateway.loadOrCreate()); // a cleared record has no code: nothing is written
    EXPECT_EQ(0, countRows("PaymentGateway"));
    gateway.Code = L"Authorize.Net";
    gateway.AccessTokenId = L"login-5KP3u95bQpv";
    gateway.AccessPassword = L"4Kgo184qL79FFD0G";
    gateway.IsDefault = 1;
    marlString error;
    ASSERT_EQ(1, gateway.save(error));
    // Compared with the cipher of the same text, which works because equal input gives equal
    // cipher text here.
    EXPECT_EQ(cipherOf(L"login-5KP3u95bQpv"), queryValue("SELECT AccessTokenId FROM PaymentGateway"));
    EXPECT_EQ(cipherOf(L"4Kgo184qL79FFD0G"), queryValue("SELECT AccessPassword FROM PaymentGateway"));

    // The save below passes although this change is not stored; the loaded record shows the first
    // code again.
    gateway.Code = L"Other";
    gateway.AccessPassword = L"new-key";
    gateway.IsTestAccount = 1;
    ASSERT_EQ(1, gateway.save(error));
    PaymentGatewayRecord loaded;
    // A new object without a code finds the existing row. Only when there is no row does the
    // missing code make this call fail, as at the start of the test.
    ASSERT_EQ(1, loaded.loadOrCreate());
    EXPECT_EQ("Authorize.Net", narrow(loaded.Code));
    EXPECT_EQ("new-key", narrow(loaded.AccessPassword));
    // This credential was not touched between the two saves. Reading it back plain shows that the
    // second save did not encrypt it twice.
    EXPECT_EQ("login-5KP3u95bQpv", narrow(loaded.AccessTokenId));
    EXPECT_EQ(1, loaded.IsDefault);
    EXPECT_EQ(1, loaded.IsTestAccount);
    EXPECT_EQ(1, countRows("PaymentGateway"));
}

// A certificate counts as used when a payment of the gift card type carries its number. The number
// alone on a payment of another type does not protect it.
TEST_F(PaymentRecordsTest, ACertificateIsRemovedOnlyWhileNoGiftCardPaymentUsedIt) {
    const marlString ann = savedCustomer(L"Ann Lee");
    marlString error;
    // Saves a certificate and returns the record, whose number and value the save may have
    // changed.
    auto certificate = [&](const wchar_t* number) {
        GiftCertificateRecord c;
        c.CertificateNumber = number;
        c.CustomerID = ann;
        c.IssuedToName = L"Ann";
        c.PurchaseValue = 25;
        EXPECT_EQ(1, c.save(error)) << narrow(error);
        return c;
    };
    // The blanks around the number are dropped by the save; otherwise the payment with the bare
    // number would not find the certificate.
    const GiftCertificateRecord used = certificate(L"  GC-100 ");
    EXPECT_EQ("GC-100", narrow(used.CertificateNumber));
    // Only the purchase value was set; the save starts the remaining value at the same 25.
    EXPECT_DOUBLE_EQ(25, used.Value);
    const GiftCertificateRecord unused = certificate(L"GC-200");
    const GiftCertificateRecord paidByCash = certificate(L"GC-300");

    OrderPaymentRecord gift = payment(ann, 10);
    gift.PaymentType = L"GiftCard";
    gift.PaymentReferenceNo = L"GC-100";
    ASSERT_EQ(1, gift.save(error));
    OrderPaymentRecord cash = payment(ann, 10); // the same number as a note on another type
    cash.PaymentReferenceNo = L"GC-300";
    ASSERT_EQ(1, cash.save(error));

    EXPECT_EQ(0, GiftCertificateRecord::removeIfUnused(used.marluid));
    EXPECT_EQ(1, GiftCertificateRecord::removeIfUnused(unused.marluid));
    EXPECT_EQ(1, GiftCertificateRecord::removeIfUnused(paidByCash.marluid));
    // Removed two lines before, so there is nothing left to remove and the answer is 0.
    EXPECT_EQ(0, GiftCertificateRecord::removeIfUnused(unused.marluid));
    EXPECT_EQ(0, GiftCertificateRecord::removeIfUnused(L""));
    EXPECT_EQ("GC-100", queryValue("SELECT group_concat(CertificateNumber) FROM GiftCertificate"));

    // When the payments cannot be looked up the certificate may have been used: it stays.
    execute("DROP TABLE OrderPayment");
    // This save still passes without the payment table; only the removal needs to read it.
    const GiftCertificateRecord again = certificate(L"GC-400");
    EXPECT_EQ(0, GiftCertificateRecord::removeIfUnused(again.marluid));
    // The used certificate and the new one; neither may go.
    EXPECT_EQ(2, countRows("GiftCertificate"));

    GiftCertificateRecord loaded;
    // The number is found regardless of case.
    EXPECT_EQ(1, loaded.loadByCertificateNumber(L"gc-400"));
    EXPECT_EQ(1, loaded.loadByNativeId(used.NativeID));
    EXPECT_EQ("GC-100", narrow(loaded.CertificateNumber));
}

} // namespace
