// The customer receipt and the kitchen ticket. Both are laid out as rows first, then put on as
// many pages as they need: a row that does not fit goes to the top of the next page, except on a
// receipt printer without a driver, where the pages run on as one strip of paper.
#include "marlDates.h"
#include "marlDrawable.h"
#include "marlPrinter.h"
#include "marlPrinterRecord.h"
#include "marlReceiptLayout.h"
#include "marlRestaurantSalesReceipt.h"
#include "marlTextWrap.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

const marlColor kBlack(0, 0, 0);
const marlColor kDarkRed(178, 0, 0);
// Paper narrower than this (58 mm rolls) leaves a name column too narrow for the words of names.
constexpr int kNarrowPaper = 7000; // hundredths of a millimetre
// The rows and the ways of printing them that every receipt shares.
using PrintRow = marlReceiptLayout::Row;
const auto& printRows = marlReceiptLayout::printRows;
const auto& firstRowOffset = marlReceiptLayout::firstRowOffset;
const auto& fitPageToRows = marlReceiptLayout::fitPageToRows;
const auto& ruleRow = marlReceiptLayout::ruleRow;
const auto& widestWord = marlReceiptLayout::widestWord;

// The ticket's first row: the table a dine-in order is served at; a take-away has none, and the
// kitchen reads how it leaves instead.
marlString kitchenHeading(const marlString& orderType, const marlString& tableName) {
    if (tableName.isEmpty()) {
        if (orderType.equalsIgnoreCaseChars(L"Pickup"))
            return L"Pick-up";
        if (orderType.equalsIgnoreCaseChars(L"Delivery"))
            return L"Delivery";
    }
    return marlString(L"Table: ") + tableName;
}

} // namespace

marlString marlRestaurantSalesReceipt::stampText() {
    marlString stamp;
    getCurrentTimestamp(stamp);
    if (stamp.length() != 14)
        return stamp;
    return stamp.mid(4, 2) + L"/" + stamp.mid(6, 2) + L"/" + stamp.mid(0, 4) + L"-" + stamp.mid(8, 2) + L":" +
           stamp.mid(10, 2) + L":" + stamp.mid(12, 2);
}

int marlRestaurantSalesReceipt::failPrint(const marlString& reason) {
    m_lastPrintError = reason;
    return 0;
}

bool marlRestaurantSalesReceipt::openPrinter(marlPrinter& printer, const marlPrinterRecord& settings,
                                             const marlString& title, bool askWhenMissing,
                                             marlRect& printable) {
    // The sale screen shows the reason; a cancelled print dialog needs none.
    printer.setAskWhenMissing(askWhenMissing);
    printer.setWaitForCompletion(true);
    printer.setReceiptWidth(settings.paperWidth);
    printer.setDocumentTitle(title + L" " + m_orderNumber);
    if (!printer.open(settings.printerName)) {
        m_lastPrintError = printer.wasCancelled() ? marlString() : printer.getLastError();
        return false;
    }
    if (!printer.getPrintableRect(
            printable, static_cast<int>(settings.marginLeft), static_cast<int>(settings.marginTop),
            static_cast<int>(settings.marginRight), static_cast<int>(settings.marginBottom)) ||
        !printer.startDocument()) {
        m_lastPrintError = printer.getLastError();
        return false;
    }
    return true;
}

int marlRestaurantSalesReceipt::printReceipt() {
    m_lastPrintError = marlString();
    m_lastPrintNotice = marlString();
    if (m_lines.empty())
        return 1;
    marlPrinterRecord settings;
    loadStationPrinterSettings(settings);
    marlPrinter printer;
    marlRect printable;
    if (!openPrinter(printer, settings, L"Receipt", true, printable))
        return 0;
    recomputeTotals();
    printer.setForegroundColor(kBlack);
    marlRect r = printer.receiptArea(printable);
    const int width = r.getWidth();
    const marlString fontName = settings.fontName;
    const int fontSize = static_cast<int>(settings.fontSize);

    std::vector<PrintRow> rows;
    std::vector<std::pair<marlString, int>> header;
    for (const TextLine& line : m_headerLines)
        header.emplace_back(line.text, line.style);
    marlReceiptLayout::headerRows(printer, r, fontName, fontSize, header, rows);

    printer.setFont(fontName, fontSize, 1, 0, 0);
    const int h = printer.getTextHeight(L"Ay");
    // At least one character between the columns, whatever the rounding to pixels.
    const int gap = printer.getTextWidth(L"0") + 1;
    auto bodyFont = [fontName, fontSize](marlDrawable* d) { d->setFont(fontName, fontSize, 1, 0, 0); };
    auto at = [h](int x, int w, int y) { return marlRect(x, y, std::max(w, 0), h); };

    // Every body row selects the body font, since a page may begin with any of them.
    auto bodyText = [&](const marlString& text, int align) {
        for (const marlString& piece : wrapToWidth(printer, text, width))
            rows.push_back({h, [=](marlDrawable* d, int y) {
                                bodyFont(d);
                                d->drawText(piece, at(r.getX(), width, y), align, 1, 1);
                            }});
    };
    bodyText(m_customerTexts[1], AlignCentre);
    bodyText(m_employeeName, AlignCentre);
    bodyText(marlString(L"Invoice#: ") + m_orderNumber, AlignCentre);
    bodyText(stampText(), AlignCentre);
    rows.push_back({h, {}});
    rows.push_back(ruleRow(r, h));

    // The summary's values, and each line's quantity and amount, before the columns are sized.
    const double total = centsTotal();
    const double paid = m_paidAmountText.toDouble(-1);
    const double balance = total - paid;
    std::vector<std::pair<marlString, marlString>> summary;
    summary.emplace_back(L"Subtotal:", money(m_subtotal));
    // A return's tax is negative and must show as well.
    if (std::fabs(m_taxTotal) > 0.01)
        summary.emplace_back(L"Tax:", money(m_taxTotal));
    summary.emplace_back(L"Discount:", money(m_discountTotal));
    if (m_gratuityValue > 0) {
        marlString label = L"Tip Amount";
        label += m_gratuityIsPercent
                     ? marlString(L" (") + marlString::fromInt(static_cast<int>(m_gratuityValue)) + L"%):"
                     : marlString(L":");
        summary.emplace_back(label, money(m_gratuityAmount));
    }
    if (m_surcharge > 0)
        summary.emplace_back(L"Surcharge:", money(m_surcharge));
    summary.emplace_back(L"Total:", money(total));
    summary.emplace_back(L"Payment:", money(paid));
    if (!m_settlementKnown) {
        summary.emplace_back(balance < -0.01 ? marlString(L"Change Amount:") : marlString(L"Balance:"),
                             money(balance));
    } else {
        // Only money handed back is change; an over-payment kept shows as what the customer's
        // account holds after the sale.
        const double left = balance + m_changeGiven;
        if (m_changeGiven >= 0.01)
            summary.emplace_back(L"Change Amount:", money(-m_changeGiven));
        if (left < -0.01 && m_hasAccount)
            summary.emplace_back(L"Balance:", money(m_accountBalance));
        else if (m_changeGiven < 0.01 || std::fabs(left) > 0.01)
            summary.emplace_back(L"Balance:", money(left));
    }

    struct ItemTexts {
        marlString name, quantity, price, amount;
        bool child = false;
    };
    std::vector<ItemTexts> items;
    int amountWidth = printer.getTextWidth(L"AMT");
    int quantityWidth = printer.getTextWidth(L"QTY");
    for (const CartItem& line : m_lines) {
        ItemTexts texts;
        texts.child = line.isChild;
        texts.name = line.name;
        if (line.isChild) {
            texts.amount = money(line.unitPrice);
        } else {
            // A return's amount carries its sign, so that the rows add up to the totals below.
            texts.amount = money(static_cast<double>(line.quantity) * line.unitPrice);
            if (line.isReturn())
                texts.amount = marlString(L"-") + texts.amount;
            texts.quantity = marlString::fromInt(line.quantity);
            texts.price = money(line.unitPrice);
            quantityWidth = std::max(quantityWidth, printer.getTextWidth(texts.quantity));
        }
        amountWidth = std::max(amountWidth, printer.getTextWidth(texts.amount));
        items.push_back(texts);
    }
    for (const auto& row : summary)
        amountWidth = std::max(amountWidth, printer.getTextWidth(row.second));
    // The amount column at the right, the quantity before it, the name in what is left.
    const int amountX = r.getX() + width - amountWidth;
    const int quantityX = amountX - gap - quantityWidth;
    const int nameWidth = std::max(quantityX - gap - r.getX(), gap);
    const int besideAmount = amountX - gap;
    // A name column would break names into short lines, words and all, where it is less than half
    // the line, on paper narrower than 70 mm, or where a word of a name is wider than it. There
    // every name takes the whole width, wrapping between words, with its quantity, unit price and
    // amount on the line under it, as thermal receipts are laid out.
    bool stacked = nameWidth * 2 < width || printer.receiptPaperWidth() < kNarrowPaper;
    const int columnIndent = printer.getTextWidth(L"          ");
    for (size_t i = 0; i < items.size() && !stacked; ++i) {
        const ItemTexts& item = items[i];
        const int room = item.child ? std::max(besideAmount - r.getX() - columnIndent, gap) : nameWidth;
        stacked = widestWord(printer, item.name) > room;
    }
    const int indent = stacked ? printer.getTextWidth(L"  ") : columnIndent;

    rows.push_back({h, [=](marlDrawable* d, int y) {
                        bodyFont(d);
                        d->drawText(L"ITEM", at(r.getX(), stacked ? amountX - gap - r.getX() : nameWidth, y),
                                    AlignLeft, 1, 1);
                        if (!stacked)
                            d->drawText(L"QTY", at(quantityX, quantityWidth, y), AlignRight, 1, 1);
                        d->drawText(L"AMT", at(amountX, amountWidth, y), AlignRight, 1, 1);
                    }});
    rows.push_back(ruleRow(r, h));
    // Text rows in the box from x, the amount on the last of them when given.
    auto linesWithAmount = [&](const std::vector<marlString>& pieces, int x, int room,
                               const marlString& amount, int align) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            const marlString piece = pieces[i];
            const marlString value = i + 1 == pieces.size() ? amount : marlString();
            rows.push_back({h, [=](marlDrawable* d, int y) {
                                bodyFont(d);
                                d->drawText(piece, at(x, room, y), align, 1, 1);
                                if (!value.isEmpty())
                                    d->drawText(value, at(amountX, amountWidth, y), AlignRight, 1, 1);
                            }});
        }
    };
    for (const ItemTexts& item : items) {
        if (stacked) {
            if (item.child) {
                // An add-on indented under its line, its price beside its last row when there is room.
                const int x = r.getX() + indent;
                std::vector<marlString> pieces =
                    wrapToWidth(printer, marlString(L"> ") + item.name, width - indent);
                if (x + printer.getTextWidth(pieces.back()) > besideAmount)
                    pieces.push_back(marlString());
                linesWithAmount(pieces, x, width - indent, item.amount, AlignLeft);
            } else {
                linesWithAmount(wrapToWidth(printer, item.name, width), r.getX(), width, marlString(),
                                AlignLeft);
                // The quantity and unit price end where the amount's column begins.
                linesWithAmount(
                    wrapToWidth(printer, item.quantity + L" x " + item.price, besideAmount - r.getX()),
                    r.getX(), besideAmount - r.getX(), item.amount, AlignRight);
            }
            continue;
        }
        // An add-on stands indented under its line, its price in the amount column.
        const int x = item.child ? r.getX() + indent : r.getX();
        const int nameRoom = item.child ? std::max(besideAmount - x, gap) : nameWidth;
        const std::vector<marlString> pieces =
            wrapToWidth(printer, item.child ? marlString(L"> ") + item.name : item.name, nameRoom);
        for (size_t i = 0; i < pieces.size(); ++i) {
            const marlString piece = pieces[i];
            const bool first = i == 0;
            rows.push_back({h, [=](marlDrawable* d, int y) {
                                bodyFont(d);
                                d->drawText(piece, at(x, nameRoom, y), AlignLeft, 1, 1);
                                if (!first)
                                    return;
                                if (!item.child)
                                    d->drawText(item.quantity, at(quantityX, quantityWidth, y), AlignRight, 1,
                                                1);
                                d->drawText(item.amount, at(amountX, amountWidth, y), AlignRight, 1, 1);
                            }});
        }
    }
    rows.push_back({h, {}});
    rows.push_back(ruleRow(r, h));
    // A label keeps a character's room before its value; one too long for its box wraps, the
    // value on its last row.
    const int labelWidth = std::max(amountX - gap - r.getX(), gap);
    for (const auto& [label, value] : summary) {
        const std::vector<marlString> pieces = wrapToWidth(printer, label, labelWidth);
        for (size_t i = 0; i < pieces.size(); ++i) {
            const marlString piece = pieces[i];
            const bool last = i + 1 == pieces.size();
            rows.push_back({h, [=](marlDrawable* d, int y) {
                                bodyFont(d);
                                d->drawText(piece, at(r.getX(), labelWidth, y), AlignRight, 1, 1);
                                if (last)
                                    d->drawText(value, at(amountX, amountWidth, y), AlignRight, 1, 1);
                            }});
        }
    }
    rows.push_back({h, {}});
    rows.push_back(ruleRow(r, h));
    for (auto it = m_footerLines.rbegin(); it != m_footerLines.rend(); ++it) {
        // A footer of spaces only gave no row before the wrapping either.
        marlString trimmed = it->text;
        trimmed.trim();
        if (!trimmed.isEmpty())
            bodyText(it->text, it->style);
    }

    const int firstOffset = firstRowOffset(printer, h);
    fitPageToRows(printer, printable, r, firstOffset, rows);
    if (!printRows(printer, r, firstOffset, rows)) {
        m_lastPrintError = printer.getLastError().isEmpty() ? marlString(L"The page cannot be printed.")
                                                            : printer.getLastError();
        printer.abortDocument();
        return 0;
    }
    if (!printer.endDocument())
        return failPrint(printer.getLastError());
    m_lastPrintNotice = printer.getLastNotice();
    return 1;
}

int marlRestaurantSalesReceipt::printKitchenTicket() {
    m_lastPrintError = marlString();
    // What the kitchen has not had yet, counted as the ticket lists it: a main line that is not
    // excluded, with its own unsent quantity and that of its child lines.
    int unsent = 0;
    int exclusion = 0;
    for (const CartItem& line : m_lines) {
        if (!line.isChild)
            exclusion = line.kitchenExclusion;
        if (exclusion == 0 && line.quantity > line.quantityPrintedToKitchen)
            unsent += line.quantity - line.quantityPrintedToKitchen;
    }
    if (unsent == 0)
        return 1;
    marlPrinterRecord settings;
    loadKitchenPrinterSettings(settings);
    marlPrinter printer;
    marlRect printable;
    if (!openPrinter(printer, settings, L"Kitchen Ticket", false, printable))
        return 0;
    // Laid out as the receipt is: across the roll, or a receipt's width at the top of a sheet.
    marlRect r = printer.receiptArea(printable);
    const marlString fontName = settings.fontName;
    const int fontSize = static_cast<int>(settings.fontSize);
    printer.setFont(fontName, fontSize, 1, 0, 0);
    const int h = printer.getTextHeight(L"Ay");
    const int w = printer.getTextWidth(L"8888");
    auto font = [fontName, fontSize](marlDrawable* d) { d->setFont(fontName, fontSize, 1, 0, 0); };
    std::vector<PrintRow> rows;
    // A text across the ticket, wrapped between words where it is too long for a row.
    auto across = [&](const marlString& text, int style) {
        for (const marlString& piece : wrapToWidth(printer, text, r.getWidth()))
            rows.push_back({h, [=](marlDrawable* d, int y) {
                                font(d);
                                d->setForegroundColor(kBlack);
                                d->drawText(piece, marlRect(r.getX(), y, r.getWidth(), h), style, 1, 1);
                            }});
    };
    if (!m_headerLines.empty()) {
        for (const TextLine& line : m_headerLines)
            across(line.text, line.style);
    } else {
        across(kitchenHeading(m_orderType, m_tableName), AlignCentre);
        across(marlString(L"Order Number: ") + m_orderNumber, AlignCentre);
        across(marlString(L"Customer: ") + m_customerTexts[1], AlignCentre);
        if (m_guestCount > 0)
            across(marlString(L"Guests: ") + marlString::fromInt(m_guestCount), AlignCentre);
    }
    across(stampText(), AlignCentre);
    rows.push_back({h, {}});
    rows.push_back(ruleRow(r, h));
    const int nameX = r.getX() + w - 1;
    const int nameWidth = r.getRight() - nameX + 1;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const CartItem& main = m_lines[i];
        if (main.isChild || main.kitchenExclusion != 0)
            continue;
        const bool mainUnsent = main.quantity > main.quantityPrintedToKitchen;
        std::vector<const CartItem*> children;
        for (size_t j = i + 1; j < m_lines.size() && m_lines[j].isChild; ++j) {
            const CartItem& child = m_lines[j];
            if (child.parentLineId == main.lineId &&
                (mainUnsent || child.quantity > child.quantityPrintedToKitchen))
                children.push_back(&child);
        }
        if (!mainUnsent && children.empty())
            continue;
        // A main line sent before shows an empty quantity: only its new child lines are to make.
        marlString quantity;
        if (mainUnsent) {
            quantity = marlString::fromInt(main.quantity - main.quantityPrintedToKitchen);
            if (main.isReturn())
                quantity = marlString(L"-") + quantity;
        }
        // A long name wraps between words under itself, the quantity on its first row.
        const std::vector<marlString> pieces = wrapToWidth(printer, main.name, nameWidth);
        for (size_t k = 0; k < pieces.size(); ++k)
            rows.push_back(
                {h, [=, piece = pieces[k], count = k == 0 ? quantity : marlString()](marlDrawable* d, int y) {
                     font(d);
                     d->setForegroundColor(kBlack);
                     d->drawText(count, marlRect(r.getX(), y, w, h), AlignCentre, 1, 1);
                     d->drawText(piece, marlRect(nameX, y, nameWidth, h), AlignLeft, 1, 1);
                 }});
        const int childX = nameX + printer.getTextWidth(L"       ");
        const int childWidth = std::max(r.getRight() - childX + 1, w);
        for (const CartItem* child : children)
            for (const marlString& piece : wrapToWidth(printer, marlString(L"> ") + child->name, childWidth))
                rows.push_back({h, [=](marlDrawable* d, int y) {
                                    font(d);
                                    d->setForegroundColor(kDarkRed);
                                    d->drawText(piece, marlRect(childX, y, childWidth, h), AlignLeft, 1, 1);
                                }});
    }

    const int firstOffset = firstRowOffset(printer, h);
    fitPageToRows(printer, printable, r, firstOffset, rows);
    if (!printRows(printer, r, firstOffset, rows)) {
        m_lastPrintError = printer.getLastError().isEmpty() ? marlString(L"The page cannot be printed.")
                                                            : printer.getLastError();
        printer.abortDocument();
        return 0;
    }
    // Recorded only once the spooler has the whole job. A job that waits in its queue for a
    // stopped or unreachable printer comes out when the printer is back: its lines count as sent,
    // so the next save does not print them a second time, and the reason is kept and logged.
    const bool printed = printer.endDocument() != 0;
    if (!printed && !printer.jobWaitsInQueue())
        return failPrint(printer.getLastError());
    for (CartItem& line : m_lines)
        line.quantityPrintedToKitchen = line.quantity;
    if (!printed)
        failPrint(printer.getLastError());
    return 1;
}
