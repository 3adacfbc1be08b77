/*
 * Draws labels onto the cells of a sheet grid, either on printer pages or inside the component as
 * a preview. computeGeometry() scales the inch measures to a page, then printLabels() and paint()
 * walk the cells row by row and give drawLabel() one cell for each copy. Printing needs
 * beginPrinting() before printLabels() and endPrinting() after it; m_isPrinting makes the calls do
 * nothing out of turn. Printing uses up the list, while painting leaves it as it was.
 */
#include "marlMailingLabels.h"

#include "marlBarcode.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlPrinterRecord.h"

#include <algorithm>

namespace {

const marlColor kBlack(0, 0, 0);

int t(double v) {
    return static_cast<int>(v);
}

} // namespace

marlMailingLabels::marlMailingLabels() {
    setClassName(marlString(L"marlMailingLabels"));
    setDefaultLayout();
    labelFontName = getDefaultFontName();
}

marlMailingLabels::~marlMailingLabels() {
    m_labels.clear();
    if (m_isPrinting && !m_printer.endDocument())
        m_printer.abortDocument();
}

// All measures are in inches. The three columns share 8.5 - 2 * 0.19 - 2 * 0.12 = 7.88 inches,
// about 2.63 each, and the ten rows share 10 inches.
void marlMailingLabels::setDefaultLayout() {
    sheetWidth = 8.5;
    sheetHeight = 11;
    columnCount = 3;
    rowCount = 10;
    leftMargin = rightMargin = 0.19;
    topMargin = bottomMargin = 0.5;
    columnGap = 0.12;
    rowGap = 0;
    repaint();
}

void marlMailingLabels::addLabel(const marlString& data, int symbology, int copies,
                                 const marlString& caption) {
    MailingLabel label;
    label.isBarcode = 1;
    label.line1 = data;
    label.symbology = symbology;
    // Zero copies means one. A negative count is stored as it is and also gives one label, because
    // printLabels() counts down after drawing and paint() raises the count to at least 1.
    label.copies = copies == 0 ? 1 : copies;
    label.caption = caption;
    m_labels.push_back(label);
    repaint();
}

int marlMailingLabels::beginPrinting() {
    if (m_isPrinting)
        return 1;
    // The title goes in before open(), whose print dialog offers it as a file name. The empty
    // printer name matches no destination, so open() has to ask the user or fail.
    m_printer.setDocumentTitle(L"Mailing Labels");
    if (!m_printer.open(marlString()) || !m_printer.startDocument())
        return 0;
    m_isPrinting = 1;
    return 1;
}

void marlMailingLabels::endPrinting() {
    if (!m_isPrinting)
        return;
    if (!m_printer.endDocument())
        m_printer.abortDocument();
    m_isPrinting = 0;
}

// The two axes scale separately. On an 850 x 1100 page the default layout gives margins of 19 and
// 50, a column gap of 12 and labels of (850 - 38 - 24) / 3 = 262.67 by 100. Both counts are
// divisors and must not be zero.
marlMailingLabels::SheetGeometry marlMailingLabels::computeGeometry(double pageWidth,
                                                                    double pageHeight) const {
    SheetGeometry g;
    g.left = leftMargin * pageWidth / sheetWidth;
    g.right = rightMargin * pageWidth / sheetWidth;
    g.top = topMargin * pageHeight / sheetHeight;
    g.bottom = bottomMargin * pageHeight / sheetHeight;
    g.columnGap = columnGap * pageWidth / sheetWidth;
    g.rowGap = rowGap * pageHeight / sheetHeight;
    g.labelWidth = (pageWidth - g.left - g.right - g.columnGap * (columnCount - 1)) / columnCount;
    g.labelHeight = (pageHeight - g.top - g.bottom - g.rowGap * (rowCount - 1)) / rowCount;
    return g;
}

// Both parts are inset by a tenth of the cell's width at the sides. A caption takes the top third
// and the symbol starts at its bottom edge; without one, the symbol starts a tenth of the height
// down.
void marlMailingLabels::barcodeLayout(const marlRect& cell, bool withCaption, marlRect& captionRect,
                                      marlRect& barcodeRect) {
    const int x = cell.getX(), y = cell.getY(), w = cell.getWidth(), h = cell.getHeight();
    const int bx = x + t(0.1 * w);
    const int bw = t(cell.getRight() - 0.1 * w) - bx + 1;
    if (withCaption) {
        captionRect = marlRect(bx, y, bw, h / 3);
        const int start = captionRect.getBottom();
        barcodeRect = marlRect(bx, start, bw, t(cell.getBottom() - 0.1 * h) - start);
    } else {
        captionRect = marlRect();
        const int start = y + t(0.1 * h);
        barcodeRect = marlRect(bx, start, bw, t(cell.getBottom() - 0.1 * h) - start + 1);
    }
}

void marlMailingLabels::drawLabel(marlDrawable* drawable, const MailingLabel& label, const marlRect& cell,
                                  bool preview) {
    const int x = cell.getX(), y = cell.getY(), w = cell.getWidth(), h = cell.getHeight();
    // An image wins over a barcode when both flags are set, and text is what remains. line1 serves
    // all three: the image, the symbol's data or the first text line.
    if (label.isImage) {
        const int left = x + t(0.1 * w);
        const int top = y + t(0.1 * h);
        const int width = t(cell.getRight() - 0.1 * w) - left + 1;
        const int height = t(cell.getBottom() - 0.1 * h) - top + 1;
        if (width > 0 && height > 0) {
            marlRect placed;
            drawable->drawImage(label.line1, marlRect(left, top, width, height), 0, placed, 4);
        }
        return;
    }
    if (label.isBarcode) {
        marlRect captionRect;
        marlRect barcodeRect;
        barcodeLayout(cell, !label.caption.isEmpty(), captionRect, barcodeRect);
        if (!label.caption.isEmpty())
            drawable->drawText(label.caption, captionRect, AlignCentre, 0, 1);
        if (barcodeRect.getWidth() > 0 && barcodeRect.getHeight() > 0) {
            marlBarcode barcode;
            barcode.draw(drawable, label.line1, label.symbology, barcodeRect);
        }
        if (preview)
            drawable->drawRoundedGroupFrame(barcodeRect, kBlack, marlString(), 4);
        return;
    }
    const marlRect textRect = preview ? marlRect(x + 1, y + 1, w - 2, h - 2) : cell;
    const int lines = label.line4.isEmpty() ? 3 : 4;
    const int L = drawable->getTextHeight(marlString(L"Ag"));
    // The block is centred only when it fits; otherwise it starts at the top of the text area.
    // With h = 100, L = 14 and three lines it starts (100 - 42) / 2 = 29 below y.
    const int blockTop = textRect.getHeight() > lines * L ? y + (h - lines * L) / 2 : textRect.getY();
    marlColor textColor = kBlack;
    if (preview) {
        marlColor fill;
        getEffectiveColors(fill, textColor);
    }
    drawable->setForegroundColor(textColor);
    marlRect lineRect(textRect.getX(), blockTop, textRect.getWidth(), L + 1);
    const marlString* texts[4] = {&label.line1, &label.line2, &label.line3, &label.line4};
    for (int i = 0; i < lines; ++i) {
        drawable->drawText(*texts[i], lineRect, AlignCentre, 0, 1);
        lineRect.setY(lineRect.getBottom() - 1);
    }
    if (preview)
        drawable->drawBorder(cell);
}

void marlMailingLabels::selectLabelFont(marlDrawable* drawable) {
    if (!labelFontName.isEmpty())
        drawable->setFont(labelFontName, labelFontSize, labelFontFlags[0], labelFontFlags[1],
                          labelFontFlags[2]);
}

void marlMailingLabels::printLabels() {
    if (!m_isPrinting)
        return;
    marlPrinterRecord settings;
    loadReportPrinterSettings(settings);
    marlRect page;
    m_printer.getPageRect(page);
    // Our pages are drawn from the corner of the paper: the device has no unprintable offset.
    // The report margins are not an offset, and shifting by them would clip the first column.
    const double ox = 0;
    const double oy = 0;
    const SheetGeometry g = computeGeometry(page.getWidth(), page.getHeight());
    selectLabelFont(&m_printer);
    while (!m_labels.empty()) {
        if (!m_printer.startPage())
            return;
        double rt = g.top - oy;
        for (int row = 0; row < rowCount && !m_labels.empty(); ++row) {
            // Positions add up as doubles and are cut to whole pixels only for drawing, so
            // rounding does not build up: on an 850-pixel page the columns begin at 19, 293 and
            // 568.
            double cl = g.left - ox;
            for (int column = 0; column < columnCount && !m_labels.empty(); ++column) {
                drawLabel(&m_printer, m_labels.front(),
                          marlRect(t(cl), t(rt), t(g.labelWidth), t(g.labelHeight)), false);
                // The count lives in the label itself: three copies fill three successive cells,
                // running on over row and page ends, before the label is removed.
                if (--m_labels.front().copies <= 0)
                    m_labels.erase(m_labels.begin());
                cl += g.labelWidth + g.columnGap;
            }
            rt += g.labelHeight + g.rowGap;
        }
        if (!m_printer.endPage())
            return;
    }
}

void marlMailingLabels::paint(marlDrawable* drawable, const marlRect& content) {
    if (!drawable || !isPaintEnabled())
        return;
    drawable->fillFaceRect(content);
    if (!isVisible() || content.getWidth() == 0 || content.getHeight() == 0)
        return;
    marlColor background;
    marlColor foreground;
    getEffectiveColors(background, foreground);
    drawable->fillRectWithColor(content, background);
    const marlRect inner(content.getX() + 6, content.getY() + 6, content.getWidth() - 12,
                         content.getHeight() - 12);
    drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    drawable->setForegroundColor(foreground);
    selectLabelFont(drawable);

    // The height is fixed at 1100 instead of following the component, so default rows stay 100
    // pixels high while the widths adapt.
    const SheetGeometry across = computeGeometry(inner.getWidth(), 1100);
    double rt = inner.getY() + across.top;
    size_t labelIndex = 0;
    int copiesLeft = m_labels.empty() ? 0 : std::max(1, m_labels[0].copies);
    for (int row = 0; row < rowCount && labelIndex < m_labels.size(); ++row) {
        double cl = inner.getX() + across.left;
        const marlRect firstCell(t(cl), t(rt), t(across.labelWidth), t(across.labelHeight));
        for (int column = 0; column < columnCount && labelIndex < m_labels.size(); ++column) {
            drawLabel(drawable, m_labels[labelIndex],
                      marlRect(t(cl), t(rt), t(across.labelWidth), t(across.labelHeight)), true);
            if (--copiesLeft <= 0 && ++labelIndex < m_labels.size())
                copiesLeft = std::max(1, m_labels[labelIndex].copies);
            cl += across.labelWidth + across.columnGap;
        }
        rt += across.labelHeight + across.rowGap;
        // Tested after the row is drawn, so a row that crosses the bottom edge still shows in
        // part.
        if (firstCell.getBottom() > inner.getBottom())
            break;
    }
    drawable->drawBorder(content);
}

void marlMailingLabels::mousePressed(MouseEvent&) {
    focusComponent(this);
}

void marlMailingLabels::mouseDoubleClicked(MouseEvent& event) {
    mousePressed(event);
}

int marlMailingLabels::isScrollable() {
    return 1;
}
