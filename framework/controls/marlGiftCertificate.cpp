#include "marlGiftCertificate.h"

#include "marlDates.h"
#include "marlDrawable.h"
#include "marlPrinterHook.h"
#include "marlPrinterRecord.h"
#include "marlTheme.h"

namespace {

const marlColor kNavy(0, 64, 96);
const marlColor kGreen(145, 188, 14);
const marlColor kOrange(237, 125, 49);
const marlColor kWhite(255, 255, 255);
const marlColor kYellow(255, 255, 0);
const marlColor kGrey(128, 128, 128);

IPrintDeviceHook*& printDeviceHook() {
    static IPrintDeviceHook* hook = nullptr;
    return hook;
}

void drawLine(marlDrawable* drawable, const marlString& text, const marlRect& rect, const marlColor& color,
              int align) {
    drawable->setForegroundColor(color);
    drawable->drawText(text, rect, align, 1, 1);
}

} // namespace

void setPrintDeviceHook(IPrintDeviceHook* hook) {
    printDeviceHook() = hook;
}

IPrintDeviceHook* getPrintDeviceHook() {
    return printDeviceHook();
}

marlGiftCertificate::marlGiftCertificate() {
    setClassName(L"marlGiftCertificate");
}

marlGiftCertificate::~marlGiftCertificate() = default;

void marlGiftCertificate::setFields(const marlString& logoPath, const marlString& businessName,
                                    const marlString& certificateNumber, const marlString& issuedTo,
                                    const marlString& purchasedBy, const marlString& issuedBy,
                                    const marlString& expirationDate, const marlString& issueDate,
                                    const marlString& value) {
    m_logoPath = logoPath;
    m_businessName = businessName;
    m_certificateNumber = certificateNumber;
    m_issuedTo = issuedTo;
    m_purchasedBy = purchasedBy;
    m_issuedBy = issuedBy;
    m_expirationDate = expirationDate;
    m_issueDate = issueDate;
    m_value = value;
    repaint();
}

marlString marlGiftCertificate::getAmountText() const {
    return marlString(L"$") + marlString::fromDouble(m_value.toDouble(-1), 2);
}

void marlGiftCertificate::drawCertificate(marlDrawable* drawable, const marlRect& area) {
    if (!drawable)
        return;
    const int x = area.getX();
    const int y = area.getY();
    const int w = area.getWidth();
    const int h = area.getHeight();
    const marlString face = getDefaultFontName();
    drawable->setFont(face, 16, 1, 0, 0);
    const int th16 = drawable->getTextHeight(marlString(L"AAA"));
    drawable->setFont(face, 10, 1, 0, 0);
    const int th10 = drawable->getTextHeight(marlString(L"AAA"));

    // 1. Panels.
    const int hw = w / 2;
    const int h8 = h * 80 / 100;
    const marlRect left(x, y, hw, h8);
    const int rightX = left.getRight() + 1;
    const marlRect right(rightX, y, area.getRight() - rightX, h8);
    const marlRect band(x, left.getBottom(), w, area.getBottom() - left.getBottom());
    drawable->fillRectWithColor(left, kNavy);
    drawable->fillRectWithColor(right, kWhite);
    drawable->fillRectWithColor(band, kGreen);

    // 2. Logo square.
    const int a = hw / 20;
    const int b = h8 / 20;
    drawable->setFont(face, 16, 1, 0, 0);
    const marlRect logo(x + a, y + b, th16, th16);
    marlRect placed;
    if (!m_logoPath.isEmpty())
        drawable->drawImage(m_logoPath, logo, 0, placed, 4);
    drawable->drawRectWithColor(logo, kGrey);

    // 3. Business name; 4. amount.
    const int nameX = logo.getRight() + a;
    const marlRect name(nameX, logo.getY(), left.getRight() - 2 * a - nameX, th16);
    drawLine(drawable, m_businessName, name, kWhite, 0);
    const marlString amount = getAmountText();
    const marlRect amountRow(name.getX(), name.getBottom() + 10, name.getWidth(), th16);
    drawLine(drawable, amount, amountRow, kGreen, 0);

    // 5. Wording.
    drawable->setFont(face, 10, 1, 0, 0);
    const marlRect wording(x + a, amountRow.getBottom(), hw - 2 * a, 3 * th10);
    drawable->setForegroundColor(kYellow);
    drawable->drawMultilineText(marlString(L"This certificate entitles the bearer to ") + amount +
                                    L" in complementary services and purchases.",
                                wording, 0);

    // 6. Title.
    const int c = right.getWidth() / 20;
    const int d = right.getHeight() / 20;
    drawable->setFont(face, 16, 1, 0, 0);
    marlRect title(right.getX() + 2 * c, right.getY() + 2 * d, right.getWidth() - 4 * c, th16);
    drawLine(drawable, marlString(L"Gift "), title, kOrange, 0);
    const int titleBottom = title.getBottom();
    const int certificateX = title.getX() + drawable->getTextWidth(marlString(L"Gift "));
    title = marlRect(certificateX, title.getY(), right.getRight() - certificateX, th16);
    drawLine(drawable, marlString(L"Certificate"), title, kNavy, 0);

    // 7. Field rows.
    drawable->setFont(face, 10, 1, 0, 0);
    struct Row {
        marlString text;
        marlColor color;
        bool underlined;
    };
    const Row rows[] = {
        {marlString(L"PURCHASED FOR: ") + m_issuedTo, kOrange, true},
        {marlString(L"PURCHASED  BY: ") + m_purchasedBy, kOrange, true},
        {marlString(L"CERTIFICATE No.: ") + m_certificateNumber, kNavy, false},
        {marlString(L"EXPIRATION DATE: ") + formatDateForDisplay(m_expirationDate), kNavy, true},
        {marlString(L"ISSUED BY: ") + m_issuedBy, kNavy, true},
    };
    int rowY = titleBottom + d;
    for (const Row& row : rows) {
        const marlRect rect(right.getX() + 3 * c, rowY, right.getWidth() - 5 * c, th10);
        drawLine(drawable, row.text, rect, row.color, 0);
        if (row.underlined)
            drawable->drawLineWithColor(rect.getX(), rect.getBottom(), rect.getRight() + 1, rect.getBottom(),
                                        kGrey);
        rowY = rect.getBottom() + 10;
    }

    // 8. Signature line.
    drawLine(drawable,
             marlString(L"Approved By ___________________________  Signature: ____________________"), band,
             marlColor(0, 0, 0), 4);
}

void marlGiftCertificate::paint(marlDrawable* drawable, const marlRect& rect) {
    if (!drawable)
        return;
    drawable->fillFaceRect(rect);
    if (!isVisible())
        return;
    marlColor fill;
    getFillColor(fill);
    drawable->fillRectWithColor(rect, fill);
    const marlRect copy = rect;
    drawCertificate(drawable, copy);
    drawable->drawBorder(rect);
}

void marlGiftCertificate::print() {
    IPrintDeviceHook* hook = printDeviceHook();
    if (!hook)
        return;
    marlPrinterRecord settings;
    loadReportPrinterSettings(settings);
    std::unique_ptr<IPrintDevice> printer = hook->createPrinter();
    if (printer)
        printer->setDocumentTitle(L"Gift Certificate " + m_certificateNumber);
    if (!printer || !printer->open(settings.printerName))
        return;
    marlRect printable;
    printer->getPrintableRect(printable, static_cast<int>(settings.marginLeft),
                              static_cast<int>(settings.marginTop), static_cast<int>(settings.marginRight),
                              static_cast<int>(settings.marginBottom));
    if (!printer->startDocument())
        return;
    printer->startPage();
    drawCertificate(printer->getDrawable(), marlRect(printable.getX(), printable.getY(), printable.getWidth(),
                                                     printable.getHeight() / 3));
    if (printer->endPage())
        printer->endDocument();
    else
        printer->abortDocument();
}
