// A receipt printer on a raw queue (no driver) of the test CUPS server, sending to a port of this
// machine: the page reaches it as ESC/POS raster at the role's paper width, dot for dot what was
// drawn, and the paper is cut.
#include "DrawingContext.h"
#include "PrintTestSupport.h"
#include "RawPrinterPeer.h"
#include "Surface.h"
#include "marlPrinter.h"
#include "marlRestaurantSalesReceipt.h"

namespace {

using printtest::decodeEscPos;
using printtest::EscPosRaster;
using printtest::RawPrinterPeer;

// The same page on any drawable: text in the receipt's font, a rule, a dark red text, a box.
void drawPage(marlDrawable& page) {
    page.setForegroundColor(marlColor(0, 0, 0));
    page.setFont(L"Arial", 10, 1, 0, 0);
    page.drawText(L"Tovi Bistro", marlRect(28, 40, 520, 40), AlignCentre, 1, 1);
    page.drawText(L"Total: 17.65", marlRect(28, 90, 520, 40), AlignRight, 1, 1);
    page.drawLine(28, 140, 548, 140);
    page.setForegroundColor(marlColor(178, 0, 0));
    page.drawText(L"> Extra Cheese", marlRect(28, 150, 520, 40), AlignLeft, 1, 1);
    page.fillRectWithColor(marlRect(100, 300, 50, 30), marlColor(0, 0, 0));
}

// Rows of dots as the printer makes them: dark where the pixel is darker than half.
std::vector<std::vector<bool>> dotsOf(const platform::Surface& surface) {
    std::vector<std::vector<bool>> rows(static_cast<size_t>(surface.height()));
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            const platform::Rgb p = surface.pixelAt(x, y);
            rows[static_cast<size_t>(y)].push_back((299 * p.red + 587 * p.green + 114 * p.blue) / 1000 < 128);
        }
    return rows;
}

int lastInkedRow(const std::vector<std::vector<bool>>& rows) {
    for (int y = static_cast<int>(rows.size()) - 1; y >= 0; --y)
        for (bool dot : rows[static_cast<size_t>(y)])
            if (dot)
                return y;
    return -1;
}

class ReceiptRasterTest : public printtest::PrintTest {};

TEST_F(ReceiptRasterTest, TheDrawnPageArrivesDotForDotAndIsCut) {
    RawPrinterPeer printer;
    const std::string queue = printtest::addRawSocketQueue(queueName("raw"), printer.port());
    marlPrinter device;
    device.setWaitForCompletion(true);
    ASSERT_EQ(device.open(marlString::fromUtf8(queue)), 1) << device.getLastError().toUtf8();
    marlRect page;
    device.getPageRect(page);
    EXPECT_EQ(page.getWidth(), 576);
    ASSERT_EQ(device.startDocument(), 1);
    ASSERT_EQ(device.startPage(), 1);
    drawPage(device);
    ASSERT_EQ(device.endPage(), 1);
    ASSERT_EQ(device.endDocument(), 1) << device.getLastError().toUtf8();

    const EscPosRaster raster = decodeEscPos(printer.waitForJob());
    ASSERT_TRUE(raster.error.empty()) << raster.error;
    EXPECT_TRUE(raster.initialised);
    EXPECT_TRUE(raster.cut);
    ASSERT_EQ(raster.widthBytes, 72);

    std::unique_ptr<platform::Surface> drawn =
        platform::Surface::createImage(page.getWidth(), page.getHeight(), 203, 203);
    platform::DrawingContext context(*drawn);
    context.fillRect({0, 0, drawn->width(), drawn->height()}, {255, 255, 255});
    marlDrawable reference;
    reference.getGraphic().attachDC(&context);
    drawPage(reference);
    const std::vector<std::vector<bool>> expected = dotsOf(*drawn);
    reference.getGraphic().releaseMemoryDC();
    // The blank rows after the last ink are not sent but for 4 mm of feed before the cut.
    ASSERT_EQ(raster.rows(), lastInkedRow(expected) + 1 + 32);
    int differing = 0, inked = 0;
    for (int y = 0; y < raster.rows(); ++y)
        for (int x = 0; x < 576; ++x) {
            const bool drawn = y < static_cast<int>(expected.size()) &&
                               expected[static_cast<size_t>(y)][static_cast<size_t>(x)];
            differing += raster.dot(x, y) != drawn;
            inked += raster.dot(x, y);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 1500) << "the box alone is 1500 dots";
    EXPECT_TRUE(raster.dot(120, 310) && !raster.dot(120, 340));
}

TEST_F(ReceiptRasterTest, TheReceiptRunsAtTheRolesPaperWidthOnOneStrip) {
    struct Case {
        int paperWidth;
        int widthBytes;
    };
    for (const Case c : {Case{0, 72}, Case{384, 48}}) {
        SCOPED_TRACE(c.paperWidth);
        RawPrinterPeer printer;
        const std::string queue = printtest::addRawSocketQueue(queueName("raw"), printer.port());
        marlPrinterRecord station = role(marlPrinterRecord::kStationPrinter, queue);
        station.paperWidth = c.paperWidth;
        writeRoles({station});
        marlRestaurantSalesReceipt order;
        for (int i = 1; i <= 60; ++i)
            order.appendItem(L"SALE", 1, marlString(L"Dish") + marlString::fromInt(i), 1.0, 0);
        order.addHeaderLine(L"Tovi Bistro", AlignCentre);
        ASSERT_EQ(order.printReceipt(), 1) << order.getLastPrintError().toUtf8();
        const EscPosRaster raster = decodeEscPos(printer.waitForJob());
        ASSERT_TRUE(raster.error.empty()) << raster.error;
        EXPECT_TRUE(raster.initialised);
        EXPECT_TRUE(raster.cut);
        EXPECT_EQ(raster.widthBytes, c.widthBytes);
        // Sixty rows take more than one 200 mm page; the pages follow one another without a cut.
        ASSERT_GT(raster.rows(), 1598);
        // The strip ends 4 mm below its last ink.
        int blankRows = 0;
        for (bool blank = true; blank && blankRows < raster.rows(); blankRows += blank) {
            for (int x = 0; x < raster.widthBytes * 8; ++x)
                blank = blank && !raster.dot(x, raster.rows() - 1 - blankRows);
        }
        EXPECT_EQ(blankRows, 32);
    }
}

} // namespace
