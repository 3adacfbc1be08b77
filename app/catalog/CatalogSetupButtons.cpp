/*
 * Dresses and places the six buttons of a small set-up dialog and carries its outcome back to the
 * caller. A dialog calls prepare, then layOutHead, adds its own form rows from the row that
 * returns, and ends with layOutFoot. CatalogSetupResult holds references to the dialog's own key,
 * name and flag, so its const methods still write straight into the dialog.
 */
#include "CatalogSetupButtons.h"

#include "CatalogDialogParts.h"
#include "marlDialog.h"
#include "marlMessageBox.h"
#include "marlTablePanel.h"

void CatalogSetupButtons::prepare(const wchar_t* editCaption, int editMode, marlActionHandler* handler) {
    prepareCatalogButton(edit, editCaption, L"find.gif", handler);
    prepareCatalogButton(remove, L"Delete", L"delete.gif", handler);
    prepareCatalogButton(save, L"Save", L"ok.gif", handler);
    prepareCatalogButton(saveAndClose, editMode ? L"Save and Close" : L"Save", L"ok.gif", handler);
    prepareCatalogButton(close, L"Close", L"close.gif", handler);
    prepareCatalogButton(select, L"Select", L"select.gif", handler);
    // Nothing is loaded yet that could be deleted; the dialog has to enable the button once a
    // record is.
    remove.setEnabled(0);
}

void CatalogSetupButtons::prepare(const wchar_t* editCaption, int editMode, const Actions& actions) {
    // The null handler leaves captions and pictures in place; the actions set below answer the
    // presses.
    prepare(editCaption, editMode, nullptr);
    save.setAction([save = actions.save] { save(0); });
    saveAndClose.setAction([save = actions.save] { save(1); });
    close.setAction(actions.close);
    edit.setAction(actions.edit);
    select.setAction(actions.select);
    remove.setAction(actions.remove);
}

// Returns the next free row: 0 outside edit mode, 2 after the button row and its gap.
int CatalogSetupButtons::layOutHead(marlTablePanel& panel, int editMode) {
    panel.setMargins(20, 20, 20, 20);
    for (int width : {180, 180, marlTablePanel::FILL, 100, 100})
        panel.addColumn(width, -1);
    if (!editMode)
        return 0;
    panel.addRow(30, -1);
    panel.addComponent(&edit, 1, 0, 1, 1, -1);
    panel.addComponent(&remove, 4, 0, 1, 1, -1);
    panel.addRow(10, -1);
    return 2;
}

void CatalogSetupButtons::layOutFoot(marlDialog& dialog, marlTablePanel& panel, int row, int editMode,
                                     int selectMode, marlComponent* firstField) {
    panel.addRow(30, -1);
    if (selectMode)
        panel.addComponent(&select, 0, row, 1, 1, -1);
    if (editMode) {
        panel.addComponent(&saveAndClose, 1, row, 2, 1, -1);
        panel.addComponent(&save, 3, row, 1, 1, -1);
    } else {
        panel.addComponent(&saveAndClose, 3, row, 1, 1, -1);
    }
    panel.addComponent(&close, 4, row, 1, 1, -1);
    // The height follows the row count: a foot at row 5 gives 25 * 10 = 250.
    dialog.setSize(500, 25 * (row + 5));
    dialog.setCentered(1);
    dialog.focusComponent(firstField);
}

void CatalogSetupResult::takeOver(marlDialog& dialog, const marlString& recordUid,
                                  const marlString& recordName) const {
    uid = recordUid;
    name = recordName;
    saved = 1;
    dialog.closeWindow();
}

void CatalogSetupResult::afterSave(marlDialog& dialog, int closeAfter, const marlString& recordUid,
                                   const marlString& recordName,
                                   const std::function<void()>& emptyForm) const {
    if (closeAfter)
        takeOver(dialog, recordUid, recordName);
    else
        emptyForm();
}

void CatalogSetupResult::select(marlDialog& dialog, const marlString& recordUid,
                                const marlString& recordName) const {
    if (recordUid.isEmpty()) {
        ::showWarningMessage(&dialog, L"No record is currently selected", L"Nothing selected");
        return;
    }
    takeOver(dialog, recordUid, recordName);
}

void CatalogSetupResult::cancel(marlDialog& dialog) const {
    // The key and name keep what they held, so a caller must look at the flag first.
    saved = 0;
    dialog.closeWindow();
}
