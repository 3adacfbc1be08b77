/*
 * Saves printer records as a four-byte count followed by fixed-size binary records, and loads them
 * through readPrinterRecordsFile. Saving encodes each record into one reused buffer and writes it
 * at a running position. Loading relies on a reader elsewhere, so the offsets used here cannot
 * change alone.
 */
#include "marlPrinterRecordManager.h"

#include "marlFile.h"
#include "marlMessageBox.h"
#include "marlUtf16.h"

#include <cstdint>
#include <cstring>

namespace {

// Low byte first on any machine: 576 (0x240) becomes 40 02 00 00. The unsigned cast gives negative
// values a defined bit pattern, so -1 becomes four FF bytes.
void putInt32(unsigned char* at, int32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

void putDouble(unsigned char* at, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        at[i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xFF);
}

void putFlag(unsigned char* at, int flag) {
    writeUtf16Field(marlString(flag ? L"Y" : L"N"), at, 4);
}

void report(const wchar_t* text) {
    showErrorMessage(nullptr, text, L"marlPrinter.savePrinters");
}

// The fields lie end to end up to byte 1262, so `raw` must hold at least that many; widening one
// shifts all those after it.
void encode(const marlPrinterRecord& record, unsigned char* raw) {
    // The buffer still holds the previous record, whose bytes must not show through.
    std::memset(raw, 0, kPrinterRecordSize);
    writeUtf16Field(record.printerName, raw + 0, 1024);
    putFlag(raw + 1024, record.isReceiptPrinter);
    putFlag(raw + 1028, record.isActive);
    putFlag(raw + 1032, record.extraFlag);
    putInt32(raw + 1036, record.printerType);
    writeUtf16Field(record.portName, raw + 1040, 60);
    writeUtf16Field(record.fontName, raw + 1100, 100);
    putDouble(raw + 1200, record.fontSize);
    // Left, top, right, bottom, with any fraction cut off: 2.5, 3, 2 and 0 give "2|3|2|0".
    const marlString margins = marlString::fromInt(static_cast<int>(record.marginLeft)) + L"|" +
                               marlString::fromInt(static_cast<int>(record.marginTop)) + L"|" +
                               marlString::fromInt(static_cast<int>(record.marginRight)) + L"|" +
                               marlString::fromInt(static_cast<int>(record.marginBottom));
    writeUtf16Field(margins, raw + 1208, 50);
    putInt32(raw + 1258, record.paperWidth);
}

} // namespace

marlPrinterRecordManager::marlPrinterRecordManager() : m_path(getPrintersFilePath()) {}

marlPrinterRecordManager::~marlPrinterRecordManager() = default;

int marlPrinterRecordManager::loadPrinters(std::vector<marlPrinterRecord>& records) {
    return readPrinterRecordsFile(m_path, records) ? 1 : 0;
}

int marlPrinterRecordManager::savePrinters(const std::vector<marlPrinterRecord>& records) {
    if (m_path.isEmpty())
        return 0;
    // An empty list succeeds without opening the file, which keeps its old count and records.
    if (records.empty())
        return 1;
    marlFile file;
    if (!file.openReadWrite(m_path, true)) {
        report(L"Error opening printer file");
        return 0;
    }
    unsigned char count[4];
    putInt32(count, static_cast<int32_t>(records.size()));
    if (!file.seek(0, 0)) {
        report(L"File seek error - 1");
        file.close();
        return 0;
    }
    if (!file.write(count, sizeof count)) {
        report(L"File write error - 1");
        file.close();
        return 0;
    }
    // Stays 0 once a record fails, though the later ones are still tried.
    int result = 1;
    uint64_t position = 4;
    std::vector<unsigned char> raw(kPrinterRecordSize);
    for (const marlPrinterRecord& record : records) {
        // The seek takes the offset as its low and high 32-bit halves.
        if (!file.seek(static_cast<uint32_t>(position & 0xFFFFFFFFu),
                       static_cast<uint32_t>(position >> 32))) {
            report(L"File seek error - 2");
            result = 0;
            continue;
        }
        encode(record, raw.data());
        if (!file.write(raw.data(), kPrinterRecordSize)) {
            report(L"File write error - 2");
            result = 0;
            continue;
        }
        position += kPrinterRecordSize;
    }
    file.close();
    return result;
}
