// The table report lives in the print layer above the grids, which registers a maker of reports
// here at start-up. Without it a table prints nothing.
#pragma once

#include "marlString.h"

#include <memory>

// One printed report of rows in proportional columns.
class marlTableReport {
public:
    virtual ~marlTableReport() = default;
    virtual void setHeaderTexts(const marlString& top, const marlString& title, const marlString& bottom) = 0;
    virtual void setNumberedText(int n, const marlString& text) = 0;
    virtual void addItem(const marlString& caption, int weight, int option) = 0;
    // The value of the row being built, under its column's caption.
    virtual void setCellValue(const marlString& caption, const marlString& value) = 0;
    virtual void printRow() = 0;
    // Ends the print job.
    virtual void reset() = 0;
};

class marlTableReportMaker {
public:
    virtual ~marlTableReportMaker() = default;
    virtual std::unique_ptr<marlTableReport> createReport() = 0;
};

// Not owned; null takes the registration back.
void setTableReportMaker(marlTableReportMaker* maker);
marlTableReportMaker* getTableReportMaker();
