#include "marlPrinterRecord.h"

#include <cstdint>
#include <cstring>
#include <cwchar>

#include "marlApplication.h"
#include "marlFile.h"
#include "marlUtf16.h"

namespace {

// Field offsets within a record.
constexpr int kNameAt = 0, kNameSize = 1024;
constexpr int kReceiptFlagAt = 1024, kActiveFlagAt = 1028, kExtraFlagAt = 1032, kFlagSize = 4;
constexpr int kTypeAt = 1036;
constexpr int kPortAt = 1040, kPortSize = 60;
constexpr int kFontAt = 1100, kFontSize = 100;
constexpr int kFontSizeAt = 1200;
constexpr int kMarginsAt = 1208, kMarginsSize = 50;
constexpr int kPaperWidthAt = 1258;

constexpr double kDefaultMargin = 5.0;
constexpr double kDefaultFontSize = 10.0;
const wchar_t* const kDefaultFontName = L"Arial";

int32_t readInt32(const unsigned char* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

double readDouble(const unsigned char* p) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool readFlag(const unsigned char* field) {
    return readUtf16Field(field, kFlagSize).startsWith(L"Y", true);
}

// "left|top|right|bottom"; a run of separators counts once, and a number that is not above 0 keeps 5.
void readMargins(const marlString& text, marlPrinterRecord& record) {
    double* margins[4] = {&record.marginLeft, &record.marginTop, &record.marginRight, &record.marginBottom};
    for (double* margin : margins)
        *margin = kDefaultMargin;
    int index = 0;
    const std::wstring& s = text.str();
    size_t at = 0;
    while (index < 4 && at < s.size()) {
        size_t end = s.find(L'|', at);
        if (end == std::wstring::npos)
            end = s.size();
        if (end > at) {
            const std::wstring field = s.substr(at, end - at);
            long value = std::wcstol(field.c_str(), nullptr, 10);
            if (value > 0)
                *margins[index] = static_cast<double>(value);
            ++index;
        }
        at = end + 1;
    }
}

marlPrinterRecord decodeRecord(const unsigned char* raw) {
    marlPrinterRecord record;
    record.printerName = readUtf16Field(raw + kNameAt, kNameSize);
    record.isReceiptPrinter = readFlag(raw + kReceiptFlagAt) ? 1 : 0;
    record.isActive = readFlag(raw + kActiveFlagAt) ? 1 : 0;
    record.extraFlag = readFlag(raw + kExtraFlagAt) ? 1 : 0;
    record.printerType = readInt32(raw + kTypeAt);
    record.portName = readUtf16Field(raw + kPortAt, kPortSize);
    record.fontName = readUtf16Field(raw + kFontAt, kFontSize);
    record.fontName.trim();
    if (record.fontName.isEmpty())
        record.fontName = kDefaultFontName;
    const double size = readDouble(raw + kFontSizeAt);
    record.fontSize = (size >= 8.0 && size <= 48.0) ? size : kDefaultFontSize;
    readMargins(readUtf16Field(raw + kMarginsAt, kMarginsSize), record);
    const int32_t paperWidth = readInt32(raw + kPaperWidthAt);
    record.paperWidth = paperWidth > 0 && paperWidth <= marlPrinterRecord::kMaxPaperWidth ? paperWidth : 0;
    return record;
}

bool loadRole(int role, marlPrinterRecord& settings) {
    settings = marlPrinterRecord();
    settings.isActive = 1;
    settings.fontName = kDefaultFontName;
    settings.fontSize = kDefaultFontSize;
    settings.marginLeft = settings.marginTop = settings.marginRight = settings.marginBottom = kDefaultMargin;
    std::vector<marlPrinterRecord> records;
    readPrinterRecordsFile(getPrintersFilePath(), records);
    for (const marlPrinterRecord& record : records) {
        if (record.printerType == role) {
            settings = record;
            return true;
        }
    }
    return false;
}

} // namespace

bool readPrinterRecordsFile(const marlString& path, std::vector<marlPrinterRecord>& records) {
    records.clear();
    // A fresh install has no printer file yet: no printers, and nothing for the log.
    if (path.isEmpty() || !marlFile::exists(path))
        return false;
    marlFile file;
    if (!file.openReadWrite(path, false))
        return false;
    unsigned char countBytes[4] = {};
    bool ok = file.seek(0, 0) && file.read(countBytes, sizeof countBytes);
    const int32_t count = ok ? readInt32(countBytes) : 0;
    std::vector<unsigned char> raw(kPrinterRecordSize);
    // Stops at the first record that cannot be read: a count larger than the file holds ends here.
    for (int32_t i = 0; ok && i < count; ++i) {
        const uint64_t at = 4 + static_cast<uint64_t>(kPrinterRecordSize) * static_cast<uint64_t>(i);
        ok = file.seek(static_cast<uint32_t>(at & 0xFFFFFFFFu), static_cast<uint32_t>(at >> 32)) &&
             file.read(raw.data(), kPrinterRecordSize);
        if (ok)
            records.push_back(decodeRecord(raw.data()));
    }
    file.close();
    return ok;
}

marlString getPrintersFilePath() {
    // No data folder yet: no path, rather than a file at the root of the disk.
    const marlString dataFolder = marlApplication::getInstance().getDataFolder();
    return dataFolder.isEmpty() ? marlString() : dataFolder + L"/" + L"marlPrinters.dat";
}

bool getPrintersFilePath(marlString& path) {
    path = getPrintersFilePath();
    return true;
}

bool loadReportPrinterSettings(marlPrinterRecord& settings) {
    return loadRole(marlPrinterRecord::kReportPrinter, settings);
}

bool loadStationPrinterSettings(marlPrinterRecord& settings) {
    return loadRole(marlPrinterRecord::kStationPrinter, settings);
}

bool loadKitchenPrinterSettings(marlPrinterRecord& settings) {
    return loadRole(marlPrinterRecord::kKitchenPrinter, settings);
}
