// A salon over a real SQLite file: service stylists, their weekday hours, the day's bookings and
// waiting-list requests planted through the records, with days counted from today.
#pragma once
#include "ShellTestFixture.h"
#include "marlFrame.h"

#include <string>

class SalonTest : public ShellDatabaseTest {
protected:
    void SetUp() override;

    // Today plus n days, "YYYYMMDD".
    static marlString day(int n);
    static marlString weekday(const marlString& date);
    // An active service stylist of location "1"; its key.
    marlString addStylist(const wchar_t* first, const wchar_t* last);
    void addHours(const marlString& stylist, const marlString& dayName, const wchar_t* start,
                  const wchar_t* end);
    marlString addBooking(const marlString& stylist, const marlString& date, const wchar_t* time, int length,
                          const wchar_t* status = L"ACTIVE");
    marlString addRequest(const wchar_t* customer, const marlString& stylist, const wchar_t* fromTime,
                          const wchar_t* toTime, int length);
    std::string lastText() const;

    marlFrame frame;
};
