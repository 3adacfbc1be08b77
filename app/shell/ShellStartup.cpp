#include "ShellStartup.h"

#include "App_CustomerHistoryReport.h"
#include "App_Software.h"
#include "ConnectionSettings.h"
#include "DatabaseKinds.h"
#include "IDatabase.h"
#include "PosixFile.h"
#include "RecordSelector.h"
#include "SchemaBuilder.h"
#include "ShellExportHook.h"
#include "ShellStartupSteps.h"
#include "ToviPOSMainFrame.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlAppointmentForms.h"
#include "marlDatabase.h"
#include "marlDatabaseFactory.h"
#include "marlFile.h"
#include "marlGlobalServices.h"
#include "marlGlobals.h"
#include "marlIniFile.h"
#include "marlInstallation.h"
#include "marlLanguageTables.h"
#include "marlMessageHook.h"
#include "marlPrinter.h"
#include "marlStandardDialogHooks.h"
#include "marlTheme.h"
#include "marlWindowLayer.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

const wchar_t* const kDefaultThemeColor = L"taupe";
const wchar_t* const kAvailableColors = L"silver|gold|244,250,210|197,188,142|214,225,199|60,98,143";

// The folder and those above it; a folder this program makes is private to the user.
bool makePrivateFolder(const marlString& path) {
    const std::string system = PosixFile::toSystemPath(path);
    struct stat st {};
    if (::stat(system.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const marlString parent = marlFile::getFolder(path);
    if (!parent.isEmpty() && !PosixFile::makeFolders(parent))
        return false;
    return ::mkdir(system.c_str(), 0700) == 0 || errno == EEXIST;
}

void printError(const char* what, const marlString& path) {
    std::fprintf(stderr, "tovipos: %s %s\n", what, path.toUtf8().c_str());
}

// The files the program writes in the data folder, none of which may be a link or a file of
// several names: a write there would reach a file elsewhere. The first such path, else empty.
marlString refusedDataFile(const marlString& dataFolder, const marlString& settingsPath) {
    const App_Software& software = App_Software::getInstance();
    const marlString edition = software.getEditionName();
    const marlString rememberedUser =
        (software.isSalonEdition() ? marlString() : edition) + L"defaultuser.dat";
    const marlString names[] = {marlString(L"AppTheme.ini"),     edition + L"Log.txt",
                                marlString(L"marlPrinters.dat"), rememberedUser,
                                marlString(L"emailsetup.dat"),   marlString(L"marlDrawer.dat"),
                                marlString(L"marlDrawerLog.txt")};
    if (!PosixFile::isPlainFileOrMissing(settingsPath))
        return settingsPath;
    for (const marlString& name : names) {
        const marlString path = dataFolder + L"/" + name;
        if (!PosixFile::isPlainFileOrMissing(path))
            return path;
    }
    return marlString();
}

// The edition the arguments name, set up; false, with what is wrong and the names on the error
// output, for any other arguments.
bool setUpEditionFromArguments(const std::vector<std::string>& arguments) {
    marlString choice = L"salon";
    if (arguments.size() == 2 && arguments[0] == "--edition")
        choice = marlString::fromUtf8(arguments[1]);
    else if (!arguments.empty())
        choice = marlString();
    if (!choice.isEmpty() && setUpEdition(choice))
        return true;
    if (arguments.size() == 2 && arguments[0] == "--edition")
        std::fprintf(stderr, "tovipos: no edition is called \"%s\"\n", arguments[1].c_str());
    std::fprintf(stderr, "usage: tovipos [--edition NAME]\nNAME is one of: %s\n",
                 App_Software::editionChoices().toUtf8().c_str());
    return false;
}

} // namespace

bool setUpEdition(const marlString& choice) {
    App_Software& software = App_Software::getInstance();
    if (!software.setEditionByChoice(choice))
        return false;
    software.setOptionFlag(0);
    marlString name;
    software.getEditionProductName(name);
    platform::setUntitledWindowTitle(name.str());
    return true;
}

marlString shellDataFolder() {
    return marlFile::getDriveRoot() + App_Software::getInstance().getProductName();
}

void loadAppTheme() {
    const marlString path = shellDataFolder() + L"/AppTheme.ini";
    marlIniFile ini;
    marlString color = kDefaultThemeColor;
    if (ini.load(path)) {
        color = ini.getValue(L"Theme", L"DefaultColor");
        setThemeByName(color);
    } else {
        ini.setValue(L"Theme", L"AvailableColors", kAvailableColors);
        ini.setValue(L"Theme", L"DefaultColor", kDefaultThemeColor);
        ini.saveAs(path, true);
    }
    setCurrentThemeName(color);
}

bool rebuildDatabaseFromSettings(const marlString& settingsPath) {
    ConnectionSettings settings;
    readConnectionSettings(settingsPath, settings);
    const int kind = databaseKindForSqlDialect(settings.sqlDialect);
    marlString why;
    {
        marlDatabase database;
        database.setDatabaseType(kind);
        const int port = settings.port.toInt();
        marlString notMade;
        if (!database.createDatabase(settings.databaseName, settings.provider, settings.server, port,
                                     settings.userName, settings.password, settings.windowsAuthentication))
            database.getLastError(notMade);
        if (database.connect(settings.databaseName, settings.provider, settings.server, port,
                             settings.userName, settings.password, settings.windowsAuthentication)) {
            if (!createAllTables(&database)) {
                marlString last;
                database.getLastError(last);
                why = L"not every table could be made (the log names them)" +
                      (last.isEmpty() ? marlString() : L": " + last);
            }
            defineLanguageTables(&database);
            database.close();
        } else {
            database.getLastError(why);
            // Why the database could not be made says more than that it is unknown.
            if (!notMade.isEmpty())
                why = notMade;
            if (why.isEmpty())
                why = L"it could not be opened";
        }
    }
    if (why.isEmpty()) {
        setRebuildDatabaseFlag(settingsPath, false);
        return true;
    }
    // The flag stays on, so the next start tries again once the cause is mended.
    const marlString where = kind == kDatabaseKindSqlite ? L"The database " + settings.databaseName
                                                         : L"The database " + settings.databaseName +
                                                               L" on the server " + settings.server;
    showMessage(marlMessageKind::Warning, marlString(L"Rebuild Database"),
                where + L" could not be built: " + why + L"\nRebuildDatabase stays Y in the settings file " +
                    settingsPath + L", so the next start tries again.");
    return false;
}

int runToviPos(const std::vector<std::string>& arguments) {
    if (!setUpEditionFromArguments(arguments))
        return 2;
    if (!platform::isWindowingStarted()) {
        std::string error;
        if (!platform::startWindowing(platform::BackendKind::X11, std::string(), error)) {
            std::fprintf(stderr,
                         "tovipos: cannot open the X display (%s); set DISPLAY to a running X server\n",
                         error.c_str());
            return 1;
        }
    }
    // Boxes of the steps before the main frame (the connection error) need the window layer.
    installWindowLayer();
    const App_Software& software = App_Software::getInstance();
    const marlString dataFolder = shellDataFolder();
    const marlString imagesFolder = dataFolder + L"/images";
    if (!makePrivateFolder(dataFolder) || !makePrivateFolder(imagesFolder)) {
        printError("cannot make the data folder", dataFolder);
        return 1;
    }
    settingsFilePath() = dataFolder + L"/" + software.getEditionName() + L".ini";
    const marlString settingsPath = settingsFilePath();
    const marlString refused = refusedDataFile(dataFolder, settingsPath);
    if (!refused.isEmpty()) {
        printError("refuses a link or a file of several names at", refused);
        return 1;
    }
    loadAppTheme();

    marlInstallation::getInstance().setSettingsPath(marlString());
    // The install step: a first start writes the settings this installation needs.
    if (!marlInstallation::getInstance().ensureDefaults()) {
        printError("cannot write the settings file", settingsPath);
        return 1;
    }
    // The feature libraries: their helpers, hooks and screens.
    runStartupSteps();
    // The printer list and the controls' printing (gift certificates) reach the print layer.
    registerPrinterHooks();
    // The questions the controls and grids ask go to the standard dialogs.
    registerStandardDialogs();
    registerAppointmentForms();
    // The history report picks its customer through the shell's picker (no new or walk-in entry).
    App_CustomerHistoryReport::setCustomerChooser(
        [](marlComponent& parent, marlString& id, marlString& name) {
            RecordSelector selector;
            return selector.SelectCustomer(&parent, id, name, 0, 0, 0, 0);
        });

    openApplicationDatabase(settingsPath);
    const marlString logPath = dataFolder + L"/" + software.getEditionName() + L"Log.txt";
    if (!PosixFile::ensurePrivateFile(logPath)) {
        printError("cannot write the log", logPath);
        return 1;
    }
    marlApplication& application = marlApplication::getInstance();
    application.initFoldersAndLog(dataFolder, imagesFolder, settingsPath);

    ConnectionSettings settings;
    readConnectionSettings(settingsPath, settings);
    // The database file is never made or opened through a link (SQLite opens it without
    // following one).
    if (databaseKindForSqlDialect(settings.sqlDialect) == kDatabaseKindSqlite &&
        (!PosixFile::isPlainFileOrMissing(settings.databaseName) ||
         !PosixFile::ensurePrivateFile(settings.databaseName))) {
        printError("refuses a link or a file of several names at", settings.databaseName);
        return 1;
    }
    if (settings.rebuildDatabase && !rebuildDatabaseFromSettings(settingsPath))
        return 1;

    IDatabase* database = application.getDatabase();
    if (!connectDatabaseFromSettings(database, settingsPath))
        return 1;
    registerLanguageTables();
    loadLanguageSettings();

    {
        ToviPOSMainFrame frame;
        ShellExportHook exportHook(frame);
        frame.run();
    }
    if ((database = application.getDatabase()))
        database->close();
    return 0;
}
