// Bytes as a fuel controller's journal file, read through the file path the monitor uses, parsed
// and every line walked.
#include "JournalXmlImport.h"

#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// One in-memory file for the whole run, opened by its /proc path like any other file.
class ScratchFile {
public:
    // When memfd_create fails, the path stays empty and every later fill returns false.
    ScratchFile() : m_fd(memfd_create("fuzz-journal", 0)) {
        if (m_fd >= 0)
            m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    ~ScratchFile() {
        if (m_fd >= 0)
            close(m_fd);
    }
    // A copy would hold the same descriptor, and the two destructors would close it twice.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Replaces the whole content. ftruncate leaves the file offset where the last write ended, so
    // without the lseek a second input would start behind a gap of zero bytes.
    bool fill(const uint8_t* data, size_t size) {
        if (m_fd < 0 || ftruncate(m_fd, 0) != 0 || lseek(m_fd, 0, SEEK_SET) != 0)
            return false;
        size_t written = 0;
        while (written < size) {
            // write may take fewer bytes than asked, so the loop goes on from what has been
            // written; an error or a zero count gives up.
            const ssize_t n = write(m_fd, data + written, size - written);
            if (n <= 0)
                return false;
            written += static_cast<size_t>(n);
        }
        return true;
    }
    const std::string& path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};

// Touches the event fields that item, tax and tender lines share, by summing their lengths.
size_t walk(const JournalEventFields& e) {
    return static_cast<size_t>(e.CashierID.length() + e.RegisterID.length() + e.TransactionID.length() +
                               e.EventStartDate.length() + e.EventStartTime.length() +
                               e.EventEndDate.length() + e.EventEndTime.length());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Shared by all inputs of the run; each call overwrites what the one before left.
    static ScratchFile file;
    if (!file.fill(data, size))
        return 0;
    JournalDocument document;
    const bool loaded = importJournalXml(marlString::fromUtf8(file.path()), document);
    // A failed import must leave the document empty. The trap turns a breach of that rule into a
    // crash the fuzzer reports.
    if (!loaded && !document.isEmpty())
        __builtin_trap();
    size_t characters = 0;
    double total = 0.0;
    for (const JournalFuelLine& l : document.fuelLines) {
        characters +=
            static_cast<size_t>(l.StartDate.length() + l.FuelGradeID.length() + l.FuelPositionID.length());
        total += l.Volume + l.Amount;
    }
    for (const JournalItemLine& l : document.itemLines) {
        characters += walk(l) + static_cast<size_t>(l.POSCode.length() + l.POSCodeFormat.length() +
                                                    l.Description.length());
        total += l.SellingUnits + l.SalesAmount + l.AdjustmentAmount;
    }
    for (const JournalTaxLine& l : document.taxLines) {
        characters += walk(l) + static_cast<size_t>(l.TaxLevelID.length());
        total += l.TaxableSalesAmount + l.TaxCollectedAmount;
    }
    for (const JournalTenderLine& l : document.tenderLines) {
        characters += walk(l) + static_cast<size_t>(l.TenderCode.length());
        total += l.TenderAmount;
    }
    // The result depends on both sums, so the reads above cannot be dropped as unused. It is 1
    // only if the character count equals the largest size_t and the total is zero.
    return characters == static_cast<size_t>(-1) && total == 0.0 ? 1 : 0;
}
