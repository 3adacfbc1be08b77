/*
 * Writes one grouped SELECT for each gas station report and pairs it with the columns that show
 * it. A build...Report function makes the layout with gasLayout, gets its text from the matching
 * build...Sql function and hands both, with the date range, to describeReport. Layout and query
 * are tied by name alone: the second value of a column entry has to be an alias the query gives.
 * The queries take their location and date conditions from an SqlQueryContext. The text from
 * within() and equalTo() is appended with no AND in between, so it has to bring its own.
 */
#include "GasStationReports.h"

#include "ReportLayout.h"
#include "SettledSalesSql.h"
#include "marlSqlText.h"

namespace {

// Rounds the sum, not the rows: three rows of 0.004 add up to 0.012 and show 0.01, where rounding
// each row first would give 0.00. Callers wrap nullable columns in COALESCE, because a group
// holding only NULLs would otherwise sum to NULL, and a NULL factor would drop its whole row from
// a sum of products.
marlString total(const marlString& expression, const wchar_t* name) {
    return L"ROUND(SUM(" + expression + L"),2) AS " + name;
}

// Sets what the gas station reports share; fields not set here keep the defaults of ReportLayout.
// The columns come by value so that the braced lists below can be moved into the layout.
ReportLayout gasLayout(const wchar_t* title, std::vector<ReportColumn> columns) {
    ReportLayout layout;
    layout.title = title;
    layout.leftTitle = true;
    layout.captionsBold = true;
    layout.columns = std::move(columns);
    return layout;
}

} // namespace

marlString buildFuelSalesSql(const marlString& start, const marlString& end) {
    const SqlQueryContext q;
    // The journal files a sale by its grade's number until the grade is mapped, and the sale keeps
    // that number; as on the day book, the grade's number finds the active fuel type that carries
    // it now (the oldest, as the journal picks it), the type's own id finds it always.
    const marlString carrier =
        L"(SELECT MIN(g.NativeID) FROM FuelType g WHERE " + sqlActiveRow(L"g") + L" AND " +
        q.atLocation(L"g") + L" AND " +
        sqlCaseFreeEquals(L"g.MappedFuelGradeID", L"FuelSale.FuelTypeID", q.dialect()) + L")";
    // The name found by the type's own id wins, and the grade's name is the fallback. For example,
    // a sale filed under grade 3 matches no marluid; if active types 12 and 15 both carry grade 3,
    // the carrier is 12 and the sale takes that type's name. MIN leaves a single id, so such a
    // sale is not joined to both types and counted twice.
    const marlString grade = L"COALESCE(byid.Name,bygrade.Name)";
    // The second join applies only where the first found nothing, so a sale gets its name by one
    // route. A sale that neither join can name is left out by the WHERE. Grouping is by day and
    // name, so sales filed by id and by grade number under the same name add up in one row.
    return L"SELECT FuelSale.EntryDate AS EntryDate, " + grade + L" AS Grade, " +
           total(L"COALESCE(FuelSale.Gallons,0)", L"Volume") + L", " +
           total(L"COALESCE(FuelSale.Amount,0)", L"Amount") +
           L" FROM FuelSale LEFT OUTER JOIN FuelType byid ON byid.marluid=FuelSale.FuelTypeID"
           L" LEFT OUTER JOIN FuelType bygrade ON byid.marluid IS NULL AND " +
           q.atLocation(L"bygrade") + L" AND bygrade.NativeID=" + carrier +
           L" WHERE (byid.marluid IS NOT NULL OR bygrade.marluid IS NOT NULL) AND " +
           q.atLocation(L"FuelSale") + q.within(L"FuelSale.EntryDate", start, end) +
           L" GROUP BY FuelSale.EntryDate, " + grade + L" ORDER BY FuelSale.EntryDate, " + grade;
}

// The inner join leaves out a purchase whose fuel type is not found. Volume and cost are
// multiplied row by row before summing, so differing costs on one day stay exact: 1000 at 2.50 and
// 500 at 2.60 give 3800.00.
marlString buildFuelPurchasesSql(const marlString& start, const marlString& end,
                                 const marlString& supplierId) {
    const SqlQueryContext q;
    return L"SELECT FuelPurchase.InvoiceDate AS InvoiceDate, FuelType.Name AS Grade, " +
           total(L"COALESCE(FuelPurchase.Volume,0)", L"Volume") + L", " +
           total(L"COALESCE(FuelPurchase.Volume,0)*COALESCE(FuelPurchase.TotalCostPerGallon,0)", L"Amount") +
           L" FROM FuelPurchase INNER JOIN FuelType ON FuelType.marluid=FuelPurchase.FuelTypeID WHERE " +
           q.atLocation(L"FuelPurchase") + q.within(L"FuelPurchase.InvoiceDate", start, end) +
           q.equalTo(L"FuelPurchase.SupplierID", supplierId) +
           L" GROUP BY FuelPurchase.InvoiceDate, FuelType.Name ORDER BY FuelPurchase.InvoiceDate, "
           L"FuelType.Name";
}

marlString buildPriceAdjustmentsSql(const marlString& start, const marlString& end) {
    const SqlQueryContext q;
    // Regular and sale are extended amounts, price times quantity for each row. They are joined
    // below with a bare minus sign, which is correct only while both stay plain products; a sum in
    // the second one would need parentheses.
    const marlString regular(
        L"COALESCE(GasStationStoreSale.RegularPrice,0)*COALESCE(GasStationStoreSale.Quantity,0)");
    const marlString sale(
        L"COALESCE(GasStationStoreSale.SalePrice,0)*COALESCE(GasStationStoreSale.Quantity,0)");
    // The adjustment is sale less regular, so a markdown is negative: 3 pieces at 5.00 regular and
    // 4.00 sale give 15.00, 12.00 and -3.00. SalePrice is also a grouping key, so a product sold
    // at two sale prices gets two rows. The qualified name in ORDER BY means the price per piece,
    // not the total that carries the alias SalePrice.
    return L"SELECT GasStationStoreSale.Description AS ProductName, " +
           total(L"COALESCE(GasStationStoreSale.Quantity,0)", L"Quantity") + L", " +
           total(regular, L"RegularPrice") + L", " + total(sale, L"SalePrice") + L", " +
           total(sale + L"-" + regular, L"AdjustmentAmount") + L" FROM GasStationStoreSale WHERE " +
           q.atLocation(L"GasStationStoreSale") + q.within(L"GasStationStoreSale.EntryDate", start, end) +
           L" GROUP BY GasStationStoreSale.Description, GasStationStoreSale.SalePrice ORDER BY "
           L"GasStationStoreSale.Description, GasStationStoreSale.SalePrice";
}

// Gives one row per tax for the whole range; the date only selects rows and is not a grouping key.
marlString buildCollectedTaxSql(const marlString& start, const marlString& end) {
    const SqlQueryContext q;
    return L"SELECT CollectedTax.TaxID AS TaxID, " +
           total(L"COALESCE(CollectedTax.TaxableAmount,0)", L"TaxableAmount") + L", " +
           total(L"COALESCE(CollectedTax.CollectedTaxAmount,0)", L"CollectedTaxAmount") +
           L" FROM CollectedTax WHERE " + q.atLocation(L"CollectedTax") +
           q.within(L"CollectedTax.EntryDate", start, end) +
           L" GROUP BY CollectedTax.TaxID ORDER BY CollectedTax.TaxID";
}

// Tenders are told apart by name alone, so rows with the same name add up whatever else differs in
// them.
marlString buildTenderInformationSql(const marlString& start, const marlString& end) {
    const SqlQueryContext q;
    return L"SELECT TenderInfo.TenderName AS TenderName, " +
           total(L"COALESCE(TenderInfo.Amount,0)", L"Amount") + L" FROM TenderInfo WHERE " +
           q.atLocation(L"TenderInfo") + q.within(L"TenderInfo.EntryDate", start, end) +
           L" GROUP BY TenderInfo.TenderName ORDER BY TenderInfo.TenderName";
}

void buildFuelSalesReport(marlReportViewer& viewer, const marlString& start, const marlString& end) {
    describeReport(
        viewer,
        gasLayout(L"FUEL SALES REPORT", {{L"DATE", L"EntryDate", 1, AlignCentre, ReportDate, 0, 0},
                                         {L"FUEL GRADE", L"Grade", 3, AlignLeft, ReportText, 0, 0},
                                         {L"VOLUME", L"Volume", 1, AlignRight, ReportDecimal, 0, 0},
                                         {L"AMOUNT", L"Amount", 1, AlignRight, ReportAmount, 0, 0}}),
        start, end, buildFuelSalesSql(start, end));
}

void buildFuelPurchasesReport(marlReportViewer& viewer, const marlString& start, const marlString& end,
                              const marlString& supplierId) {
    describeReport(
        viewer,
        gasLayout(L"FUEL PURCHASES REPORT", {{L"DATE", L"InvoiceDate", 1, AlignCentre, ReportDate, 0, 0},
                                             {L"FUEL GRADE", L"Grade", 3, AlignLeft, ReportText, 0, 0},
                                             {L"VOLUME", L"Volume", 1, AlignRight, ReportDecimal, 0, 0},
                                             {L"AMOUNT", L"Amount", 1, AlignRight, ReportAmount, 0, 0}}),
        start, end, buildFuelPurchasesSql(start, end, supplierId));
}

// The two price columns show the extended totals of the query, not the price of one piece.
void buildPriceAdjustmentsReport(marlReportViewer& viewer, const marlString& start, const marlString& end) {
    describeReport(
        viewer,
        gasLayout(L"PRICE ADJUSTMENTS REPORT",
                  {{L"PRODUCT", L"ProductName", 1, AlignLeft, ReportText, 0, 0},
                   {L"QTY", L"Quantity", 1, AlignRight, ReportDecimal, 0, 0},
                   {L"REGULAR PRICE", L"RegularPrice", 1, AlignRight, ReportAmount, 0, 0},
                   {L"SALE PRICE", L"SalePrice", 1, AlignRight, ReportAmount, 0, 0},
                   {L"ADJUSTMENT AMOUNT", L"AdjustmentAmount", 1, AlignRight, ReportAmount, 0, 0}}),
        start, end, buildPriceAdjustmentsSql(start, end));
}

void buildCollectedTaxReport(marlReportViewer& viewer, const marlString& start, const marlString& end) {
    describeReport(
        viewer,
        gasLayout(L"COLLECTED TAX REPORT",
                  {{L"TAX ID", L"TaxID", 1, AlignLeft, ReportText, 0, 0},
                   {L"TAXABLE AMOUNT", L"TaxableAmount", 1, AlignRight, ReportAmount, 0, 0},
                   {L"COLLECTED TAX AMOUNT", L"CollectedTaxAmount", 1, AlignRight, ReportAmount, 0, 0}}),
        start, end, buildCollectedTaxSql(start, end));
}

void buildTenderInformationReport(marlReportViewer& viewer, const marlString& start, const marlString& end) {
    describeReport(
        viewer,
        gasLayout(L"TENDER INFORMATION REPORT", {{L"TENDER", L"TenderName", 1, AlignLeft, ReportText, 0, 0},
                                                 {L"AMOUNT", L"Amount", 1, AlignRight, ReportAmount, 0, 0}}),
        start, end, buildTenderInformationSql(start, end));
}
