/*
 * Gives the catalogue's dialogs one way to dress buttons and labels and to reach the database;
 * both button set-ups share one face and differ in whether a handler or a function answers the
 * press.
 */
#include "CatalogDialogParts.h"

#include "IDatabase.h"
#include "RecordStore.h"
#include "ShellImages.h"
#include "marlButton.h"
#include "marlDatabase.h"
#include "marlLabel.h"

namespace {

void prepareButtonFace(marlButton& button, const wchar_t* caption, const wchar_t* image) {
    button.setText(caption);
    // No picture for a button of one sign ("+"): its narrow face has no room for both.
    if (image && *image && marlString(caption).length() != 1)
        button.setImage(shellImagePath(image), 0);
}

} // namespace

void prepareCatalogButton(marlButton& button, const wchar_t* caption, const wchar_t* image,
                          marlActionHandler* handler) {
    prepareButtonFace(button, caption, image);
    button.setActionHandler(handler);
}

void prepareCatalogButton(marlButton& button, const wchar_t* caption, const wchar_t* image,
                          std::function<void()> action) {
    prepareButtonFace(button, caption, image);
    button.setAction(std::move(action));
}

void prepareFormLabel(marlLabel& label, const wchar_t* text, bool required) {
    label.setText(text);
    if (required)
        label.setTextColor(marlColor(158, 0, 0));
}

marlDatabase* catalogDatabase() {
    return RecordStore::sqlDatabase();
}

// Without a database the text stays empty, so a caller that needs something to show must bring its
// own wording, as the category deletion does for its product move.
marlString catalogDatabaseError() {
    marlString text;
    if (IDatabase* database = RecordStore::database())
        database->getLastError(text);
    return text;
}
