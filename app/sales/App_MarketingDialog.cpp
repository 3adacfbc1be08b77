/*
 * Runs a marketing mailing to customers picked by name, by email or SMS. Opening checks the user's
 * permission, then shows the dialog modally; its first filter run fills the grid, and pressing
 * Filter rebuilds the query from the three name boxes. The grid is the recipient list: both send
 * methods read their column from its rows, so text typed but not yet applied with Filter changes
 * nothing about who is contacted. The messaging functions come from a shared slot, which decides
 * whether the send buttons are enabled and is read again at each send.
 */
#include "App_MarketingDialog.h"

#include "CustomerRecord.h"
#include "EmployeePermissionsRecord.h"
#include "SalesScreenParts.h"
#include "ShellSlots.h"
#include "UserRights.h"
#include "marlEmail.h"
#include "marlMessageBox.h"
#include "marlTablePanel.h"
#include "marlTextDialogs.h"

#include <cwctype>

App_MarketingDialog::App_MarketingDialog() {
    buildControls();
}

App_MarketingDialog::~App_MarketingDialog() = default;

void App_MarketingDialog::open(marlComponent& parent) {
    // The right is read at each opening, before the dialog is built, so a refused user causes no
    // customer query.
    if (!getUserRights().SendMarketingMaterial) {
        ::showErrorMessage(&parent, kUnauthorizedText, kUnauthorizedTitle);
        return;
    }
    App_MarketingDialog dialog;
    dialog.showModal(&parent);
}

// Screens one Email cell before it goes to the mailer. A customer with no email fails on the
// missing @, and a cell holding two addresses joined by a comma or semicolon is refused whole, as
// is one with a space or line break anywhere in it.
bool App_MarketingDialog::isMailableAddress(const marlString& address) {
    const std::wstring& text = address.str();
    if (text.find(L'@') == std::wstring::npos)
        return false;
    for (wchar_t c : text)
        if (c == L',' || c == L';' || std::iswspace(static_cast<wint_t>(c)) ||
            std::iswcntrl(static_cast<wint_t>(c)))
            return false;
    return true;
}

void App_MarketingDialog::buildControls() {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    setUpButtons({
        {&closeButton, L"Close", L"close.gif",
         [this] {
             result = 1;
             closeWindow();
         }},
        {&filterButton, L"Filter", L"filter.gif", [this] { applyFilter(); }},
        {&sendEmailButton, L"Send Email", L"sendemail.gif", [this] { sendEmail(); }},
        {&sendSmsButton, L"Send SMS", L"sendsms.gif", [this] { sendSms(); }},
    });
    firstNameLabel.setText(L"First Name:");
    lastNameLabel.setText(L"Last Name:");
    customerNameLabel.setText(L"Customer Name:");
    grid.setTitle(L"Marketing Campaign Targets");
    grid.setRowHeaderShown(0);
    grid.addColumn({.name = L"Name", .caption = L"Customer Name", .width = 30});
    grid.addColumn({.name = L"FirstName", .caption = L"First Name", .width = 30});
    grid.addColumn({.name = L"LastName", .caption = L"Last Name", .width = 30});
    grid.addColumn({.name = L"AddressLine2", .caption = L"City and State", .width = 40});
}

void App_MarketingDialog::windowCreated(WindowEvent&) {
    setSize(1200, 720);
    setTitle(L"Marketing Campaign");
    setCentered(1);
    result = 0;
    if (marlTablePanel* panel = getContentPanel()) {
        const int F = marlTablePanel::FILL;
        panel->setMargins(20, 20, 20, 20);
        // Eight columns, 0 to 7, and below them seven rows, 0 to 6; column 6 and row 4 take the
        // spare space. The addComponent calls use these indexes, so adding a width or height in
        // the middle means renumbering them.
        for (int width : {120, 120, 120, 120, 120, 120, F, 120})
            panel->addColumn(width, -1);
        for (int height : {30, 30, 30, 10, F, 15, 30})
            panel->addRow(height, -1);
        const std::pair<marlLabel*, marlTextField*> rows[] = {
            {&firstNameLabel, &firstNameField},
            {&lastNameLabel, &lastNameField},
            {&customerNameLabel, &customerNameField},
        };
        for (int row = 0; row < 3; ++row) {
            panel->addComponent(rows[row].first, 0, row, 1, 1, -1);
            panel->addComponent(rows[row].second, 1, row, 2, 1, -1);
        }
        panel->addComponent(&filterButton, 7, 0, 1, 1, -1);
        panel->addComponent(&grid, 0, 4, 8, 1, -1);
        panel->addComponent(&sendEmailButton, 0, 6, 1, 1, -1);
        panel->addComponent(&sendSmsButton, 4, 6, 1, 1, -1);
        panel->addComponent(&closeButton, 7, 6, 1, 1, -1);
    }
    // Without the set-up library's messaging there is nothing to send with.
    const int messaging = shellSlots().customerMessaging.get().isSet() ? 1 : 0;
    sendEmailButton.setEnabled(messaging);
    sendSmsButton.setEnabled(messaging);
    // The boxes are still empty here, so the first list leaves out only the customers marked N for
    // marketing.
    applyFilter();
}

void App_MarketingDialog::onDefaultAction() {
    result = 1;
    closeWindow();
}

void App_MarketingDialog::onCancel() {
    result = 0;
    closeWindow();
}

void App_MarketingDialog::applyFilter() {
    // Clearing keeps an earlier search from narrowing this one. It also drops the marketing
    // exclusion, which therefore has to be added again on every run.
    grid.removeAllFilters();
    // The data layer lets a customer without a value in the column through.
    grid.addFilter(L"IncludeInMarketing", L"<>", L"N", 0, 0);
    const std::pair<marlTextField*, const wchar_t*> fields[] = {
        {&firstNameField, L"FirstName"},
        {&lastNameField, L"LastName"},
        {&customerNameField, L"Name"},
    };
    // Typed text reaches the query as a bound pattern with its wildcards escaped.
    for (const auto& [field, column] : fields) {
        marlString text = field->getText();
        // A box holding only spaces adds no filter, and " an " searches for "an".
        text.trim();
        if (!text.isEmpty())
            grid.addFilter(column, L"contains", text, 0, 0);
    }
    grid.openRecordset(CustomerRecord::tableName(), L"Name", 1);
}

// Gives one entry per grid row, in row order, with empty values and duplicates kept. The columns
// asked for, Email and marluid, are not among those buildControls adds for display.
std::vector<marlString> App_MarketingDialog::listedValues(const wchar_t* column) {
    std::vector<marlString> values;
    const int64_t count = grid.sourceGetRowCount();
    // Callers return early on a count of zero or less; a negative one would become a huge size in
    // this cast.
    values.reserve(static_cast<size_t>(count));
    for (int64_t row = 0; row < count; ++row) {
        marlString value;
        grid.getValueByColumnName(row, column, value);
        values.push_back(value);
    }
    return values;
}

// Returns how many sends the mailer reported as successful, or 0 if nothing was attempted. With
// five rows, one lacking an email, one holding two addresses and one send failing, the result is
// 2.
int App_MarketingDialog::sendEmail() {
    if (grid.sourceGetRowCount() <= 0) {
        showErrorMessage(L"There are no customers to email", marlString());
        return 0;
    }
    marlString message = L"Type the email message here...";
    if (!marlGetNoteDialog::askNote(this, L"Email Marketing Message", message, L"Email Marketing Message"))
        return 0;
    const CustomerMessaging& messaging = shellSlots().customerMessaging.get();
    marlEmail mailer;
    // The mailer is prepared once, after the text is confirmed, and then reused for every
    // recipient.
    if (!messaging.prepareMailer || !messaging.prepareMailer(mailer))
        return 0;
    setCursor(CursorWait);
    const FixedBusinessProfile profile = currentBusinessProfile();
    const marlString subject(profile.companyName);
    int sent = 0;
    // Each address gets a send call of its own, so one failure does not stop the rest.
    for (const marlString& address : listedValues(L"Email"))
        if (isMailableAddress(address) && mailer.send(address, subject, message))
            ++sent;
    setCursor(CursorArrow);
    return sent;
}

int App_MarketingDialog::sendSms() {
    if (grid.sourceGetRowCount() <= 0) {
        showErrorMessage(L"There are no customers to send SMS to", marlString());
        return 0;
    }
    marlString message;
    // Cancelling and confirming an empty text both end here, before any customer is contacted.
    if (!marlGetStringDialog::askString(this, L"Text of the Message to Send:", message, 0, L"SMS Message", -1,
                                        -1) ||
        message.isEmpty())
        return 0;
    const CustomerMessaging& messaging = shellSlots().customerMessaging.get();
    if (!messaging.sendSms)
        return 0;
    // No return may be added between here and the reset below, or the wait cursor would stay on.
    setCursor(CursorWait);
    int sent = 0;
    for (const marlString& customerId : listedValues(L"marluid")) {
        // A customer without a carrier or a number is skipped; the sender shows its own outcome.
        marlString reason;
        // The sender is given the customer's key, not a number. The reason is fresh for each
        // customer and is not read here; only successes are counted.
        if (messaging.sendSms(customerId, message, reason))
            ++sent;
    }
    setCursor(CursorArrow);
    return sent;
}
