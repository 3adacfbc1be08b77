/*
 * Shows the business settings on five tabs and writes them back to one record. The constructor
 * sets texts, actions and limits; windowCreated then checks the user's right, lays out the cards,
 * loads the record and calls showSettings. Saving goes the other way: readSettings copies the
 * controls into the record and stops at the first invalid entry, and saveSettings checks the
 * telephone mask and the date parts before it stores the record. The member result tells the
 * opener whether the window was closed by a successful save.
 */
#include "BusinessSettingsDialog.h"

#include "CustomerRecord.h"
#include "EmployeeRecord.h"
#include "RecordColumn.h"
#include "SetupGridColumns.h"
#include "SetupImages.h"
#include "SetupRights.h"
#include "SupplierRecord.h"
#include "marlDates.h"
#include "marlFont.h"
#include "marlNumberEntry.h"

#include <algorithm>

namespace {

// Ties a day's name to its four texts in the settings record through member pointers, so that
// showing and reading can loop over the week instead of repeating the code for seven days.
struct DayHours {
    const wchar_t* name;
    marlString BusinessSettingsRecord::*startHour;
    marlString BusinessSettingsRecord::*startMinute;
    marlString BusinessSettingsRecord::*endHour;
    marlString BusinessSettingsRecord::*endMinute;
};

using R = BusinessSettingsRecord;
// The order here is the order of the rows on screen. The names also serve as keys, because
// readSettings finds a day's members by the name in the row.
const DayHours kDays[] = {
    {L"Sunday", &R::SundayStartHour, &R::SundayStartMinute, &R::SundayEndHour, &R::SundayEndMinute},
    {L"Monday", &R::MondayStartHour, &R::MondayStartMinute, &R::MondayEndHour, &R::MondayEndMinute},
    {L"Tuesday", &R::TuesdayStartHour, &R::TuesdayStartMinute, &R::TuesdayEndHour, &R::TuesdayEndMinute},
    {L"Wednesday", &R::WednesdayStartHour, &R::WednesdayStartMinute, &R::WednesdayEndHour,
     &R::WednesdayEndMinute},
    {L"Thursday", &R::ThursdayStartHour, &R::ThursdayStartMinute, &R::ThursdayEndHour, &R::ThursdayEndMinute},
    {L"Friday", &R::FridayStartHour, &R::FridayStartMinute, &R::FridayEndHour, &R::FridayEndMinute},
    {L"Saturday", &R::SaturdayStartHour, &R::SaturdayStartMinute, &R::SaturdayEndHour, &R::SaturdayEndMinute},
};

// The text goes through a number first, so a stored "9" and a stored "09" both show as "09".
marlString twoDigits(const marlString& number) {
    marlString text = marlString::fromInt(number.toInt());
    return text.padLeft(2, L'0');
}

// Hour 9 and minute 5 give "09:05", the form that readSettings takes apart again.
marlString clockText(const marlString& hour, const marlString& minute) {
    return twoDigits(hour) + L":" + twoDigits(minute);
}

// Titles of the message for a missing date part, in the order of the dateParts boxes.
const wchar_t* const kDateCaptions[] = {L"Part 1", L"Part 2", L"Part 3"};

} // namespace

BusinessSettingsDialog::BusinessSettingsDialog() {
    buildControls();
}

BusinessSettingsDialog::~BusinessSettingsDialog() = default;

void BusinessSettingsDialog::buildControls() {
    saveAndCloseButton.setText(L"Save and Close");
    saveAndCloseButton.setImage(setupImagePath(L"ok.gif"), 0);
    saveButton.setText(L"Save");
    saveButton.setImage(setupImagePath(L"ok.gif"), 0);
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(setupImagePath(L"cancel.gif"), 0);
    // Both save buttons run the same checks; the flag only says whether the window closes
    // afterwards.
    saveButton.setAction([this] { saveSettings(false); });
    saveAndCloseButton.setAction([this] { saveSettings(true); });
    cancelButton.setAction([this] { cancel(); });

    // The cards are still empty at this point; windowCreated fills them.
    tabs.addTab(L"Business Hours", 1, &hoursCard, 0, marlString());
    tabs.addTab(L"Printer Margins", 2, &marginsCard, 0, marlString());
    tabs.addTab(L"Formats", 3, &formatsCard, 0, marlString());
    tabs.addTab(L"Invoice Settings", 4, &invoiceCard, 0, marlString());
    tabs.addTab(L"Other", 5, &otherCard, 0, marlString());

    hours.setTitle(L"Business Hours");
    addSetupTextColumn(hours, L"DayName", L"Day", 3, 4, 0);
    addSetupTextColumn(hours, L"StartTime", L"Start Time", 2, 4, 1);
    addSetupTextColumn(hours, L"EndTime", L"End Time", 2, 4, 1);

    m_marginsHeading.setText(L"Printer Margins");
    m_marginsHeading.setFont(getDefaultFontName(), getDefaultFontSize() + 1, 1, 0);
    m_marginsHeading.setUnderline(1);
    const wchar_t* const marginCaptions[] = {L"Left Margin:", L"Top Margin:", L"Right Margin:",
                                             L"Bottom Margin:"};
    // The order left, top, right, bottom is used again in readSettings, where caption i names
    // margin i to the number check.
    for (int i = 0; i < 4; ++i)
        m_marginCaptions[i].setText(marginCaptions[i]);
    // The upper limit of 50 appears again in the number check of readSettings, so the two must
    // change together.
    for (marlSpinner* spinner : {&leftMargin, &topMargin, &rightMargin, &bottomMargin})
        spinner->setNumericRange(0, 50, 1);

    m_dateCaption.setText(L"Date Format:");
    for (marlLabel& slash : m_dateSlashes)
        slash.setText(L"/");
    m_maskCaption.setText(L"Telephone Format:");
    m_maskExample.setText(L" (###) ###-####");
    m_currencyNameCaption.setText(L"Currency Name:");
    m_currencySymbolCaption.setText(L"Currency Symbol:");
    // Each field stops taking keys where its column ends.
    telephoneMask.setMaxLength(BusinessSettingsRecord::columnWidth(L"TelephoneMask"));
    currencyName.setMaxLength(BusinessSettingsRecord::columnWidth(L"CurrencyName"));
    currencySymbol.setMaxLength(BusinessSettingsRecord::columnWidth(L"CurrencySymbol"));

    m_noteCaption.setText(L"Invoice Note");
    invoiceNote.setMaxLength(BusinessSettingsRecord::columnWidth(L"InvoiceNote"));

    const wchar_t* const unitCaptions[] = {L"Weight Unit:", L"Size Unit:", L"Volume Unit:"};
    for (int i = 0; i < 3; ++i)
        m_unitCaptions[i].setText(unitCaptions[i]);
    weightUnit.setMaxLength(BusinessSettingsRecord::columnWidth(L"WeightUnit"));
    sizeUnit.setMaxLength(BusinessSettingsRecord::columnWidth(L"SizeUnit"));
    volumeUnit.setMaxLength(BusinessSettingsRecord::columnWidth(L"VolumeUnit"));

    // The two module switches have no place on the tabs; they carry the stored values through.
    reservationSwitch.setText(L"Show Reservation System");
    waitingListSwitch.setText(L"Show Waiting List");
}

void BusinessSettingsDialog::windowCreated(WindowEvent&) {
    // Starts at 0, so a window closed by any way other than a successful Save and Close does not
    // report a save.
    result = 0;
    // Tested before the layout and the load, so without the right the settings are neither read
    // nor shown.
    if (!holdsSetupRight(*this, &EmployeePermissionsRecord::EditBusinessSettings)) {
        closeWindow();
        return;
    }
    setTitle(L"Business Settings");
    setSize(700, 430);
    setCentered(1);
    constexpr int F = marlTablePanel::FILL;

    hoursCard.addColumn(F, -1);
    hoursCard.addRow(F, -1);
    hoursCard.addComponent(&hours, 0, 0, 1, 1, -1);

    marginsCard.setMargins(20, 20, 20, 20);
    // Two pairs of caption and field with a 20 wide gap between them, so the components go into
    // columns 0, 1, 3 and 4, and the last column takes the remaining width.
    for (int width : {110, 70, 20, 110, 70, F})
        marginsCard.addColumn(width, -1);
    // The rows of height 10 are gaps, which is why the content sits in rows 0, 2 and 4 only. The
    // other cards follow the same pattern.
    for (int height : {30, 10, 25, 10, 25, F})
        marginsCard.addRow(height, -1);
    // The first four numbers are column, row, columns spanned and rows spanned: the heading starts
    // at the top left and runs across five columns.
    marginsCard.addComponent(&m_marginsHeading, 0, 0, 5, 1, -1);
    marginsCard.addComponent(&m_marginCaptions[0], 0, 2, 1, 1, -1);
    marginsCard.addComponent(&leftMargin, 1, 2, 1, 1, -1);
    marginsCard.addComponent(&m_marginCaptions[1], 3, 2, 1, 1, -1);
    marginsCard.addComponent(&topMargin, 4, 2, 1, 1, -1);
    marginsCard.addComponent(&m_marginCaptions[2], 0, 4, 1, 1, -1);
    marginsCard.addComponent(&rightMargin, 1, 4, 1, 1, -1);
    marginsCard.addComponent(&m_marginCaptions[3], 3, 4, 1, 1, -1);
    marginsCard.addComponent(&bottomMargin, 4, 4, 1, 1, -1);

    formatsCard.setMargins(20, 20, 20, 20);
    // The columns of width 15 hold the slashes between the three date boxes. Fields on the rows
    // below reuse this grid: the telephone mask spans columns 1 to 3 and is 90 + 15 + 90 = 195
    // wide.
    for (int width : {130, 90, 15, 90, 15, 90, F})
        formatsCard.addColumn(width, -1);
    for (int height : {25, 10, 25, 10, 25, 10, 25, F})
        formatsCard.addRow(height, -1);
    formatsCard.addComponent(&m_dateCaption, 0, 0, 1, 1, -1);
    formatsCard.addComponent(&dateParts[0], 1, 0, 1, 1, -1);
    formatsCard.addComponent(&m_dateSlashes[0], 2, 0, 1, 1, -1);
    formatsCard.addComponent(&dateParts[1], 3, 0, 1, 1, -1);
    formatsCard.addComponent(&m_dateSlashes[1], 4, 0, 1, 1, -1);
    formatsCard.addComponent(&dateParts[2], 5, 0, 1, 1, -1);
    formatsCard.addComponent(&m_maskCaption, 0, 2, 1, 1, -1);
    formatsCard.addComponent(&telephoneMask, 1, 2, 3, 1, -1);
    formatsCard.addComponent(&m_maskExample, 4, 2, 3, 1, -1);
    formatsCard.addComponent(&m_currencyNameCaption, 0, 4, 1, 1, -1);
    formatsCard.addComponent(&currencyName, 1, 4, 3, 1, -1);
    formatsCard.addComponent(&m_currencySymbolCaption, 0, 6, 1, 1, -1);
    formatsCard.addComponent(&currencySymbol, 1, 6, 1, 1, -1);

    invoiceCard.setMargins(20, 20, 20, 20);
    invoiceCard.addColumn(F, -1);
    for (int height : {25, 200, F})
        invoiceCard.addRow(height, -1);
    invoiceCard.addComponent(&m_noteCaption, 0, 0, 1, 1, -1);
    invoiceCard.addComponent(&invoiceNote, 0, 1, 1, 1, -1);

    otherCard.setMargins(20, 20, 20, 20);
    for (int width : {130, 200, F})
        otherCard.addColumn(width, -1);
    for (int height : {25, 10, 25, 10, 25, F})
        otherCard.addRow(height, -1);
    otherCard.addComponent(&m_unitCaptions[0], 0, 0, 1, 1, -1);
    otherCard.addComponent(&weightUnit, 1, 0, 1, 1, -1);
    otherCard.addComponent(&m_unitCaptions[1], 0, 2, 1, 1, -1);
    otherCard.addComponent(&sizeUnit, 1, 2, 1, 1, -1);
    otherCard.addComponent(&m_unitCaptions[2], 0, 4, 1, 1, -1);
    otherCard.addComponent(&volumeUnit, 1, 4, 1, 1, -1);

    // Without a content panel nothing is placed and the settings are not loaded.
    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    // The first column takes the spare width and pushes the three buttons to the right edge, while
    // the tabs span all four columns.
    for (int width : {F, 140, 90, 90})
        panel->addColumn(width, -1);
    for (int height : {F, 10, 30})
        panel->addRow(height, -1);
    panel->addComponent(&tabs, 0, 0, 4, 1, -1);
    panel->addComponent(&saveAndCloseButton, 1, 2, 1, 1, -1);
    panel->addComponent(&saveButton, 2, 2, 1, 1, -1);
    panel->addComponent(&cancelButton, 3, 2, 1, 1, -1);

    // Must come before showSettings, which takes its values from this record.
    settings.loadOrCreate();
    showSettings();
}

void BusinessSettingsDialog::showSettings() {
    // Cleared first, so that a repeated call does not list the week twice.
    hours.removeAllRows();
    for (const DayHours& day : kDays) {
        const int64_t row = hours.sourceAppendRow(0);
        // A day without a row is left out. readSettings then finds no row for it, and its stored
        // hours stay as they are.
        if (row < 0)
            continue;
        hours.setValueAt(row, L"DayName", day.name);
        hours.setValueAt(row, L"StartTime", clockText(settings.*day.startHour, settings.*day.startMinute));
        hours.setValueAt(row, L"EndTime", clockText(settings.*day.endHour, settings.*day.endMinute));
    }
    // Listed in the order of the boxes, so that box i shows part i of the format.
    const marlString* stored[3] = {&settings.DateFormatPartOne, &settings.DateFormatPartTwo,
                                   &settings.DateFormatPartThree};
    for (int i = 0; i < 3; ++i) {
        // The choices are rebuilt on each call, so they cannot pile up. The user sees "Month",
        // while the record holds the key "MONTH".
        dateParts[i].removeAllItems();
        dateParts[i].addItem(L"Month", L"MONTH", 0);
        dateParts[i].addItem(L"Day", L"DAY", 0);
        dateParts[i].addItem(L"Year", L"YEAR", 0);
        dateParts[i].selectItemByKey(*stored[i]);
    }
    leftMargin.setValue(settings.PrinterMarginLeft);
    topMargin.setValue(settings.PrinterMarginTop);
    rightMargin.setValue(settings.PrinterMarginRight);
    bottomMargin.setValue(settings.PrinterMarginBottom);
    weightUnit.setText(settings.WeightUnit);
    sizeUnit.setText(settings.SizeUnit);
    volumeUnit.setText(settings.VolumeUnit);
    telephoneMask.setText(settings.TelephoneMask);
    currencyName.setText(settings.CurrencyName);
    currencySymbol.setText(settings.CurrencySymbol);
    invoiceNote.setText(settings.InvoiceNote);
    reservationSwitch.setChecked(settings.IsReservationSystemEnabled);
    waitingListSwitch.setChecked(settings.IsWaitingListEnabled);
}

// Writes into settings as it goes, so a return of 0 can leave earlier fields changed in memory.
// The database is not touched before saveSettings calls save.
int BusinessSettingsDialog::readSettings() {
    marlString* parts[3] = {&settings.DateFormatPartOne, &settings.DateFormatPartTwo,
                            &settings.DateFormatPartThree};
    for (int i = 0; i < 3; ++i) {
        // A negative index means that nothing is chosen in this box, so there is no key to store.
        if (dateParts[i].getSelectedIndex() < 0) {
            showErrorMessage(L"Invalid Date Format", kDateCaptions[i]);
            return 0;
        }
        *parts[i] = dateParts[i].getSelectedKey();
    }
    // Each margin is a whole number of the spinners' range; a blank one is 0.
    marlSpinner* margins[] = {&leftMargin, &topMargin, &rightMargin, &bottomMargin};
    marlString* stored[] = {&settings.PrinterMarginLeft, &settings.PrinterMarginTop,
                            &settings.PrinterMarginRight, &settings.PrinterMarginBottom};
    // The four margins are read into this array before the first one is stored, so one bad entry
    // leaves all four members as they were.
    double values[4] = {};
    for (int i = 0; i < 4; ++i)
        if (!readNumberEntry(this, {m_marginCaptions[i].getText(), false, true, true, 50.0},
                             margins[i]->getValue(), values[i]))
            return 0;
    // A blank margin is stored as an empty text and not as "0". Any other entry is written as the
    // plain whole number that was read, so 12.0 becomes "12".
    for (int i = 0; i < 4; ++i)
        *stored[i] = margins[i]->getValue().isEmpty() ? marlString()
                                                      : marlString::fromInt(static_cast<int>(values[i]));
    // An emptied unit field keeps the unit the record already has. The currency texts and the
    // invoice note, in contrast, are taken over even when blank.
    if (!weightUnit.getText().isEmpty())
        settings.WeightUnit = weightUnit.getText();
    if (!sizeUnit.getText().isEmpty())
        settings.SizeUnit = sizeUnit.getText();
    if (!volumeUnit.getText().isEmpty())
        settings.VolumeUnit = volumeUnit.getText();
    settings.TelephoneMask = telephoneMask.getText();
    settings.CurrencyName = currencyName.getText();
    settings.CurrencySymbol = currencySymbol.getText();
    // A longer note than the column holds would be refused by the database.
    settings.InvoiceNote =
        cutToColumnWidth(invoiceNote.getText(), BusinessSettingsRecord::columnWidth(L"InvoiceNote"));
    settings.IsReservationSystemEnabled = reservationSwitch.isChecked();
    settings.IsWaitingListEnabled = waitingListSwitch.isChecked();

    // The hours are checked and copied row by row. The first bad row ends the reading, after the
    // rows above it have already been copied into settings.
    const int64_t rows = hours.sourceGetRowCount();
    for (int64_t row = 0; row < rows; ++row) {
        marlString day;
        marlString start;
        marlString end;
        hours.getValueByColumnName(row, L"DayName", day);
        hours.getValueByColumnName(row, L"StartTime", start);
        int startHour = 0;
        int startMinute = 0;
        parseTimeHHColonMM(start, startHour, startMinute);
        // The parsed numbers are tested here, so that only 0 to 23 and 0 to 59 get through; 23:59
        // is the latest time a day can hold.
        if (startHour < 0 || startHour > 23) {
            showErrorMessage(L"Invalid start time for " + day + L" - hour must be between 0 and 23",
                             L"Invalid Start time");
            return 0;
        }
        if (startMinute < 0 || startMinute > 59) {
            showErrorMessage(L"Invalid start time for " + day + L" - minutes must be between 0 and 59",
                             L"Invalid Start time");
            return 0;
        }
        hours.getValueByColumnName(row, L"EndTime", end);
        int endHour = 0;
        int endMinute = 0;
        parseTimeHHColonMM(end, endHour, endMinute);
        if (endHour < 0 || endHour > 23) {
            showErrorMessage(L"Invalid end time for " + day + L" - hour must be between 0 and 23",
                             L"Invalid End time");
            return 0;
        }
        if (endMinute < 0 || endMinute > 59) {
            showErrorMessage(L"Invalid end time for " + day + L" - minutes must be between 0 and 59",
                             L"Invalid End time");
            return 0;
        }
        // The minutes count only when the hours are equal: 09:30 to 09:15 is refused, while 09:30
        // to 10:15 passes. Equal times pass too. Hours that run past midnight, such as 22:00 to
        // 02:00, are refused.
        if (endHour < startHour || (endHour == startHour && endMinute < startMinute)) {
            showErrorMessage(L"End Time cannot be earlier than the Start Time", L"Invalid End time");
            return 0;
        }
        // The day is found by its name and not by the row's position, so the hours reach the right
        // members in any row order. A name that matches no day stores nothing.
        for (const DayHours& known : kDays) {
            if (!day.equalsIgnoreCaseChars(known.name))
                continue;
            // Stored without padding: "09:05" becomes "9" and "5", and clockText puts the zeros
            // back when the hours are shown.
            settings.*known.startHour = marlString::fromInt(startHour);
            settings.*known.startMinute = marlString::fromInt(startMinute);
            settings.*known.endHour = marlString::fromInt(endHour);
            settings.*known.endMinute = marlString::fromInt(endMinute);
        }
    }
    return 1;
}

void BusinessSettingsDialog::saveSettings(bool closeAfter) {
    // readSettings has already shown the reason, so there is nothing more to say here.
    if (!readSettings())
        return;
    // This also catches a mask left blank, which readSettings lets through.
    if (!settings.TelephoneMask.contains(L"#", true)) {
        showErrorMessage(
            L"The telephone mask you have entered does not contain any '#' characters, which results in "
            L"disabling entry into all telephone fields throughout the program. Please modify the mask so it "
            L"will contain # in every position where you would expect the user to enter a telephone digit. "
            L"For example, the telephone mask for US phone numbers is (###) ###-####.",
            L"Invalid telephone mask");
        return;
    }
    // Each '#' takes a digit, and the digits are what the telephone columns keep.
    const int digits =
        std::min({CustomerRecord::columnWidth(L"Telephone"), SupplierRecord::columnWidth(L"ContactTelephone"),
                  EmployeeRecord::columnWidth(L"Telephone")});
    // The narrowest of the three telephone columns sets the limit, so that a full number fits into
    // each of them. The mask (###) ###-#### holds 3 + 3 + 4 = 10 '#' characters; if the narrowest
    // column kept 15 digits, a mask with 16 would be refused.
    if (std::count(settings.TelephoneMask.str().begin(), settings.TelephoneMask.str().end(), L'#') > digits) {
        showErrorMessage(
            L"The telephone mask you have entered contains more '#' characters than the " +
                marlString::fromInt(digits) +
                L" digits a telephone number keeps. Please modify the mask so it will contain no "
                L"more than " +
                marlString::fromInt(digits) + L" '#' characters.",
            L"Invalid telephone mask");
        return;
    }
    const marlString& one = settings.DateFormatPartOne;
    const marlString& two = settings.DateFormatPartTwo;
    const marlString& three = settings.DateFormatPartThree;
    // The three comparisons cover every pair, so MONTH, DAY, MONTH is refused by the second one.
    // As each box offers just month, day and year, three different parts always make a complete
    // date.
    if (one.equalsIgnoreCase(two) || one.equalsIgnoreCase(three) || two.equalsIgnoreCase(three)) {
        showErrorMessage(
            L"The date format you have selected is invalid, each component of the date must be unique",
            marlString());
        return;
    }
    marlString errorText;
    // After a failed save the window stays open with the entries in place, so the user can try
    // again.
    if (!settings.save(errorText)) {
        showErrorMessage(errorText, L"Error saving the settings");
        return;
    }
    if (closeAfter) {
        // Only this path sets result to 1. A plain Save shows its message below, leaves result
        // alone and keeps the window open.
        result = 1;
        closeWindow();
        return;
    }
    showInfoMessage(L"Saved Successfully!", marlString());
}

void BusinessSettingsDialog::cancel() {
    // Drops only what was not saved yet; settings stored by an earlier Save stay stored.
    result = 0;
    closeWindow();
}

// Each button carries its own action.
void BusinessSettingsDialog::actionPerformed(ActionEvent&) {}

// The window's default action does the same as the Save and Close button, with all its checks.
void BusinessSettingsDialog::onDefaultAction() {
    saveSettings(true);
}

// Goes through cancel, so that this way out sets result and closes the window just as the Cancel
// button does.
void BusinessSettingsDialog::onCancel() {
    cancel();
}
