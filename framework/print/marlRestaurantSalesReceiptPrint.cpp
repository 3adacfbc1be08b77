// The customer receipt and the kitchen ticket. Both are laid out as rows first, then put on as
// many pages as they need: a row that does not fit goes to the top of the next page.
#include "marlDates.h"
#include "marlDrawable.h"
#include "marlPrinter.h"
#include "marlPrinterRecord.h"
#include "marlRestaurantSalesReceipt.h"

#include <cmath>
#include <functional>

namespace {

const marlColor kBlack(0, 0, 0);
const marlColor kDarkRed(178, 0, 0);

struct PrintRow {
    int height = 0;
    std::function<void(marlDrawable*, int y)> draw; // may be empty: a blank row
};

// Puts the rows on pages from the top of the printable rectangle. False when a page cannot be
// started or ended.
bool printRows(marlPrinter& printer, const marlRect& r, int firstOffset, const std::vector<PrintRow>& rows) {
    if (!printer.startPage())
        return false;
    int y = r.getY() + firstOffset;
    bool pageHasRows = false;
    for (const PrintRow& row : rows) {
        if (pageHasRows && y + row.height - 1 > r.getBottom()) {
            if (!printer.endPage() || !printer.startPage())
                return false;
            y = r.getY() + firstOffset;
            pageHasRows = false;
        }
        if (row.draw)
            row.draw(&printer, y);
        y += row.height;
        pageHasRows = true;
    }
    return printer.endPage() != 0;
}

PrintRow ruleRow(const marlRect& r, int h) {
    return {h, [r](marlDrawable* d, int y) { d->drawLine(r.getX(), y, r.getX() + r.getWidth(), y); }};
}

PrintRow textRow(const marlRect& r, int h, const marlString& text, int align) {
    return {h, [r, h, text, align](marlDrawable* d, int y) {
                d->drawText(text, marlRect(r.getX(), y, r.getWidth(), h), align, 1, 1);
            }};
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
                                             bool askWhenMissing, marlRect& printable) {
    // The sale screen shows the reason; a cancelled print dialog needs none.
    printer.setAskWhenMissing(askWhenMissing);
    printer.setWaitForCompletion(true);
    printer.setReceiptWidth(settings.paperWidth);
    printer.setDocumentTitle(marlString(L"Receipt ") + m_orderNumber);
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
    if (m_lines.empty())
        return 1;
    marlPrinterRecord settings;
    loadStationPrinterSettings(settings);
    marlPrinter printer;
    marlRect r;
    if (!openPrinter(printer, settings, true, r))
        return 0;
    recomputeTotals();
    printer.setForegroundColor(kBlack);
    const marlString fontName = settings.fontName;
    const int fontSize = static_cast<int>(settings.fontSize);
    printer.setFont(fontName, 18, 1, 0, 0);
    const int bigH = printer.getTextHeight(L"Ay");
    printer.setFont(fontName, fontSize, 1, 0, 0);
    const int h = printer.getTextHeight(L"Ay");
    const int q = r.getWidth() / 5;
    const marlRect itemCol(r.getX(), 0, r.getWidth() - 2 * q, h);
    const marlRect qtyCol(itemCol.getRight(), 0, q, h);
    const marlRect amtCol(qtyCol.getRight(), 0, q, h);
    auto at = [h](const marlRect& column, int y) { return marlRect(column.getX(), y, column.getWidth(), h); };
    auto bodyFont = [fontName, fontSize](marlDrawable* d) { d->setFont(fontName, fontSize, 1, 0, 0); };

    std::vector<PrintRow> rows;
    for (const TextLine& line : m_headerLines) {
        rows.push_back({bigH, [r, bigH, line, fontName](marlDrawable* d, int y) {
                            d->setFont(fontName, 18, 1, 0, 0);
                            d->drawText(line.text, marlRect(r.getX(), y, r.getWidth(), bigH), line.style, 1,
                                        1);
                        }});
    }
    rows.push_back({bigH, {}});
    // Every body row selects the body font, since a page may begin with any of them.
    auto bodyText = [&](const marlString& text, int align) {
        PrintRow row = textRow(r, h, text, align);
        auto draw = row.draw;
        row.draw = [bodyFont, draw](marlDrawable* d, int y) {
            bodyFont(d);
            draw(d, y);
        };
        return row;
    };
    rows.push_back(bodyText(m_customerTexts[1], AlignCentre));
    rows.push_back(bodyText(m_employeeName, AlignCentre));
    rows.push_back(bodyText(marlString(L"Invoice#: ") + m_orderNumber, AlignCentre));
    rows.push_back(bodyText(stampText(), AlignCentre));
    rows.push_back({h, {}});
    rows.push_back(ruleRow(r, h));
    rows.push_back({h, [=](marlDrawable* d, int y) {
                        bodyFont(d);
                        d->drawText(L"ITEM", at(itemCol, y), AlignLeft, 1, 1);
                        d->drawText(L"QTY", at(qtyCol, y), AlignRight, 1, 1);
                        d->drawText(L"AMT", at(amtCol, y), AlignRight, 1, 1);
                    }});
    rows.push_back(ruleRow(r, h));
    for (const CartItem& line : m_lines) {
        if (line.isChild) {
            const marlString name = marlString(L"          > ") + line.name;
            const marlString price = money(line.unitPrice);
            rows.push_back({h, [=](marlDrawable* d, int y) {
                                bodyFont(d);
                                d->drawText(name, at(r, y), AlignLeft, 1, 1);
                                d->drawText(price, at(r, y), AlignRight, 1, 1);
                            }});
            continue;
        }
        // A return's amount carries its sign, so that the rows add up to the totals below.
        marlString amount = money(static_cast<double>(line.quantity) * line.unitPrice);
        if (line.isReturn())
            amount = marlString(L"-") + amount;
        const marlString name = line.name;
        const marlString quantity = marlString::fromInt(line.quantity);
        rows.push_back({h, [=](marlDrawable* d, int y) {
                            bodyFont(d);
                            d->drawText(name, at(itemCol, y), AlignLeft, 1, 1);
                            d->drawText(quantity, at(qtyCol, y), AlignRight, 1, 1);
                            d->drawText(amount, at(amtCol, y), AlignRight, 1, 1);
                        }});
    }
    rows.push_back({h, {}});
    rows.push_back(ruleRow(r, h));
    const marlRect labelBox(r.getX(), 0, qtyCol.getRight() - r.getX() + 1, h);
    auto summary = [&](const marlString& label, const marlString& value) {
        rows.push_back({h, [=](marlDrawable* d, int y) {
                            bodyFont(d);
                            d->drawText(label, at(labelBox, y), AlignRight, 1, 1);
                            d->drawText(value, at(amtCol, y), AlignRight, 1, 1);
                        }});
    };
    const double total = centsTotal();
    summary(L"Subtotal:", money(m_subtotal));
    // A return's tax is negative and must show as well.
    if (std::fabs(m_taxTotal) > 0.01)
        summary(L"Tax:", money(m_taxTotal));
    summary(L"Discount:", money(m_discountTotal));
    if (m_gratuityValue > 0) {
        marlString label = L"Tip Amount";
        label += m_gratuityIsPercent
                     ? marlString(L" (") + marlString::fromInt(static_cast<int>(m_gratuityValue)) + L"%):"
                     : marlString(L":");
        summary(label, money(m_gratuityAmount));
    }
    if (m_surcharge > 0)
        summary(L"Surcharge:", money(m_surcharge));
    summary(L"Total:", money(total));
    const double paid = m_paidAmountText.toDouble(-1);
    summary(L"Payment:", money(paid));
    const double balance = total - paid;
    summary(balance < -0.01 ? marlString(L"Change Amount:") : marlString(L"Balance:"), money(balance));
    rows.push_back({h, {}});
    rows.push_back(ruleRow(r, h));
    for (auto it = m_footerLines.rbegin(); it != m_footerLines.rend(); ++it) {
        if (it->text.isEmpty())
            continue;
        std::vector<marlString> pieces;
        bodyFont(&printer);
        printer.wrapTextLines(it->text, pieces, r.getWidth());
        for (const marlString& piece : pieces)
            rows.push_back(bodyText(piece, it->style));
    }

    if (!printRows(printer, r, h, rows)) {
        m_lastPrintError = printer.getLastError().isEmpty() ? marlString(L"The page cannot be printed.")
                                                            : printer.getLastError();
        printer.abortDocument();
        return 0;
    }
    if (!printer.endDocument())
        return failPrint(printer.getLastError());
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
    marlRect r;
    if (!openPrinter(printer, settings, false, r))
        return 0;
    const marlString fontName = settings.fontName;
    const int fontSize = static_cast<int>(settings.fontSize);
    printer.setFont(fontName, fontSize, 1, 0, 0);
    const int h = printer.getTextHeight(L"Ay");
    const int w = printer.getTextWidth(L"8888");
    auto font = [fontName, fontSize](marlDrawable* d) { d->setFont(fontName, fontSize, 1, 0, 0); };
    auto centred = [&](const marlString& text) {
        PrintRow row = textRow(r, h, text, 4);
        auto draw = row.draw;
        row.draw = [font, draw](marlDrawable* d, int y) {
            font(d);
            d->setForegroundColor(kBlack);
            draw(d, y);
        };
        return row;
    };

    std::vector<PrintRow> rows;
    if (!m_headerLines.empty()) {
        for (const TextLine& line : m_headerLines) {
            PrintRow row = centred(line.text);
            const int style = line.style;
            const marlString text = line.text;
            row.draw = [=](marlDrawable* d, int y) {
                font(d);
                d->setForegroundColor(kBlack);
                d->drawText(text, marlRect(r.getX(), y, r.getWidth(), h), style, 1, 1);
            };
            rows.push_back(row);
        }
    } else {
        rows.push_back(centred(marlString(L"Table: ") + m_tableName));
        rows.push_back(centred(marlString(L"Order Number: ") + m_orderNumber));
        rows.push_back(centred(marlString(L"Customer: ") + m_customerTexts[1]));
    }
    rows.push_back(centred(stampText()));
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
        const marlString name = main.name;
        rows.push_back({h, [=](marlDrawable* d, int y) {
                            font(d);
                            d->setForegroundColor(kBlack);
                            d->drawText(quantity, marlRect(r.getX(), y, w, h), AlignCentre, 1, 1);
                            d->drawText(name, marlRect(nameX, y, nameWidth, h), AlignLeft, 1, 1);
                        }});
        for (const CartItem* child : children) {
            const marlString childName = marlString(L"       > ") + child->name;
            rows.push_back({h, [=](marlDrawable* d, int y) {
                                font(d);
                                d->setForegroundColor(kDarkRed);
                                d->drawText(childName, marlRect(nameX, y, nameWidth, h), AlignLeft, 1, 1);
                            }});
        }
    }

    if (!printRows(printer, r, h, rows)) {
        m_lastPrintError = printer.getLastError().isEmpty() ? marlString(L"The page cannot be printed.")
                                                            : printer.getLastError();
        printer.abortDocument();
        return 0;
    }
    // Recorded only once the spooler has the whole job.
    if (!printer.endDocument())
        return failPrint(printer.getLastError());
    for (CartItem& line : m_lines)
        line.quantityPrintedToKitchen = line.quantity;
    return 1;
}
