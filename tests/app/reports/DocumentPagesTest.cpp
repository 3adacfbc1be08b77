// The purchase order and quote pages from a small set of rows: the whole page against its golden
// text, with and without a logo, values escaped, quantities as stored and the surcharge row only
// above a cent.
#include "DocumentPages.h"
#include "FixedBusinessProfile.h"
#include "PurchaseOrderHeaderRecord.h"
#include "QuoteHeaderRecord.h"
#include "RecordTestDatabase.h"
#include "SchemaBuilder.h"
#include "TempHome.h"
#include "marlApplication.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The expected pages are put together from the pieces below in page order: heading, detail lines,
// kHeadingEnd, address blocks, tableHead, rows, kTableEnd and kPageEnd. Some pieces leave tags
// open for the next one to close, so they only make sense in that order. The comparison is exact,
// down to each space.
const std::string kLine = "<font family=\"verdana\" size=\"3\" color=\"#555555\"><b>";
const std::string kTitle = "<font family=\"verdana\" size=\"6\" color=\"#555555\"><b>";
const std::string kRule = "<tr><td colspan=\"100%\"><hr></td></tr>";

// A logo replaces the whole text block with the business name, address and telephone. The image
// data corresponds to the bytes written by writeLogo, so the two must change together. The
// right-hand cell stays open for the date, number and name lines.
std::string heading(bool logo, const std::string& title) {
    std::string html = "<html><head><title></title></head><body><center><table style=\"width:90%;\"><tr><td "
                       "width=\"100%\"><table width=\"100%\"><tr><td align=\"left\">";
    if (logo)
        html += "<img src=\"data:image/gif;base64,R0lGODlh\" alt=\"Image\" />";
    else
        html += "<p>" + kTitle + "M\xC3\xBCller &amp; &lt;Sons&gt;<b></font><br/>" + kLine +
                "1 &quot;Main&quot; St<b></font><br/>" + kLine + "O&#39;Town<b></font><br/>" + kLine +
                "555-0100<b></font></p>";
    return html + "</td><td align=\"right\"><p>" + kTitle + title + "<b></font><br/>";
}

// Closes the heading and opens the row that holds the address blocks, which tableHead closes.
const std::string kHeadingEnd =
    "</p></td></tr><tr><td align=\"left\" height=\"20px\"></td><td align=\"right\" "
    "height=\"20px\"></td></tr>" +
    kRule + "<tr>";

// Nothing is escaped here or in the other helpers, so callers pass values as they should appear in
// the page, for example "Flat &quot;B&quot;".
std::string block(const std::string& legend, const std::string& first, const std::string& a1,
                  const std::string& a2, const std::string& phone) {
    return "<td align=\"center\" style=\"width:50%;\"><fieldset><legend><b>" + legend + "</b></legend><b>" +
           first + "</b><br/>" + a1 + "<br/>" + a2 + "<br/>" + phone + "</fieldset></td>";
}

// Only the first column title differs between the two documents: "SUPPLIER SKU" on an order and
// "SKU" on a quote.
std::string tableHead(const std::string& first) {
    return "</tr></table></td></tr>" + kRule +
           "<tr><td width=\"100%\"><table width=\"100%\" border=\"0\"><tr "
           "style=\"background-color:#555555;color:#FFFFFF;\"><td width=\"20%\" align=\"center\"><b>" +
           first +
           "</b></td><td width=\"35%\" align=\"center\"><b>DESCRIPTION</b></td><td width=\"15%\" "
           "align=\"center\"><b>QTY</b></td><td width=\"15%\" align=\"center\"><b>PRICE</b></td><td "
           "width=\"15%\" align=\"center\"><b>TOTAL</b></td></tr>";
}

std::string row(const std::string& first, const std::string& name, const std::string& qty,
                const std::string& price, const std::string& total) {
    const std::string cell = "<td width=\"15%\" align=\"right\">";
    return "<tr><td width=\"20%\" align=\"left\">" + first + "</td><td width=\"35%\" align=\"left\">" + name +
           "</td>" + cell + qty + "</td>" + cell + price + "</td>" + cell + total + "</td></tr>";
}

std::string totalRow(const std::string& label, const std::string& amount) {
    return "<tr><td width=\"40%\" align=\"left\"></td><td width=\"30%\" align=\"right\"><b>" + label +
           "</b></td><td width=\"30%\" align=\"right\">" + amount + "</td></tr>";
}

const std::string kTableEnd = "</table></td></tr>" + kRule;
const std::string kPageEnd = "</table></center></body></html>";
// The escaped form of the company name set in SetUp. The u-umlaut stays as its two UTF-8 bytes;
// only the markup characters become entities.
const std::string kBusiness = "M\xC3\xBCller &amp; &lt;Sons&gt;";

// Provides the full schema, a business profile, one supplier and one customer, with markup
// characters in their values to exercise the escaping. It also points the application at a
// temporary data folder, so a test decides whether a logo exists.
class DocumentPagesTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ASSERT_EQ(createAllTables(&db()), 1);
        FixedBusinessProfile profile;
        clearFixedBusinessProfile(profile);
        wcscpy(profile.companyName, L"M\u00fcller & <Sons>");
        wcscpy(profile.address, L"1 \"Main\" St");
        wcscpy(profile.address2, L"O'Town");
        wcscpy(profile.telephone, L"555-0100");
        ASSERT_NE(saveFixedBusinessProfile(db(), profile), 0);
        execute(
            "INSERT INTO Supplier(marluid, locationid, isactive, Name) VALUES('s1','1','Y','Bolts <& Co>')");
        // Name is "Jo Ray" while the last name is "<Ray>", which shows where each is used: the
        // quote's heading takes Name, and its customer block joins the first and last names.
        execute(
            "INSERT INTO Customer(marluid, locationid, isactive, Name, FirstName, LastName, AddressLine1, "
            "AddressLine2, Telephone) VALUES('c1','1','Y','Jo Ray','Jo','<Ray>','2 Elm','Flat \"B\"','555')");
        // The application object is shared by the whole process, so its current folders are read
        // before they are replaced and TearDown can put them back.
        marlApplication::getInstance().getFolders(m_dataFolder, m_imagesFolder, m_settings);
        marlApplication::getInstance().initFoldersAndLog(marlString::fromUtf8(m_home.path("data")),
                                                         m_imagesFolder, m_settings);
        ASSERT_TRUE(TempHome::makeFolders(m_home.path("data") + "/images"));
    }
    void TearDown() override {
        marlApplication::getInstance().initFoldersAndLog(m_dataFolder, m_imagesFolder, m_settings);
        RecordDatabaseTest::TearDown();
    }
    void writeLogo() {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a page is built from it.
        std::ofstream(m_home.path("data") + "/images/logo.gif", std::ios::binary) << "GIF89a";
    }
    marlString m_dataFolder;
    marlString m_imagesFolder;
    marlString m_settings;
};

PurchaseOrderHeaderRecord sampleOrder() {
    PurchaseOrderHeaderRecord order;
    order.NativeID = L"PO<7>";
    order.OrderDate = L"20240305";
    order.SupplierID = L"s1";
    // The third argument, "S&K", is what the SUPPLIER SKU column shows; "SKU1" does not appear on
    // the page. The line totals are 2.5 x 4.0 = 10.00 and 3 x 0.1 = 0.30.
    order.addDetail(L"p1", L"SKU1", L"S&K", L"Nut \"M4\"", 2.5, 4.0);
    order.addDetail(L"p2", L"SKU2", L"S2", L"Washer", 3.0, 0.1);
    return order;
}

TEST_F(DocumentPagesTest, PurchaseOrderPageIsTheGoldenText) {
    // The pass without a logo has to come first, since the file written for the second pass is not
    // removed in between.
    for (const bool logo : {false, true}) {
        if (logo)
            writeLogo();
        const std::string expected =
            heading(logo, "PURCHASE ORDER") + kLine + "DATE:     03/05/2024<b></font><br/>" + kLine +
            "ORDER ID: PO&lt;7&gt;<b></font><br/>" + kLine + "SUPPLIER: Bolts &lt;&amp; Co&gt;<b></font>" +
            kHeadingEnd + block("BILL TO:", kBusiness, "1 &quot;Main&quot; St", "O&#39;Town", "555-0100") +
            block("SHIP TO:", kBusiness, "1 &quot;Main&quot; St", "O&#39;Town", "555-0100") +
            tableHead("SUPPLIER SKU") + row("S&amp;K", "Nut &quot;M4&quot;", "2.5", "4.00", "10.00") +
            row("S2", "Washer", "3", "0.10", "0.30") + kTableEnd + kPageEnd;
        EXPECT_EQ(buildPurchaseOrderHtml(sampleOrder()).toUtf8(), expected) << "logo " << logo;
    }
}

TEST_F(DocumentPagesTest, QuotePageIsTheGoldenTextWithItsSurchargeRowAboveACent) {
    struct Case {
        double surcharge;
        bool row;
        const char* total;
    };
    // A surcharge of 0.01 gets no row of its own but still counts in the total, 10.00 + 0.01 =
    // 10.01. From 0.02 the row appears as well.
    for (const Case& c : {Case{0.01, false, "10.01"}, Case{0.02, true, "10.02"}}) {
        QuoteHeaderRecord quote;
        quote.marluid = L"q1";
        quote.NativeID = L"12";
        quote.QuoteDate = L"20240306";
        quote.CustomerID = L"c1";
        quote.QuoteNote = L"Valid <30> days & more";
        quote.SurchargeAmount = c.surcharge;
        quote.details.emplace_back();
        quote.details.back().ProductID = L"p1";
        quote.details.back().Sku = L"NUT-4";
        quote.details.back().Name = L"Nut";
        quote.details.back().QuoteQuantity = 2.5;
        quote.details.back().UnitPrice = 4.0;
        // The subtotal is 2.5 x 4.0 = 10.00. The discount row is expected even at zero, unlike the
        // surcharge row.
        std::string totals = totalRow("Subtotal:", "10.00") + totalRow("Discount Amount:", "0.00");
        if (c.row)
            totals += totalRow("Surcharge Amount:", "0.02");
        totals += totalRow("Total:", c.total);
        const std::string expected =
            heading(false, "Customer Quote") + kLine + "DATE:     03/06/2024<b></font><br/>" + kLine +
            "QUOTE NUMBER: 12<b></font><br/>" + kLine + "CUSTOMER: Jo Ray<b></font>" + kHeadingEnd +
            block("CUSTOMER INFO:", "Jo &lt;Ray&gt;", "2 Elm", "Flat &quot;B&quot;", "555") +
            tableHead("SKU") + row("NUT-4", "Nut", "2.5", "4.00", "10.00") + kTableEnd +
            "<tr><td width=\"100%\"><table width=\"100%\"><tr><td valign=\"top\" width=\"50%\"><p>Valid "
            "&lt;30&gt; days &amp; more</p></td><td width=\"50%\"><table width=\"100%\">" +
            totals + "</table></td></tr></table></td></tr>" + kPageEnd;
        EXPECT_EQ(buildQuoteHtml(quote).toUtf8(), expected) << c.surcharge;
    }
}

TEST_F(DocumentPagesTest, NoLinesGiveNoPageAndAMissingSupplierLeavesItsNameEmpty) {
    // A record without lines gives an empty string, not a page with an empty table.
    EXPECT_TRUE(buildPurchaseOrderHtml(PurchaseOrderHeaderRecord()).isEmpty());
    EXPECT_TRUE(buildQuoteHtml(QuoteHeaderRecord()).isEmpty());
    PurchaseOrderHeaderRecord order = sampleOrder();
    // No supplier has this uid. The order still has its lines, so the page is built and only the
    // name after the label is blank.
    order.SupplierID = L"gone";
    EXPECT_NE(buildPurchaseOrderHtml(order).toUtf8().find("SUPPLIER: <b></font>"), std::string::npos);
    // The bytes for a page start with the three-byte UTF-8 byte order mark, followed by the text
    // in UTF-8.
    EXPECT_EQ(documentPageBytes(L"M\u00fcller").substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(documentPageBytes(L"M\u00fcller").substr(3), "M\xC3\xBCller");
}

} // namespace
