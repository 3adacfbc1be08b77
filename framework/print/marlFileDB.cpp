/*
 * Keeps report rows in two scratch files for each table and finds any row by arithmetic on its
 * number. Appended rows first collect in the table's pending buffers; flush writes them out when a
 * batch is full, before a read and before a reset. The row count and detail size already include
 * pending rows, so flush takes them back when a write fails. A table must be created before rows
 * can be appended, and the destructor removes its files.
 */
#include "marlFileDB.h"

#include "PosixFile.h"
#include "marlUtf16.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// Two 8-byte numbers, offset then length. Row n starts at n * 16 in the index file, so row 3 is
// read at byte 48 without a search.
const int kIndexRecordSize = 16;
// Appended texts are written in batches of about this many bytes, as a buffered stream would.
const size_t kBatchBytes = 256 * 1024;

// O_EXCL refuses a path that already exists, so a table never takes over a file it did not create.
// Gives -1 on failure; an open interrupted by a signal is tried again.
int openScratchFile(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// One pwrite may store only part of the bytes, so the loop goes on from where it stopped. The
// offset is explicit, and the descriptor's own file position plays no part.
bool writeAll(int fd, const unsigned char* bytes, size_t count, int64_t offset) {
    while (count > 0) {
        const ssize_t n = ::pwrite(fd, bytes, count, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes written counts as failure too; otherwise the loop could spin without
        // progress.
        if (n <= 0)
            return false;
        bytes += n;
        count -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

bool readAll(int fd, unsigned char* bytes, size_t count, int64_t offset) {
    while (count > 0) {
        const ssize_t n = ::pread(fd, bytes, count, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero here is the end of the file: a record or text that is only partly there is a
        // failure, not a short result.
        if (n <= 0)
            return false;
        bytes += n;
        count -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

// Lowest byte first, whatever the machine's byte order: 300 is stored as 2C 01 and six zero bytes.
// getUint64 must mirror this.
void putUint64(unsigned char* out, uint64_t value) {
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

uint64_t getUint64(const unsigned char* in) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

// UTF-16 code units of the text: characters outside the BMP take two.
size_t utf16Units(const marlString& text) {
    size_t units = 0;
    for (wchar_t c : text.str())
        units += (static_cast<char32_t>(c) >= 0x10000 && static_cast<char32_t>(c) <= 0x10FFFF) ? 2 : 1;
    return units;
}

// Takes the descriptor by reference and sets it to -1, so that the table no longer holds a closed
// number.
void closeAndRemove(int& fd, const marlString& path) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    if (!path.isEmpty())
        ::unlink(path.toUtf8().c_str());
}

} // namespace

bool marlFileDB::flush(Table& table) {
    if (table.pendingIndex.empty())
        return true;
    // Texts go before their index records, and the index is not touched when the texts fail. With
    // 10 rows stored, the first pending record lands at byte 160.
    const bool written = writeAll(table.detailFile, table.pendingDetail.data(), table.pendingDetail.size(),
                                  table.pendingDetailOffset) &&
                         writeAll(table.headerFile, table.pendingIndex.data(), table.pendingIndex.size(),
                                  table.pendingFirstRow * kIndexRecordSize);
    // Going back to where the batch began makes the next append reuse the same offsets, over
    // whatever part of the failed batch reached the files.
    if (!written) {
        table.rowCount = table.pendingFirstRow;
        table.detailSize = table.pendingDetailOffset;
    }
    table.pendingDetail.clear();
    table.pendingIndex.clear();
    return written;
}

marlFileDB::~marlFileDB() {
    for (Table& table : m_tables) {
        // Scratch files: what is pending is not written, only removed with them.
        closeAndRemove(table.headerFile, table.headerPath);
        closeAndRemove(table.detailFile, table.detailPath);
    }
    m_tables.clear();
    // rmdir removes only an empty folder, so the tables' files have to be gone first.
    if (!m_folder.isEmpty())
        ::rmdir(m_folder.toUtf8().c_str());
}

// The pointer goes into m_tables and holds only until createTable adds another table.
marlFileDB::Table* marlFileDB::find(const marlString& name) {
    for (Table& table : m_tables)
        if (table.name.equalsIgnoreCase(name))
            return &table;
    return nullptr;
}

const marlFileDB::Table* marlFileDB::findTable(const marlString& name) const {
    for (const Table& table : m_tables)
        if (table.name.equalsIgnoreCase(name))
            return &table;
    return nullptr;
}

bool marlFileDB::ensureFolder() {
    if (!m_folder.isEmpty())
        return true;
    const marlString temp = PosixFile::getTempFolder();
    if (temp.isEmpty())
        return false;
    // mkdtemp replaces the six X in place with a unique ending and creates the folder for the
    // owner alone; the changed pattern is then the folder's name.
    std::string pattern = temp.toUtf8() + "rows-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return false;
    m_folder = marlString::fromUtf8(pattern);
    return true;
}

bool marlFileDB::createTable(const marlString& name) {
    if (find(name))
        return true;
    // The name becomes part of two file names.
    if (name.isEmpty() || name.contains(L"/", true) || name.contains(L"\\", true) ||
        name.startsWith(L".", true))
        return false;
    if (!ensureFolder())
        return false;
    Table table;
    table.name = name;
    table.headerPath = m_folder + L"/" + name + L"_hdr2001.drn";
    table.detailPath = m_folder + L"/" + name + L"_dtl2001.drn";
    table.headerFile = openScratchFile(table.headerPath.toUtf8());
    table.detailFile = table.headerFile >= 0 ? openScratchFile(table.detailPath.toUtf8()) : -1;
    // If the second open failed, only the index file is this table's to remove; whatever stands at
    // the detail path was not created here.
    if (table.headerFile < 0 || table.detailFile < 0) {
        if (table.headerFile >= 0)
            closeAndRemove(table.headerFile, table.headerPath);
        return false;
    }
    // The copy takes over the descriptors. Table closes nothing by itself, so the local one can go
    // out of scope.
    m_tables.push_back(table);
    return true;
}

bool marlFileDB::resetTable(const marlString& name) {
    if (Table* table = find(name)) {
        // Pending rows must leave the buffers first: appendRow sets the batch's start only when
        // they are empty, and new rows would otherwise be written behind the old ones instead of
        // from record 0. The detail size stays, so new texts follow the old ones in that file.
        flush(*table);
        table->rowCount = 0;
    }
    return true;
}

bool marlFileDB::appendRow(const marlString& name, const marlString& text) {
    Table* table = find(name);
    if (!table || text.isEmpty())
        return false;
    // The first row of a batch fixes where the whole batch goes, and where the counts return to if
    // it fails.
    if (table->pendingIndex.empty()) {
        table->pendingFirstRow = table->rowCount;
        table->pendingDetailOffset = table->detailSize;
    }
    const size_t units = utf16Units(text);
    const size_t length = units * 2;
    std::vector<unsigned char>& detail = table->pendingDetail;
    const size_t at = detail.size();
    // Room for the terminating NUL that the field writer adds; it is cut off again.
    detail.resize(at + length + 2);
    writeUtf16Field(text, detail.data() + at, static_cast<int>(length + 2));
    detail.resize(at + length);
    unsigned char record[kIndexRecordSize];
    // The offset is the text's final place in the detail file, pending bytes included. After 100
    // bytes, "AB" gets the record {100, 4}, and the next text starts at 104.
    putUint64(record, static_cast<uint64_t>(table->detailSize));
    putUint64(record + 8, static_cast<uint64_t>(length));
    table->pendingIndex.insert(table->pendingIndex.end(), record, record + sizeof record);
    ++table->rowCount;
    table->detailSize += static_cast<int64_t>(length);
    if (detail.size() >= kBatchBytes)
        return flush(*table);
    return true;
}

int64_t marlFileDB::getRowCount(const marlString& name) const {
    const Table* table = findTable(name);
    return table ? table->rowCount : 0;
}

bool marlFileDB::readRow(const marlString& name, int64_t row, marlString& out) {
    Table* table = find(name);
    // The row may still be pending, and the reads below see only the files, so the batch is
    // written first.
    if (!table || row < 0 || row >= table->rowCount || !flush(*table) || row >= table->rowCount)
        return false;
    unsigned char record[kIndexRecordSize];
    if (!readAll(table->headerFile, record, sizeof record, row * kIndexRecordSize))
        return false;
    const uint64_t offset = getUint64(record);
    const uint64_t length = getUint64(record + 8);
    const auto size = static_cast<uint64_t>(table->detailSize);
    // Compared by subtraction because offset + length could wrap around; the first test keeps size
    // - offset from going below zero. An odd length cannot be whole UTF-16 units.
    if (offset > size || length > size - offset || length % 2 != 0)
        return false;
    m_buffer.resize(static_cast<size_t>(length));
    if (length > 0 && !readAll(table->detailFile, m_buffer.data(), static_cast<size_t>(length),
                               static_cast<int64_t>(offset)))
        return false;
    out = readUtf16Field(m_buffer.data(), static_cast<int>(length));
    return true;
}
