/*
 * Connects one shared object, which implements seven dialog interfaces, to the application and to
 * the hook setters, so that other code can raise a dialog without knowing its class. Most of the
 * object's methods forward to a dialog's static function and adapt the answer to what the
 * interface expects; the file and keyboard questions build and run a dialog themselves. The
 * object, the change-text menu and the export services are function-local statics, so the
 * registered pointers stay valid until static destruction. Two free functions ask for a folder or
 * a save path by configuring a file dialog and passing it to the same helper.
 */
#include "marlStandardDialogHooks.h"

#include "marlApplication.h"
#include "marlApplicationHooks.h"
#include "marlColorDialogHook.h"
#include "marlColorFontDialogs.h"
#include "marlDatabaseBackup.h"
#include "marlFileDialog.h"
#include "marlGridHooks.h"
#include "marlKeyboardDialog.h"
#include "marlKeyboardHook.h"
#include "marlMultipleInputDialog.h"
#include "marlStringInputHook.h"
#include "marlTextDialogs.h"
#include "marlThreeValueInputHook.h"
#include "marlTranslationMenu.h"

namespace {

class StandardDialogHooks : public IOpenFileDialogHook,
                            public IStringInputHook,
                            public IKeyboardDialogHook,
                            public IColorDialogHook,
                            public IThreeValueInputHook,
                            public marlDriveChooser,
                            public marlGridTimeAsker {
public:
    bool showOpenFileDialog(marlComponent* owner, std::vector<marlString>& files, bool fileMustExist,
                            const marlString& title, const marlString& initialFileName,
                            const marlString& defaultExtension, const marlString& initialFolder) override {
        marlFileDialog dialog;
        dialog.setDialogTitle(title);
        dialog.setMultiSelect(0);
        // With no folder given, the browser keeps the directory it starts with.
        if (!initialFolder.isEmpty())
            dialog.browser.setDirectory(initialFolder);
        // A file that need not exist yet is one to write: its name is typed.
        if (!fileMustExist)
            dialog.setSaveMode(initialFileName, defaultExtension);
        if (!dialog.runOver(owner))
            return false;
        std::vector<marlString> chosen;
        dialog.getSelectedFiles(chosen);
        // Appending keeps whatever paths the caller already had in the list, ahead of the new one.
        files.insert(files.end(), chosen.begin(), chosen.end());
        // An accepted dialog that yields no file is reported as false, like a cancelled one.
        return !chosen.empty();
    }

    int askString(marlComponent* parent, const marlString& prompt, marlString& text, int& concealed,
                  const marlString& title, int columnSpan, int dialogWidth) override {
        return marlGetStringDialog::askString(parent, prompt, text, concealed, title, columnSpan,
                                              dialogWidth);
    }

    // The text goes in as the starting value and comes back only when the dialog's result is 1; on
    // any other outcome the caller's string is untouched. The unnamed string argument is ignored.
    bool showKeyboard(marlComponent* owner, int kind, const marlString& mask, int maximum, int places,
                      const marlString&, marlString& text) override {
        if (!owner)
            return false;
        marlKeyboardDialog keyboard(kind, mask, maximum, places);
        keyboard.setText(text);
        keyboard.showModal(owner);
        if (keyboard.result != 1)
            return false;
        keyboard.getText(text);
        return true;
    }

    int askColor(marlComponent* parent, marlColor& color) override {
        return marlGetColorDialog::askColor(parent, color);
    }

    int askThreeValues(marlComponent* parent, const marlString& label1, marlString& value1,
                       const marlString& label2, marlString& value2, const marlString& label3,
                       marlString& value3, const marlString& title, int span1, int span2, int span3,
                       int width) override {
        return marlMultipleInputDialog::askThreeValues(parent, label1, value1, label2, value2, label3, value3,
                                                       title, span1, span2, span3, width);
    }

    bool askDrive(const marlString& title, marlString& drive) override {
        // The interface passes no owner, so the dialog gets null. Only an answer of 1 becomes
        // true.
        return marlGetDriveDialog::askDrive(nullptr, drive, title) == 1;
    }

    bool askTime(marlComponent* owner, const marlString& title, const marlString& prompt,
                 marlString& time) override {
        return marlGetTimeDialog::askTime(owner, prompt, time, title) == 1;
    }
};

// Built on the first call and the same object on each later one, which is what lets unregistering
// recognise its own pointer.
StandardDialogHooks& hooks() {
    static StandardDialogHooks instance;
    return instance;
}

marlChangeTextMenu& changeTextMenu() {
    static marlChangeTextMenu instance;
    return instance;
}

marlStandardGridExportServices& gridExportServices() {
    static marlStandardGridExportServices instance;
    return instance;
}

// Shows the dialog over the owner; true, with the first file or folder chosen, when it was accepted.
bool takeFirstChoice(marlFileDialog& dialog, marlComponent* owner, marlString& chosenPath) {
    dialog.showModal(dialogOwnerOrMainWindow(owner));
    if (dialog.result != 1)
        return false;
    std::vector<marlString> chosen;
    dialog.getSelectedFiles(chosen);
    // Checked before front() is called, which is undefined on an empty vector.
    if (chosen.empty())
        return false;
    chosenPath = chosen.front();
    return true;
}

} // namespace

// Calling this again installs the same pointers, so a repeated call does not create further
// objects.
void registerStandardDialogs() {
    StandardDialogHooks& h = hooks();
    marlApplication::getInstance().setOpenFileDialogHook(&h);
    setStringInputHook(&h);
    setKeyboardDialogHook(&h);
    setColorDialogHook(&h);
    setThreeValueInputHook(&h);
    setDriveChooser(&h);
    setGridTimeAsker(&h);
    setChangeTextMenuHook(&changeTextMenu());
    setGridExportServices(&gridExportServices());
}

void unregisterStandardDialogs() {
    // The file hook is taken back only while it is still this object, so one installed later by
    // other code survives. The hooks below are cleared without that check.
    if (marlApplication::getInstance().getOpenFileDialogHook() == &hooks())
        marlApplication::getInstance().setOpenFileDialogHook(nullptr);
    setStringInputHook(nullptr);
    setKeyboardDialogHook(nullptr);
    setColorDialogHook(nullptr);
    setThreeValueInputHook(nullptr);
    setDriveChooser(nullptr);
    setGridTimeAsker(nullptr);
    setChangeTextMenuHook(nullptr);
    setGridExportServices(nullptr);
}

// On false the folder string keeps its earlier value.
bool chooseFolderWithFileDialog(marlComponent* owner, marlString& folder) {
    marlFileDialog dialog;
    dialog.setFolderMode(1);
    dialog.setMultiSelect(0);
    return takeFirstChoice(dialog, owner, folder);
}

bool chooseSaveFileWithFileDialog(marlComponent* owner, const marlString& name, const marlString& extension,
                                  marlString& path) {
    marlFileDialog dialog;
    dialog.setDialogTitle(L"Export");
    dialog.setMultiSelect(0);
    // The extension is given without a dot: the name "Orders" with "txt" offers "Orders.txt".
    dialog.setSaveMode(name + L"." + extension, extension);
    return takeFirstChoice(dialog, owner, path);
}
