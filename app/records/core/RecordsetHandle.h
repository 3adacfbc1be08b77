// One recordset of a database, created for one record operation and closed when it goes.
#pragma once

#include <cstdint>

class IDatabase;

class RecordsetHandle {
public:
    explicit RecordsetHandle(IDatabase* database);
    ~RecordsetHandle();

    RecordsetHandle(const RecordsetHandle&) = delete;
    RecordsetHandle& operator=(const RecordsetHandle&) = delete;

    // False when the database gave no recordset; nothing else may be asked of it then.
    bool isValid() const { return m_valid; }
    uint32_t id() const { return m_id; }
    IDatabase* database() const { return m_database; }

private:
    IDatabase* m_database = nullptr;
    uint32_t m_id = 0;
    bool m_valid = false;
};
