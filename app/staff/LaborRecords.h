// Labor records: the time-clock rows, reviewed, added, corrected and deleted by a manager, with
// each shift's length worked out when it is shown.
#pragma once

#include "DatedEntryList.h"
#include "marlDateSelector.h"
#include "marlGridColumn.h"
#include "marlTimeSelector.h"

class ClockInOutEntryDialog : public DatedEntryForm {
public:
    ClockInOutEntryDialog();
    ~ClockInOutEntryDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;

    marlComboBox& getEmployeeBox() { return m_employeeBox; }
    marlDateSelector& getInDate() { return m_inDate; }
    marlDateSelector& getOutDate() { return m_outDate; }
    marlTimeSelector& getInTime() { return m_inTime; }
    marlTimeSelector& getOutTime() { return m_outTime; }

    marlString employeeId;
    marlString clockInDate;
    marlString clockOutDate;
    marlString clockInTime;
    marlString clockOutTime;
    // Set for a stored row: an empty clock-out then stays empty unless its selectors are changed.
    bool keepEmptyClockOut = false;

protected:
    void layOutFields(marlTablePanel& panel) override;
    void showValues() override;
    bool checkFields() override;
    void takeValues() override;

private:
    marlLabel m_employeeLabel;
    marlLabel m_inLabel;
    marlLabel m_outLabel;
    marlLabel m_inDash;
    marlLabel m_outDash;
    marlComboBox m_employeeBox;
    marlDateSelector m_inDate;
    marlDateSelector m_outDate;
    marlTimeSelector m_inTime;
    marlTimeSelector m_outTime;
    bool m_outDateEmpty = false;
    bool m_outTimeEmpty = false;
};

DatedEntryListOptions laborOptions();

// A shift's length as "8h-30m"; an open shift or one that ends before its day begins gives "0h-0m".
marlString shiftLengthText(const marlString& inDate, const marlString& inTime, const marlString& outDate,
                           const marlString& outTime);

class ClockInOutDialog : public DatedEntryRegisterDialog, public marlGridComputedColumnListener {
public:
    ClockInOutDialog();
    marlString computeColumnValue(int gridId, int64_t row, const marlString& columnName) override;
};
