/*
 * Collects drawn pages in a document and, when it ends, writes it to a PDF file or submits it to a
 * print queue. open() settles the destination and page size and creates the document whose context
 * the drawable draws into. startDocument(), startPage(), endPage() and endDocument() follow in
 * that order, and a call out of turn answers 0 without changing m_lastError. Raw receipt printers
 * get an ESC/POS document, other destinations a PDF. The device stays open after a document, so
 * another can follow without a new open().
 */
#include "marlPrinter.h"

#include "DrawingContext.h"
#include "EscPosDocument.h"
#include "PdfDocument.h"
#include "PopupMenu.h"
#include "PrintDestinations.h"
#include "PrintSubmission.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlFile.h"
#include "marlLog.h"
#include "marlMessageBox.h"
#include "marlPrinterRecord.h"
#include "marlSafeFileName.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A receipt printer's dots per inch, and the length of one of its pages (200 mm): a receipt
// longer than that runs on over the next page without a break in the paper.
constexpr int kReceiptDpi = 203;
// Multiplying before dividing keeps the precision in whole numbers: 203 * 200 * 10 / 254 = 1598
// dots.
constexpr int kReceiptPageLength = kReceiptDpi * 200 * 10 / 254;

// What the job is called in the printer's queue, and the file name "Print to File" offers: the
// document's title, so that one document's file does not take the name of another's.
marlString documentName(const marlString& title) {
    marlString name = title;
    name.trim();
    return name.isEmpty() ? marlString(L"Report") : name;
}

// The file the user names for "Print to File"; 0 when none was chosen or it is refused.
int choosePrintFile(const marlString& title, marlString& path) {
    const marlString name = safeFileNameComponent(documentName(title));
    const char* home = std::getenv("HOME");
    std::vector<marlString> files;
    if (!marlFile::showOpenFileDialog(nullptr, files, false, L"Print to File", (name + L".pdf").c_str(),
                                      L"pdf", marlString::fromUtf8(home ? home : ".").c_str()) ||
        files.empty())
        return 0;
    path = files.front();
    // The ending matters beyond the file's name: the path goes back to open() in place of a
    // printer name, and isPdfPath() is what tells the two apart there.
    if (!path.endsWith(L".pdf", false))
        path += L".pdf";
    std::string refusal;
    if (!platform::printing::checkFolderLinks(path.toUtf8(), true, refusal)) {
        showWarningMessage(nullptr, marlString::fromUtf8(refusal), L"Print to File");
        return 0;
    }
    return 1;
}

} // namespace

marlPrinter::marlPrinter() = default;

marlPrinter::~marlPrinter() {
    closeDevice();
}

// Nothing is sent from here: a document that was started but not ended is dropped.
void marlPrinter::closeDevice() {
    // The drawable forgets the context before the document that owns it goes.
    getGraphic().releaseMemoryDC();
    m_document.reset();
    m_isOpen = 0;
    m_documentStarted = 0;
    m_pageStarted = 0;
}

// Answers 0 so that a caller can record the reason and return in one statement. The device is not
// closed.
int marlPrinter::fail(const marlString& reason, bool logged) {
    m_lastError = reason;
    if (logged)
        writeLog(L"Printing: " + reason);
    return 0;
}

int marlPrinter::open(const marlString& printerName) {
    closeDevice();
    m_lastError = marlString();
    m_toFile = false;
    m_fileChosen = false;
    m_lastNotice = marlString();
    m_jobWaits = false;
    m_raw = false;
    m_roll = false;
    m_cancelled = false;
    const std::string name = printerName.toUtf8();
    // Letter size is what a PDF file keeps, since only a printer's own description replaces it.
    platform::printing::PageFormat format = platform::printing::letterPage();
    bool found = false;
    if (!name.empty()) {
        if (platform::printing::isPdfPath(name)) {
            found = true;
            m_toFile = true;
        } else if (platform::printing::describeDestination(name, format)) {
            found = true;
            std::string error;
            // A job that must be done at once cannot wait in a stopped queue.
            if ((!m_askWhenMissing || m_waitForCompletion) &&
                !platform::printing::checkDestinationReady(name, error))
                return fail(marlString::fromUtf8(error));
        }
    }
    if (!found) {
        if (!m_askWhenMissing)
            return fail(name.empty() ? marlString(L"No printer is chosen.")
                                     : marlString(L"The printer \"") + printerName + L"\" does not exist.");
        marlString chosen;
        if (!showPrintDialog(chosen, m_title, name.empty() ? marlString() : printerName)) {
            m_cancelled = true;
            return fail(L"Printing was cancelled.", false);
        }
        // Asking is switched off for the nested call, so a choice that cannot be opened fails
        // instead of bringing the dialog up again. It also means that a printer picked there must
        // pass checkDestinationReady(), even when the job need not be waited for.
        const bool ask = m_askWhenMissing;
        m_askWhenMissing = false;
        const int opened = open(chosen);
        m_askWhenMissing = ask;
        // Set after the nested open(), which clears it. A PDF path passed in by the caller leaves
        // it false, so endDocument() reports the written file only to a user who picked it.
        m_fileChosen = opened && m_toFile;
        return opened;
    }
    m_printerName = printerName;
    m_raw = format.raw && !m_toFile;
    m_roll = format.roll && !m_toFile && !m_raw;
    // The first record for this printer with a paper width decides; without one the current
    // receipt width stays. This has to come before the page format takes m_receiptWidth below.
    if (m_raw && m_widthFromRoles) {
        std::vector<marlPrinterRecord> roles;
        readPrinterRecordsFile(getPrintersFilePath(), roles);
        for (const marlPrinterRecord& role : roles)
            if (role.printerName == printerName && role.paperWidth > 0) {
                setReceiptWidth(role.paperWidth);
                break;
            }
    }
    if (m_raw) {
        format.width = m_receiptWidth;
        format.height = kReceiptPageLength;
        format.dpi = kReceiptDpi;
    }
    m_pageWidth = format.width;
    m_pageHeight = format.height;
    m_dpi = format.dpi;
    m_mediaWidth = m_raw || m_toFile ? 0 : format.mediaWidth;
    m_mediaLength = m_raw || m_toFile ? 0 : format.mediaLength;
    if (!beginDocumentSurface())
        return fail(L"The page cannot be prepared.");
    m_isOpen = 1;
    return 1;
}

// The drawable is detached before m_document is replaced, as it would otherwise point into a
// destroyed document. What was drawn on the former surface is lost.
bool marlPrinter::beginDocumentSurface() {
    getGraphic().releaseMemoryDC();
    platform::printing::PageFormat format;
    format.width = m_pageWidth;
    format.height = m_pageHeight;
    format.dpi = m_dpi;
    if (m_raw)
        m_document = platform::printing::EscPosDocument::create(format);
    else
        m_document = platform::printing::PdfDocument::create(format);
    if (!m_document)
        return false;
    getGraphic().attachDC(&m_document->context());
    return true;
}

int marlPrinter::startDocument() {
    if (!m_isOpen || m_documentStarted)
        return 0;
    // The empty surface made by open() or setPageLength() is used as it is. After endDocument() or
    // abortDocument() there is none, so a new one is made with the same page size.
    if ((!m_document || m_document->pageCount() > 0) && !beginDocumentSurface())
        return fail(L"The page cannot be prepared.");
    m_documentStarted = 1;
    return 1;
}

int marlPrinter::startPage() {
    if (!m_isOpen || !m_documentStarted || m_pageStarted)
        return 0;
    m_pageStarted = 1;
    return 1;
}

int marlPrinter::endPage() {
    if (!m_isOpen || !m_pageStarted)
        return 0;
    m_pageStarted = 0;
    if (!m_document->endPage())
        return fail(L"The page cannot be drawn.");
    return 1;
}

int marlPrinter::endDocument() {
    if (!m_isOpen || !m_documentStarted)
        return 0;
    if (m_pageStarted)
        endPage();
    m_documentStarted = 0;
    getGraphic().releaseMemoryDC();
    if (m_document->pageCount() == 0 || !m_document->finish()) {
        m_document.reset();
        return fail(L"The document has no pages.");
    }
    std::string error;
    bool ok = false;
    if (m_toFile) {
        ok = platform::printing::writePdfFile(m_printerName.toUtf8(), m_document->bytes(), error);
    } else {
        platform::printing::SubmitOptions options;
        options.waitForCompletion = m_waitForCompletion;
        options.documentFormat = m_document->documentFormat();
        options.media = platform::printing::mediaName(m_mediaWidth, m_mediaLength);
        const platform::printing::SubmitOutcome outcome = platform::printing::submitDocument(
            m_printerName.toUtf8(), documentName(m_title).toUtf8(), m_document->bytes(), options, error);
        // A job still printing counts as success, and its message is kept as a notice. A held job
        // answers 0 like a failure, but m_jobWaits sets it apart, so a caller can avoid sending it
        // twice.
        ok = outcome == platform::printing::SubmitOutcome::Done ||
             outcome == platform::printing::SubmitOutcome::StillPrinting;
        m_jobWaits = outcome == platform::printing::SubmitOutcome::Held;
        if (outcome == platform::printing::SubmitOutcome::StillPrinting) {
            m_lastNotice = marlString::fromUtf8(error);
            writeLog(L"Printing: " + m_lastNotice);
        }
    }
    m_document.reset();
    if (!ok)
        return fail(marlString::fromUtf8(error));
    if (m_fileChosen)
        showInformationMessage(nullptr, L"The document was written to " + m_printerName, L"Print to File");
    return 1;
}

int marlPrinter::abortDocument() {
    if (!m_isOpen || !m_documentStarted)
        return 0;
    getGraphic().releaseMemoryDC();
    m_document.reset();
    m_documentStarted = 0;
    m_pageStarted = 0;
    return 1;
}

// The receipt width is kept in dots at 203 dpi and scaled to the page's resolution. With 576 dots
// on a 300 dpi page it becomes 851 pixels, centred in a printable width of 2550 at an offset of
// 849. An area narrower than that keeps its own width.
marlRect marlPrinter::receiptArea(const marlRect& printable) const {
    if (!m_isOpen || isRollPaper())
        return printable;
    const int width = std::min(printable.getWidth(), m_receiptWidth * m_dpi / kReceiptDpi);
    return marlRect(printable.getX() + (printable.getWidth() - width) / 2, printable.getY(), width,
                    printable.getHeight());
}

int marlPrinter::receiptPaperWidth() const {
    if (!m_isOpen || m_dpi <= 0)
        return 0;
    const int dots =
        isRollPaper() ? m_pageWidth : std::min(m_pageWidth, m_receiptWidth * m_dpi / kReceiptDpi);
    // Hundredths of a millimetre, as an inch is 2540 of them: 576 dots at 203 dpi give 7207, or
    // 72.07 mm.
    return static_cast<int>(static_cast<long long>(dots) * 2540 / m_dpi);
}

int marlPrinter::setPageLength(int pixels) {
    if (!m_isOpen || !m_roll || m_pageStarted || !m_document || m_document->pageCount() > 0 || pixels <= 0)
        return 0;
    // PDF readers go no further than 200 inches a page.
    m_pageHeight = std::min(pixels, 200 * m_dpi);
    // The paper length follows the page, rounded to the nearest hundredth of a millimetre: 1000
    // pixels at 300 dpi are 8466.67 and give 8467, where plain division would give 8466.
    if (m_mediaWidth > 0)
        m_mediaLength = static_cast<int>((static_cast<long long>(m_pageHeight) * 2540 + m_dpi / 2) / m_dpi);
    if (!beginDocumentSurface())
        return fail(L"The page cannot be prepared.");
    return 1;
}

// endDocument() discards the document, so the count has to be read before it.
int marlPrinter::getPageCount() const {
    return m_document ? m_document->pageCount() : 0;
}

int marlPrinter::getPageRect(marlRect& rect) {
    if (!m_isOpen)
        return 0;
    rect = marlRect(0, 0, m_pageWidth, m_pageHeight);
    return 1;
}

int marlPrinter::getPrintableRect(marlRect& rect, int left, int top, int right, int bottom) {
    if (!m_isOpen)
        return 0;
    // Margins that leave no page would give a rectangle of no or negative size.
    if (left < 0 || top < 0 || right < 0 || bottom < 0 || left + right >= 100 || top + bottom >= 100) {
        rect = marlRect();
        return fail(L"The margins leave no room on the page.");
    }
    const int w = m_pageWidth, h = m_pageHeight;
    // Receipt paper has no page length to take a share of (a roll's page is as long as what it
    // holds): its top and bottom margins are shares of its width, as its sides are.
    const int tall = isRollPaper() ? w : h;
    // Margins are whole percentages. A 2550 x 3300 sheet with 5 on each side gives x 127, y 165,
    // width 2295 and height 2970.
    rect = marlRect(w * left / 100, tall * top / 100, w - (left + right) * w / 100,
                    h - (top + bottom) * tall / 100);
    return 1;
}

int showPrintDialog(marlString& printerName, const marlString& title, const marlString& goneName) {
    std::vector<marlString> names;
    listInstalledPrinters(names);
    std::vector<platform::PopupMenuItem> items;
    items.push_back({L"Print", 0, false, false});
    if (!goneName.isEmpty())
        items.push_back(
            {(L"The printer \"" + goneName + L"\" is gone; choose another.").str(), 0, false, false});
    items.push_back({L"", 0, true, true});
    for (size_t i = 0; i < names.size(); ++i)
        items.push_back({names[i].str(), static_cast<int>(i) + 1, true, false});
    items.push_back({L"Print to File", kPrintToFileCommand, true, false});
    // The menu opens where the pointer is: on the button that asked to print.
    const platform::PixelPoint at = platform::getCursorScreenPos();
    const int chosen = platform::trackPopupMenu(items, at.x, at.y, 0);
    if (chosen <= 0)
        return 0;
    // Tested before the range check because it is no index into names. Printers use their index
    // plus one, which leaves 0 for the headings and for a menu closed without a choice.
    if (chosen == kPrintToFileCommand)
        return choosePrintFile(title, printerName);
    if (chosen > static_cast<int>(names.size()))
        return 0;
    printerName = names[static_cast<size_t>(chosen) - 1];
    return 1;
}

// Answers 1 even when there are no printers, so callers have to look at the list itself.
int listInstalledPrinters(std::vector<marlString>& names) {
    names.clear();
    for (const std::string& name : platform::printing::listDestinations())
        names.push_back(marlString::fromUtf8(name));
    return 1;
}
