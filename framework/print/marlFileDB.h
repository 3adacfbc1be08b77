// The report row store: named tables of text rows kept on disk, so that a report of any length
// is previewed and printed without holding its rows in memory. Each table is a pair of scratch
// files in the store's own private folder: an index of 16-byte records {offset, length} and the
// row texts in UTF-16LE. The files and the folder go with the store.
#pragma once

#include "marlString.h"

#include <cstdint>
#include <vector>

class marlFileDB {
public:
    class Table {
    public:
        virtual ~Table() = default;
        marlString name;
        marlString headerPath;
        marlString detailPath;
        int64_t rowCount = 0;
        int64_t detailSize = 0;
        int headerFile = -1;
        int detailFile = -1;
        // Rows appended but not yet written: their texts and index records, and where they go.
        std::vector<unsigned char> pendingDetail;
        std::vector<unsigned char> pendingIndex;
        int64_t pendingFirstRow = 0;
        int64_t pendingDetailOffset = 0;
    };

    marlFileDB() = default;
    virtual ~marlFileDB();
    marlFileDB(const marlFileDB&) = delete;
    marlFileDB& operator=(const marlFileDB&) = delete;

    // True when the table exists afterwards; an existing one (names ignore case) keeps its rows.
    bool createTable(const marlString& name);
    // Empties the table logically: new rows overwrite the index from record 0 on.
    bool resetTable(const marlString& name);
    // False for an empty text, a missing table or a failed write; nothing is stored then. Rows
    // are written in batches: a batch that cannot be written is dropped whole.
    bool appendRow(const marlString& name, const marlString& text);
    int64_t getRowCount(const marlString& name) const;
    // False, leaving `out` as it was, for a row outside the table or an index record that does
    // not lie inside the detail file.
    bool readRow(const marlString& name, int64_t row, marlString& out);

    // The folder that holds the files; empty before the first table.
    const marlString& getFolder() const { return m_folder; }
    const Table* findTable(const marlString& name) const;

private:
    Table* find(const marlString& name);
    bool ensureFolder();
    // Writes the pending rows; on failure they are dropped and the counts go back.
    static bool flush(Table& table);

    std::vector<Table> m_tables;
    marlString m_folder;
    // Reused between rows so that reading allocates nothing once warm.
    std::vector<unsigned char> m_buffer;
};
