/*
 * Ties a recordset's close to its successful create, so a null database or refusal closes nothing.
 */
#include "RecordsetHandle.h"

#include "IDatabase.h"

RecordsetHandle::RecordsetHandle(IDatabase* database) : m_database(database) {
    m_valid = m_database != nullptr && m_database->RecordsetCreate(m_id) != 0;
}

RecordsetHandle::~RecordsetHandle() {
    if (m_valid)
        m_database->RecordsetClose(m_id);
}
