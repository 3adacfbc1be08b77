// The list half of the fuel set-up screens: the shared record list with the fuel texts, built
// from one noun ("fuel type"), and the accepting flag their Part gives them.
#pragma once

#include "IDatabase.h"
#include "RecordListDialog.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"

class GasSetupListDialog : public RecordListDialog {
public:
    struct Texts {
        const wchar_t* title;     // the window's
        const wchar_t* gridTitle; // the list's
        const wchar_t* noun;      // "fuel type": the no-selection texts and the delete question
        int height;
    };

    GasSetupListDialog(const Texts& texts, std::vector<marlColumnSetup> columns);

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    int acceptedFlag = 0;

protected:
    // One row per active record of the table, in the database's order.
    template <class Record, class Cells> void appendActiveRows(Cells cells) {
        IDatabase* db = RecordStore::database();
        RecordsetHandle recordset(db);
        if (!recordset.isValid())
            return;
        if (db->RecordsetOpen(recordset.id(), Record::tableName(), marlString(), 1) == 0)
            return;
        for (int more = db->RecordsetMoveFirst(recordset.id()); more != 0;
             more = db->RecordsetMoveNext(recordset.id())) {
            Record record;
            if (record.readFrom(recordset.id()))
                appendRow(cells(record));
        }
    }
};
