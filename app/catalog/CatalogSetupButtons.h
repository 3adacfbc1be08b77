// The buttons of the catalogue's small set-up dialogs (categories, departments) and where they
// stand: "Edit" and "Delete" above the form in edit mode, "Select", "Save" and "Close" below it.
#pragma once

#include "marlButton.h"

class marlActionHandler;
class marlComponent;
class marlDialog;
class marlTablePanel;

struct CatalogSetupButtons {
    // "Save and Close" reads "Save" where no second "Save" stands beside it (outside edit mode).
    void prepare(const wchar_t* editCaption, int editMode, marlActionHandler* handler);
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
