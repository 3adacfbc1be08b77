/*
 * Plants salon rows by filling the application's own records and saving them, so the rows take the
 * shape the program itself writes. The helpers chain: the key from addStylist goes into addHours,
 * addBooking and addRequest, while a date from day becomes, through weekday, the day name that
 * addHours stores. A refused save is reported with the record's error text but does not stop the
 * helper, so the test goes on with whatever key the record holds.
 */
#include "SalonTestFixture.h"

#include "AppointmentRecord.h"
#include "AppointmentRequestRecord.h"
#include "EmployeeRecord.h"
#include "EmployeeScheduleRecord.h"
#include "marlDates.h"

#include <gtest/gtest.h>

void SalonTest::SetUp() {
    ShellDatabaseTest::SetUp();
    ASSERT_EQ(frame.showFrame(), 1);
}

marlString SalonTest::day(int n) {
    marlString date;
    getTodayDate(date);
    addDaysToDate(date, n);
    return date;
}

marlString SalonTest::weekday(const marlString& date) {
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    parseDateYYYYMMDD(date, year, month, dayOfMonth);
    return getWeekdayName(year, month, dayOfMonth);
}

marlString SalonTest::addStylist(const wchar_t* first, const wchar_t* last) {
    EmployeeRecord employee;
    employee.FirstName = first;
    employee.LastName = last;
    employee.LocationNumber = L"1";
    // The names are joined without a space, so "Ann" and "Lee" log in as "AnnLee".
    employee.UserName = marlString(first) + last;
    employee.Password = L"pw";
    employee.IsServiceStaff = 1;
    marlString error;
    EXPECT_EQ(1, employee.save(error)) << narrow(error);
    return employee.marluid;
}

void SalonTest::addHours(const marlString& stylist, const marlString& dayName, const wchar_t* start,
                         const wchar_t* end) {
    EmployeeScheduleRecord schedule;
    schedule.EmployeeID = stylist;
    schedule.DayName = dayName;
    schedule.StartTime = start;
    schedule.EndTime = end;
    marlString error;
    EXPECT_EQ(1, schedule.save(error)) << narrow(error);
}

marlString SalonTest::addBooking(const marlString& stylist, const marlString& date, const wchar_t* time,
                                 int length, const wchar_t* status) {
    AppointmentRecord appointment;
    appointment.ScheduleeID = stylist;
    appointment.AppointmentDate = date;
    appointment.AppointmentTime = time;
    appointment.AppointmentLengthInMinutes = length;
    appointment.AppointmentStatus = status;
    // Bookings share customer "C0", which cannot equal a customer from addRequest, whose ids start
    // with "id-".
    appointment.CustomerID = L"C0";
    appointment.Name = L"Booked";
    appointment.Description = L"Cut";
    marlString error;
    EXPECT_EQ(1, appointment.save(error)) << narrow(error);
    return appointment.marluid;
}

marlString SalonTest::addRequest(const wchar_t* customer, const marlString& stylist, const wchar_t* fromTime,
                                 const wchar_t* toTime, int length) {
    AppointmentRequestRecord request;
    request.CustomerID = marlString(L"id-") + customer;
    request.CustomerName = customer;
    request.StylistID = stylist;
    request.Telephone = L"555-0100";
    request.Note = L"Colour";
    // The request covers one day, tomorrow, so a booking meant to compete with it has to be
    // planted on day(1).
    request.FromDate = day(1);
    request.ToDate = day(1);
    request.FromTime = fromTime;
    request.ToTime = toTime;
    request.AppointmentLengthInMinutes = length;
    marlString error;
    EXPECT_EQ(1, request.save(error)) << narrow(error);
    return request.marluid;
}

std::string SalonTest::lastText() const {
    const auto* prompt = driver.lastPrompt();
    // No prompt gives an empty string instead of a null dereference, so a comparison with the
    // expected text simply fails.
    return prompt ? narrow(marlString(prompt->text.c_str())) : std::string();
}
