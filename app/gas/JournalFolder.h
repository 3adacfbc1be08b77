// The folders of the journal import: where stored folder settings point on this system, which
// files of the input folder are journals, and how a processed file is filed away.
#pragma once

#include <vector>

#include "marlString.h"

// The absolute folder a setting names, "\" read as "/". A drive-letter path lies under the drive
// root ("C:\Passport\XMLGateway" is the drive root + "Passport/XMLGateway"). Any other relative
// path names no folder: empty.
marlString resolveJournalFolder(const marlString& setting);

// True for a regular file (not a link) whose extension is "xml" (any case).
bool isJournalFile(const marlString& path);

// The regular files of the folder whose extension is "xml" (any case), sorted by name; links and
// folders are left out. False when the folder cannot be listed.
bool listJournalFiles(const marlString& folder, std::vector<marlString>& paths);

// The name a file filed under `name` takes when the names before are taken: "j2.xml" for 1,
// "j2 (2).xml" for 2, and so on.
marlString filedJournalName(const marlString& name, int number);

// Copies the file into the folder, through a new temporary name there, under the first of its
// filed names (filedJournalName) that is free; nothing in the folder is replaced, and a link there
// is neither followed nor replaced. Deletes the input when the copy succeeded, with the path it
// was filed under. False when the copy failed; the input then stays.
bool fileJournalAway(const marlString& path, const marlString& folder, marlString& filedPath);
