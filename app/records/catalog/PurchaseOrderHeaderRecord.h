// A purchase order placed with a supplier: the header and its lines, saved and deleted whole.
#pragma once

#include <vector>

#include "PurchaseOrderDetailRecord.h"
#include "marlString.h"

class IDatabase;

class PurchaseOrderHeaderRecord {
public:
    PurchaseOrderHeaderRecord();

    marlString marluid;
    marlString NativeID; // the purchase-order number
    std::vector<PurchaseOrderDetailRecord> details;
    marlString OrderDate; // "YYYYMMDD"
    marlString SupplierID;
    marlString PaymentTerm;
    marlString OrderNote;

    static marlString tableName();
    static int defineTables(IDatabase* database);
    static int findUidByNativeId(const marlString& nativeId, marlString& uid);
    // Deletes the header and its lines in any store location, in one transaction; 0 for an empty
    // id.
    static int removeWithDetails(const marlString& uid);

    int clear();
    // A line with nothing received yet; returns its index.
    int addDetail(const marlString& productId, const marlString& sku, const marlString& supplierSku,
                  const marlString& name, double orderQuantity, double unitCost);
    int removeAllDetails();
    int detailCount() const { return static_cast<int>(details.size()); }
    int getDetail(int index, PurchaseOrderDetailRecord& line) const;

    // Header and lines in one transaction. Every line row is written anew, and what the stored
    // lines had received, summed per product, is spread over the new lines of that product in
    // order, each up to what it orders, the rest on the last: a save never changes what was
    // received.
    int save(marlString& errorText);
    // Header and lines in the order they were added; 0 when the header or its lines cannot be read.
    int loadByUid(const marlString& uid);
    int loadByNativeId(const marlString& nativeId);
};
