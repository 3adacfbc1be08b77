// The program's start-up, run and shut-down, in its fixed order.
#pragma once
#include "marlString.h"

#include <string>
#include <vector>

// The whole run: 0 after the main window has closed; 1 when there is no X display, the
// installation's settings cannot be written, or the database cannot be built or reached. On a window
// system already started (the tests' headless one) that one is used. The arguments are those after
// the program's name: none for the salon edition, or "--edition NAME"; any other ends the run with
// 2 and the list of edition names on the error output.
int runToviPos(const std::vector<std::string>& arguments = {});

// The edition by its short name ("salon" when there is none); false for a name no edition has.
bool setUpEdition(const marlString& choice = L"salon");
// Reads "AppTheme.ini" and applies its colour; a missing file is written with the defaults.
void loadAppTheme();
// The data folder: the user's data home and the product name, without a trailing separator.
marlString shellDataFolder();
// The one-shot rebuild of the settings' "RebuildDatabase": makes the database where it is missing
// (on a server that lets the user), builds the schema on a database object of its own and only
// then clears the flag. When it could not, one box says why, naming the database and its server,
// the flag stays on and the result is false.
bool rebuildDatabaseFromSettings(const marlString& settingsPath);
