// The tables, products, customers and orders that the order tests build on.
#pragma once

#include <string>
#include <vector>

#include "OrderHeaderRecord.h"
#include "OrderPaymentEntry.h"
#include "RecordTestDatabase.h"

class OrderTest : public RecordDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    marlString savedProduct(const wchar_t* sku, double price, double stock, int serialized = 0,
                            int rental = 0);
    marlString savedUnit(const marlString& productId, const wchar_t* serialNumber);
    marlString savedCustomer(const wchar_t* name);

    static OrderPaymentEntry cash(double amount);
    // Saves and fails the test when the save does.
    void save(OrderHeaderRecord& order, const std::vector<OrderPaymentEntry>& payments, int writePayments);

    std::string stockOf(const marlString& productId) const;
    std::string balanceOf(const marlString& customerId) const;
    std::string unitInStock(const wchar_t* serialNumber) const;
    // Every row of every table the order records touch, for comparing states.
    std::vector<std::vector<std::string>> dumpAll() const;
};
