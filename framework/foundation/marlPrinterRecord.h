// One printer role of the printer set-up file "marlPrinters.dat", and reading that file.
#pragma once

#include <vector>

#include "marlString.h"

struct marlPrinterRecord {
    static constexpr int kReportPrinter = 10;
    static constexpr int kStationPrinter = 11;
    static constexpr int kKitchenPrinter = 12;

    marlString printerName;
    int isActive = 0;
    int isReceiptPrinter = 0;
    int extraFlag = 0;
    int printerType = 0;
    marlString portName;
    marlString fontName;
    double fontSize = 0.0;
    // Percent of the physical page.
    double marginLeft = 0.0;
    double marginTop = 0.0;
    double marginRight = 0.0;
    double marginBottom = 0.0;
    // The dots across a receipt printer's paper at 203 dpi, for a queue without a driver; 0 for
    // the usual 576 (80 mm paper). Kept in the first bytes after the margins.
    int paperWidth = 0;
    static constexpr int kMaxPaperWidth = 4096;
};

// Layout of the file: a 32-bit record count, then fixed records of this size.
constexpr int kPrinterRecordSize = 1720;

// Empties the list and reads every record of the file; false when the file cannot be opened or a
// record cannot be read (the records read before stay in the list).
bool readPrinterRecordsFile(const marlString& path, std::vector<marlPrinterRecord>& records);

// The data folder, the path separator and "marlPrinters.dat"; empty while no data folder is set.
marlString getPrintersFilePath();
bool getPrintersFilePath(marlString& path);

// The first record of the role, or the defaults (active, Arial 10, margins 5) and false.
bool loadReportPrinterSettings(marlPrinterRecord& settings);
bool loadStationPrinterSettings(marlPrinterRecord& settings);
bool loadKitchenPrinterSettings(marlPrinterRecord& settings);
