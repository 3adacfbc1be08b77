// Bytes as a delimited text file, read as a header and imported with the delimiter and field
// count the input chooses.
#include "marlDataImport.h"

#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

class CountingListener : public marlDataImportListener {
public:
    int importRow(std::vector<marlString> values, long) override {
        for (const marlString& v : values)
            characters += static_cast<size_t>(v.length());
        return ++records < 10000 ? 1 : 0;
    }
    size_t characters = 0;
    int records = 0;
};

// One in-memory file for the whole run, opened by its /proc path like any other file.
class ScratchFile {
public:
    ScratchFile() : m_fd(memfd_create("fuzz-delimited", 0)) {
        if (m_fd >= 0)
            m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    ~ScratchFile() {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool fill(const uint8_t* data, size_t size) const {
        return m_fd >= 0 && ftruncate(m_fd, 0) == 0 &&
               (size == 0 || pwrite(m_fd, data, size, 0) == static_cast<ssize_t>(size));
    }
    const std::string& path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};

} // namespace

// Keeps the reads from being optimised away.
volatile size_t fuzzSink = 0;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the delimiter, the second the field count and the skip flag; the
    // rest is the file.
    static const wchar_t kDelimiters[] = {L',', L';', L'\t', L'|', L'"', L' ', L'\n', L'x'};
    if (size < 2)
        return 0;
    const wchar_t delimiter = kDelimiters[data[0] % (sizeof kDelimiters / sizeof kDelimiters[0])];
    const int fieldCount = 1 + (data[1] & 0x0F);
    const int skip = (data[1] >> 4) & 1;
    static const ScratchFile scratch;
    if (!scratch.fill(data + 2, size - 2))
        return 0;
    const marlString path = marlString::fromUtf8(scratch.path());
    marlDataImport importer;
    std::vector<marlString> names;
    size_t total = static_cast<size_t>(importer.readTextHeader(path, delimiter, names));
    CountingListener listener;
    importer.importTextRows(path, delimiter, fieldCount, skip, &listener);
    fuzzSink = total + listener.characters;
    return 0;
}
