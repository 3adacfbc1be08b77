// The printers as the layers below reach them: the printer list of the foundation and the
// printing devices of the controls.
#include "marlApplication.h"
#include "marlApplicationHooks.h"
#include "marlPrinter.h"
#include "marlPrinterHook.h"

namespace {

class PrinterList : public IPrinterListHook {
public:
    void listInstalledPrinters(std::vector<marlString>& names) override { ::listInstalledPrinters(names); }
};

class PrinterDevice : public IPrintDevice {
public:
    int open(const marlString& printerName) override { return m_printer.open(printerName); }
    int getPrintableRect(marlRect& rect, int left, int top, int right, int bottom) override {
        return m_printer.getPrintableRect(rect, left, top, right, bottom);
    }
    int startDocument() override { return m_printer.startDocument(); }
    int startPage() override { return m_printer.startPage(); }
    int endPage() override { return m_printer.endPage(); }
    int endDocument() override { return m_printer.endDocument(); }
    int abortDocument() override { return m_printer.abortDocument(); }
    marlDrawable* getDrawable() override { return &m_printer; }

private:
    marlPrinter m_printer;
};

class PrinterMaker : public IPrintDeviceHook {
public:
    std::unique_ptr<IPrintDevice> createPrinter() override { return std::make_unique<PrinterDevice>(); }
};

} // namespace

void registerPrinterHooks() {
    static PrinterList list;
    static PrinterMaker maker;
    marlApplication::getInstance().setPrinterListHook(&list);
    setPrintDeviceHook(&maker);
}
