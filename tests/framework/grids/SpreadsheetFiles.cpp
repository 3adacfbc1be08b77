#include "SpreadsheetFiles.h"

#include "CompoundFile.h"
#include "TestProcess.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace spreadsheet_test {

void put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x & 0xFF));
    v.push_back(static_cast<uint8_t>(x >> 8));
}

void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, static_cast<uint16_t>(x & 0xFFFF));
    put16(v, static_cast<uint16_t>(x >> 16));
}

void putDouble(std::vector<uint8_t>& v, double x) {
    uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    for (int i = 0; i < 8; ++i)
        v.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

std::vector<uint8_t> cellStart(uint16_t row, uint16_t column) {
    std::vector<uint8_t> v;
    put16(v, row);
    put16(v, column);
    put16(v, 15);
    return v;
}

StreamBuilder& StreamBuilder::record(uint16_t type, const std::vector<uint8_t>& data) {
    put16(m_bytes, type);
    put16(m_bytes, static_cast<uint16_t>(data.size()));
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    return *this;
}

StreamBuilder& StreamBuilder::bof(uint16_t kind, uint16_t version) {
    std::vector<uint8_t> v;
    put16(v, version);
    put16(v, kind);
    put16(v, 0x0DBB);
    put16(v, 0x07CC);
    put32(v, 0);
    put32(v, 6);
    return record(0x0809, v);
}

StreamBuilder& StreamBuilder::boundSheet(const std::u16string& name, bool eightBit) {
    std::vector<uint8_t> v;
    m_offsetAt.push_back(m_bytes.size() + 4);
    put32(v, 0);
    v.push_back(0);
    v.push_back(0);
    v.push_back(static_cast<uint8_t>(name.size()));
    v.push_back(eightBit ? 0 : 1);
    for (char16_t c : name) {
        if (eightBit)
            v.push_back(static_cast<uint8_t>(c));
        else
            put16(v, static_cast<uint16_t>(c));
    }
    return record(0x0085, v);
}

StreamBuilder& StreamBuilder::sheetStartsHere(int index) {
    const size_t at = m_offsetAt[static_cast<size_t>(index)];
    const auto offset = static_cast<uint32_t>(m_bytes.size());
    for (int i = 0; i < 4; ++i)
        m_bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(offset >> (8 * i));
    return *this;
}

StreamBuilder& StreamBuilder::dimensions(uint32_t rows, uint16_t columns) {
    std::vector<uint8_t> v;
    put32(v, 0);
    put32(v, rows);
    put16(v, 0);
    put16(v, columns);
    put16(v, 0);
    return record(0x0200, v);
}

bool writeWorkbookFile(const std::string& path, const std::vector<uint8_t>& stream, const char* streamName) {
    return platform::writeCompoundStream(path, streamName, stream);
}

std::string runPython(const std::string& script, const std::vector<std::string>& args, int& exitCode) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/tovi-python-XXXXXX";
    char* outPath = pattern.data();
    const int fd = mkstemp(outPath);
    if (fd < 0) {
        exitCode = -1;
        return std::string();
    }
    close(fd);
    std::vector<std::string> argv{"/usr/bin/python3", "-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    exitCode = testsupport::runProgram(argv, std::string(), outPath);
    std::string output = testsupport::readWholeFile(outPath);
    std::remove(outPath);
    return output;
}

bool runSsconvert(const std::string& from, const std::string& to) {
    return testsupport::runProgram({"ssconvert", from, to}, std::string(), "/dev/null", "/dev/null") == 0;
}

} // namespace spreadsheet_test
