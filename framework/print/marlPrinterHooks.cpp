// The printers as the layers below reach them: the printer list of the foundation, the
// printing devices of the controls and the table report of the grids.
#include "marlApplication.h"
#include "marlApplicationHooks.h"
#include "marlGenericReport.h"
#include "marlPrinter.h"
#include "marlPrinterHook.h"
#include "marlTableReportHook.h"

namespace {

class PrinterList : public IPrinterListHook {
public:
    // The leading `::` picks the free function; without it the name would find this method again
    // and the call would never end.
    void listInstalledPrinters(std::vector<marlString>& names) override { ::listInstalledPrinters(names); }
};

// Owns one marlPrinter and hands each call on with its result unchanged, so the calls follow that
// printer's order: open, document, pages, end. The printer keeps its defaults: an empty or
// unusable name brings up the print dialog, and endDocument does not wait for the job to complete.
class PrinterDevice : public IPrintDevice {
public:
    int open(const marlString& printerName) override { return m_printer.open(printerName); }
    void setDocumentTitle(const marlString& title) override { m_printer.setDocumentTitle(title); }
    int getPrintableRect(marlRect& rect, int left, int top, int right, int bottom) override {
        return m_printer.getPrintableRect(rect, left, top, right, bottom);
    }
    int startDocument() override { return m_printer.startDocument(); }
    int startPage() override { return m_printer.startPage(); }
    int endPage() override { return m_printer.endPage(); }
    int endDocument() override { return m_printer.endDocument(); }
    int abortDocument() override { return m_printer.abortDocument(); }
    // Points into this device, which still owns the printer: it is good only as long as the device
    // lives and must not be deleted.
    marlDrawable* getDrawable() override { return &m_printer; }

private:
    marlPrinter m_printer;
};

class PrinterMaker : public IPrintDeviceHook {
public:
    // A new device for every call, owned by the caller, so two documents never share page or error
    // state.
    std::unique_ptr<IPrintDevice> createPrinter() override { return std::make_unique<PrinterDevice>(); }
};

class TableReport : public marlTableReport {
public:
    void setHeaderTexts(const marlString& top, const marlString& title, const marlString& bottom) override {
        m_report.setHeaderTexts(top, title, bottom);
    }
    void setNumberedText(int n, const marlString& text) override { m_report.setNumberedText(n, text); }
    void addItem(const marlString& caption, int weight, int option) override {
        m_report.addItem(caption, weight, option);
    }
    void setCellValue(const marlString& caption, const marlString& value) override {
        m_report.setCellValue(caption, value);
    }
    void printRow() override { m_report.printRow(); }
    void reset() override { m_report.reset(); }

private:
    marlGenericReport m_report;
};

class TableReportMaker : public marlTableReportMaker {
public:
    std::unique_ptr<marlTableReport> createReport() override { return std::make_unique<TableReport>(); }
};

} // namespace

// The hooks are handed over by address, so they are function statics that outlive this call; as
// locals they would leave dangling pointers. Calling again passes the same three objects.
void registerPrinterHooks() {
    static PrinterList list;
    static PrinterMaker maker;
    static TableReportMaker reports;
    marlApplication::getInstance().setPrinterListHook(&list);
    setPrintDeviceHook(&maker);
    setTableReportMaker(&reports);
}
