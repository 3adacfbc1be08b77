// Bytes as a delimited text file, read as a header and imported with the delimiter and field
// count the input chooses.
#include "marlDataImport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class CountingListener : public marlDataImportListener {
public:
    int importRow(std::vector<marlString> values) override {
        for (const marlString& v : values)
            characters += static_cast<size_t>(v.length());
        return ++records < 10000 ? 1 : 0;
    }
    size_t characters = 0;
    int records = 0;
};

// One scratch file for the whole run, removed at exit.
struct ScratchFile {
    ScratchFile() {
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/fuzz-delimited-XXXXXX";
        const int fd = mkstemp(path.data());
        if (fd >= 0)
            close(fd);
    }
    ~ScratchFile() { std::remove(path.c_str()); }
    std::string path;
};

const std::string& scratchPath() {
    static const ScratchFile file;
    return file.path;
}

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
    std::FILE* file = std::fopen(scratchPath().c_str(), "wb");
    if (file == nullptr)
        return 0;
    const bool written = size == 2 || std::fwrite(data + 2, 1, size - 2, file) == size - 2;
    std::fclose(file);
    if (!written)
        return 0;
    const marlString path = marlString::fromUtf8(scratchPath());
    marlDataImport importer;
    std::vector<marlString> names;
    size_t total = static_cast<size_t>(importer.readTextHeader(path, delimiter, names));
    CountingListener listener;
    importer.importTextRows(path, delimiter, fieldCount, skip, &listener);
    fuzzSink = total + listener.characters;
    return 0;
}
