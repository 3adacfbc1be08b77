// The common form of every report builder: one table describes a report's title, its optional
// note and record lines, the date caption and its columns, and one helper hands all of it to the
// viewer in the same order of calls.
#pragma once

#include "marlCodes.h"
#include "marlDisplayFormat.h"
#include "marlString.h"

#include <vector>

class marlReportViewer;

// How a report cell shows its value: the display kinds the printed line formats by.
enum ReportValueKind : int {
    ReportText = 1,
    ReportFlag = 4, // shown as stored
    ReportDecimal = 6,
    ReportDate = 7,
    ReportDateTime = 8,
    ReportAmount = 18,
    ReportQuantity = kValueKindQuantity, // as the product's quantities show: "2", "2.5"
};

struct ReportColumn {
    const wchar_t* caption;
    const wchar_t* column;
    int weight;
    int alignment; // a marlAlign
    int kind;      // a ReportValueKind
    int sum;
    int bold;
    // The detail column's own alignment where it differs from the caption's; -1: the same.
    int columnAlignment = -1;
};

struct ReportLayout {
    marlString title;
    std::vector<ReportColumn> columns;
    // The centred 12-point title, or the left 14-point one of the gas-station and rental reports.
    bool leftTitle = false;
    bool captionsBold = false;
    bool dated = true;
    // A note under the title in the title's font, and its text colour.
    marlString note;
    // Record lines under the date caption ("Customer ID: ..."), each at this alignment.
    std::vector<marlString> recordLines;
    int recordAlignment = AlignLeft;
    // An empty line with a rule through it between the record lines and the captions.
    bool ruleAfterRecords = false;
    // The face and size of the detail columns that are not totalled.
    marlString detailFace = L"ARIAL";
    int detailSize = 9;
    // Pairs of column name and the text shown when a row's value is empty.
    std::vector<std::pair<marlString, marlString>> properties;
};

// "Since ", "Up to ", both dates or nothing, by which dates have 8 characters.
marlString dateRangeCaptionText(const marlString& start, const marlString& end);
void addDateRangeCaption(marlReportViewer& viewer, const marlString& start, const marlString& end);
// Describes the report and hands the viewer its query; the dispatcher runs it.
void describeReport(marlReportViewer& viewer, const ReportLayout& layout, const marlString& start,
                    const marlString& end, const marlString& sql);
