/*
 * Assembles a purchase order or a quote as one HTML string, piece by piece from top to bottom. The
 * helpers are not self-contained: pageHead leaves tables, a cell and a paragraph open, headingEnd,
 * tableHead and tableEnd close what came before them, and kPageEnd closes the outer table. They
 * must therefore be called in the order the two build functions use. Business details come from
 * the database already escaped, lineRow escapes its own text, and the other record values are
 * escaped where they are inserted.
 */
#include "DocumentPages.h"

#include "CustomerRecord.h"
#include "FixedBusinessProfile.h"
#include "PurchaseOrderHeaderRecord.h"
#include "QuoteHeaderRecord.h"
#include "RecordStore.h"
#include "SupplierRecord.h"
#include "marlApplication.h"
#include "marlBase64.h"
#include "marlDatabase.h"
#include "marlDates.h"
#include "marlValueTypes.h"

namespace {

const wchar_t* const kTitleFont = L"<font family=\"verdana\" size=\"6\" color=\"#555555\"><b>";
const wchar_t* const kLineFont = L"<font family=\"verdana\" size=\"3\" color=\"#555555\"><b>";
const wchar_t* const kLineEnd = L"<b></font><br/>";
const wchar_t* const kLastLineEnd = L"<b></font>";
const wchar_t* const kRuleRow = L"<tr><td colspan=\"100%\"><hr></td></tr>";
// Shared by the quantity, price and total cells; its 15% matches the widths in tableHead, where
// 20, 35 and three times 15 make 100.
const wchar_t* const kAmountCell = L"<td width=\"15%\" align=\"right\">";

marlString amount(double value) {
    return marlString::fromDouble(value, 2);
}

// The fields hold HTML-escaped text, ready to be inserted. Escaping them again would show the
// entities on the page.
struct Business {
    marlString name;
    marlString address;
    marlString address2;
    marlString telephone;
};

// Without a database the fields stay empty and the page is still built, with blank business lines.
Business businessProfile() {
    Business business;
    marlDatabase* db = RecordStore::sqlDatabase();
    if (db == nullptr)
        return business;
    // The outcome of the read is not examined, so the profile is cleared first to give its fields
    // a defined content.
    FixedBusinessProfile profile;
    clearFixedBusinessProfile(profile);
    getBusinessProfile(*db, profile);
    business.name = escapeHtml(marlString(profile.companyName));
    business.address = escapeHtml(marlString(profile.address));
    business.address2 = escapeHtml(marlString(profile.address2));
    business.telephone = escapeHtml(marlString(profile.telephone));
    return business;
}

// The heading's left cell, the title and the first identifier line come in; the rest of the
// identifier lines are the caller's.
marlString pageHead(const Business& business, const wchar_t* title) {
    marlString html = L"<html><head><title></title></head><body><center><table style=\"width:90%;\"><tr><td "
                      L"width=\"100%\"><table width=\"100%\"><tr><td align=\"left\">";
    marlString logo;
    const marlString logoPath = marlApplication::getInstance().getDataFolder() + getPathSeparator() +
                                L"images" + getPathSeparator() + L"logo.gif";
    // An inlined logo takes the place of the name, address and telephone lines; these are written
    // when the image cannot be made or comes back empty. Inlining keeps the page free of
    // references to local files.
    if (makeInlineImageHtml(logoPath.toUtf8(), logo) != 0 && !logo.isEmpty()) {
        html += logo;
    } else {
        html += L"<p>" + marlString(kTitleFont) + business.name + kLineEnd + kLineFont + business.address +
                kLineEnd + kLineFont + business.address2 + kLineEnd + kLineFont + business.telephone +
                kLastLineEnd + L"</p>";
    }
    // The right cell and its paragraph stay open, so that the caller can add the date, number and
    // name lines below the title.
    return html + L"</td><td align=\"right\"><p>" + kTitleFont + title + kLineEnd;
}

// Closes the identifier paragraph with its cell and row, adds a spacer row and a rule, then opens
// the row that takes the address blocks.
marlString headingEnd() {
    return marlString(L"</p></td></tr><tr><td align=\"left\" height=\"20px\"></td><td align=\"right\" "
                      L"height=\"20px\"></td></tr>") +
           kRuleRow + L"<tr>";
}

// Inserts its texts as they are, so callers must pass them escaped. Two blocks of 50% fill the
// row; the quote adds only one.
marlString addressBlock(const wchar_t* legend, const marlString& first, const marlString& line1,
                        const marlString& line2, const marlString& telephone) {
    return L"<td align=\"center\" style=\"width:50%;\"><fieldset><legend><b>" + marlString(legend) +
           L"</b></legend><b>" + first + L"</b><br/>" + line1 + L"<br/>" + line2 + L"<br/>" + telephone +
           L"</fieldset></td>";
}

// First closes the address row, the heading table and the outer row holding it, then opens the
// table of the lines. Only the first caption differs between the documents.
marlString tableHead(const wchar_t* firstCaption) {
    return L"</tr></table></td></tr>" + marlString(kRuleRow) +
           L"<tr><td width=\"100%\"><table width=\"100%\" border=\"0\"><tr "
           L"style=\"background-color:#555555;color:#FFFFFF;\"><td width=\"20%\" align=\"center\"><b>" +
           firstCaption +
           L"</b></td><td width=\"35%\" align=\"center\"><b>DESCRIPTION</b></td><td width=\"15%\" "
           L"align=\"center\"><b>QTY</b></td><td width=\"15%\" align=\"center\"><b>PRICE</b></td><td "
           L"width=\"15%\" align=\"center\"><b>TOTAL</b></td></tr>";
}

// Takes raw text for the first column and the name and escapes both; passing escaped text would
// escape it twice.
marlString lineRow(const marlString& first, const marlString& name, double quantity, double price,
                   double total) {
    return L"<tr><td width=\"20%\" align=\"left\">" + escapeHtml(first) +
           L"</td><td width=\"35%\" align=\"left\">" + escapeHtml(name) + L"</td>" + kAmountCell +
           formatDocumentQuantity(quantity) + L"</td>" + kAmountCell + amount(price) + L"</td>" +
           kAmountCell + amount(total) + L"</td></tr>";
}

marlString tableEnd() {
    return L"</table></td></tr>" + marlString(kRuleRow);
}

// Belongs inside the totals table that buildQuoteHtml opens.
marlString totalRow(const wchar_t* label, double value) {
    return L"<tr><td width=\"40%\" align=\"left\"></td><td width=\"30%\" align=\"right\"><b>" +
           marlString(label) + L"</b></td><td width=\"30%\" align=\"right\">" + amount(value) + L"</td></tr>";
}

const wchar_t* const kPageEnd = L"</table></center></body></html>";

} // namespace

marlString formatDocumentQuantity(double quantity) {
    // Four decimals are written first and then trimmed: 2.5 goes from 2.5000 to 2.5, and 3 from
    // 3.0000 through 3. with its point to 3.
    marlString text = marlString::fromDouble(quantity, 4);
    std::wstring digits = text.str();
    // Zeros are cut only after a decimal point; without this test a text such as 100 would shrink
    // to 1.
    if (digits.find(L'.') != std::wstring::npos) {
        while (!digits.empty() && digits.back() == L'0')
            digits.pop_back();
        if (!digits.empty() && digits.back() == L'.')
            digits.pop_back();
    }
    // A tiny negative quantity such as -0.00001 rounds to -0.0000 and is trimmed to -0, which
    // would look odd on a document.
    if (digits == L"-0")
        digits = L"0";
    return marlString(digits);
}

std::string documentPageBytes(const marlString& html) {
    return "\xEF\xBB\xBF" + html.toUtf8();
}

marlString buildPurchaseOrderHtml(const PurchaseOrderHeaderRecord& order) {
    if (order.details.empty())
        return marlString();
    const Business business = businessProfile();
    SupplierRecord supplier;
    // A supplier that cannot be loaded does not stop the document: an empty record replaces
    // whatever the attempt left, and the name prints blank.
    if (!supplier.loadByUid(order.SupplierID))
        supplier = SupplierRecord();
    marlString html = pageHead(business, L"PURCHASE ORDER");
    html +=
        kLineFont + marlString(L"DATE:     ") + escapeHtml(formatDateForDisplay(order.OrderDate)) + kLineEnd;
    html += kLineFont + marlString(L"ORDER ID: ") + escapeHtml(order.NativeID) + kLineEnd;
    html += kLineFont + marlString(L"SUPPLIER: ") + escapeHtml(supplier.Name) + kLastLineEnd;
    html += headingEnd();
    // Both blocks show the business itself, since it pays for the goods and also receives them.
    html += addressBlock(L"BILL TO:", business.name, business.address, business.address2, business.telephone);
    html += addressBlock(L"SHIP TO:", business.name, business.address, business.address2, business.telephone);
    html += tableHead(L"SUPPLIER SKU");
    // The line total is multiplied from the unrounded cost and rounded only when printed: 3 at
    // 1.25 gives 3.75. No sum of the lines follows.
    for (const PurchaseOrderDetailRecord& line : order.details)
        html += lineRow(line.SupplierSku, line.Name, line.OrderQuantity, line.UnitCost,
                        line.UnitCost * line.OrderQuantity);
    html += tableEnd();
    return html + kPageEnd;
}

marlString buildQuoteHtml(const QuoteHeaderRecord& quote) {
    if (quote.details.empty())
        return marlString();
    const Business business = businessProfile();
    CustomerRecord customer;
    // As with the supplier, a customer that cannot be loaded leaves blank fields and the quote is
    // still built.
    if (!customer.loadByUid(quote.CustomerID))
        customer = CustomerRecord();
    marlString html = pageHead(business, L"Customer Quote");
    html +=
        kLineFont + marlString(L"DATE:     ") + escapeHtml(formatDateForDisplay(quote.QuoteDate)) + kLineEnd;
    // The customer reads the quote's number and the goods' SKUs, never a record's key.
    html += kLineFont + marlString(L"QUOTE NUMBER: ") + escapeHtml(quote.NativeID) + kLineEnd;
    html += kLineFont + marlString(L"CUSTOMER: ") + escapeHtml(customer.Name) + kLastLineEnd;
    html += headingEnd();
    html += addressBlock(
        L"CUSTOMER INFO:", escapeHtml(customer.FirstName) + L" " + escapeHtml(customer.LastName),
        escapeHtml(customer.AddressLine1), escapeHtml(customer.AddressLine2), escapeHtml(customer.Telephone));
    html += tableHead(L"SKU");
    // Counted by index because lineTotal asks for the line's position; the total comes from the
    // quote itself and not from price times quantity here.
    for (size_t i = 0; i < quote.details.size(); ++i) {
        const QuoteDetailRecord& line = quote.details[i];
        html += lineRow(line.Sku, line.Name, line.QuoteQuantity, line.UnitPrice,
                        quote.lineTotal(static_cast<int>(i)));
    }
    html += tableEnd();
    double subtotal = 0.0;
    double discount = 0.0;
    double surcharge = 0.0;
    double total = 0.0;
    // The quote fills all four figures, so the page does not add up the printed, rounded line
    // totals.
    quote.computeTotals(subtotal, discount, surcharge, total);
    // One outer row holds a nested table, with the note on the left and the totals on the right;
    // the string after the totals closes both nested tables.
    html += L"<tr><td width=\"100%\"><table width=\"100%\"><tr><td valign=\"top\" width=\"50%\"><p>" +
            escapeHtml(quote.QuoteNote) + L"</p></td><td width=\"50%\"><table width=\"100%\">";
    html += totalRow(L"Subtotal:", subtotal);
    html += totalRow(L"Discount Amount:", discount);
    // The surcharge row appears only above 0.01, while the discount row is printed even when it is
    // zero.
    if (surcharge > 0.01)
        html += totalRow(L"Surcharge Amount:", surcharge);
    html += totalRow(L"Total:", total);
    html += L"</table></td></tr></table></td></tr>";
    return html + kPageEnd;
}
