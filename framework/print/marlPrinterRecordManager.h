// Reads and writes the printer set-up file "marlPrinters.dat": one record per printer role.
#pragma once

#include "marlPrinterRecord.h"
#include "marlString.h"

#include <vector>

class marlPrinterRecordManager {
public:
    marlPrinterRecordManager();
    virtual ~marlPrinterRecordManager();

    // 1 when every record was read; the list is emptied first whatever the outcome.
    int loadPrinters(std::vector<marlPrinterRecord>& records);
    // 1 when every record was written. The file is written in place, never truncated: records
    // beyond the new count keep their old bytes, and readers go by the count.
    int savePrinters(const std::vector<marlPrinterRecord>& records);

    const marlString& getPath() const { return m_path; }
    void setPath(const marlString& path) { m_path = path; }

private:
    marlString m_path;
};
