// Reads one journal file of the fuel controller into its parsed lines.
#pragma once

#include <cstddef>

#include "JournalDocument.h"
#include "marlString.h"

class marlXml;

// True when the file loaded as an XML document, whatever it held; false (document empty) when it
// cannot be read, is refused by the XML reader or is not well formed.
bool importJournalXml(const marlString& path, JournalDocument& document);
// The same for bytes already in memory.
bool importJournalXmlBytes(const char* data, size_t size, JournalDocument& document);
// Walks a loaded document.
void readJournalDocument(const marlXml& xml, JournalDocument& document);
