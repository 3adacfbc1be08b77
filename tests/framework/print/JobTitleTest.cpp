// Each print job is named for what it prints, as the queue's list shows it and as a PDF printer
// names its files: a receipt and a kitchen ticket by their order, a report by its title, a
// document by its kind and number; read back from the private CUPS server's jobs.
#include "PrintTestSupport.h"
#include "RawPrinterPeer.h"
#include "WindowTestDriver.h"
#include "marlGenericReport.h"
#include "marlGiftCertificate.h"
#include "marlLinePrinter.h"
#include "marlMailingLabels.h"
#include "marlMultiGrid.h"
#include "marlPrinter.h"
#include "marlPrinterHook.h"
#include "marlRestaurantSalesReceipt.h"

#include <string>
#include <vector>

namespace {

using printtest::jobTitles;

const marlColor kWhite(255, 255, 255);
const marlColor kBlack(0, 0, 0);

class JobTitleTest : public printtest::PrintTest {
protected:
    void TearDown() override {
        setPrintDeviceHook(nullptr);
        printtest::PrintTest::TearDown();
    }
    WindowTestDriver m_driver;
};

TEST_F(JobTitleTest, AReceiptAndAKitchenTicketAreNamedForTheirOrder) {
    // A receipt printer without a driver, and a roll with one, set up as the README says.
    printtest::RawPrinterPeer peer;
    const std::string raw = printtest::addRawSocketQueue(queueName("raw"), peer.port());
    const std::string roll = printtest::addPlacingQueue(queueName("roll"), "custom_58x297mm");
    for (const std::string& queue : {raw, roll}) {
        SCOPED_TRACE(queue);
        marlPrinterRecord kitchen = role(marlPrinterRecord::kKitchenPrinter, queue);
        kitchen.paperWidth = 384;
        marlPrinterRecord station = role(marlPrinterRecord::kStationPrinter, queue);
        station.paperWidth = 384;
        writeRoles({station, kitchen});
        marlRestaurantSalesReceipt order;
        order.setOrderText(L"1042");
        order.appendItem(L"SALE", 2, L"Pasta", 10.00, 0);
        ASSERT_EQ(order.printReceipt(), 1) << order.getLastPrintError().toUtf8();
        ASSERT_EQ(order.printKitchenTicket(), 1) << order.getLastPrintError().toUtf8();
        EXPECT_EQ(jobTitles(queue), (std::vector<std::string>{"Receipt 1042", "Kitchen Ticket 1042"}));
    }
}

TEST_F(JobTitleTest, ReportsLabelsAndDocumentsAreNamedForWhatTheyPrint) {
    const std::string queue = printtest::addQueue(queueName("office"), printtest::QueueKind::Letter);
    const std::wstring listed = marlString::fromUtf8(queue).str(); // as the print dialog lists it
    registerPrinterHooks();
    writeRoles({role(marlPrinterRecord::kReportPrinter, queue)});
    auto header = [](marlLinePrinter& printer, const wchar_t* text) {
        printer.addHeaderLine(0, 0, 0);
        printer.addHeaderItem(text, 100, AlignCentre, 0, kWhite, kBlack, L"Arial", 12, 1, 0, 0, 0);
    };
    auto printLines = [&](marlLinePrinter& printer) {
        printer.setPrinterName(marlString::fromUtf8(queue));
        ASSERT_EQ(printer.beginPrinting(), 1) << printer.getLastError().toUtf8();
        printer.printBlankLine();
        ASSERT_EQ(printer.endPrinting(), 1) << printer.getLastError().toUtf8();
    };
    // A report: its title, the first text of its header.
    {
        marlLinePrinter report;
        header(report, L"  ");
        header(report, L"TAX SUMMARY REPORT");
        header(report, L"12/01/2026 - 12/31/2026");
        printLines(report);
    }
    // A document headed by the shop's name: the kind and number it is given.
    {
        marlLinePrinter document;
        document.setDocumentTitle(L"Purchase Order 7");
        header(document, L"Hilltop & Sons ABC Supply");
        header(document, L"PURCHASE ORDER");
        printLines(document);
    }
    // Labels, through the print dialog.
    {
        m_driver.chooseNextPopupItemNamed(listed);
        marlMailingLabels sheet;
        sheet.addLabel(L"SKU-1", 3, 1, L"Peg");
        ASSERT_EQ(sheet.beginPrinting(), 1);
        sheet.printLabels();
        sheet.endPrinting();
    }
    // A table's report, through the print dialog.
    {
        m_driver.chooseNextPopupItemNamed(listed);
        marlGenericReport report;
        report.setHeaderTexts(L"12/29/2026", L"Product List", marlString());
        report.addItem(L"Sku", 100, 4);
        report.setCellValue(L"Sku", L"A-1");
        report.printRow();
        report.reset();
    }
    // A gift certificate and a grid, on the report printer through the controls' hook.
    {
        marlGiftCertificate gift;
        gift.setFields(L"", L"Salon Tovi", L"GC-1001", L"Ann Lee", L"Bob Lee", L"Cara", L"20271231",
                       L"20261229", L"50.00");
        gift.print();
        marlMultiGrid grid;
        grid.setTitle(L"Customer History");
        grid.addSection(100);
        const int table = grid.addTable(0, L"Rentals", 0, 0, 0, kBlack, kWhite);
        grid.addColumn(table, L"Item", 0, 100, 1, 0);
        grid.setValueAt(table, grid.addRow(table, 0, 0), L"Item", L"Peg");
        grid.print();
    }
    EXPECT_EQ(jobTitles(queue),
              (std::vector<std::string>{"TAX SUMMARY REPORT", "Purchase Order 7", "Mailing Labels",
                                        "Product List", "Gift Certificate GC-1001", "Customer History"}));
}

} // namespace
