// One pass over the journal input folder: every journal file parsed, imported in its own
// transaction and, when the settings ask for it, filed into the Success or the Error folder.
#pragma once

#include <functional>
#include <vector>

#include "GasStationPollingSettingsRecord.h"
#include "JournalDocument.h"

struct JournalPassResult {
    int filesProcessed = 0;  // files that parsed
    int recordsImported = 0; // rows inserted by them
};

class JournalPollingPass {
public:
    explicit JournalPollingPass(const GasStationPollingSettingsRecord& settings);

    // Called after a file whose import made the running count of imported rows non-zero.
    void setRowsImportedHandler(std::function<void()> handler) { m_rowsImported = std::move(handler); }

    // Every journal file of the input folder, in name order.
    JournalPassResult run();
    // The given files, in the given order; paths that are no journal files are passed over.
    JournalPassResult runFiles(const std::vector<marlString>& paths);

private:
    void fileAway(const marlString& path, const marlString& folder);

    GasStationPollingSettingsRecord m_settings;
    JournalDocument m_document;
    std::function<void()> m_rowsImported;
};
