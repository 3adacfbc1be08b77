/*
 * Empties the box before adding the active carriers, so a refill leaves no duplicates.
 */
#include "SmsCarrierComboBox.h"

#include "SmsCarrierQueries.h"
#include "marlComboBox.h"

void fillSmsCarrierComboBox(marlComboBox& box) {
    box.removeAllItems();
    forEachActiveSmsCarrier(
        [&box](const marlString& uid, const marlString& name) { box.addItem(name, uid, 0); });
}
