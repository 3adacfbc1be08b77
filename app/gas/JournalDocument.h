// The lines read from one journal file of the fuel controller, in file order per kind.
#pragma once

#include <vector>

#include "marlString.h"

// The sale event a line belongs to.
struct JournalEventFields {
    marlString CashierID;
    marlString RegisterID;
    marlString TransactionID;
    marlString EventStartDate; // YYYYMMDD
    marlString EventStartTime; // HHMMSS
    marlString EventEndDate;
    marlString EventEndTime;
};

struct JournalItemLine : JournalEventFields {
    marlString POSCode;
    marlString POSCodeFormat;
    marlString Description;
    double RegularSellPrice = 0.0;
    double ActualSalesPrice = 0.0;
    double SellingUnits = 0.0;
    double SalesAmount = 0.0;
    double AdjustmentAmount = 0.0;
    int rowExisted = 0;
};

struct JournalTaxLine : JournalEventFields {
    marlString TaxLevelID;
    double TaxableSalesAmount = 0.0;
    double TaxCollectedAmount = 0.0;
    int rowExisted = 0;
};

struct JournalTenderLine : JournalEventFields {
    marlString TenderCode;
    double TenderAmount = 0.0;
    int rowExisted = 0;
};

struct JournalFuelLine {
    marlString StartDate; // YYYYMMDD
    marlString StartTime; // HHMMSS
    marlString EndDate;
    marlString EndTime;
    marlString FuelPositionID;
    marlString FuelGradeID;
    double Volume = 0.0;
    double Amount = 0.0;
    // A position summary of a fuel-grade movement report: it restates the sale events' fuel of a
    // period, so it is read but never stored as a sale.
    int isMovement = 0;
    int rowExisted = 0;
    // Set by the save when no active fuel type carries the grade id.
    int gradeUnmapped = 0;
};

struct JournalDocument {
    std::vector<JournalFuelLine> fuelLines;
    std::vector<JournalItemLine> itemLines;
    std::vector<JournalTaxLine> taxLines;
    std::vector<JournalTenderLine> tenderLines;

    void clear() {
        fuelLines.clear();
        itemLines.clear();
        taxLines.clear();
        tenderLines.clear();
    }
    bool isEmpty() const {
        return fuelLines.empty() && itemLines.empty() && taxLines.empty() && tenderLines.empty();
    }
};
