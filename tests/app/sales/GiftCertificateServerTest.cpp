// The gift certificate balance on a MariaDB server over unixODBC: the sum runs there with the
// number, type and store bound, so a number that looks like SQL counts only its own payments.
#include <gtest/gtest.h>

#include "CustomerRecord.h"
#include "GiftCertificateBalance.h"
#include "GiftCertificateRecord.h"
#include "MariaDbRecordTest.h"
#include "OrderPaymentRecord.h"
#include "PaymentMethodRecord.h"
#include "SchemaBuilder.h"
#include "marlDates.h"

namespace {

// Checks the balance sum and the unused-only delete against a live server. Set-up clears the four
// tables over the plain connection, has the schema created again and stores a gift-card payment
// method and a customer; the test then stores certificates and payments through the record classes
// and reads the balances back. The connection has to come before the drops, and the server
// database has to be installed before the first record is saved.
class GiftCertificateServerTest : public MariaDbRecordTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(connectToServer());
        for (const wchar_t* table : {L"GiftCertificate", L"OrderPayment", L"PaymentMethod", L"Customer"})
            odbc.execute(L"DROP TABLE IF EXISTS " + marlString(table));
        ASSERT_NO_FATAL_FAILURE(openServerDatabase());
        installServerDatabase();
        ASSERT_EQ(createAllTables(serverDb.get()), 1);
        marlString error;
        PaymentMethodRecord giftCard;
        giftCard.Name = L"Gift Card";
        giftCard.PaymentType = L"GiftCard";
        ASSERT_EQ(giftCard.save(error), 1) << narrow(error);
        CustomerRecord customer;
        customer.Name = L"Ann Lee";
        customer.FirstName = L"Ann";
        customer.LastName = L"Lee";
        ASSERT_EQ(customer.save(error), 1) << narrow(error);
        customerId = customer.marluid;
    }
    void TearDown() override {
        closeServerDatabase();
        RecordDatabaseTest::TearDown();
    }
    // Returns the NativeID because the balance function and loadByNativeId take that key. The save
    // is checked with EXPECT, as a fatal gtest assertion cannot stand in a function that returns a
    // value.
    marlString storeCertificate(const marlString& number, double value) {
        GiftCertificateRecord certificate;
        certificate.CertificateNumber = number;
        certificate.CustomerID = customerId;
        certificate.IssuedToName = L"Bea";
        certificate.PurchaseValue = value;
        marlString error;
        EXPECT_EQ(certificate.save(error), 1) << narrow(error);
        return certificate.NativeID;
    }
    void storePayment(const marlString& reference, double amount) {
        OrderPaymentRecord payment;
        payment.PaymentType = L"GiftCard";
        payment.PaymentAmount = amount;
        payment.PaymentReferenceNo = reference;
        getTodayDate(payment.PaymentDate);
        marlString error;
        ASSERT_EQ(payment.save(error), 1) << narrow(error);
    }
    marlString customerId;
};

TEST_F(GiftCertificateServerTest, TheBalanceSumsThisStoresPaymentsOfTheCertificateOnly) {
    const marlString plain = storeCertificate(L"GC-7", 50);
    const marlString hostile = storeCertificate(L"GC-8' OR '1'='1", 40);
    storePayment(L"GC-7", 20);
    storePayment(L"GC-7", 5.50);
    storePayment(L"GC-7", 7);
    // The payment is picked by its amount, so 7 must stay unique among the stored payments.
    ASSERT_TRUE(
        odbc.execute(marlString(L"UPDATE OrderPayment SET locationid = '2' WHERE PaymentAmount = 7")));
    storePayment(L"GC-8' OR '1'='1", 1);
    // 50 - 20 - 5.50 = 24.50; the 7 now belongs to store 2 and stays out.
    double balance = -1;
    EXPECT_EQ(computeGiftCertificateBalance(plain, balance), 1);
    EXPECT_DOUBLE_EQ(balance, 24.50);
    // 40 - 1 = 39. Pasted into the SQL text, the quote would end the literal and OR '1'='1' would
    // match the GC-7 payments too.
    EXPECT_EQ(computeGiftCertificateBalance(hostile, balance), 1);
    EXPECT_DOUBLE_EQ(balance, 39.0);
    // A certificate without payments has its whole value; a used one is kept on delete.
    const marlString unused = storeCertificate(L"GC-9", 10);
    EXPECT_EQ(computeGiftCertificateBalance(unused, balance), 1);
    EXPECT_DOUBLE_EQ(balance, 10.0);
    GiftCertificateRecord used;
    ASSERT_EQ(used.loadByNativeId(plain), 1);
    // The delete takes the marluid, not the NativeID, hence the load first.
    EXPECT_EQ(GiftCertificateRecord::removeIfUnused(used.marluid), 0);
    GiftCertificateRecord fresh;
    ASSERT_EQ(fresh.loadByNativeId(unused), 1);
    EXPECT_EQ(GiftCertificateRecord::removeIfUnused(fresh.marluid), 1);
    EXPECT_EQ((std::vector<std::string>{"2"}),
              fetchAllRows(odbc, marlString(L"SELECT COUNT(*) FROM GiftCertificate")));
}

} // namespace
