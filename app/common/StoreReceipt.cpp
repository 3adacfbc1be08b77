#include "StoreReceipt.h"

#include "FixedBusinessProfile.h"
#include "RecordStore.h"
#include "RepairOrderRecord.h"
#include "marlDatabase.h"
#include "marlDates.h"
#include "marlPrinterRecord.h"
#include "marlReceiptLayout.h"

bool beginStoreReceipt(marlReceiptLayout& layout, const marlString& title, const marlString& number) {
    marlPrinterRecord settings;
    loadStationPrinterSettings(settings);
    if (!layout.open(settings, title + L" " + number, true))
        return false;
    FixedBusinessProfile profile;
    clearFixedBusinessProfile(profile);
    if (marlDatabase* db = RecordStore::sqlDatabase())
        getBusinessProfile(*db, profile);
    marlString company = fixedFieldText(profile.companyName);
    if (!company.trim().isEmpty())
        layout.addHeaderLines({{company, AlignCentre}});
    for (const wchar_t* field : {profile.address, profile.address2, profile.telephone, profile.webSite}) {
        marlString text = fixedFieldText(field);
        if (!text.trim().isEmpty())
            layout.addText(text, AlignCentre, false);
    }
    layout.addBlank();
    layout.addBand(title);
    layout.addBlank();
    return true;
}

int finishStoreReceipt(marlReceiptLayout& layout) {
    layout.addBlank();
    layout.addRule();
    layout.addText(L"Thank you for your business, see you again soon!", AlignCentre);
    layout.addRule();
    return layout.print();
}

void addRepairOrderState(marlReceiptLayout& layout, const RepairOrderRecord& order) {
    layout.addField(L"Estimated Repair Amount:", marlString::fromDouble(order.EstimatedRepairAmount, 2));
    layout.addField(L"Deposit Amount:", marlString::fromDouble(order.PaymentAmount, 2));
    layout.addField(L"Repair Status: ", order.RepairStatus);
    layout.addField(L"Returned To Owner:", order.ReturnedToOwner ? marlString(L"Yes") : marlString(L"No"));
    layout.addField(L"Date Returned To Owner:", order.ReturnedToOwner
                                                    ? formatDateForDisplay(order.ReturnedToOwnerDate)
                                                    : marlString(L"N/A"));
    layout.addNote(L"Note:", order.Description);
}
