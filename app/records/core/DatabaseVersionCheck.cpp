#include "DatabaseVersionCheck.h"

#include "App_Software.h"
#include "DatabaseVersionRecord.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "marlMessageHook.h"

namespace {

// Versions this close count as the same one.
constexpr double kVersionTolerance = 0.009;

// The newest active version row. The version belongs to the database, not to a store location:
// a location added later must not be told that the shared database is outdated. The table is
// named as it was made, since a server on Linux tells "databaseversion" from it.
marlString storedVersion() {
    marlString version;
    RecordsetHandle recordset(RecordStore::database());
    if (RecordStore::openMatching(recordset, DatabaseVersionRecord::tableName(), RecordScope::Shared, {}) ==
        RecordLookup::Found)
        recordset.database()->RecordsetGetColumnValue(recordset.id(), marlString(L"versionno"), version);
    return version;
}

} // namespace

int checkDatabaseVersion(const marlString& required) {
    const double difference = required.toDouble(-1) - storedVersion().toDouble(-1);
    if (difference > kVersionTolerance) {
        showMessage(marlMessageKind::Warning, marlString(L"Warning"),
                    marlString(L"Your database is outdated. Click OK to rebuild the database."));
        return 0;
    }
    if (difference < -kVersionTolerance) {
        showMessage(marlMessageKind::Warning, marlString(L"You are running an older version of the software"),
                    L"You are using an older version of the software, please download the latest update "
                    L"from\nour website at " +
                        App_Software::getInstance().getWebAddress());
    }
    return 1;
}
