/*
 * Reads a number through readNumberField and shows its error text in a message box on refusal.
 */
#include "marlNumberEntry.h"

#include "marlMessageBox.h"

int readNumberEntry(marlComponent* owner, const NumberField& field, const marlString& text, double& value) {
    marlString error;
    if (readNumberField(field, text, value, error))
        return 1;
    showErrorMessage(owner, error, marlString());
    return 0;
}
