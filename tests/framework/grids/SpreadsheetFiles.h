// Workbook files for the tests: BIFF8 streams built record by record, and the checks of real
// spreadsheet readers and writers (xlrd, xlwt, ssconvert) run as child programs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spreadsheet_test {

class StreamBuilder {
public:
    StreamBuilder& record(uint16_t type, const std::vector<uint8_t>& data);
    // BOF of the given version and kind (0x0005 globals, 0x0010 worksheet).
    StreamBuilder& bof(uint16_t kind, uint16_t version = 0x0600);
    StreamBuilder& eof() { return record(0x000A, {}); }
    // A BOUNDSHEET8 whose offset is patched by sheetStartsHere(); name in the 8-bit form when it
    // is plain ASCII and eightBit is set.
    StreamBuilder& boundSheet(const std::u16string& name, bool eightBit);
    StreamBuilder& sheetStartsHere(int index);
    StreamBuilder& dimensions(uint32_t rows, uint16_t columns);

    size_t size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    std::vector<size_t> m_offsetAt;
};

void put16(std::vector<uint8_t>& v, uint16_t x);
void put32(std::vector<uint8_t>& v, uint32_t x);
void putDouble(std::vector<uint8_t>& v, double x);
// Row, column and format 15: the start of every cell record.
std::vector<uint8_t> cellStart(uint16_t row, uint16_t column);

// Writes the bytes as a compound file with one stream of that name.
bool writeWorkbookFile(const std::string& path, const std::vector<uint8_t>& stream,
                       const char* streamName = "Workbook");

// Runs /usr/bin/python3 with the script and arguments; its output is returned, its exit code
// put in exitCode.
std::string runPython(const std::string& script, const std::vector<std::string>& args, int& exitCode);
// ssconvert from one file to another (the ending chooses the format).
bool runSsconvert(const std::string& from, const std::string& to);

} // namespace spreadsheet_test
