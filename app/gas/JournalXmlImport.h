// Reads one journal file of the fuel controller into its parsed lines.
#pragma once

#include <cstddef>

#include "JournalDocument.h"
#include "marlString.h"

class marlXml;

enum class JournalFileResult {
    Read,
    CannotOpen,    // missing, or not readable by us
    TooLarge,      // over marlXml::kMaxFileBytes
    NotXml,        // refused by the XML reader or not well formed (perhaps not yet written whole)
    NotAJournal,   // its root is neither the sales journal's nor the movement report's
    NoTransaction, // a journal without a sale event or a fuel-grade detail
};

struct JournalFileOutcome {
    JournalFileResult result = JournalFileResult::Read;
    unsigned long long size = 0; // the file's bytes
    marlString rootName;         // for NotAJournal

    bool isRead() const { return result == JournalFileResult::Read; }
    // What a log line says of a file that was not read.
    marlString reason() const;
};

// The file read into the document; anything but Read leaves the document empty.
JournalFileOutcome readJournalFile(const marlString& path, JournalDocument& document);
// True when the file was read.
bool importJournalXml(const marlString& path, JournalDocument& document);
// Walks a loaded document.
void readJournalDocument(const marlXml& xml, JournalDocument& document);
