// The cart on the sale screen: painting, the mouse, the keys and the wheel.
#include "marlCutTextHint.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlRestaurantSalesReceipt.h"
#include "marlSharedOverrides.h"
#include "marlTheme.h"
#include "marlWindow.h"

#include <algorithm>

namespace {

const marlColor kGrey(128, 128, 128);
const marlColor kBlack(0, 0, 0);
const marlColor kWhite(255, 255, 255);
const marlColor kOutline(92, 92, 92);
// The least room between two texts on one line.
constexpr int kTextGap = 6;

// A box of the given width whose last column is the first column of its right neighbour.
marlRect boxLeftOf(int neighbourX, int width, int y, int height) {
    // With the neighbour starting at 300 and a width of 20 the box runs from 281 to 300, so
    // adjoining cells share one column of pixels and their outlines do not double up. A width of 0
    // gives an empty box at 301.
    return marlRect(neighbourX - width + 1, y, width, height);
}

// The columns that paint sets out carry only an x and a width, their y and height being 0; this
// gives one of them its place on a particular line.
marlRect atRow(const marlRect& column, int y, int height) {
    return marlRect(column.getX(), y, column.getWidth(), height);
}

void drawButtonCell(marlDrawable* d, const marlRect& rect, const wchar_t* caption) {
    d->drawWrappedText(rect, caption, 1, 0, 0, 1, L"", 0, kWhite, kBlack, 0);
}

} // namespace

// Besides drawing, this leaves behind what the input handlers work from: the cell rects of the
// visible lines, the scroll button rects, m_pageSize, m_lastVisible and m_elided. The space is
// shared out from both ends: header band, header lines and column headings from the top, footer
// and totals from the bottom, and the list gets what remains between listTop and e. The order of
// the blocks therefore matters, since each one takes its limit from those before it.
void marlRestaurantSalesReceipt::paint(marlDrawable* d, const marlRect& c) {
    // Stands ahead of both early returns, so it runs even for a call without a drawable or while
    // the cart is hidden.
    ensureTotals();
    if (!d)
        return;
    d->fillFaceRect(c);
    if (!isVisible())
        return;
    m_pageSize = 0;
    marlColor fill, ink;
    getFillColor(fill);
    getTextColor(ink);
    d->fillRectWithColor(c, fill);
    d->setBackgroundColor(fill);
    d->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    const int h = d->getTextHeight(L"Ay");
    const int cx = c.getX(), cy = c.getY(), cw = c.getWidth();

    // Header band. "CART ITEMS" stands between the order's number and status, or on a line of its
    // own above them where the cart is too narrow for the three; the status goes under the number
    // where the two do not fit side by side; the customer's name gives way to the order type.
    const marlString number = marlString(L"  ORDER NUMBER: ") + m_orderNumber;
    const marlString status =
        m_orderStatus.isEmpty() ? marlString() : marlString(L"ORDER STATUS:  ") + m_orderStatus + L" ";
    const marlString title(L"CART ITEMS");
    const int numberWidth = d->getTextWidth(number);
    const int statusWidth = status.isEmpty() ? 0 : d->getTextWidth(status);
    const int titleWidth = d->getTextWidth(title);
    const int titleLeft = cx + (cw - titleWidth) / 2;
    // The title is centred on the whole cart, so each side is checked on its own. In a cart 400
    // wide with a title of 80 the title starts at 160, and the number and the status may each take
    // up to 154 pixels.
    const bool titleBetween = cx + numberWidth + kTextGap <= titleLeft &&
                              titleLeft + titleWidth + kTextGap <= cx + cw - statusWidth;
    const bool statusBeside = numberWidth + kTextGap + statusWidth <= cw;
    // Must agree with the number of times nextLine is called below, or the customer's line would
    // leave the band. With everything side by side it is 1 + 0 + 1 = 2 lines, and the band is
    // three line heights tall.
    const int lines = (titleBetween ? 1 : 2) + (statusBeside ? 0 : 1) + 1;
    // The lines from 5 pixels down, and the height of a line under the last.
    const marlRect band(cx, cy, cw, (lines + 1) * h);
    d->fillHeaderRect(band);
    marlColor headerInk;
    d->setForegroundColor(getThemeHeaderTextColor(headerInk));
    int lineTop = cy + 5;
    // Hands out the current line and moves on to the next, so a line that several texts share has
    // to be kept in a variable, as numberLine is.
    auto nextLine = [&]() {
        const marlRect line(cx, lineTop, cw, h);
        lineTop += h;
        return line;
    };
    if (!titleBetween)
        d->drawText(title, nextLine(), AlignCentre, 1, 1);
    const marlRect numberLine = nextLine();
    d->drawText(number, numberLine, AlignLeft, 1, 1);
    if (titleBetween)
        d->drawText(title, numberLine, AlignCentre, 1, 1);
    // When the number alone is too wide, statusBeside is false even without a status. The line was
    // counted in the band all the same, so the other branch uses it up.
    if (!status.isEmpty())
        d->drawText(status, statusBeside ? numberLine : nextLine(), AlignRight, 1, 1);
    else if (!statusBeside)
        nextLine();
    const marlRect customerLine = nextLine();
    const marlString type = m_orderType.isEmpty() ? marlString() : m_orderType + L" ";
    if (!type.isEmpty())
        d->drawText(type, customerLine, AlignRight, 1, 1);
    const int typeWidth = type.isEmpty() ? 0 : d->getTextWidth(type) + kTextGap;
    // Each entry pairs the place of a cut text with its full wording, which mouseMoved offers as a
    // hint. The list is rebuilt at each painting because the places move with scrolling and
    // resizing.
    m_elided.clear();
    bool cut = false;
    d->drawText(
        d->elideToWidth(marlString(L"  CUSTOMER: ") + m_customerTexts[1], cw - typeWidth - 1, AlignLeft, cut),
        customerLine, AlignLeft, 1, 1);
    if (cut)
        m_elided.emplace_back(customerLine, m_customerTexts[1]);
    d->drawLineWithColor(cx, band.getBottom(), cx + cw, band.getBottom(), kGrey);

    // Body and its columns, from the right.
    const int bTop = band.getBottom() + 1, bBottom = c.getBottom() - 3;
    const marlRect body(cx, bTop, cw, bBottom - bTop + 1);
    const int bRight = body.getRight();
    d->setForegroundColor(ink);
    // The button cells shrink with a narrow cart: a body 90 wide gives cells of 15, and from 120
    // upwards they stay at 20.
    const int btn = std::min(body.getWidth() / 6, 20);
    // The amount column holds the widest line amount the cart takes (a return of 9999999.99) with
    // its 5-pixel margin, so the line's boxes never cover the start of its figure.
    const int amountWidth = std::max(50, d->getTextWidth(L"-9999999.99") + 5 + 6);
    const marlRect amountCol(bRight - amountWidth + 1, 0, amountWidth, 0);
    const marlRect deleteCol = boxLeftOf(amountCol.getX(), btn, 0, 0);
    const marlRect plusCol = boxLeftOf(deleteCol.getX(), btn, 0, 0);
    const marlRect quantityCol = boxLeftOf(plusCol.getX(), d->getTextWidth(L"8888"), 0, 0);
    const marlRect minusCol = boxLeftOf(quantityCol.getX(), btn, 0, 0);
    // Without seats the box has no width and starts one pixel right of the minus column's edge, so
    // the name column, which ends just before it, reaches exactly to the minus column.
    const marlRect seatCol = boxLeftOf(minusCol.getX(), m_showSeatOrCheckNo ? btn : 0, 0, 0);
    const marlRect nameCol(cx, 0, seatCol.getX() - cx, 0);

    // Header lines.
    int y = bTop;
    for (TextLine& text : m_headerLines) {
        const marlRect rect(cx, y, cw, h);
        if (rect.getBottom() > bBottom)
            break;
        text.rect = rect;
        d->drawText(text.text, rect, text.style, 1, 1);
        y += h;
    }
    if (!m_headerLines.empty()) {
        d->drawLineWithColor(cx, y + h / 2, cx + cw, y + h / 2, kGrey);
        y += h;
    }

    // Column headings. "CHK" is wider than its column: the price heading ends where it begins, not
    // over it; where "PRODUCT" and "PRICE/UNIT" do not fit side by side, the product's heading
    // stands on a line above the others.
    const marlString product(L" PRODUCT");
    const marlString price(L"PRICE/UNIT ");
    int priceRight = nameCol.getRight();
    if (m_showSeatOrCheckNo)
        priceRight = std::min(priceRight, seatCol.getRight() - d->getTextWidth(L"CHK"));
    // priceRight is the last pixel of the price heading, hence the + 1 to get its left edge. With
    // cx at 0, a product heading of 70 and a price heading of 90, priceRight must be at least 165.
    const bool headsSideBySide =
        cx + d->getTextWidth(product) + kTextGap <= priceRight + 1 - d->getTextWidth(price);
    const marlRect heading(cx, y, cw - 1, headsSideBySide ? h + h / 2 : 2 * h + h / 2);
    const int othersTop = headsSideBySide ? y : y + h;
    // Comes to one and a half line heights in both layouts: with h at 16 the heading is 24 or 40
    // tall, and in the taller one the others start 16 further down.
    const int othersHeight = heading.getBottom() + 1 - othersTop;
    d->drawHeaderCell(heading);
    d->setForegroundColor(kBlack);
    d->drawText(product, headsSideBySide ? heading : marlRect(cx, y + h / 4, cw - 1, h), AlignLeft, 1, 1);
    if (m_showSeatOrCheckNo)
        d->drawText(L"CHK", marlRect(cx, othersTop, seatCol.getRight() - cx + 1, othersHeight), AlignRight, 1,
                    1);
    d->drawText(price, marlRect(nameCol.getX(), othersTop, priceRight - nameCol.getX() + 1, othersHeight), 2,
                1, 1);
    d->drawText(L"QTY",
                marlRect(minusCol.getX(), othersTop, plusCol.getRight() - minusCol.getX() + 1, othersHeight),
                4, 1, 1);
    d->drawLineWithColor(cx, heading.getBottom(), cx + cw, heading.getBottom(), kGrey);
    const int listTop = heading.getBottom() + 4;
    d->setForegroundColor(ink);

    // Footer lines, bottom-up.
    int footerTop = bBottom;
    bool anyFooter = false;
    int nextBottom = bBottom;
    // Runs from the last line to the first, so that the last one stands lowest and the first ones
    // are left out when room is short. Each line ends on the top pixel row of the one below: with
    // h at 16 and bBottom at 500 they cover 485 to 500, then 470 to 485.
    for (auto it = m_footerLines.rbegin(); it != m_footerLines.rend(); ++it) {
        const marlRect rect(cx, nextBottom - h + 1, cw, h);
        if (rect.getY() < listTop)
            break;
        it->rect = rect;
        d->drawText(it->text, rect, it->style, 1, 1);
        footerTop = rect.getY();
        anyFooter = true;
        nextBottom = rect.getY();
    }
    const int f = anyFooter ? footerTop : bBottom;

    // Totals, bottom-up.
    const double total = centsTotal();
    struct Row {
        marlString label;
        double value;
    };
    // Listed from the bottom up, the total first. When the cart is too low for all rows, the
    // subtotal is the first to be dropped and the total the last.
    std::vector<Row> rows;
    rows.push_back({L"TOTAL:", total});
    if (m_gratuityValue > 0) {
        marlString label = L"TIP AMOUNT";
        label += m_gratuityIsPercent
                     ? marlString(L" (") + marlString::fromInt(static_cast<int>(m_gratuityValue)) + L"%):"
                     : marlString(L":");
        rows.push_back({label, m_gratuityAmount});
    }
    if (m_surcharge > 0)
        rows.push_back({L"SURCHARGE:", m_surcharge});
    rows.push_back({L"TAX:", m_taxTotal});
    rows.push_back({L"DISCOUNT:", m_discountTotal});
    rows.push_back({L"SUBTOTAL:", m_subtotal});
    const int w0 = d->getTextWidth(L"0000000000000.00");
    int rowBottom = f;
    int lastTop = f;
    bool allFitted = true;
    for (const Row& row : rows) {
        const int top = rowBottom - h + 1;
        if (top < listTop) {
            allFitted = false;
            break;
        }
        const marlRect label(cx, top, cw - w0, h);
        d->drawText(row.label, label, AlignRight, 1, 1);
        const int valueX = label.getRight();
        // Ends 5 pixels short of the body's right edge, as the line amounts do, so the figures
        // stand under one another.
        d->drawText(money(row.value), marlRect(valueX, top, (bRight - 5) - valueX + 1, h), AlignRight, 1, 1);
        lastTop = top;
        rowBottom = top;
    }
    int e = lastTop;
    const int aboveTop = rowBottom - h + 1;
    // The rule takes a full line height above the totals, and e moves up with it. If a row was
    // dropped there is no room for it, and the list ends at the top of the last row drawn.
    if (allFitted && aboveTop >= listTop) {
        d->drawLineWithColor(cx, aboveTop + h / 2, cx + cw, aboveTop + h / 2, kGrey);
        e = aboveTop;
    }

    // The list.
    const int pad = std::min((e - listTop) / 2, 20);
    // With 340 pixels between listTop and e, a pad of 20 and lines of 16, a page is 20 lines. It
    // is at least 1, so that paging and scrolling still move in a very low cart.
    m_pageSize = std::max(1, (e - pad - listTop) / std::max(h, 1));
    const int count = static_cast<int>(m_lines.size());
    // An empty cart gives -1, which keeps the loop below from running and the scroll buttons from
    // showing.
    m_lastVisible = std::min(m_firstVisible + m_pageSize - 1, count - 1);
    marlColor accent, accentInk;
    getThemeAccentColor(accent);
    getThemeAccentTextColor(accentInk);
    y = listTop;
    for (int i = m_firstVisible; i <= m_lastVisible && i >= 0; ++i, y += h) {
        CartItem& line = m_lines[static_cast<size_t>(i)];
        line.rowRect = marlRect(cx, y, cw, h);
        line.seatRect = atRow(seatCol, y, h);
        line.minusRect = atRow(minusCol, y, h);
        line.plusRect = atRow(plusCol, y, h);
        line.quantityRect = atRow(quantityCol, y, h);
        line.deleteRect = atRow(deleteCol, y, h);
        const bool hasSerial = !line.serialNumber.isEmpty();
        if (hasSerial) {
            // A line with a serial number has no quantity buttons. The empty rects make
            // mousePressed pass over them, since it counts a rect without width as absent.
            line.minusRect = marlRect();
            line.plusRect = marlRect();
        }
        const bool selected = i == m_selected;
        d->fillRectWithColor(line.rowRect, selected ? accent : fill);
        d->setForegroundColor(selected ? accentInk : ink);
        const marlRect name = atRow(nameCol, y, h);
        // The price at the right of the name's column; the name gives way to it.
        auto drawNameAndPrice = [&](const marlString& caption, const marlRect& box) {
            const marlString price = money(line.unitPrice) + L" ";
            d->drawText(price, box, AlignRight, 1, 1);
            bool cut = false;
            const int room = box.getWidth() - d->getTextWidth(price) - kTextGap - 1;
            d->drawText(d->elideToWidth(caption, room, AlignLeft, cut), box, AlignLeft, 1, 1);
            // The hint shows the bare name, even when what was cut is the longer caption with
            // serial number and type.
            if (cut)
                m_elided.emplace_back(marlRect(box.getX(), box.getY(), room, box.getHeight()), line.name);
        };
        // A child line has its price in the name column and neither quantity, seat nor amount of
        // its own; only its delete cell can be clicked.
        if (line.isChild) {
            const marlRect shifted(name.getX() + 30, y, name.getWidth() - 30, h);
            drawNameAndPrice(marlString(L"> ") + line.name, shifted);
            if (isEnabled())
                drawButtonCell(d, line.deleteRect, L"X");
            continue;
        }
        marlString caption = marlString(L" ") + line.name;
        if (hasSerial)
            caption += marlString(L" (SN: ") + line.serialNumber + L")";
        caption += marlString(L" (") + line.itemType + L") ";
        drawNameAndPrice(caption, name);
        if (m_showSeatOrCheckNo) {
            marlColor none;
            d->drawWrappedText(line.seatRect, line.seatOrCheckNo, 1, 0, 0, 1, L"", 0, none, none, 0);
        }
        const bool quantityButtons = isEnabled() && line.quantityEditable && !hasSerial;
        if (quantityButtons)
            drawButtonCell(d, line.minusRect, L"-");
        d->fillRectWithColor(line.quantityRect, kWhite);
        d->setForegroundColor(kBlack);
        d->drawText(marlString::fromInt(line.quantity), line.quantityRect, AlignCentre, 1, 1);
        d->drawRectWithColor(line.quantityRect, kOutline);
        if (quantityButtons)
            drawButtonCell(d, line.plusRect, L"+");
        if (isEnabled())
            drawButtonCell(d, line.deleteRect, L"X");
        // The quantity box was written in black on white whatever the selection, so the line's own
        // ink has to be set again before the amount.
        d->setForegroundColor(selected ? accentInk : ink);
        marlString amount = money(static_cast<double>(line.quantity) * line.unitPrice);
        if (line.isReturn())
            amount = marlString(L"-") + amount;
        d->drawText(amount, marlRect(amountCol.getX(), y, amountCol.getWidth() - 5, h), AlignRight, 1, 1);
    }

    // Scroll buttons.
    m_scrollUpRect = marlRect();
    m_scrollDownRect = marlRect();
    if (m_firstVisible > 0 || m_lastVisible < count - 1) {
        const int bw = std::min(body.getWidth() / 2, 24);
        m_scrollDownRect = marlRect(bRight - bw + 1, e - pad, bw, pad);
        m_scrollUpRect = marlRect(m_scrollDownRect.getX() - bw, e - pad, bw, pad);
        d->drawUpButton(m_scrollUpRect, m_firstVisible > 0, 0);
        d->drawDownButton(m_scrollDownRect, m_lastVisible < count - 1, 0);
    }
    d->drawBorder(c);
}

void marlRestaurantSalesReceipt::fireChanged() {
    ChangeEvent event;
    event.setCode(getId());
    event.setSourceId(getId());
    fireDataChangeEvent(event);
}

// Works on the rects left by the last painting. The scroll buttons come first and act even on a
// disabled cart; a press on a line then selects it, and only an enabled cart goes on to the cells.
void marlRestaurantSalesReceipt::mousePressed(MouseEvent& event) {
    focusComponent(this);
    const int x = event.getX(), y = event.getY();
    KeyEvent key;
    if (m_scrollUpRect.getWidth() > 0 && m_scrollUpRect.contains(x, y)) {
        // The buttons act as the arrow keys do: they move the selection by one line, and the view
        // follows only when the selection leaves it. The handlers do not read the key event, so an
        // empty one will do.
        keyArrowUp(key);
        return;
    }
    if (m_scrollDownRect.getWidth() > 0 && m_scrollDownRect.contains(x, y)) {
        keyArrowDown(key);
        return;
    }
    int hit = -1;
    for (int i = std::max(m_firstVisible, 0); i <= m_lastVisible && hit < 0; ++i)
        if (i < static_cast<int>(m_lines.size()) && m_lines[static_cast<size_t>(i)].rowRect.contains(x, y))
            hit = i;
    if (hit < 0) {
        repaint();
        return;
    }
    // Has to be set before the cells are looked at, because the increment and decrement calls
    // below take no line and act on the selected one.
    m_selected = hit;
    repaint();
    if (isEnabled()) {
        // Copies: the question below runs a loop in which the line may go.
        const CartItem line = m_lines[static_cast<size_t>(hit)];
        auto inside = [x, y](const marlRect& r) { return r.getWidth() > 0 && r.contains(x, y); };
        if (m_showSeatOrCheckNo && !line.isChild && inside(line.seatRect)) {
            const long seat = line.seatOrCheckNo.toLong();
            // Steps through 1 to 9 and round again: 4 becomes 5, 9 becomes 1. It is written to the
            // cart's own line, as the local one is a copy.
            m_lines[static_cast<size_t>(hit)].seatOrCheckNo = marlString::fromLong(seat < 9 ? seat + 1 : 1);
        } else if (!line.isChild && inside(line.minusRect)) {
            if (line.quantityEditable) {
                decrementSelectedItemQuantity();
                fireChanged();
            }
        } else if (!line.isChild && inside(line.plusRect)) {
            if (line.quantityEditable) {
                incrementSelectedItemQuantity();
                fireChanged();
            }
        } else if (inside(line.deleteRect)) {
            const marlString question =
                marlString(L"Are you sure you want to delete the item \"") + line.name + L"\"?";
            if (askQuestion(question, L"Confirm Deletion", QuestionYesNo) == AnswerYes) {
                // The index from before the question may no longer fit, so the line is looked up
                // again by its id; if it has gone meanwhile, nothing is removed.
                for (int i = 0; i < static_cast<int>(m_lines.size()); ++i) {
                    if (m_lines[static_cast<size_t>(i)].lineId == line.lineId) {
                        removeItemAt(i);
                        break;
                    }
                }
                fireChanged();
            }
        } else if (event.getClickCount() >= 2) {
            MouseEvent toOwner;
            toOwner.setCode(getId());
            toOwner.setSourceId(getId());
            toOwner.setClickCount(2);
            fireMouseEvent(toOwner);
        }
    }
    repaint();
}

void marlRestaurantSalesReceipt::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}

void marlRestaurantSalesReceipt::scrollDownTo(int line) {
    m_lastVisible = line;
    m_firstVisible = std::max(0, line - m_pageSize + 1);
}

void marlRestaurantSalesReceipt::keyArrowUp(KeyEvent&) {
    if (m_selected > 0) {
        --m_selected;
        // Only the top is moved here; paint works out m_lastVisible from it.
        if (m_selected < m_firstVisible)
            m_firstVisible = m_selected;
    }
    repaint();
}

void marlRestaurantSalesReceipt::keyArrowDown(KeyEvent&) {
    const int count = static_cast<int>(m_lines.size());
    if (m_selected < count - 1) {
        ++m_selected;
        if (m_selected > m_lastVisible)
            scrollDownTo(m_selected);
    }
    repaint();
}

void marlRestaurantSalesReceipt::keyPageUp(KeyEvent&) {
    if (m_selected > 0) {
        m_selected = std::max(0, m_selected - m_pageSize);
        if (m_selected < m_firstVisible)
            m_firstVisible = m_selected;
    }
    repaint();
}

void marlRestaurantSalesReceipt::keyPageDown(KeyEvent&) {
    const int count = static_cast<int>(m_lines.size());
    if (m_selected < count - 1) {
        m_selected = std::min(count - 1, m_selected + m_pageSize);
        scrollDownTo(m_selected);
    }
    repaint();
}

void marlRestaurantSalesReceipt::keyHome(KeyEvent&) {
    if (m_selected > 0) {
        m_selected = 0;
        m_firstVisible = 0;
    }
    repaint();
}

void marlRestaurantSalesReceipt::keyEnd(KeyEvent&) {
    const int count = static_cast<int>(m_lines.size());
    if (m_selected < count - 1) {
        m_selected = count - 1;
        scrollDownTo(m_selected);
    }
    repaint();
}

void marlRestaurantSalesReceipt::mouseMoved(MouseEvent& event) {
    // The first function returns a reference into m_elided and the second a copy of the text; both
    // take an index below the size passed alongside.
    followPointerOverCutTexts(
        getOwnerWindow(), event.getX(), event.getY(), m_elided.size(), m_hinted,
        [this](size_t i) -> const marlRect& { return m_elided[i].first; },
        [this](size_t i) { return m_elided[i].second; });
}

void marlRestaurantSalesReceipt::mouseWheel(MouseEvent& event) {
    const int total = m_wheelRemainder + event.getWheelDelta();
    const int steps = total / 120;
    // Keeps what is left short of a full step, so small movements add up: three deltas of 50 give
    // one step and leave 30. Division rounds towards zero, so -150 gives -1 step and leaves -30,
    // and both directions behave alike.
    m_wheelRemainder = total - 120 * steps;
    if (steps == 0)
        return;
    const int count = static_cast<int>(m_lines.size());
    if (steps < 0) {
        // The wheel moves the selection, not just the view. steps is negative here, so subtracting
        // it goes down the list, stopping at the last line.
        m_selected = std::min(count - 1, m_selected - steps);
        if (m_selected > m_lastVisible)
            scrollDownTo(m_selected);
    } else {
        m_selected = std::max(0, m_selected - steps);
        if (m_selected < m_firstVisible)
            m_firstVisible = m_selected;
    }
    repaint();
}
