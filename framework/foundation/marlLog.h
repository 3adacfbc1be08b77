// The application log: the edition's "Log.txt" in the data folder, one stamped line per entry.
#pragma once

#include "marlString.h"

// Appends "YYYYMMDDhhmmss: message". The message is trimmed of spaces and of trailing line
// breaks (inner ones stay); nothing is written when that leaves it empty, or while no data
// folder is set.
void writeLog(const marlString& message);

// The log file of the current data folder and edition; empty while no data folder is set.
marlString getLogFilePath();

// Empties the log (creating it), as each run starts.
void resetLog();
