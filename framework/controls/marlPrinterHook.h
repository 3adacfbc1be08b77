// The printer lives in the print layer above the controls, which registers a maker of printers
// here at start-up. Without it the controls print nothing.
#pragma once

#include "marlString.h"
#include "marlValueTypes.h"

#include <memory>

class marlDrawable;

// One printer, as the print layer opens it; each call answers 1 on success.
class IPrintDevice {
public:
    virtual ~IPrintDevice() = default;
    // The named printer, or the print dialog when the name is empty or cannot be opened.
    virtual int open(const marlString& printerName) = 0;
    // The name "Print to File" proposes.
    virtual void setDocumentTitle(const marlString&) {}
    // Margins in percent of the physical page.
    virtual int getPrintableRect(marlRect& rect, int left, int top, int right, int bottom) = 0;
    virtual int startDocument() = 0;
    virtual int startPage() = 0;
    virtual int endPage() = 0;
    virtual int endDocument() = 0;
    virtual int abortDocument() = 0;
    // What the pages are drawn on, one logical unit per device pixel.
    virtual marlDrawable* getDrawable() = 0;
};

class IPrintDeviceHook {
public:
    virtual ~IPrintDeviceHook() = default;
    virtual std::unique_ptr<IPrintDevice> createPrinter() = 0;
};

// Not owned; null takes the registration back.
void setPrintDeviceHook(IPrintDeviceHook* hook);
IPrintDeviceHook* getPrintDeviceHook();
