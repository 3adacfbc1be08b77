// The buttons of the catalogue's small set-up dialogs (categories, departments) and where they
// stand: "Edit" and "Delete" above the form in edit mode, "Select", "Save" and "Close" below it.
#pragma once

#include <functional>

#include "marlButton.h"

class marlActionHandler;
class marlComponent;
class marlDialog;
class marlTablePanel;

struct CatalogSetupButtons {
    // "Save and Close" reads "Save" where no second "Save" stands beside it (outside edit mode).
    void prepare(const wchar_t* editCaption, int editMode, marlActionHandler* handler);
    // What the buttons run: "Save" saves and stays (0), "Save and Close" saves and closes (1).
    struct Actions {
        std::function<void(int closeAfter)> save;
        std::function<void()> close;
        std::function<void()> edit;
        std::function<void()> select;
        std::function<void()> remove;
    };
    // The same, each button running its own action.
    void prepare(const wchar_t* editCaption, int editMode, const Actions& actions);
    // Margins, the five columns and, in edit mode, the edit row; the first row of the form.
    int layOutHead(marlTablePanel& panel, int editMode);
    // The foot row at the given row, then the dialog sized to its rows, centred, the first field
    // focused.
    void layOutFoot(marlDialog& dialog, marlTablePanel& panel, int row, int editMode, int selectMode,
                    marlComponent* firstField);

    marlButton edit;
    marlButton remove;
    marlButton save;
    marlButton saveAndClose;
    marlButton close;
    marlButton select;
};

// Where a set-up dialog hands its caller the record it took over, saved or selected: the
// dialog's key, name and saved flag.
struct CatalogSetupResult {
    marlString& uid;
    marlString& name;
    int& saved;

    // Hands over the record and closes the dialog.
    void takeOver(marlDialog& dialog, const marlString& recordUid, const marlString& recordName) const;
    // After a save: closes with the record, or empties the form for the next one.
    void afterSave(marlDialog& dialog, int closeAfter, const marlString& recordUid,
                   const marlString& recordName, const std::function<void()>& emptyForm) const;
    // "Select": the record shown, or a warning when none is.
    void select(marlDialog& dialog, const marlString& recordUid, const marlString& recordName) const;
    // "Close" and Escape: closes with nothing taken over.
    void cancel(marlDialog& dialog) const;
};
