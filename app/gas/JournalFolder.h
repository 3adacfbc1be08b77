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

// Copies the file into the folder under its own name, through a new temporary name there that is
// then renamed over the target (a link at the target is replaced, never followed), and deletes the
// input when the copy succeeded. False when the copy failed; the input then stays.
bool fileJournalAway(const marlString& path, const marlString& folder);
