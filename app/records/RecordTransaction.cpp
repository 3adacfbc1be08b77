#include "RecordTransaction.h"

#include "DatabaseKinds.h"
#include "IDatabase.h"

RecordTransaction::RecordTransaction(IDatabase* database) : m_database(database) {
    m_active = m_database != nullptr && m_database->beginTransaction() != 0;
}

RecordTransaction::~RecordTransaction() {
    if (m_active)
        m_database->rollbackTransaction();
}

int RecordTransaction::commit() {
    if (!m_active)
        return 0;
    m_active = false;
    if (m_database->commitTransaction())
        return 1;
    // The SQLite object rolls a failed commit back itself; a server connection may not.
    if (m_database->getDatabaseType() != kDatabaseKindSqlite)
        m_database->rollbackTransaction();
    return 0;
}
