#include "AppointmentRequestRecord.h"

#include "RecordOperations.h"

namespace {

using R = AppointmentRequestRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"CustomerID", 40, &R::CustomerID),
    textColumn(L"CustomerName", 50, &R::CustomerName),
    textColumn(L"StylistID", 40, &R::StylistID),
    textColumn(L"StylistName", 50, &R::StylistName),
    textColumn(L"Telephone", 20, &R::Telephone),
    textColumn(L"RequestedService", 60, &R::RequestedService),
    textColumn(L"Note", 60, &R::Note),
    textColumn(L"FromDate", 10, &R::FromDate),
    textColumn(L"FromTime", 10, &R::FromTime),
    textColumn(L"ToDate", 10, &R::ToDate),
    textColumn(L"ToTime", 10, &R::ToTime),
    wholeNumberColumn(L"AppointmentLengthInMinutes", 0, &R::AppointmentLengthInMinutes),
    textColumn(L"EmployeeID", 40, &R::EmployeeID),
};
constexpr RecordIndex kIndexes[] = {{L"CustomerID"}, {L"StylistID"}, {L"StylistName"}, {L"CustomerName"}};
constexpr RecordTable<R> kTable{L"AppointmentRequest", kColumns, kIndexes};

} // namespace

AppointmentRequestRecord::AppointmentRequestRecord() {
    clear();
}

marlString AppointmentRequestRecord::tableName() {
    return marlString(kTable.name);
}

int AppointmentRequestRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int AppointmentRequestRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int AppointmentRequestRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int AppointmentRequestRecord::save(marlString& errorText) {
    if (FromDate.length() != 8) {
        errorText = L"Invalid from-date, must be in the format YYYYMMDD";
        return 0;
    }
    if (FromTime.length() != 4) {
        errorText = L"Invalid from-time, must be in the format HHMM";
        return 0;
    }
    if (CustomerID.length() == 0) {
        errorText = L"Customer ID is not set";
        return 0;
    }
    if (Note.length() == 0) {
        errorText = L"Note is not set";
        return 0;
    }
    if (AppointmentLengthInMinutes <= 0) {
        errorText = L"Appointment length must be in 15-minute increment";
        return 0;
    }
    if (RequestedService.length() == 0)
        RequestedService = Note;
    return saveRecordRow(*this, errorText, kTable);
}
