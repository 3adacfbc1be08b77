// The print tests' real parts: the private CUPS server of the test fixture (started here when the
// test program runs on its own), queues of their own per test, the printer set-up file of a
// temporary data folder, and the text of printed PDFs as pdftotext reads it.
#pragma once

#include "RawPrinterPeer.h"
#include "TempHome.h"
#include "marlPrinterRecord.h"
#include "marlRestaurantSalesReceipt.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace printtest {

// The fixture's folder; CUPS_SERVER names its socket once the server is up.
const std::string& cupsDir();
bool ensureCupsServer();

// Small: 8 x 9 inches at 100 dpi, a page of 800 x 900 pixels.
// Roll80 and Roll58: a driver queue whose default media was set to 80 x 297 mm and 58 x 297 mm
// paper (the queue's own setting, which its driver does not list); A4: a driver's A4 sheet.
enum class QueueKind { Letter, Roll, Small, Offline, Stopped, Roll80, Roll58, A4 };
// A new queue named after the running test; its output file (empty for the offline queue).
std::string addQueue(const std::string& name, QueueKind kind, std::string* outputPath = nullptr);
// A queue whose driver puts each page of the job through pdftopdf on the page the job names, or
// on its own default, A4, when the job names none; with `mediaDefault`, the queue is set to that
// media as the README says (lpadmin -o media-default=...). Its output file is the placed PDF.
std::string addPlacingQueue(const std::string& name, const std::string& mediaDefault,
                            std::string* outputPath = nullptr);
// A queue of Debian's PDF printer driver (printer-driver-cups-pdf), set up as the README says;
// "" when the driver is not installed or its backend cannot run as root here. It writes each job
// into cupsPdfFolder().
std::string addCupsPdfQueue(const std::string& name, const std::string& mediaDefault);
std::string cupsPdfFolder();
// The size of a PDF's first page in points, as pdfinfo reads it; false when it cannot be read.
bool pdfPageSize(const std::string& path, double& width, double& height);
// Notes a queue that the running test added; PrintTest removes it when the test ends, so that the
// shared server lists no more queues than the tests under way need.
void rememberQueue(const std::string& name);
// The jobs CUPS still has for the queue (lpstat -o).
std::string pendingJobs(const std::string& queue);
// The titles of the queue's jobs, done or not, oldest first, as the server keeps them.
std::vector<std::string> jobTitles(const std::string& queue);

// pdftotext -layout of the pages first .. last (0: all); "" when it cannot be read.
std::string pdfText(const std::string& path, int first = 0, int last = 0);
int pdfPageCount(const std::string& path);
// Each page's size and words as pdftotext -bbox reads them, in points from the page's top left.
struct PdfWord {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};
std::vector<PdfPage> pdfPages(const std::string& path);
// The rows of the text without their blank runs, each trimmed.
std::vector<std::string> textRows(const std::string& text);
int countOf(const std::string& text, const std::string& part);

// A printer of the role (marlPrinterRecord::kStationPrinter, …) on the named queue, in Arial of
// that size with margins of 5.
marlPrinterRecord printerRole(int type, const std::string& printerName, double fontSize = 10.0);
// A queue name unique to the running test.
std::string testQueueName(const std::string& suffix);

// The station printer set to a new queue of the running test (a raw one of `paperWidth` dots, or
// a roll with a driver of `media`, as "custom_58x297mm"), then `print` run: what the printer got,
// the ESC/POS decoded, or the path of the placed PDF once its job is done.
EscPosRaster printOnRawStation(int paperWidth, const std::function<void()>& print);
std::string printOnRollStation(const std::string& media, const std::function<void()>& print,
                               const std::string& suffix = std::string());
// Whether the raster shows the text whole as a receipt draws it in Arial of that size at 203 dpi:
// the text's own ink somewhere in it, blank paper just before and after it.
bool rasterShows(const EscPosRaster& raster, const std::wstring& text, int size, bool bold);
// The path of a picture kept in the build folder's receipt-images, the folder made if need be.
std::string imagePath(const std::string& name);
// The raster as a black-on-white picture.
bool writeRasterPng(const EscPosRaster& raster, const std::string& path);
// A text a receipt shows whole, and its weight: labels bold, values not.
struct Shown {
    std::wstring text;
    bool bold;
};
// The station's receipt that `print` prints, on raw strips of 384 and 576 dots and on a 58 mm
// roll with a driver: one strip or page no longer than `mostMm` and no more blank inside than a
// line or two, every text shown whole (in the raster and in the PDF's text), no word cut short
// with "…". The strips are kept as "<name>-<dots>.png" in the build folder's receipt-images.
void expectReceiptFits(const std::string& name, const std::function<void()>& print,
                       const std::vector<Shown>& shown, double mostMm);

class PrintTest : public TempHomeTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes marlPrinters.dat with one record per role given.
    void writeRoles(const std::vector<marlPrinterRecord>& records);
    static marlPrinterRecord role(int type, const std::string& printerName, double fontSize = 10.0);
    static std::string queueName(const std::string& suffix);
    // The receipt that fill makes, printed as the station printer on a raw queue of paperWidth
    // dots, as the printer got it; a print that failed is a failure of the test and an empty raster.
    EscPosRaster printOnRawStrip(int paperWidth,
                                 const std::function<void(marlRestaurantSalesReceipt&)>& fill);
};

} // namespace printtest
