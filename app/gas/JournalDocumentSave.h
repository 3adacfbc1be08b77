// Stores the lines of one parsed journal file in the gas-station tables, all or nothing.
#pragma once

#include "JournalDocument.h"
#include "marlString.h"

// One transaction: fuel, item, tender and tax lines in that order. Lines of one event key are
// added into the first; a key already stored is skipped (rowExisted set). On success inserted
// counts the new rows; on failure nothing is stored, inserted is 0 and failure names the table and
// the refusal.
bool saveJournalDocument(JournalDocument& document, int& inserted, marlString& failure);
inline bool saveJournalDocument(JournalDocument& document, int& inserted) {
    marlString failure;
    return saveJournalDocument(document, inserted, failure);
}
