/*
 * Edits one customer at a time. workingCustomer is the record behind the form: showCustomer copies
 * it into the fields and collectForm copies the fields back, so a new editable field has to be
 * added to both. Saving checks the credit limit, collects, saves, and then either closes with
 * customerSaved set or clears the form for another customer. The birth date, anniversary and card
 * number are compared with what was last shown, so showing a record and saving it does not alter
 * them. The key and name for the caller wait in resultUid and resultName.
 */
#include "CustomerDialog.h"

#include "BusinessSettingsRecord.h"
#include "CatalogDialogParts.h"
#include "CatalogQueries.h"
#include "EmployeePermissionsRecord.h"
#include "RecordSelector.h"
#include "ShellImages.h"
#include "SmsCarrierComboBox.h"
#include "UserRights.h"
#include "marlCardText.h"
#include "marlDates.h"
#include "marlMessageBox.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"

#include <utility>

namespace {

constexpr int F = marlTablePanel::FILL;

bool mayEditPayments() {
    return getUserRights().EditPayments != 0;
}

marlString today() {
    marlString date;
    getTodayDate(date);
    return date;
}

// The date a selector shows for a stored text: the text itself when it is a date, else today.
marlString shownDate(const marlDateSelector& selector) {
    return selector.getDate();
}

} // namespace

// edit adds the search button, select makes "Save" close the form, and saveSelect offers
// "Save/Select" and "Cancel" with no plain "Save". With all three at 0 there is one "Save", and it
// leaves the form open.
CustomerDialog::CustomerDialog(int edit, int select, int saveSelect)
    : editMode(edit), selectMode(select), saveSelectMode(saveSelect) {
    setTitle(L"Customer Setup");
    workingCustomer.clear();
    workingCustomer.IncludeInMarketing = 1;
    // Each field stops taking keys where its column ends, so a save never cuts what was typed.
    const std::pair<marlTextField*, const wchar_t*> columns[] = {
        {&m_firstName, L"FirstName"},
        {&m_lastName, L"LastName"},
        {&m_middleName, L"MiddleName"},
        {&m_company, L"Name"},
        {&m_address1, L"AddressLine1"},
        {&m_address2, L"AddressLine2"},
        {&m_shipTo1, L"ShipToAddressLine1"},
        {&m_shipTo2, L"ShipToAddressLine2"},
        {&m_website, L"Website"},
        {&m_email, L"Email"},
        {&m_cardNumber, L"CreditCardNumber"},
        {&m_cardExpiration, L"CreditCardExpiration"},
        {&m_cardOwner, L"CreditCardOwnerName"},
        {&m_note, L"Note"},
    };
    for (const auto& [field, column] : columns)
        field->setMaxLength(CustomerRecord::columnWidth(column));
    m_includeInMarketing.setText(L"Include In Marketing");
    m_wholesale.setText(L"Charge Wholesale Prices");
    // In both lists the text doubles as the stored key, so rewording an entry stops records saved
    // under the old text from matching. The empty first entry lets the user go back to none.
    for (const wchar_t* method : {L"", L"EMAIL", L"TELEPHONE", L"MAIL", L"OTHER"})
        m_marketingMethod.addItem(method, method, 0);
    for (const wchar_t* type : {L"", L"VISA", L"MASTER", L"AMEX", L"DICOVER", L"OTHER"})
        m_cardType.addItem(type, type, 0);

    BusinessSettingsRecord settings;
    settings.loadOrCreate();
    for (marlMaskedField* phone : {&m_telephone, &m_mobile, &m_sms})
        phone->setMask(settings.TelephoneMask);
    m_balance.setDecimalPlaces(2);
    m_creditLimit.setHoldsNumber(1);
    // These three are for display. The balance comes from recomputeBalance, and collectForm does
    // not read the balance or the customer-since field back.
    m_balance.setEnabled(0);
    m_customerSince.setEnabled(0);
    m_lastActivity.setEnabled(0);
    fillSmsCarrierComboBox(m_carrier);

    prepareCatalogButton(m_find, L"Find Customer", L"find.gif", [this] { findCustomer(); });
    prepareCatalogButton(m_save, L"Save", L"ok.gif", [this] { saveCustomer(selectMode ? 1 : 0); });
    prepareCatalogButton(m_saveAndClose, saveSelectMode ? L"Save/Select" : L"Save and Close", L"ok.gif",
                         [this] { saveCustomer(1); });
    prepareCatalogButton(m_close, saveSelectMode ? L"Cancel" : L"Close", L"close.gif",
                         [this] { onCancel(); });
    m_picture.setAction([this] { m_picture.repaint(); });
}

CustomerDialog::~CustomerDialog() = default;

void CustomerDialog::windowCreated(WindowEvent&) {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    // One form line: a label and its field, and maybe a second pair in the right-hand columns.
    struct Line {
        const wchar_t* label;
        marlComponent* field;
        const wchar_t* secondLabel;
        marlComponent* second;
    };
    // The 19 lines use 25 labels in order, so a new captioned line needs room in m_labels. The
    // middle name has no line, yet showCustomer and collectForm carry it, which keeps a stored one
    // through a save.
    const Line lines[] = {
        {L"First Name:", &m_firstName, nullptr, nullptr},
        {L"Last Name:", &m_lastName, nullptr, nullptr},
        {L"Company Name:", &m_company, nullptr, nullptr},
        {L"Address Line 1:", &m_address1, nullptr, nullptr},
        {L"Address Line 2:", &m_address2, nullptr, nullptr},
        {L"Ship-To Address Line 1:", &m_shipTo1, nullptr, nullptr},
        {L"Ship-To Address Line 2:", &m_shipTo2, nullptr, nullptr},
        {L"Website URL:", &m_website, nullptr, nullptr},
        {L"Telephone:", &m_telephone, L"Mobile Phone:", &m_mobile},
        {L"SMS Phone#:", &m_sms, L"SMS Carrier", &m_carrier},
        {L"Email Address:", &m_email, nullptr, nullptr},
        {L"Date of Birth:", &m_birthDate, L"Anniversary Date:", &m_anniversary},
        {L"Customer Since:", &m_customerSince, nullptr, &m_includeInMarketing},
        {L"Last Activity Date:", &m_lastActivity, L"Marketing Method:", &m_marketingMethod},
        {L"Current Balance:", &m_balance, L"Credit Limit:", &m_creditLimit},
        {nullptr, &m_wholesale, nullptr, nullptr},
        {L"Credit Card Number:", &m_cardNumber, L"Credit Card Type:", &m_cardType},
        {L"CC Expiration Date:", &m_cardExpiration, L"Credit Card Owner:", &m_cardOwner},
        {L"Customer Note:", &m_note, nullptr, nullptr},
    };
    marlTablePanel* panel = getContentPanel();
    if (panel) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {180, 150, F, 120, 150})
            panel->addColumn(width, -1);
        int row = 0;
        if (editMode) {
            panel->addRow(30, -1);
            panel->addComponent(&m_find, 1, row, 1, 1, -1);
            panel->addRow(10, -1);
            row += 2;
        }
        const int first = row;
        int label = 0;
        for (const Line& line : lines) {
            panel->addRow(25, -1);
            if (line.label != nullptr) {
                prepareFormLabel(m_labels[label], line.label,
                                 line.field == &m_firstName || line.field == &m_lastName);
                panel->addComponent(&m_labels[label++], 0, row, 1, 1, -1);
            }
            // The first seven lines stand beside the picture in column 4, so a lone field there
            // spans columns 1 and 2; further down it spans 1 to 4. In edit mode first is 2: row 8
            // gives 6 and stays narrow, row 9 gives 7 and goes wide.
            const bool beside = row - first < 7;
            const int span = line.second != nullptr ? 1 : (beside ? 2 : 4);
            panel->addComponent(line.field, 1, row, span, 1, -1);
            if (line.secondLabel != nullptr) {
                prepareFormLabel(m_labels[label], line.secondLabel, false);
                panel->addComponent(&m_labels[label++], 3, row, 1, 1, -1);
            }
            if (line.second != nullptr)
                panel->addComponent(line.second, line.secondLabel != nullptr ? 4 : 3, row,
                                    line.secondLabel ? 1 : 2, 1, -1);
            ++row;
        }
        panel->addComponent(&m_picture, 4, first, 1, 7, -1);
        panel->addRow(10, -1);
        panel->addRow(30, -1);
        panel->addRow(30, -1);
        // row points at the gap after the last line, so adding 2 skips it and one empty row and
        // puts the buttons on the last row: 21 becomes 23 in edit mode.
        row += 2;
        if (editMode || saveSelectMode) {
            panel->addComponent(&m_saveAndClose, 1, row, 2, 1, -1);
            if (!saveSelectMode)
                panel->addComponent(&m_save, 3, row, 1, 1, -1);
        } else {
            panel->addComponent(&m_save, 3, row, 1, 1, -1);
        }
        panel->addComponent(&m_close, 4, row, 1, 1, -1);
    }
    setSize(700, editMode ? 700 : 650);
    setCentered(1);
    showCustomer();
    focusComponent(&m_firstName);
}

int CustomerDialog::editCustomer(marlComponent* parent, const marlString& uid) {
    // Loading comes before showModal because windowCreated fills the form from workingCustomer. An
    // empty uid opens the form for a new customer.
    if (!uid.isEmpty())
        workingCustomer.loadByUid(uid);
    showModal(parent);
    return customerSaved;
}

int CustomerDialog::loadCustomer(const marlString& uid) {
    CustomerRecord loaded;
    if (uid.isEmpty() || !loaded.loadByUid(uid))
        return 0;
    workingCustomer = loaded;
    showCustomer();
    return 1;
}

// showCustomer also sets resultUid for a customer that was merely looked at, so a key here is no
// proof of a save; the shell's new-customer form checks customerSaved first. On 0 both arguments
// stay untouched.
int CustomerDialog::getSavedCustomer(marlString& uid, marlString& name) const {
    if (resultUid.isEmpty())
        return 0;
    uid = resultUid;
    name = resultName;
    return 1;
}

// Puts a freshly read balance, rounded to 2 decimals, into the record; when the read fails, the
// stored balance stays and is shown.
void CustomerDialog::recomputeBalance() {
    double balance = 0.0;
    if (readCustomerBalance(workingCustomer.marluid, balance))
        workingCustomer.Balance = roundToDecimals(balance, 2);
}

void CustomerDialog::showCustomer() {
    // A record without a key leaves resultUid and resultName alone, so the customer saved last
    // stays on hand after the form is cleared.
    if (!workingCustomer.marluid.isEmpty()) {
        resultUid = workingCustomer.marluid;
        resultName = workingCustomer.FirstName + L" " + workingCustomer.LastName;
        // A NativeID of 42 shows customer_42.gif.
        m_picture.setImageFile(shellImagePath((L"customer_" + workingCustomer.NativeID + L".gif").c_str()),
                               1);
        recomputeBalance();
    }
    const CustomerRecord& c = workingCustomer;
    m_firstName.setText(c.FirstName);
    m_lastName.setText(c.LastName);
    m_middleName.setText(c.MiddleName);
    m_company.setText(c.Name);
    m_address1.setText(c.AddressLine1);
    m_address2.setText(c.AddressLine2);
    m_shipTo1.setText(c.ShipToAddressLine1);
    m_shipTo2.setText(c.ShipToAddressLine2);
    m_website.setText(c.Website);
    m_telephone.setText(c.Telephone);
    m_mobile.setText(c.MobilePhone);
    m_sms.setText(c.SMSNumber);
    m_email.setText(c.Email);
    m_birthDate.setDate(c.DateOfBirth);
    m_anniversary.setDate(c.AnniversaryDate);
    // Read back after setDate, since the selector may show another date than the stored text. With
    // no birth date stored it shows today; if the user leaves that, collectForm finds no
    // difference and the stored text stays empty.
    m_shownBirthDate = shownDate(m_birthDate);
    m_shownAnniversary = shownDate(m_anniversary);
    m_customerSince.setText(formatDateForDisplay(c.EstablishedDate));
    m_lastActivity.setText(c.LastActivityDate);
    m_balance.setText(marlString::fromDouble(c.Balance, 2));
    m_creditLimit.setText(marlString::fromDouble(c.CreditLimit, 2));
    m_includeInMarketing.setChecked(c.IncludeInMarketing);
    m_wholesale.setChecked(c.ChargeWholesalePrices);
    for (auto [box, key] :
         {std::pair{&m_carrier, &c.SMSCarrierID}, std::pair{&m_marketingMethod, &c.MarketingMethod},
          std::pair{&m_cardType, &c.CreditCardType}}) {
        // An empty or unknown key shows no choice; collectForm turns index -1 back into an empty
        // key.
        if (key->isEmpty() || !box->selectItemByKey(*key))
            box->setSelectedIndex(-1);
    }
    // The card on file shows its last four digits; only a user who may edit payments changes it.
    m_shownCardNumber = maskCardNumber(c.CreditCardNumber);
    m_cardNumber.setText(m_shownCardNumber);
    m_cardExpiration.setText(c.CreditCardExpiration);
    const int cardEditable = mayEditPayments() ? 1 : 0;
    m_cardNumber.setEnabled(cardEditable);
    m_cardExpiration.setEnabled(cardEditable);
    m_cardOwner.setText(c.CreditCardOwnerName);
    m_note.setText(c.Note);
}

void CustomerDialog::collectForm() {
    CustomerRecord& c = workingCustomer;
    c.FirstName = m_firstName.getText();
    c.LastName = m_lastName.getText();
    c.MiddleName = m_middleName.getText();
    c.Name = m_company.getText();
    c.AddressLine1 = m_address1.getText();
    c.AddressLine2 = m_address2.getText();
    c.ShipToAddressLine1 = m_shipTo1.getText();
    c.ShipToAddressLine2 = m_shipTo2.getText();
    c.Website = m_website.getText();
    c.Telephone = m_telephone.getValue();
    c.MobilePhone = m_mobile.getValue();
    c.SMSNumber = m_sms.getValue();
    c.Email = m_email.getText();
    c.SMSCarrierID = m_carrier.getSelectedIndex() >= 0 ? m_carrier.getSelectedKey() : marlString();
    c.MarketingMethod =
        m_marketingMethod.getSelectedIndex() >= 0 ? m_marketingMethod.getSelectedKey() : marlString();
    c.CreditCardType = m_cardType.getSelectedIndex() >= 0 ? m_cardType.getSelectedKey() : marlString();
    // A selector always shows a date; only one the user moved replaces the stored text.
    if (m_birthDate.getDate().compare(m_shownBirthDate) != 0)
        c.DateOfBirth = m_birthDate.getDate();
    if (m_anniversary.getDate().compare(m_shownAnniversary) != 0)
        c.AnniversaryDate = m_anniversary.getDate();
    c.CreditLimit = m_creditLimit.getValue().toDouble(-1); // read as a number on save
    c.LastActivityDate = m_lastActivity.getText();
    c.IncludeInMarketing = m_includeInMarketing.isChecked();
    c.ChargeWholesalePrices = m_wholesale.isChecked();
    if (mayEditPayments()) {
        // The field holds the masked text unless it was retyped; without this test the mask would
        // overwrite the full number in the record.
        if (m_cardNumber.getText().compare(m_shownCardNumber) != 0)
            c.CreditCardNumber = m_cardNumber.getText();
        c.CreditCardExpiration = m_cardExpiration.getText();
    }
    c.CreditCardOwnerName = m_cardOwner.getText();
    c.Note = m_note.getText();
    // Length alone tells a set date: an empty one, length 0, becomes today, and 8 characters are
    // kept as they are.
    c.EstablishedDate.trim();
    if (c.EstablishedDate.length() != 8)
        c.EstablishedDate = today();
    // One number serves for both: with just SMS 5550100 entered, the mobile phone becomes 5550100
    // too, and the other way round. Two different numbers stay as typed.
    if (c.MobilePhone.isEmpty())
        c.MobilePhone = c.SMSNumber;
    if (c.SMSNumber.isEmpty())
        c.SMSNumber = c.MobilePhone;
}

void CustomerDialog::saveCustomer(int closeAfter) {
    // The check comes before collectForm, so a refused credit limit leaves workingCustomer
    // unchanged.
    double creditLimit = 0.0;
    if (!readNumberEntry(this, {L"Credit Limit", false, true}, m_creditLimit.getValue(), creditLimit))
        return;
    collectForm();
    marlString error;
    if (!workingCustomer.save(error)) {
        ::showErrorMessage(this, error, L"Error saving the customer");
        return;
    }
    // Taken before clear() below wipes the record; a closing and a staying save both leave them
    // set.
    resultUid = workingCustomer.marluid;
    resultName = workingCustomer.FirstName + L" " + workingCustomer.LastName;
    if (closeAfter) {
        // Only a save that closes sets the flag; closing the form after a staying save goes
        // through onCancel and reports 0.
        customerSaved = 1;
        closeWindow();
        return;
    }
    // The cleared form is a new customer's again: "Include In Marketing" takes its default.
    workingCustomer.clear();
    workingCustomer.IncludeInMarketing = 1;
    showCustomer();
    focusComponent(&m_firstName);
}

void CustomerDialog::findCustomer() {
    RecordSelector selector;
    marlString key;
    marlString name;
    if (!selector.SelectCustomer(this, key, name, 0, 0, 0, 0))
        return;
    CustomerRecord chosen;
    if (!chosen.loadByUid(key))
        return;
    workingCustomer = chosen;
    showCustomer();
}

void CustomerDialog::onDefaultAction() {
    // The default action closes after saving in whichever mode, unlike the "Save" button outside
    // select mode.
    saveCustomer(1);
}

void CustomerDialog::onCancel() {
    // Typed changes are dropped without asking; resultUid may still hold a key, so the flag is
    // what tells.
    customerSaved = 0;
    closeWindow();
}

// The controls run their own actions.
void CustomerDialog::actionPerformed(ActionEvent&) {}
