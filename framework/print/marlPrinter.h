// A drawable whose pages go to a printer: a CUPS destination, or a ".pdf" file named as the
// printer. Pages are drawn in device pixels at the printer's resolution. A queue with a driver
// gets a PDF at its default media, and the job names that page (as long as the receipt on a
// roll), so that the driver prints on it and not on a default of its own; a queue without one (a
// receipt printer taking raw jobs) gets the pages as the printer's own raster at the receipt
// width, one after the other on one strip. Every failure is written to the log.
#pragma once

#include "marlDrawable.h"
#include "marlString.h"
#include "marlValueTypes.h"

#include <memory>
#include <vector>

namespace platform::printing {
class PageDocument;
} // namespace platform::printing

class marlPrinter : public marlDrawable {
public:
    marlPrinter();
    ~marlPrinter() override;

    // The named printer; the print dialog when the name is empty or not installed. A missing,
    // rejecting or stopped printer is refused at once when the name is given and the dialog is
    // not wanted (see setAskWhenMissing).
    int open(const marlString& printerName);
    int isOpen() const { return m_isOpen; }
    int startDocument();
    int startPage();
    int endPage();
    int endDocument();
    int abortDocument();
    int getPageRect(marlRect& rect);
    // The page less margins given in percent of its width (left, right) and length (top, bottom);
    // on receipt paper (isRollPaper) the top and bottom margins are shares of the width too.
    int getPrintableRect(marlRect& rect, int left, int top, int right, int bottom);

    // Whether endDocument waits up to 2 s for the job to complete (the receipt and the ticket
    // do). A job the server took is never cancelled: one still printing after the wait succeeds
    // with a notice (getLastNotice).
    void setWaitForCompletion(bool wait) { m_waitForCompletion = wait; }
    // Whether a named printer that cannot be used brings up the dialog (default) or fails.
    void setAskWhenMissing(bool ask) { m_askWhenMissing = ask; }
    // The dots across a receipt printer's paper at 203 dpi, used when the queue has no driver;
    // 0 for 576 (80 mm paper).
    void setReceiptWidth(int dots) { m_receiptWidth = dots > 0 ? dots : kDefaultReceiptWidth; }
    static constexpr int kDefaultReceiptWidth = 576;
    // A queue without a driver takes the paper width of the printer role set up on it (a report
    // sent to the station's receipt printer), when the caller set none.
    void setReceiptWidthFromRoles(bool fromRoles) { m_widthFromRoles = fromRoles; }
    // The page is a strip of receipt paper: a queue without a driver, or one whose default media
    // is a roll.
    bool isRollPaper() const { return m_isOpen && (m_raw || m_roll); }
    // The pages follow one another on the paper with nothing between them (a receipt printer
    // without a driver): what runs past the foot of one page goes on at the top of the next.
    bool pagesRunOn() const { return m_isOpen && m_raw; }
    // Where a receipt goes in the printable rectangle: all of it on roll paper, a column of the
    // receipt width at its top on a sheet.
    marlRect receiptArea(const marlRect& printable) const;
    // The width of the paper a receipt is drawn across, in hundredths of a millimetre: the roll's,
    // or the receipt width's on a sheet; 0 when not open.
    int receiptPaperWidth() const;
    // On a roll with a driver, before the first page: the pages become this many pixels long
    // (at most 200 inches); 0 elsewhere.
    int setPageLength(int pixels);
    // Said of the last job that succeeded without having printed yet ("still printing").
    const marlString& getLastNotice() const { return m_lastNotice; }
    // The last job failed to print now but waits in the server's queue for its printer, so it
    // prints when the printer is back (stopped or unreachable).
    bool jobWaitsInQueue() const { return m_jobWaits; }
    // The last open failed because the print dialog was cancelled.
    bool wasCancelled() const { return m_cancelled; }
    // The document's title: the job's name in the queue, and the name "Print to File" proposes
    // ("<title>.pdf"); "Report" when there is none.
    void setDocumentTitle(const marlString& title) { m_title = title; }
    const marlString& getDocumentTitle() const { return m_title; }
    const marlString& getPrinterName() const { return m_printerName; }
    const marlString& getLastError() const { return m_lastError; }
    int getPageCount() const;
    // The pixels per inch of the page; 0 when not open.
    int getResolution() const { return m_isOpen ? m_dpi : 0; }

private:
    void closeDevice();
    int fail(const marlString& reason, bool logged = true);
    bool beginDocumentSurface();

    int m_isOpen = 0;
    int m_documentStarted = 0;
    int m_pageStarted = 0;
    bool m_waitForCompletion = false;
    bool m_askWhenMissing = true;
    bool m_toFile = false;
    bool m_fileChosen = false; // the file came from the print dialog: say where it went
    bool m_raw = false;
    bool m_roll = false;
    bool m_cancelled = false;
    int m_receiptWidth = kDefaultReceiptWidth;
    bool m_widthFromRoles = false;
    marlString m_title;
    marlString m_printerName;
    marlString m_lastError;
    marlString m_lastNotice;
    bool m_jobWaits = false;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_dpi = 0;
    // The page the job names, in hundredths of a millimetre; 0 when the queue did not say.
    int m_mediaWidth = 0;
    int m_mediaLength = 0;
    std::unique_ptr<platform::printing::PageDocument> m_document;
};

// The print dialog: a small box of the CUPS destinations and "Print to File"; 1 and the chosen
// name (a destination or a ".pdf" path), or 0 when cancelled. "Print to File" asks for the file
// with the file dialog, proposing "<title>.pdf" in the user's home folder. With `goneName`, the
// printer that was chosen before and is no longer there, the dialog says so.
int showPrintDialog(marlString& printerName, const marlString& title = marlString(),
                    const marlString& goneName = marlString());
constexpr int kPrintToFileCommand = 1000;

// The names of the CUPS destinations, each once; always 1.
int listInstalledPrinters(std::vector<marlString>& names);
// Lets the foundation and the controls reach the printers (printer list, printing devices).
void registerPrinterHooks();
