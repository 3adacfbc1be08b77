// A quote: a priced offer to a customer that can later be turned into a sale. One discount
// percent applies to the whole quote; there are no taxes, payments or stock.
#pragma once

#include <vector>

#include "QuoteDetailRecord.h"
#include "marlString.h"

class IDatabase;

// One line for QuoteHeaderRecord::addDetail, by name.
struct QuoteLineFields {
    marlString productId{};
    marlString sku{};
    marlString categoryId{};
    marlString name{};
    double quoteQuantity = 0.0;
    double unitPrice = 0.0;
    marlString employeeId{};
};

// A quote's sums; `counted` is false for a quote without lines (its total is then its surcharge
// only once saved).
struct QuoteTotals {
    bool counted = false;
    double subtotal = 0.0;
    double discount = 0.0;
    double surcharge = 0.0;
    double total = 0.0;
};

class QuoteHeaderRecord {
public:
    QuoteHeaderRecord();

    marlString marluid;
    marlString NativeID; // the quote number
    std::vector<QuoteDetailRecord> details;
    double DiscountAmount = 0.0; // sum of the line discounts, set by the save
    double DiscountPercent = 0.0;
    marlString QuoteDate; // "YYYYMMDD"
    marlString CustomerID;
    marlString EmployeeID;
    bool IsConverted = false; // turned into a sale
    marlString QuoteNote;
    double SurchargeAmount = 0.0;
    double QuoteTotal = 0.0;

    static marlString tableName();
    // The three quote tables: header, lines and add-ons.
    static int defineTables(IDatabase* database);
    // Deletes the quote, its lines and their add-ons in one transaction; 0 for an empty id, and
    // then, or when a delete is refused, nothing is deleted.
    static int removeWithDetails(const marlString& uid);

    int clear();
    int removeAllDetails();
    int detailCount() const { return static_cast<int>(details.size()); }
    int getDetail(int index, QuoteDetailRecord& line) const;
    int addDetail(const marlString& productId, const marlString& sku, const marlString& categoryId,
                  const marlString& name, double quoteQuantity, double unitPrice,
                  const marlString& employeeId);
    int addDetail(const QuoteLineFields& fields);
    // Sets the percent on the quote and every line; returns the number of lines.
    int setDiscountPercent(double percent);
    double getDiscountPercent() const { return DiscountPercent; }

    // Sums of the lines' cents (lines whose amount is above zero): subtotal, the discounts at each
    // line's rate, the surcharge, and total = subtotal - discount + surcharge. 0 for a quote
    // without lines, which leaves subtotal, discount and total as they were.
    int computeTotals(double& subtotal, double& discount, double& surcharge, double& total) const;
    QuoteTotals computeTotals() const;
    // What line `index` prints: its amount less its discount, in cents; the printed totals add up
    // to QuoteTotal. 0 for a bad index.
    double lineTotal(int index) const;

    // Header, lines (in the order they were added) and each add-on under its line; 0 when any of
    // them cannot be read.
    int loadByUid(const marlString& uid);
    int loadByNativeId(const marlString& nativeId);
    int loadDetailAddOns();

    // Header, lines and add-ons in one transaction (joining an outer one); every stored line and
    // add-on is replaced. An empty quote totals its surcharge.
    int save(marlString& errorText);
};

// Writes the add-ons of every line of the quote, replacing its stored ones; part of the save.
int saveQuoteDetailAddOns(QuoteHeaderRecord& quote, const marlString& quoteId, marlString& errorText);
