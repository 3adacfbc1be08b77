// One pass over the journal input folder: every journal file parsed, imported in its own
// transaction and, when the settings ask for it, filed into the Success or the Error folder.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GasStationPollingSettingsRecord.h"
#include "JournalDocument.h"

// A journal file that was refused and filed into the Error folder.
struct JournalRefusal {
    marlString fileName;  // its name in the input folder
    marlString filedName; // its name in the Error folder
    marlString reason;
};

// A file whose fuel lines name grade ids that no fuel type carries: imported all the same.
struct JournalUnmappedGrades {
    marlString fileName;
    marlString gradeIds; // each once, in the file's order, comma separated
};

struct JournalPassResult {
    int filesProcessed = 0;  // files that parsed
    int recordsImported = 0; // rows inserted by them
    int filesWaiting = 0;    // files that did not parse, left for the quiet period
    std::vector<JournalRefusal> sentToError;
    std::vector<JournalUnmappedGrades> unmappedGrades;
};

// Journal files that did not parse, left in the input folder until they have stood unchanged for
// the quiet period: a controller may close a journal between two halves of it. Times are
// milliseconds of the caller's clock.
class JournalQuietFiles {
public:
    static constexpr uint64_t kQuietMs = 2000;

    // True when the file has stood as it is now since it was noted at least kQuietMs before now;
    // otherwise it is noted (again, when it changed) as failing at now.
    bool hasSettled(const marlString& path, uint64_t now);
    void forget(const marlString& path);
    // The noted files whose quiet period has run out by now.
    std::vector<marlString> dueFiles(uint64_t now) const;
    bool isEmpty() const { return m_files.empty(); }

private:
    struct Stamp {
        uintmax_t size = 0;
        int64_t modified = 0; // nanoseconds of the file's modification time
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const marlString& path);

    struct Noted {
        Stamp stamp;
        uint64_t since = 0;
    };
    std::map<std::wstring, Noted> m_files;
};

class JournalPollingPass {
public:
    explicit JournalPollingPass(const GasStationPollingSettingsRecord& settings);

    // Called after a file whose import made the running count of imported rows non-zero.
    void setRowsImportedHandler(std::function<void()> handler) { m_rowsImported = std::move(handler); }
    // With the list, a file that does not parse waits in the input folder for its quiet period
    // before it goes to Error; without one it goes at once.
    void setQuietFiles(JournalQuietFiles* files, uint64_t now) {
        m_quiet = files;
        m_now = now;
    }

    // Every journal file of the input folder, in name order.
    JournalPassResult run();
    // The given files, in the given order; paths that are no journal files are passed over.
    JournalPassResult runFiles(const std::vector<marlString>& paths);

private:
    // The path the file was filed under; empty when it stays in the input folder.
    marlString fileAway(const marlString& path, const marlString& folder);
    void refuse(const marlString& path, const marlString& folder, const marlString& reason,
                JournalPassResult& result);

    GasStationPollingSettingsRecord m_settings;
    JournalDocument m_document;
    std::function<void()> m_rowsImported;
    JournalQuietFiles* m_quiet = nullptr;
    uint64_t m_now = 0;
};
