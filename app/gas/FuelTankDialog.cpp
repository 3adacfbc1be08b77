/*
 * Shows and reads back a tank's values, most of them plain texts driven by one table that ties
 * each field to its record member and column. The fuel type is a combo box and the initial
 * inventory a number, so both are handled outside that table. The constructor clears the values
 * and fills the labels and choices, the caller may then load a tank into values, and windowCreated
 * puts them on screen. validateAndAccept writes them back after all checks have passed.
 */
#include "FuelTankDialog.h"

#include "GasFuelTypeChoices.h"
#include "GasGridColumns.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"

namespace {

// The text columns behind the fields, in the fields' order; the initial inventory is a number.
struct TextColumn {
    // Pointer to the record member behind a field, which lets one loop show the texts and another
    // read them back.
    marlString FuelTankRecord::*field;
    const wchar_t* name;
};
// Indexed by Field, so its order must follow the enum. The null entry holds the place of
// kInitialInventory; without it each later field would be tied to its neighbour's column. Loops
// over the table must test for null first.
const TextColumn kTextColumns[] = {
    {&FuelTankRecord::TankNo, L"TankNo"},
    {&FuelTankRecord::Description, L"Description"},
    {nullptr, nullptr},
    {&FuelTankRecord::TankType, L"TankType"},
    {&FuelTankRecord::TankVolume, L"TankVolume"},
    {&FuelTankRecord::DealerDailyPercentage, L"DealerDailyPercentage"},
    {&FuelTankRecord::DealerDailyVolume, L"DealerDailyVolume"},
    {&FuelTankRecord::FederalDailyPercentage, L"FederalDailyPercentage"},
    {&FuelTankRecord::LocalDailyPercentage, L"LocalDailyPercentage"},
    {&FuelTankRecord::LocalDailyVolume, L"LocalDailyVolume"},
    {&FuelTankRecord::MaximumWater, L"MaximumWater"},
    {&FuelTankRecord::OilDailyPercentage, L"OilDailyPercentage"},
    {&FuelTankRecord::OilDailyVolume, L"OilDailyVolume"},
    {&FuelTankRecord::Position, L"Position"},
    {&FuelTankRecord::Depth, L"Depth"},
};

} // namespace

FuelTankDialog::FuelTankDialog() {
    setTitle(L"Fuel Tank");
    saveButton().setText(L"OK");
    // Comes before the caller fills in an existing tank, so a new tank starts from cleared values.
    values.clear();
    buildForm();
    // Each text field stops taking keys where its column ends.
    for (int i = 0; i < kFieldCount; ++i)
        if (kTextColumns[i].name != nullptr)
            m_fields[i].setMaxLength(FuelTankRecord::columnWidth(kTextColumns[i].name));
    m_fields[kInitialInventory].setHoldsNumber(1);
}

void FuelTankDialog::buildForm() {
    // Labels in the form's row order: the fuel type's row comes fourth.
    const wchar_t* texts[] = {L"Tank No: ",
                              L"Description: ",
                              L"Initial Inventory:",
                              L"Fuel Type: ",
                              L"Tank Type: ",
                              L"Tank Volume: ",
                              L"Dealer Daily Percentage: ",
                              L"Dealer Daily Volume: ",
                              L"Federal Daily Percentage: ",
                              L"Local Daily Percentage: ",
                              L"Local Daily Volume: ",
                              L"Maximum Water: ",
                              L"Oil Daily Percentage: ",
                              L"Oil Daily Volume: ",
                              L"Position: ",
                              L"Depth: "};
    // Runs to kFieldCount inclusive because the fuel type has a label but no text field: 15
    // fields, 16 labels.
    for (int i = 0; i <= kFieldCount; ++i)
        m_labels[i].setText(texts[i]);
    fillFuelTypeChoices(m_fuelType);
}

void FuelTankDialog::windowCreated(WindowEvent&) {
    setSize(500, 550);
    setCentered(1);
    acceptedFlag = 0;
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int column : {180, 100, marlTablePanel::FILL, 100, 100})
            panel->addColumn(column, -1);
        for (int i = 0; i <= kFieldCount; ++i)
            panel->addRow(25, -1);
        panel->addRow(20, -1);
        panel->addRow(30, -1);
        int row = 0;
        for (int i = 0; i < kFieldCount; ++i, ++row) {
            // The fuel type takes row 3, which pushes the later fields down by one: kTankType has
            // index 3 but lands in row 4. From here on labels go by row and fields by index, so
            // the two must not be mixed up.
            if (row == 3) {
                panel->addComponent(&m_labels[row], 0, row, 1, 1, -1);
                panel->addComponent(&m_fuelType, 1, row, 3, 1, -1);
                ++row;
            }
            // Description spans four columns, the tank type three, the initial inventory two and
            // the others one.
            const int span = i == kDescription ? 4 : i == kInitialInventory ? 2 : i == kTankType ? 3 : 1;
            panel->addComponent(&m_labels[row], 0, row, 1, 1, -1);
            panel->addComponent(&m_fields[i], 1, row, span, 1, -1);
        }
        // After the loop row is 16, the 20-high spacer, so row + 1 is the button row, 17.
        panel->addComponent(&saveButton(), 3, row + 1, 1, 1, -1);
        panel->addComponent(&cancelButton(), 4, row + 1, 1, 1, -1);
    }
    for (int i = 0; i < kFieldCount; ++i)
        if (kTextColumns[i].field != nullptr)
            m_fields[i].setText(values.*kTextColumns[i].field);
    m_fields[kInitialInventory].setText(gasPlainNumberText(values.InitialInventory));
    // The selection is cleared first, so a tank without a fuel type shows none and the user has to
    // choose.
    m_fuelType.setSelectedIndex(-1);
    if (!values.FuelTypeID.isEmpty())
        m_fuelType.selectItemByKey(values.FuelTypeID);
    focusComponent(&m_fields[kTankNo]);
    // validateAndAccept refuses a tank without a fuel type, so with no choices the form could
    // never be accepted. It explains this and closes as cancelled.
    if (m_fuelType.getItemCount() == 0) {
        showErrorMessage(
            marlString(L"You have not setup the fuel types yet, please do so before attempting to "
                       L"setup the fuel tanks"),
            marlString());
        cancelAndClose();
    }
}

void FuelTankDialog::validateAndAccept() {
    marlString text;
    marlString fuelType;
    // With nothing selected fuelType stays empty, and the check below refuses the entry.
    if (m_fuelType.getSelectedIndex() >= 0)
        m_fuelType.getItemAt(m_fuelType.getSelectedIndex(), text, fuelType);
    // The tank number is kept exactly as typed.
    if (m_fields[kTankNo].getText().isEmpty()) {
        refuse(L"Please enter the tank number", L"");
        return;
    }
    if (fuelType.isEmpty()) {
        refuse(L"Please select the fuel type for this tank", L"");
        return;
    }
    // Tanks start with fractional volumes too: the inventory is kept as a decimal.
    NumberField inventory;
    inventory.name = L"Initial Inventory";
    inventory.emptyIsZero = true;
    double initial = 0.0;
    if (!readNumberEntry(this, inventory, m_fields[kInitialInventory].getText(), initial))
        return;
    // Reached only after the number has been read, so a refused entry leaves values unchanged.
    for (int i = 0; i < kFieldCount; ++i)
        if (kTextColumns[i].field != nullptr)
            values.*kTextColumns[i].field = m_fields[i].getText();
    values.InitialInventory = initial;
    // The combo item's key is stored, not its visible text; windowCreated selects by the same key.
    values.FuelTypeID = fuelType;
    accept();
}
